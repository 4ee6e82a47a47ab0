/*
 * Runs the splash, logo, lobby and button animations with tweens and with routines that wait
 * between steps. Where a behaviour has a Read, it only stores paths and timings; Start and what it
 * calls turn the paths into scene objects, so Read has to come first. Behaviours tied to
 * visibility share one watcher routine that calls OnShown and OnHidden, and whatever OnShown
 * starts, OnHidden has to stop. Objects kept across a wait are held as handles and looked up again
 * at each use, because they may be gone by then.
 */
#include "shell/ShellAnimations.h"

#include "engine/Engine.h"
#include "engine/Log.h"

namespace {

std::vector<std::string> Paths(const eng::Props& props, const char* key)
{
    return props.Get<std::vector<std::string>>(key, {});
}

}  // namespace

// --- SplashScreen ----------------------------------------------------------------------------

void SplashScreen::Read(const eng::Props& props)
{
    objectsToScale = Paths(props, "objectsToScale");
    scaleDuration = props.Get<double>("scaleDuration", scaleDuration);
    delayBetweenObjects = props.Get<double>("delayBetweenObjects", delayBetweenObjects);
}

void SplashScreen::Start() { ObjectScale(); }

void SplashScreen::ObjectScale()
{
    // Set before anything is built, so a second call cannot start a rival timeline or open "Login"
    // twice.
    if (hasScaled)
        return;
    hasScaled = true;
    eng::Timeline timeline(*this);
    for (std::size_t i = 0; i < objectsToScale.size(); ++i) {
        // A missing piece is skipped, but its index still counts, so the pieces after it keep
        // their start times.
        eng::SceneObject* piece = objectsToScale[i].empty() ? nullptr : Find<eng::SceneObject>(objectsToScale[i]);
        if (piece == nullptr)
            continue;
        // Applied at once rather than by the timeline, so a piece waiting for its turn is not seen
        // at full size.
        piece->Rect().scale = {0.0F, 0.0F};
        // Growth takes 70% of scaleDuration and settling 30%. With the defaults, the third piece
        // (i = 2) starts at 0.2 s, reaches 1.1 at 0.9 s and rests at 1.0 at 1.2 s.
        const double settle = scaleDuration * 0.3;
        // The settling tween runs on its own, after the timeline's part of the piece.
        timeline.Insert(delayBetweenObjects * static_cast<double>(i),
                        eng::ScaleTo(*piece, 1.1F,
                                     {.seconds = scaleDuration * 0.7,
                                      .ease = eng::Ease::OutQuad,
                                      .onComplete = [piece, settle] {
                                          eng::ScaleTo(*piece, 1.0F, {.seconds = settle, .ease = eng::Ease::InOutQuad});
                                      }}));
    }
    // The settling tweens are not part of the timeline, so this fires while the last piece still
    // has to settle. The pause that follows covers it as long as scaleDuration * 0.3 stays below
    // 0.8 s.
    timeline.OnComplete([this] { StartRoutine(LoadLoginAfterPause()); });
    timeline.Play();
}

eng::Routine SplashScreen::LoadLoginAfterPause()
{
    co_await eng::WaitSeconds(0.5);
    // The last part runs on real time, so a time scale cannot hold the terminal on its splash.
    co_await eng::WaitRealSeconds(0.3);
    Eng().LoadScreen("Login");
}

// --- SplashController ------------------------------------------------------------------------

void SplashController::Read(const eng::Props& props)
{
    startButton = props.Get<std::string>("startButton", startButton);
    scenceName = props.Get<std::string>("scenceName", scenceName);
}

void SplashController::Start()
{
    auto* button = startButton.empty() ? nullptr : Find<eng::Button>(startButton);
    if (button == nullptr)
        return;
    // The name is read at the click, not copied here, so a later change to scenceName takes
    // effect.
    button->onClick.AddListener(*this, [this] { Eng().LoadScreen(scenceName); });
}

// --- VisibilityBehaviour ---------------------------------------------------------------------

void VisibilityBehaviour::Start()
{
    // The first OnShown comes from here, which is why Watch begins with its state already set to
    // shown.
    OnShown();
    StartRoutine(Watch());
}

eng::Routine VisibilityBehaviour::Watch()
{
    // Routines run on while the object is hidden, so this sees both edges.
    bool shown = true;
    for (;;) {
        // Visibility is compared once a frame, so a hide undone before the next check triggers
        // neither call.
        co_await eng::NextFrame();
        const bool now = IsActiveAndEnabled();
        if (now == shown)
            continue;
        shown = now;
        if (shown)
            OnShown();
        else
            OnHidden();
    }
}

// --- Loader ----------------------------------------------------------------------------------

void Loader::OnShown()
{
    // A second tween would compete with the first for the same rotation.
    if (rotationTween)
        return;
    // Restart loops go back to the start value each turn, so the rotation never grows unbounded.
    const float from = Object().Rect().rotation;
    rotationTween = eng::RotateTo(Object(), from - 360.0F,
                                  {.seconds = 1.0, .ease = eng::Ease::Linear, .loops = eng::Loops::Endless});
}

void Loader::OnHidden()
{
    rotationTween.Kill();
    // The empty handle lets the next OnShown pass its guard and start a new spin.
    rotationTween = {};
}

// --- HalvrethLogoAnim ------------------------------------------------------------------------

void HalvrethLogoAnim::Read(const eng::Props& props)
{
    m_imagePath = props.Get<std::string>("m_BackgroundAnim", m_imagePath);
    m_BackgroundFrames = Paths(props, "m_BackgroundFrames");
    frameDelay = props.Get<double>("frameDelay", frameDelay);
}

