/*
 * Steps pictures and text by game time, changing them only once a stored due time has passed. Both
 * Update methods hand their own last frame number to Continues to learn whether the run was
 * broken, and set their due times anew if it was. Read only stores settings and paths; Awake turns
 * the paths into handles, which may stay empty, so Update checks them before use.
 */
#include "games/yarvo/Animators.h"

#include "engine/Engine.h"
#include "engine/Registry.h"

namespace {

/// True when this frame's update follows one in the frame before (the object stayed shown).
bool Continues(std::uint64_t& lastFrame, std::uint64_t frame)
{
    // Frame 0 stands for never updated. After frame 10, frame 11 continues the run, while frame 20
    // starts a new one.
    const bool continues = lastFrame != 0 && frame == lastFrame + 1;
    lastFrame = frame;
    return continues;
}

}  // namespace

void FireWorkAnim::Read(const eng::Props& props)
{
    m_imagePath = props.Get<std::string>("targetImage", "");
    sprites = props.Get<std::vector<std::string>>("sprites", {});
    changeInterval = props.Get<double>("changeInterval", changeInterval);
}

void FireWorkAnim::Awake()
{
    targetImage = eng::Handle<eng::Image>(m_imagePath.empty() ? GetComponent<eng::Image>() : Find<eng::Image>(m_imagePath));
}

void FireWorkAnim::Update()
{
    eng::Image* image = targetImage.Get();
    if (!image || sprites.empty()) return;
    const double now = Time().GameTime();
    if (!Continues(m_lastFrame, Time().FrameCount())) {
        currentIndex = 0;
        // Due at once, so the test below passes in this same frame and sprites[0] appears without
        // a wait.
        m_next = now;
    }
    if (now < m_next) return;
    image->sprite = sprites[currentIndex];
    currentIndex = (currentIndex + 1) % sprites.size();
    m_next = now + changeInterval;
}

void LoadingAnimation::Read(const eng::Props& props)
{
    m_imagePath = props.Get<std::string>("targetImage", "");
    m_textPath = props.Get<std::string>("loadingText", "");
    sprites = props.Get<std::vector<std::string>>("sprites", {});
    frameInterval = props.Get<double>("frameInterval", frameInterval);
    dotInterval = props.Get<double>("dotInterval", dotInterval);
    loadingLabel = props.Get<std::string>("loadingLabel", loadingLabel);
}

void LoadingAnimation::Awake()
{
    if (!m_imagePath.empty()) targetImage = eng::Handle<eng::Image>(Find<eng::Image>(m_imagePath));
    if (!m_textPath.empty()) loadingText = eng::Handle<eng::Label>(Find<eng::Label>(m_textPath));
}

void LoadingAnimation::Update()
{
    const double now = Time().GameTime();
    if (!Continues(m_lastFrame, Time().FrameCount())) {
        m_nextFrame = now + frameInterval;
        m_nextDot = now + dotInterval;
    }
    if (now >= m_nextFrame) {
        m_nextFrame = now + frameInterval;
        if (eng::Image* image = targetImage.Get(); image && !sprites.empty()) {
            // After this step currentIndex is the picture on screen; in FireWorkAnim it is the
            // next one.
            currentIndex = (currentIndex + 1) % sprites.size();
            image->sprite = sprites[currentIndex];
        }
    }
    if (now >= m_nextDot) {
        m_nextDot = now + dotInterval;
        // Runs 0, 1, 2, 3, 1, so at least one dot is shown.
        dotCount = dotCount % 3 + 1;
        if (eng::Label* text = loadingText.Get()) text->text = loadingLabel + std::string(static_cast<std::size_t>(dotCount), '.');
    }
}
