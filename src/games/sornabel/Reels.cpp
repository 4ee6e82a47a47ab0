/*
 * Spins three reels to their staged stops by changing each column's top padding, then shows the
 * result. Stage stores the stop indices; Play starts the moves through StarSlotAnim, waits until
 * as many have completed as were started, then fills the preview and starts the glow.
 * InitializeWithDrawResults sets the same indices but poses the reels without motion. The title
 * and glow routines loop without end, so each start first stops the earlier run.
 */
#include "games/sornabel/Reels.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Tween.h"
#include "games/common/ApiHandler.h"
#include "games/common/DrawState.h"
#include "games/common/SoundManager.h"
#include "games/common/UIManager.h"
#include "games/sornabel/Sornabel.h"
#include "platform/Json.h"

namespace Sornabel {

// Indexed by the booster itself: 2 gives -6382 and 20 gives -9133. The steps are uneven (153 from
// 2 to 3, 152 from 3 to 4), so the stops are listed instead of computed.
const std::vector<int>& BoosterStops()
{
    static const std::vector<int> stops{-6080, -6080, -6382, -6535, -6687, -6838, -6993, -7142, -7295, -7446, -7598,
                                        -7751, -7903, -8055, -8208, -8359, -8510, -8663, -8815, -8967, -9133};
    return stops;
}

// Most of the distance is covered early: from 0 to -6080 at t = 0.5 the eased share is 1 - 0.5^4 =
// 0.9375, which gives -5700. The final snap turns -6079 into -6080, so the reel does not creep
// over its last unit.
int ReelPadding(int start, int target, double t)
{
    const double clamped = std::clamp(t, 0.0, 1.0);
    const double eased = 1.0 - std::pow(1.0 - clamped, 4.0);
    const int value = static_cast<int>(std::lround(start + (target - start) * eased));
    return std::abs(value - target) < 2 ? target : value;
}

// Boosters 0 and 1 both show the first picture, and booster 3 of 10 shows index 2. The result is 0
// even when there are no pictures, so the caller must rule out an empty list before indexing.
std::size_t BoosterPicture(int booster, std::size_t count)
{
    if (booster < 1 || static_cast<std::size_t>(booster) >= count) return 0;
    return static_cast<std::size_t>(booster - 1);
}

// --- the layout container ---------------------------------------------------------------------------

void ReelLayout::Read(const eng::Props& props)
{
    const auto p = props.Get<std::vector<int>>("padding", {});
    // A list of any other length is ignored as a whole, and the present padding stays.
    if (p.size() == 4) padding = {p[0], p[1], p[2], p[3]};
    cellHeight = props.Get<float>("cellHeight", cellHeight);
    spacing = props.Get<float>("spacing", spacing);
}

void ReelLayout::Awake() { RebuildLayout(); }

// A changed padding moves nothing until this runs. Anchors and pivot share one corner, so each
// position is a plain offset: with top -304, cells of 152 and no spacing, child 2 stands at -304 +
// 2 * 152 = 0.
void ReelLayout::RebuildLayout()
{
    const std::size_t count = Object().ChildCount();
    for (std::size_t i = 0; i < count; ++i) {
        eng::RectTransform& r = Object().Child(i).Rect();
        r.anchorMin = r.anchorMax = {0, 0};
        r.pivot = {0, 0};
        r.anchoredPosition = {static_cast<float>(padding.left),
                              static_cast<float>(padding.top) + static_cast<float>(i) * (cellHeight + spacing)};
    }
}

// --- the reveal -----------------------------------------------------------------------------------

namespace {

Common::SoundManager* Sound() { return Common::SoundManager::Instance(); }

const char* const kGroupNames[] = {"Group 1", "Group 2", "Group 3"};

}  // namespace

void SornabelAnim::Read(const eng::Props& props)
{
    m_titlePath = props.Get<std::string>("title", "");
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        m_reelPaths[i] = props.Get<std::string>("verticalLayoutGroup" + n, "");
        totalDuration[i] = props.Get<float>("totalDuration" + n, totalDuration[i]);
        // Only the booster reel has built-in stops. The other two default to an empty list, and a
        // reel without stops never starts a move.
        stopPoints[i] = props.Get<std::vector<int>>("stopPoints" + n, i == 2 ? BoosterStops() : std::vector<int>{});
    }
    m_iconPath = props.Get<std::string>("WinIcon", "");
    m_numberPath = props.Get<std::string>("WinNumber", "");
    m_boosterPath = props.Get<std::string>("WinBooster", "");
    m_startPath = props.Get<std::string>("m_StartAnim", "");
    m_glowPath = props.Get<std::string>("m_CenterGlow", "");
    fruitSprites = props.Get<std::vector<std::string>>("fruitSprites", {});
    WinIconSprites = props.Get<std::vector<std::string>>("WinIconSprites", {});
    WinBoosterSprites = props.Get<std::vector<std::string>>("WinBoosterSprites", {});
    frameRate = props.Get<float>("frameRate", frameRate);
    blinkInterval = props.Get<float>("blinkInterval", blinkInterval);
}

