/*
 * Sets up a twelve-card wheel game on shared family code: a profile and a ring layout, each built
 * once for the component constructors, plus a welcome label and a looping background. Object paths
 * are read as text in Read, resolved to handles in Awake and used after that, so the calls need
 * that order. For the background, Update detects the start of an active run and launches a routine
 * that swaps the pictures.
 */
#include "games/kestimo/Kestimo.h"

#include "engine/Registry.h"
#include "engine/Time.h"
#include "games/common/Services.h"
#include "games/common/RegisterGame.h"

namespace Feyvarn12_Kestimo {

const Common::GameProfile& Profile()
{
    static const Common::GameProfile profile = Families::CardWheel::TwelveCardProfile(Families::Pellisk::WheelProfile("Kestimo"));
    return profile;
}

const Families::CardWheel::WheelRings& Rings()
{
    // The family's rings are copied into r before the two changes, so other users of
    // TwelveCardRings keep their own values.
    static const Families::CardWheel::WheelRings rings = [] {
        Families::CardWheel::WheelRings r = Families::CardWheel::TwelveCardRings();
        r.badgeOffset = 2;
        r.poseLogIsError = false;
        return r;
    }();
    return rings;
}

// --- ApiHandler -------------------------------------------------------------------------------------

void ApiHandler::Read(const eng::Props& props)
{
    Typed::Read(props);
    m_userNamePath = props.Get<std::string>("m_UserName", "");
}

void ApiHandler::Awake()
{
    Typed::Awake();
    // An empty path leaves the handle unset, and Start then skips the greeting.
    if (!m_userNamePath.empty()) m_UserName = eng::Handle<eng::Label>(Find<eng::Label>(m_userNamePath));
}

void ApiHandler::Start()
{
    Typed::Start();
    if (eng::Label* welcome = m_UserName.Get()) welcome->text = "Welcome " + Common::SignedInUser();
}

// --- WheelBackgroundAnim ----------------------------------------------------------------------------

void WheelBackgroundAnim::Read(const eng::Props& props)
{
    m_targetPath = props.Get<std::string>("targetImage", "");
    sprites = props.Get<std::vector<std::string>>("sprites", {});
    interval = props.Get<double>("interval", interval);
}

void WheelBackgroundAnim::Awake()
{
    if (!m_targetPath.empty()) targetImage = eng::Handle<eng::Image>(Find<eng::Image>(m_targetPath));
}

void WheelBackgroundAnim::Update()
{
    // Update runs only while the object is active and this is enabled: a frame that follows one
    // without an Update is the first of a new run, which starts the loop afresh.
    const std::uint64_t frame = Time().FrameCount();
    // After Updates in frames 10 and 11, one in frame 20 starts a new run, since 20 is not 11 + 1.
    // m_updated covers the very first Update, when m_lastFrame holds no real frame yet.
    const bool starts = !m_updated || frame != m_lastFrame + 1;
    m_updated = true;
    m_lastFrame = frame;
    if (!starts) return;
    // After a short pause the old loop may still be waiting; left running, it would advance
    // currentIndex alongside the new one.
    StopAllRoutines();
    if (!sprites.empty() && targetImage.Get()) StartRoutine(AnimateSprites());
}

eng::Routine WheelBackgroundAnim::AnimateSprites()
{
    for (;;) {
        // A loop whose object went inactive (or that was disabled) ends where it stands.
        if (!IsActiveAndEnabled()) co_return;
        eng::Image* image = targetImage.Get();
        if (!image || sprites.empty()) co_return;
        // The list can have shrunk since the last step: index 4 with three sprites becomes 1. The
        // empty check above keeps the modulo from dividing by zero.
        currentIndex %= sprites.size();
        image->sprite = sprites[currentIndex];
        currentIndex = (currentIndex + 1) % sprites.size();
        co_await eng::WaitSeconds(interval);
    }
}

void RegisterAll(eng::Registry& registry)
{
    Common::RegisterGameClasses<ApiHandler, UIManager, BetManager, BetAmount, ChipsGrand, ClaimInputManager, PlayerData, SoundManager,
                                 InfoPanel, GameHistoryData, ReportDetailsData, CardTicketPrinter, Roulette, GameHistoryHandler,
                                 HistoryBase, HistoryBase_Special, WheelBackgroundAnim>(registry, Profile().name);
}

}  // namespace Feyvarn12_Kestimo