void HalvrethLogoAnim::Start()
{
    // Without a path the image is taken from this behaviour's own object.
    m_BackgroundAnim = m_imagePath.empty() ? GetComponent<eng::Image>() : Find<eng::Image>(m_imagePath);
    if (m_BackgroundAnim && !m_BackgroundFrames.empty())
        StartRoutine(CycleBackgroundSprites());
}

eng::Routine HalvrethLogoAnim::CycleBackgroundSprites()
{
    for (;;) {
        if (auto* image = m_BackgroundAnim.Get())
            image->sprite = m_BackgroundFrames[static_cast<std::size_t>(currentIndexFrame)];
        // Start launches this routine only with a non-empty list, which keeps the modulo from
        // dividing by zero. Three frames give 0, 1, 2, 0.
        currentIndexFrame = (currentIndexFrame + 1) % static_cast<int>(m_BackgroundFrames.size());
        co_await eng::WaitSeconds(frameDelay);
    }
}

// --- MainMenuAnim ----------------------------------------------------------------------------

void MainMenuAnim::Read(const eng::Props& props)
{
    m_paths[0] = props.Get<std::string>("targetImage1", "");
    m_paths[1] = props.Get<std::string>("targetImage2", "");
    m_paths[2] = props.Get<std::string>("targetImage3", "");
    sprites1 = Paths(props, "sprites1");
    sprites2 = Paths(props, "sprites2");
    sprites3 = Paths(props, "sprites3");
    interval = props.Get<double>("interval", interval);
}

void MainMenuAnim::Start()
{
    eng::Handle<eng::Image>* images[] = {&targetImage1, &targetImage2, &targetImage3};
    for (int i = 0; i < 3; ++i)
        if (!m_paths[i].empty())
            *images[i] = Find<eng::Image>(m_paths[i]);
    // Must come after the images are found: the base Start calls OnShown directly, and with empty
    // handles no cycle would start.
    VisibilityBehaviour::Start();
}

void MainMenuAnim::OnShown()
{
    const std::pair<eng::Handle<eng::Image>*, std::vector<std::string>*> pairs[] = {
        {&targetImage1, &sprites1}, {&targetImage2, &sprites2}, {&targetImage3, &sprites3}};
    for (const auto& [image, sprites] : pairs)
        if (*image && !sprites->empty())
            m_cycles.push_back(StartRoutine(Cycle(*image, *sprites)));
}

void MainMenuAnim::OnHidden()
{
    // Cycles left running would write to the same images as the ones the next OnShown starts.
    for (auto& cycle : m_cycles)
        StopRoutine(cycle);
    m_cycles.clear();
}

// Both parameters are taken by value, so the suspended routine owns its list and does not depend
// on the caller's. The list must not be empty, which OnShown checks.
eng::Routine MainMenuAnim::Cycle(eng::Handle<eng::Image> image, std::vector<std::string> sprites)
{
    for (std::size_t index = 0;; index = (index + 1) % sprites.size()) {
        if (auto* target = image.Get())
            target->sprite = sprites[index];
        co_await eng::WaitSeconds(interval);
    }
}

// --- ButtonHighlight -------------------------------------------------------------------------

void ButtonHighlight::Read(const eng::Props& props)
{
    m_buttonPaths = Paths(props, "buttons");
    m_glowPaths = Paths(props, "glows");
}

void ButtonHighlight::Start()
{
    buttons.clear();
    glows.clear();
    // An empty path still adds an entry, because a button and its glow are matched by position
    // alone.
    for (const auto& path : m_buttonPaths)
        buttons.emplace_back(path.empty() ? nullptr : Find<eng::Button>(path));
    for (const auto& path : m_glowPaths)
        glows.emplace_back(path.empty() ? nullptr : Find<eng::SceneObject>(path));
    HideAll();
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (auto* button = buttons[i].Get())
            button->onClick.AddListener(*this, [this, i] { GlowTemporarily(static_cast<int>(i)); });
}

void ButtonHighlight::OnButtonClicked(int index) { GlowTemporarily(index); }

void ButtonHighlight::GlowTemporarily(int index)
{
    // The earlier timer would otherwise switch off a repeated press too soon: with presses at 0
    // and 0.06 s the glow now lasts until 0.16 s instead of ending at 0.1 s.
    StopRoutine(m_glow);
    m_glow = StartRoutine(Glow(index));
}

void ButtonHighlight::HideAll() const
{
    for (const auto& glow : glows)
        if (auto* g = glow.Get())
            g->SetActive(false);
}

eng::Routine ButtonHighlight::Glow(int index)
{
    // Also clears the glow left on by a routine that was stopped during its wait. It comes before
    // the range check, so an index without a glow still hides the others.
    HideAll();
    if (index < 0 || static_cast<std::size_t>(index) >= glows.size())
        co_return;
    const eng::Handle<eng::SceneObject> glow = glows[static_cast<std::size_t>(index)];
    if (auto* g = glow.Get())
        g->SetActive(true);
    co_await eng::WaitSeconds(0.1);
    if (auto* g = glow.Get())
        g->SetActive(false);
}

// --- TestClose -------------------------------------------------------------------------------

void TestClose::Read(const eng::Props& props) { m_path = props.Get<std::string>("m_CloseButton", m_path); }

void TestClose::Start()
{
    m_CloseButton = m_path.empty() ? GetComponent<eng::Button>() : Find<eng::Button>(m_path);
    if (auto* button = m_CloseButton.Get())
        button->onClick.AddListener(*this, [this] { LoadScene("MainMenu"); });
}

void TestClose::LoadScene(const std::string& sceneName)
{
    if (!sceneName.empty())
        Eng().LoadScreen(sceneName);
}