void SornabelAnim::Awake()
{
    Common::Reveal::Awake();
    // An empty path leaves the handle unset, which is why later uses test Get() before touching
    // the object.
    auto find = [this]<class T>(eng::Handle<T>& handle, const std::string& path) {
        if (!path.empty()) handle = eng::Handle<T>(Find<T>(path));
    };
    find(title, m_titlePath);
    // Without a title found by path, the image on this component's own object takes the role.
    if (!title.Get()) title = eng::Handle<eng::Image>(Object().GetComponent<eng::Image>());
    for (std::size_t i = 0; i < 3; ++i) find(verticalLayoutGroup[i], m_reelPaths[i]);
    find(WinIcon, m_iconPath);
    find(WinNumber, m_numberPath);
    find(WinBooster, m_boosterPath);
    find(m_StartAnim, m_startPath);
    find(m_CenterGlow, m_glowPath);
}

void SornabelAnim::Start()
{
    Typed::Start();
    // The padding found now is where every later spin begins, since ResetAllToInitialState returns
    // the reels to it.
    for (std::size_t i = 0; i < 3; ++i)
        if (const ReelLayout* reel = verticalLayoutGroup[i].Get()) initialPaddingTop[i] = reel->padding.top;
    if (eng::Button* start = m_StartAnim.Get()) {
        // The button starts a reveal of the stops at hand, with its settle, whenever none plays.
        start->onClick.AddListener(*this, [this] {
            const Common::DrawState* draw = Common::ApiHandler::Draw();
            Begin(draw ? draw->Outcome() : std::nullopt);
        });
    } else {
        Log::Error("m_StartAnim button is not assigned!");
    }
    if (eng::SceneObject* glow = m_CenterGlow.Get()) glow->SetActive(false);
}

void SornabelAnim::Stage(const Common::DrawState& draw)
{
    const auto& outcome = draw.Outcome();
    const auto& written = draw.Written();
    if (!written) return;
    // The outcome must belong to the same draw as the written record, otherwise the fruit and
    // number stops stay as they were. Drawn number 7 becomes stop 6 on both reels.
    if (outcome && outcome->number && outcome->drawno == written->drawno)
        m_NumberSpriteValue = m_NumberValue = Sornabel::StopIndex(*outcome->number, 1);
    // The booster comes from the written record alone, so it is staged even when the number is
    // not. Its offset is 0 because the booster reel's list starts at booster 0.
    if (const auto b = platform::json::ParseInteger(written->boosterText.value_or(""))) m_BoosterStopValue = Sornabel::StopIndex(*b, 0);
}

// Returns a reference to the member, and any reel other than 0 or 1 means the booster. This name
// hides the free StopIndex inside the class, so Stage has to call that one with its namespace.
int& SornabelAnim::StopIndex(std::size_t reel)
{
    return reel == 0 ? m_NumberSpriteValue : reel == 1 ? m_NumberValue : m_BoosterStopValue;
}

eng::Routine SornabelAnim::Play(std::optional<Common::DrawOutcome> outcome)
{
    // The stops staged for an earlier draw are not this one's: without a result no reel moves.
    if (!outcome) SetAllTargetAnims(-1);
    StarSlotAnim();
    // When no reel could start, both counters are 0 and the condition already holds, so the reveal
    // cannot hang on a missing stop.
    co_await eng::WaitUntil([this] { return completedAnimations >= startedAnimations; });
    // A reel whose stop is unknown stood still; the draw is settled all the same, so that the
    // board opens again for the next draw.
    if (startedAnimations < 3) Log::Warning("⚠️ {} of the 3 reels had no stop for this draw.", 3 - startedAnimations);
    SetWinPreviewImages();
    AnimateCenterGlow();
}

