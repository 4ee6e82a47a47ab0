/*
 * Pulses the board's tiles in turn, stops on the drawn animal and grows its picture in a showcase.
 * LightPath gives the order of the tiles, Step shrinks and restores one of them, and Land leaves
 * the light on the last and starts Showcase. The steps share due, the time at which the current
 * one is planned to end; the next counts from it, so late frames do not add up. Animal numbers
 * start at 1, tile and sprite indexes at 0.
 */
#include "games/trevasso2/WinAnimation.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "engine/Tween.h"
#include "games/common/ApiHandler.h"
#include "games/common/SoundManager.h"

namespace Trevasso2 {

namespace {

/// Every tile but `tile` has its optional light child ("Light") off; `tile` (when given) has it on.
void ShowLight(const std::vector<eng::Handle<eng::SceneObject>>& tiles, const eng::SceneObject* tile)
{
    for (const auto& handle : tiles) {
        // Null entries are skipped, so t is never null at the comparison and a null tile turns
        // every light off.
        eng::SceneObject* t = handle.Get();
        if (!t) continue;
        if (eng::SceneObject* light = t->TryFind<eng::SceneObject>("Light")) light->SetActive(t == tile);
    }
}

}  // namespace

// One full round, then a second from the first tile up to and including the target. With 12 tiles
// and target 3 that is 12 + 4 = 16 steps; without a target, or with one outside the board, just
// the 12.
std::vector<std::size_t> PulsePath(std::size_t tiles, std::optional<std::size_t> target)
{
    std::vector<std::size_t> path;
    for (std::size_t i = 0; i < tiles; ++i) path.push_back(i);
    if (target && *target < tiles)
        for (std::size_t i = 0; i <= *target; ++i) path.push_back(i);
    return path;
}

// Time from the start of one pulse to the start of the next. For a 0.2 s pulse with 0.05 s
// overlap, an early start gives (0.1 - 0.05) + 0.1 = 0.15 s. The result never drops below half a
// pulse, however large the overlap, so the shrinking part always ends first. The last step ignores
// the overlap, which lets its tile regain full size before the landing.
double PulseSpacing(double scaleDuration, double nextStartDelay, bool startEarlier, double earlyStartOverlap, bool last)
{
    const double half = scaleDuration * 0.5;
    if (startEarlier && !last) return std::max(0.0, half - earlyStartOverlap) + half;
    return scaleDuration + std::max(0.0, nextStartDelay);
}

void WinAnimation::Read(const eng::Props& props)
{
    LightReveal::Read(props);
    m_buttonPath = props.Get<std::string>("animateButton", "");
    m_targetPath = props.Get<std::string>("targetObject", "");
    m_imagePath = props.Get<std::string>("targetImage", "");
    m_numberPath = props.Get<std::string>("winNumber", "");
    spriteList = props.Get<std::vector<std::string>>("spriteList", {});
    scaleDownTo = props.Get<float>("scaleDownTo", scaleDownTo);
    scaleDuration = props.Get<double>("scaleDuration", scaleDuration);
    nextStartDelay = props.Get<double>("nextStartDelay", nextStartDelay);
    startEarlier = props.Get<bool>("startEarlier", startEarlier);
    earlyStartOverlap = props.Get<double>("earlyStartOverlap", earlyStartOverlap);
    targetScaleDuration = props.Get<double>("targetScaleDuration", targetScaleDuration);
}

void WinAnimation::Awake()
{
    LightReveal::Awake();
    if (!m_buttonPath.empty()) animateButton = eng::Handle<eng::Button>(Find<eng::Button>(m_buttonPath));
    if (!m_targetPath.empty()) targetObject = eng::Handle<eng::SceneObject>(Find<eng::SceneObject>(m_targetPath));
    if (!m_imagePath.empty()) targetImage = eng::Handle<eng::Image>(Find<eng::Image>(m_imagePath));
    if (!m_numberPath.empty()) winNumber = eng::Handle<eng::Label>(Find<eng::Label>(m_numberPath));
}

void WinAnimation::Start()
{
    Typed::Start();
    // The showcase is hidden by its scale, not switched off, so Showcase only has to grow it.
    if (eng::SceneObject* showcase = targetObject.Get()) showcase->Rect().scale = {0.0F, 0.0F};
    ShowLight(objectsToAnimate, nullptr);
    if (eng::Button* button = animateButton.Get())
        button->onClick.AddListener(*this, [this] {
            // A press during a running sequence is ignored, so two sequences cannot move the same
            // tiles.
            if (!isAnimating) AnimateSequence();
        });
}

void WinAnimation::AnimateSequence()
{
    const Common::ApiHandler* api = Common::ApiHandler::Instance();
    // Replays the current draw's outcome; without a request client there is none.
    Begin(api ? api->draw.Outcome() : std::nullopt);
}

std::string WinAnimation::SpriteOf(long long number) const
{
    // Numbers below 1 are refused first, which makes the unsigned comparison valid. An empty
    // result means no picture, and the strip cards then switch their image off.
    if (number < 1 || static_cast<unsigned long long>(number) > spriteList.size()) return {};
    return spriteList[static_cast<std::size_t>(number - 1)];
}

std::vector<std::size_t> WinAnimation::LightPath(std::size_t tiles, std::optional<std::size_t> target) const
{
    return PulsePath(tiles, target);
}

eng::Routine WinAnimation::Step(std::size_t index, bool last)
{
    eng::SceneObject* tile = index < objectsToAnimate.size() ? objectsToAnimate[index].Get() : nullptr;
    // A missing tile costs no time and gets no tick.
    if (!tile) co_return;
    ShowLight(objectsToAnimate, tile);
    // Counts from the planned time, not from the current frame: a step planned for 1.00 s but
    // resumed at 1.01 s still ends as if it had begun at 1.00 s.
    const double start = due;
    const double half = scaleDuration * 0.5;
    // Each part ends at its own time after the step's start, not a frame after the last part ended.
    eng::ScaleTo(*tile, scaleDownTo, {.seconds = half, .ease = eng::Ease::OutSine});
    // The small tolerance keeps a rounding error in the summed times from costing an extra frame.
    co_await eng::WaitUntil([this, at = start + half] { return Time().GameTime() >= at - 1e-6; });
    // The tick falls at the middle of the pulse, when the tile is smallest.
    if (auto* sound = Common::SoundManager::Instance()) sound->Play("Tic");
    // Not awaited itself: with an early start the next tile begins while this one is still growing
    // back.
    eng::ScaleTo(*tile, 1.0F, {.seconds = half, .ease = eng::Ease::OutSine});
    due = start + PulseSpacing(scaleDuration, nextStartDelay, startEarlier, earlyStartOverlap, last);
    co_await eng::WaitUntil([this] { return Time().GameTime() >= due - 1e-6; });
}

eng::Routine WinAnimation::Land(std::optional<Common::DrawOutcome> outcome, std::optional<std::size_t> target)
{
    // A given target has to be a valid index of objectsToAnimate. Without one, every light goes
    // off.
    ShowLight(objectsToAnimate, target ? objectsToAnimate[*target].Get() : nullptr);
    if (!target) {
        // No animal to show for this draw: the showcase stays hidden, the settle still runs.
        if (outcome) Log::Warning("Unhandled target index: {}", outcome->number ? std::to_string(*outcome->number) : outcome->drawno);
        else Log::Warning("⚠️ No result for this draw: no animal is shown.");
        co_return;
    }
    eng::SceneObject* showcase = targetObject.Get();
    eng::Image* picture = targetImage.Get();
    // The light already stands on the animal at this point; only the showcase is left out.
    if (!showcase || !picture || spriteList.empty()) {
        Log::Warning("TargetObject, TargetImage, or SpriteList not assigned!");
        co_return;
    }
    const long long number = static_cast<long long>(*target) + 1;
    showcase->Rect().scale = {0.0F, 0.0F};
    picture->sprite = spriteList[std::min(*target, spriteList.size() - 1)];
    if (eng::Label* text = winNumber.Get()) text->text = std::to_string(number);
    // The showcase grows, stands and goes on its own; the settle does not wait for it.
    StopRoutine(m_showcase);
    // The handle is kept so that the next landing can stop a showcase that is still standing.
    m_showcase = StartRoutine(Showcase());
}

eng::Routine WinAnimation::Showcase()
{
    eng::SceneObject* showcase = targetObject.Get();
    if (!showcase) co_return;
    eng::TweenHandle grow = eng::ScaleTo(*showcase, 1.0F, {.seconds = targetScaleDuration, .ease = eng::Ease::OutSine});
    co_await grow;
    co_await eng::WaitSeconds(5.0);
    // The object may have gone during the wait, so the handle is asked again before the pointer is
    // used.
    if (!targetObject.Get()) co_return;
    eng::TweenHandle shrink = eng::ScaleTo(*showcase, 0.0F, {.seconds = 0.5, .ease = eng::Ease::InSine});
    co_await shrink;
}

}  // namespace Trevasso2
