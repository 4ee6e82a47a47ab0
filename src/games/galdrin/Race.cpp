/*
 * Runs the horse race that reveals a draw. Read stores paths and frame lists, and Awake turns them
 * into handles and clips. Stage then picks the race clip from the win result, and Play shows the
 * view, times the sounds and waits for that clip to end. The horses' legs run on separate clip
 * players, switched between standing and galloping by SetGallop.
 */
#include "games/galdrin/Race.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/Tween.h"
#include "games/common/ClipData.h"
#include "games/common/UIManager.h"
#include "games/galdrin/Galdrin.h"
#include "games/galdrin/Horses.h"

namespace Galdrin {

namespace {

constexpr const char* kGallop = "gallop";
constexpr const char* kStand = "stand";

}  // namespace

void GaldrinTorveskAnimController::Read(const eng::Props& props)
{
    m_viewPath = props.Get<std::string>("raceView", "");
    m_playerPath = props.Get<std::string>("torveskAnimation", "");
    m_clipFile = props.Get<std::string>("clips", "");
    m_horsePaths = props.Get<std::vector<std::string>>("horses", {});
    m_gallopFrames = props.Get<std::vector<std::string>>("gallopFrames", {});
    m_standFrames = props.Get<std::vector<std::string>>("standFrames", {});
    m_gallopFps = props.Get<double>("gallopFps", m_gallopFps);
    m_numberPath = props.Get<std::string>("winnerNumber", "");
    m_namePath = props.Get<std::string>("winnerName", "");
    targetAnimation = props.Get<std::string>("targetAnimation", targetAnimation);
}

// Objects that were not found leave empty handles, which the other methods test before use, so a
// screen may lack some of these parts.
void GaldrinTorveskAnimController::Awake()
{
    // These names must match the strings Play hands to Invoke.
    RegisterInvokable("PlayAtStand", [this] { PlayAtStand(); });
    RegisterInvokable("PlayRunSound", [this] { PlayRunSound(); });
    if (!m_viewPath.empty()) raceView = Find(m_viewPath);
    if (!m_numberPath.empty()) winnerNumber = Find<eng::Label>(m_numberPath);
    if (!m_namePath.empty()) winnerName = Find<eng::Label>(m_namePath);
    for (const std::string& path : m_horsePaths) {
        eng::SceneObject* body = Find(path);
        if (!body) continue;
        eng::ClipPlayer* legs = &Common::ClipPlayerOf(*body);
        eng::Clip gallop;
        gallop.loop = true;
        gallop.frames = m_gallopFrames;
        gallop.framesPerSecond = m_gallopFps;
        legs->AddClip(kGallop, gallop);
        // The copy keeps looping on; only the frames and the speed differ.
        eng::Clip stand = gallop;
        stand.frames = m_standFrames;
        stand.framesPerSecond = 2;
        legs->AddClip(kStand, std::move(stand));
        // A path that finds no body is skipped, so an index in gallops is a place in this list and
        // not always the horse's number minus one.
        gallops.emplace_back(legs);
    }
    eng::SceneObject* race = m_playerPath.empty() ? nullptr : Find(m_playerPath);
    if (race) torveskAnimation = eng::Handle<eng::ClipPlayer>(&Common::ClipPlayerWithFile(*race, Eng().AssetsDir(), m_clipFile));
}


void GaldrinTorveskAnimController::Stage(const Common::DrawState& draw)
{
    const std::optional<Common::DrawOutcome>& written = draw.Written();
    // Without a written result the earlier target stays as it was.
    if (!written) return;
    // Draw number "7" makes the target "H7", which must be a clip name in the race player for Play
    // to run it.
    targetAnimation = RaceClipName(written->drawno);
    Log::Info("Win Result: {}", written->drawno);
    Log::Info("Winning Animation: {}", targetAnimation);
}

void GaldrinTorveskAnimController::PlayAtStand()
{
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayHorseAtStandSound();
}

void GaldrinTorveskAnimController::PlayRunSound()
{
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayHorseRun();
    // The gallop hangs on the run sound's timer, so the horses stand until kRunDelay has passed.
    SetGallop(true);
}

// Standing takes effect at once, while galloping begins through delayed calls. Those hold handles
// and look the player up again when they fire, since it may be gone by then.
void GaldrinTorveskAnimController::SetGallop(bool running)
{
    for (std::size_t i = 0; i < gallops.size(); ++i) {
        eng::ClipPlayer* legs = gallops[i].Get();
        if (!legs) continue;
        if (!running) {
            legs->Play(kStand);
            continue;
        }
        // Twelve horses in step would look like one drawing: each starts a few frames apart.
        const eng::Handle<eng::ClipPlayer> handle(legs);
        // As 5 and 12 share no factor, twelve horses get twelve different delays: indices 0, 1, 2
        // and 3 wait 0, 0.115, 0.23 and 0.069 s, and the longest wait is 0.253 s.
        eng::DelayedCall(*this, 0.023 * static_cast<double>((i * 5) % 12), [handle] {
            if (eng::ClipPlayer* l = handle.Get()) l->Play(kGallop);
        });
    }
}

eng::Routine GaldrinTorveskAnimController::Play(std::optional<Common::DrawOutcome> outcome)
{
    // This exit comes before the sounds and the view, so a draw without an outcome leaves the
    // screen as it is.
    if (!outcome) {
        Log::Error("❌ No result for this draw: no race is run.");
        co_return;
    }
    // The two sounds are timed from the race's start, whatever the clip does; the run sound may
    // come after a short clip has ended.
    Invoke("PlayAtStand", kAtStandDelay);
    Invoke("PlayRunSound", kRunDelay);
    if (Common::UIManager* ui = Common::UIManager::Instance()) ui->SetButtonInteractable(false);
    // However the race ends (its clip over, no clip, the screen closing) the view goes with it.
    struct ViewGuard {
        GaldrinTorveskAnimController* race;
        ~ViewGuard()
        {
            if (eng::SceneObject* view = race->raceView.Get()) view->SetActive(false);
        }
    } guard{this};
    // The guard already exists here, so every later exit hides the view again.
    if (eng::SceneObject* view = raceView.Get()) view->SetActive(true);
    if (eng::Label* number = winnerNumber.Get()) number->text = outcome->drawno;
    // A draw number that is no horse becomes 0, which HorseName turns into "Unknown".
    if (eng::Label* name = winnerName.Get()) name->text = HorseName(HorseOf(outcome->drawno).value_or(0));
    SetGallop(false);

    eng::ClipPlayer* player = torveskAnimation.Get();
    if (!player) {
        Log::Warning("Torvesk animation not assigned.");
        co_return;
    }
    if (targetAnimation.empty()) {
        Log::Error("Target animation name is empty.");
        co_return;
    }
    // Must be cleared before the clip starts: clearing it afterwards could erase a completion
    // already reported, and the wait below would never end.
    m_clipDone = false;
    const eng::Handle<GaldrinTorveskAnimController> self(this);
    // A copy, because Stage may change targetAnimation while this routine is waiting.
    const std::string clip = targetAnimation;
    // The callback goes through a handle, so a clip that ends after the controller is gone touches
    // nothing.
    if (!player->Play(clip, [self] {
            if (self) self->m_clipDone = true;
        }))
        co_return;  // the player logged the unknown name; the settle follows at once
    co_await eng::WaitUntil([this] { return m_clipDone; });
    Log::Error("Animation finished: {}", clip);
    SetGallop(false);
}

}  // namespace Galdrin