void SornabelAnim::StarSlotAnim()
{
    Log::Info("Play Anim!");
    if (Common::SoundManager* s = Sound()) s->PlayWheelRotateSound();
    completedAnimations = 0;
    // Killing comes before resetting: a tween still running would overwrite the restored padding,
    // and any completion counted during the kill is wiped when the reset zeroes the counters
    // again.
    KillAllAnimations();
    ResetAllToInitialState();
    StartTitleAnim();
    for (std::size_t reel = 0; reel < 3; ++reel) StartLayoutAnimationForGroup(reel);
}

void SornabelAnim::KillAllAnimations()
{
    StopRoutine(titleSequence);
    for (const auto& handle : verticalLayoutGroup)
        if (ReelLayout* reel = handle.Get()) eng::KillTweens(reel->Object(), true);
    StopCenterGlow();
}

void SornabelAnim::ResetAllToInitialState()
{
    for (std::size_t i = 0; i < 3; ++i) {
        if (ReelLayout* reel = verticalLayoutGroup[i].Get()) {
            reel->padding.top = initialPaddingTop[i];
            reel->RebuildLayout();
        }
    }
    currentSpriteIndex = 0;
    if (eng::SceneObject* glow = m_CenterGlow.Get()) glow->SetActive(false);
    // Both counters restart together, so Play compares only the moves of the current spin.
    completedAnimations = 0;
    startedAnimations = 0;
}

void SornabelAnim::StartLayoutAnimationForGroup(std::size_t reel)
{
    ReelLayout* layout = verticalLayoutGroup[reel].Get();
    const std::vector<int>& stops = stopPoints[reel];
    const int index = StopIndex(reel);
    // Leaving here before startedAnimations grows is what keeps Play from waiting for this reel.
    // With the default booster list of 21 stops, index 20 moves and 21 or -1 stands still.
    if (!layout || stops.empty() || index < 0 || static_cast<std::size_t>(index) >= stops.size()) return;
    const int target = stops[static_cast<std::size_t>(index)];
    const int start = layout->padding.top;
    eng::KillTweens(layout->Object());
    ++startedAnimations;
    // The tween step looks the layout up through a handle each time, so it does nothing once the
    // layout is gone.
    eng::Handle<ReelLayout> held(layout);
    // The tween itself runs linearly because ReelPadding already applies the ease-out; a second
    // easing here would bend the curve twice.
    eng::TweenValue<float>(
        *layout, 0.0F, 1.0F,
        [held, start, target](const float& t) {
            if (ReelLayout* r = held.Get()) {
                r->padding.top = ReelPadding(start, target, t);
                r->RebuildLayout();
            }
        },
        {.seconds = totalDuration[reel], .ease = eng::Ease::Linear, .onComplete = [this, reel] {
             Log::Info("{} layout animation completed", kGroupNames[reel]);
             OnAnimationComplete();
         }});
}

void SornabelAnim::OnAnimationComplete()
{
    ++completedAnimations;
    // Every finishing reel asks for the sound to stop, so with unequal durations the first one to
    // rest ends it.
    if (Common::SoundManager* s = Sound()) s->StopWheelRotateSound();
}

void SornabelAnim::SetWinPreviewImages()
{
    if (eng::Image* icon = WinIcon.Get(); icon && !WinIconSprites.empty()) {
        // An index outside the list falls back to the first picture instead of reading past the
        // end.
        const bool inside = m_NumberSpriteValue >= 0 && static_cast<std::size_t>(m_NumberSpriteValue) < WinIconSprites.size();
        icon->sprite = WinIconSprites[inside ? static_cast<std::size_t>(m_NumberSpriteValue) : 0];
    }
    if (eng::Label* number = WinNumber.Get()) {
        // Turns the stop index back into the drawn number, 6 into "7". The sum is widened because
        // StopIndex can leave values near the top of the int range, where adding 1 could overflow.
        number->text = std::to_string(static_cast<long long>(m_NumberValue) + 1);
        Log::Error("WinNumber set to: {}", number->text);
    }
    if (eng::Image* booster = WinBooster.Get(); booster && !WinBoosterSprites.empty()) {
        const int b = m_BoosterStopValue >= 0 && static_cast<std::size_t>(m_BoosterStopValue) < WinBoosterSprites.size()
                          ? m_BoosterStopValue
                          : 0;
        // The stop index is the booster, not a picture index, so BoosterPicture still shifts it:
        // stop 3 shows picture 2.
        booster->sprite = WinBoosterSprites[BoosterPicture(b, WinBoosterSprites.size())];
        Log::Error("WinBooster index set to: {}", b);
    }
    Log::Info("Win preview images updated");
}

