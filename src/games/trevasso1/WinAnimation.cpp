/*
 * Flies the drawn animal's figure to a target point and back, then hides it. Awake turns the paths
 * kept by Read into handles, and Start records where each figure rests, so Play's flight home
 * depends on Start having run. Play turns the 1-based objectIndex into a 0-based entry that is
 * shared by gameObjects and both recorded lists. The start button enters through Begin too, with
 * an outcome made from the current objectIndex.
 */
#include "games/trevasso1/WinAnimation.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "games/common/DrawState.h"
#include "games/trevasso1/Trevasso1.h"

namespace Trevasso1 {

std::optional<std::string_view> AnimalOf(long long number)
{
    // The range is checked before the cast, so a negative number cannot wrap to a huge index. 12
    // gives entry 11, "Elephant"; 0 and 13 give nothing.
    if (number < 1 || number > static_cast<long long>(kAnimals.size())) return std::nullopt;
    return kAnimals[static_cast<std::size_t>(number - 1)];
}

void WinAnimation::Read(const eng::Props& props)
{
    m_figurePaths = props.Get<std::vector<std::string>>("gameObjects", {});
    m_targetPath = props.Get<std::string>("target", "");
    m_startButtonPath = props.Get<std::string>("startButton", "");
    // The current member value is the fallback, so an absent key keeps the default from the class.
    moveDuration = props.Get<double>("moveDuration", moveDuration);
    scaleValue = props.Get<float>("scaleValue", scaleValue);
    waitAtTarget = props.Get<double>("waitAtTarget", waitAtTarget);
    const std::string ease = props.Get<std::string>("easeType", "");
    if (!ease.empty()) {
        if (const auto e = eng::EaseFromName(ease)) easeType = *e;
        else Log::Warning("Unknown easeType: {}", ease);
    }
}

void WinAnimation::Awake()
{
    Common::Reveal::Awake();
    // An empty path still adds an entry, a null one, because a skipped entry would shift every
    // later animal by one.
    for (const std::string& path : m_figurePaths)
        gameObjects.emplace_back(path.empty() ? nullptr : Find<eng::SceneObject>(path));
    if (!m_targetPath.empty()) target = eng::Handle<eng::SceneObject>(Find<eng::SceneObject>(m_targetPath));
    if (!m_startButtonPath.empty()) startButton = eng::Handle<eng::Button>(Find<eng::Button>(m_startButtonPath));
}

void WinAnimation::Start()
{
    Common::Reveal::Start();
    // Both lists get one entry per figure, found or not, so an index into gameObjects fits them as
    // well.
    originalPositions.assign(gameObjects.size(), {});
    originalScales.assign(gameObjects.size(), {1.0F, 1.0F});
    for (std::size_t i = 0; i < gameObjects.size(); ++i) {
        eng::SceneObject* figure = gameObjects[i].Get();
        if (!figure) continue;
        originalPositions[i] = figure->Rect().WorldPosition();
        originalScales[i] = figure->Rect().scale;
        figure->SetActive(false);
    }
    if (eng::Button* button = startButton.Get()) button->onClick.AddListener(*this, [this] { StartScaleAnimation(); });
}

void WinAnimation::StartScaleAnimation()
{
    Common::DrawOutcome outcome{std::to_string(objectIndex), {std::to_string(objectIndex)}, objectIndex, std::nullopt};
    Begin(outcome);
}

void WinAnimation::PlayAnimalSound() const
{
    const auto animal = AnimalOf(objectIndex);
    if (!animal) {
        Log::Warning("Unhandled target index: {}", objectIndex);
        return;
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayAnimalSound(objectIndex);
}

void WinAnimation::StopTweens()
{
    m_move.Kill();
    m_scale.Kill();
}

void WinAnimation::Stage(const Common::DrawState& draw)
{
    const std::string drawno = draw.Written() ? draw.Written()->drawno : std::string{};
    Log::Info("✅ Draw Number (string): {}", drawno);
    const auto& outcome = draw.Outcome();
    // An outcome that belongs to another draw, or has no number, leaves objectIndex as it was.
    if (!outcome || outcome->drawno != drawno || !outcome->number) return;
    // A number too big for int stops at the limit instead of wrapping: 3000000000 becomes
    // 2147483647.
    objectIndex = static_cast<int>(std::clamp<long long>(*outcome->number, -2147483648LL, 2147483647LL));
    Log::Info("🎯 Assigned Draw Number to objectIndex: {}", objectIndex);
}

eng::Routine WinAnimation::Play(std::optional<Common::DrawOutcome> outcome)
{
    constexpr long long kIntMax = 2147483647;
    if (outcome && outcome->number && *outcome->number >= -kIntMax - 1 && *outcome->number <= kIntMax)
        objectIndex = static_cast<int>(*outcome->number);
    // Widened before the subtraction, which would overflow an int at its lowest value.
    const long long i = static_cast<long long>(objectIndex) - 1;
    eng::SceneObject* start = target.Get();
    // Without an outcome nothing flies, even though objectIndex may still hold an earlier draw's
    // number.
    eng::SceneObject* figureAt = outcome && i >= 0 && i < static_cast<long long>(gameObjects.size())
                                     ? gameObjects[static_cast<std::size_t>(i)].Get()
                                     : nullptr;
    if (!start || !figureAt) {
        // No figure for this draw: nothing flies, and the settle still reopens the board.
        SetLanded(std::nullopt);
        co_return;
    }
    const auto index = static_cast<std::size_t>(i);
    // The routine is suspended several times below, so the figure is held by handle and asked for
    // again after the waits.
    eng::Handle<eng::SceneObject> figure(figureAt);
    figureAt->SetActive(true);
    StopTweens();
    const eng::TweenDef def{.seconds = moveDuration, .ease = easeType};
    m_move = eng::MoveTo(*figureAt, start->Rect().WorldPosition(), def);
    m_scale = eng::ScaleTo(*figureAt, scaleValue, def);
    const eng::TweenHandle out = m_scale;
    // Both tweens share one def, so the end of the scaling is also the end of the flight.
    co_await out;
    PlayAnimalSound();
    co_await eng::WaitRealSeconds(waitAtTarget);
    eng::SceneObject* back = figure.Get();
    if (!back) co_return;
    StopTweens();
    // The flight ends at the values recorded in Start. With the class defaults the whole reveal
    // takes 1.5 + 5 + 1.5 = 8 s.
    m_move = eng::MoveTo(*back, originalPositions[index], def);
    m_scale = eng::ScaleTo(*back, originalScales[index], def);
    const eng::TweenHandle home = m_scale;
    co_await home;
    if (eng::SceneObject* done = figure.Get()) done->SetActive(false);
}

}  // namespace Trevasso1