void SornabelAnim::StartTitleAnim()
{
    StopRoutine(titleSequence);
    titleSequence = StartRoutine(TitleCycle());
}

eng::Routine SornabelAnim::TitleCycle()
{
    for (;;) {
        if (eng::Image* picture = title.Get(); picture && !fruitSprites.empty()) {
            // The picture list is public and may have become shorter since the last step, so the
            // index is checked before use. It is a member, so a restarted cycle goes on from the
            // next picture; with 5 pictures, 4 is followed by 0.
            if (currentSpriteIndex >= fruitSprites.size()) currentSpriteIndex = 0;
            picture->sprite = fruitSprites[currentSpriteIndex];
            currentSpriteIndex = (currentSpriteIndex + 1) % fruitSprites.size();
        }
        co_await eng::WaitSeconds(frameRate);
    }
}

void SornabelAnim::StopTitleAnim() { StopRoutine(titleSequence); }

void SornabelAnim::SetFrameRate(float seconds)
{
    frameRate = seconds;
    // A wait already under way keeps the old interval, so the cycle is restarted to use the new
    // one at once. A stopped title stays stopped.
    if (titleSequence.Running()) StartTitleAnim();
}

// Durations are read when a move starts, so a reel already moving keeps its old one.
void SornabelAnim::SetAllDurations(float seconds) { totalDuration = {seconds, seconds, seconds}; }

// An index of -1 is valid here and makes every reel stand still, which is how Play discards stale
// stops.
void SornabelAnim::SetAllTargetAnims(int index) { m_NumberSpriteValue = m_NumberValue = m_BoosterStopValue = index; }

void SornabelAnim::AnimateCenterGlow()
{
    StopRoutine(m_glow);
    m_glow = StartRoutine(GlowBlinkRoutine());
}

eng::Routine SornabelAnim::GlowBlinkRoutine()
{
    for (;;) {
        // The reset before a spin hides the glow, so the first toggle after the reveal shows it.
        if (eng::SceneObject* glow = m_CenterGlow.Get()) glow->SetActive(!glow->ActiveSelf());
        co_await eng::WaitSeconds(blinkInterval);
    }
}

void SornabelAnim::StopCenterGlow()
{
    StopRoutine(m_glow);
    // The blink may have been stopped in its visible half, so the glow is hidden explicitly.
    if (eng::SceneObject* glow = m_CenterGlow.Get()) glow->SetActive(false);
}

void SornabelAnim::InitializeWithDrawResults(int drawIndex, int boosterIndex)
{
    // Stored before the loop because StopIndex(i) reads these members there.
    m_NumberSpriteValue = m_NumberValue = drawIndex;
    m_BoosterStopValue = boosterIndex;
    for (std::size_t i = 0; i < 3; ++i) {
        ReelLayout* reel = verticalLayoutGroup[i].Get();
        const std::vector<int>& stops = stopPoints[i];
        if (!reel || stops.empty()) continue;
        const int last = static_cast<int>(stops.size()) - 1;
        // Unlike a spin, which skips a reel with an index out of range, posing takes the nearest
        // stop: index 25 in a list of 21 uses entry 20. The stored index is not clamped, and the
        // preview reads that one.
        const int stop = stops[static_cast<std::size_t>(std::clamp(StopIndex(i), 0, last))];
        reel->padding.top = stop;
        Log::Info("🎯 Layout {} set to padding: {}", kGroupNames[i], stop);
    }
    for (const auto& handle : verticalLayoutGroup)
        if (ReelLayout* reel = handle.Get()) reel->RebuildLayout();
    SetWinPreviewImages();
    Log::Info("🎯 Animation initialized - DrawIndex: {}, BoosterIndex: {}", drawIndex, boosterIndex);
    Log::Info("🎯 Layout slots positioned to targets");
}

}  // namespace Sornabel
