/*
 * Cycles one image through the item pictures, slows it onto the drawn one and then writes the
 * booster. Read keeps the scene paths and tuning values, Awake turns the paths into handles, and
 * Start clears the booster label. For a draw, Stage stores the booster and Play fixes the target,
 * takes the whole timetable from CycleSchedule and walks it through Show, suspending between
 * pictures. Draw results count items from 1 while sprites and targetNumber count from 0, so each
 * crossing subtracts one.
 */
#include "games/tindravel/WinAnimation.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Registry.h"
#include "games/common/DrawState.h"
#include "games/common/SoundManager.h"
#include "games/common/Text.h"
#include "platform/Json.h"

namespace Tindravel {

std::vector<std::pair<int, double>> CycleSchedule(int pictures, int target, double step, int rounds)
{
    std::vector<std::pair<int, double>> steps;
    if (pictures <= 0) return steps;
    for (int r = 0; r < rounds; ++r)
        for (int i = 0; i < pictures; ++i) steps.emplace_back(i, step);
    for (int i = 0; i <= target; ++i) {
        // For target 5, pictures 0 to 2 keep factor 1, and 3, 4 and 5 get 1.5, 2 and 2.5. A target
        // below 3 has too short a run-up to slow down, so it keeps the plain step throughout.
        const double factor = (i < target - 2 || target < 3) ? 1.0 : 1.5 + 0.5 * (i - target + 2);
        steps.emplace_back(i, step * factor);
    }
    return steps;
}

std::string BoosterText(double booster) { return booster > 1 ? Common::ShownNumber(booster) + "x" : std::string{}; }

void WinAnimation::Read(const eng::Props& props)
{
    sprites = props.Get<std::vector<std::string>>("sprites", {});
    unknownSprite = props.Get<std::string>("unknownSprite", "");
    m_imagePath = props.Get<std::string>("targetImage", "");
    m_boosterPath = props.Get<std::string>("m_BossterText", "");
    // The member's present value is the fallback, so a scene that leaves out this key or the next
    // two keeps the defaults set in the header.
    changeSpeed = props.Get<double>("changeSpeed", changeSpeed);
    fullRounds = props.Get<int>("fullRounds", fullRounds);
    targetNumber = props.Get<int>("targetNumber", targetNumber);
}

void WinAnimation::Awake()
{
    // An empty path leaves the handle unset, which is why each use tests Get() first.
    if (!m_imagePath.empty()) targetImage = eng::Handle<eng::Image>(Find<eng::Image>(m_imagePath));
    if (!m_boosterPath.empty()) m_BossterText = eng::Handle<eng::Label>(Find<eng::Label>(m_boosterPath));
}

void WinAnimation::Start()
{
    Typed::Start();
    if (eng::Label* booster = m_BossterText.Get()) booster->text.clear();
    if (!targetImage.Get()) Log::Warning("WinAnimation: Target Image is not assigned!");
    if (sprites.empty()) Log::Warning("WinAnimation: No sprites assigned to the list!");
}

void WinAnimation::Show(int index)
{
    // The index is recorded even when it lies outside the pictures; only the image is left as it
    // was.
    currentSpriteIndex = index;
    if (eng::Image* image = targetImage.Get(); image && index >= 0 && index < static_cast<int>(sprites.size()))
        image->sprite = sprites[static_cast<std::size_t>(index)];
}

void WinAnimation::SetInitialResult(int resultIndex)
{
    Log::Info("Result Initial Set: {}", resultIndex);
    const int i = resultIndex - 1;
    if (i >= 0 && i < static_cast<int>(sprites.size())) {
        Show(i);
    } else {
        Log::Warning("Invalid result index: {}", resultIndex);
    }
}

void WinAnimation::SetTargetNumber(int newTarget)
{
    const int count = static_cast<int>(sprites.size());
    // With no sprites the count is 0, so every index is refused here.
    if (newTarget < 0 || newTarget >= count) {
        Log::Warning("Invalid target number: {}. Must be between 0 and {}", newTarget, count - 1);
        return;
    }
    targetNumber = newTarget;
}

void WinAnimation::Pose(const Common::DrawOutcome& outcome)
{
    // An outcome without a number leaves the resting picture unchanged.
    if (outcome.number) SetInitialResult(static_cast<int>(*outcome.number));
}


void WinAnimation::Stage(const Common::DrawState& draw)
{
    const std::string text = draw.Written() ? draw.Written()->boosterText.value_or("") : std::string{};
    const auto booster = platform::json::ParseNumber(text);
    if (!booster) {
        Log::Warning("Invalid booster value: {}", text);
        return;
    }
    m_BossterValue = *booster;
}

eng::Routine WinAnimation::Play(std::optional<Common::DrawOutcome> outcome)
{
    if (Common::SoundManager* sound = Common::SoundManager::Instance()) sound->PlayWheelRotateSound();
    // The last draw's booster must not stand beside pictures that are still cycling.
    if (eng::Label* booster = m_BossterText.Get()) booster->text.clear();
    // The routine suspends at each wait, so a second call can arrive in mid-reveal; this flag
    // keeps two schedules from driving the same image.
    if (isAnimating) {
        Log::Info("Animation already in progress!");
        co_return;
    }
    if (sprites.empty()) {
        Log::Error("No sprites to animate!");
        co_return;
    }
    if (!targetImage.Get()) {
        Log::Error("Target Image is not assigned!");
        co_return;
    }
    const int count = static_cast<int>(sprites.size());
    const bool known = outcome && outcome->number;
    if (known) SetTargetNumber(static_cast<int>(*outcome->number) - 1);
    // This also catches a targetNumber set out of range by the scene. The empty list has already
    // returned, so count - 1 is at least 0 and the clamp bounds are in order.
    if (targetNumber < 0 || targetNumber >= count) {
        Log::Warning("Target number {} is out of range. Clamping to valid range (0-{})", targetNumber, count - 1);
        targetNumber = std::clamp(targetNumber, 0, count - 1);
    }
    isAnimating = true;
    currentSpriteIndex = 0;
    Log::Info("Starting animation - {} full rounds, then stopping at index {}", fullRounds, targetNumber);
    // Without a result the last pass runs through all the pictures, so its length hints at no
    // item.
    const auto schedule = CycleSchedule(count, known ? targetNumber : count - 1, changeSpeed, fullRounds);
    const std::size_t roundSteps = static_cast<std::size_t>(count);
    for (std::size_t s = 0; s < schedule.size(); ++s) {
        Show(schedule[s].first);
        co_await eng::WaitSeconds(schedule[s].second);
        const std::size_t done = s + 1;
        // The second test silences the final pass: with 12 pictures, 4 rounds and target 11, step
        // 60 also divides evenly, but 60 / 12 = 5 is above 4.
        if (done % roundSteps == 0 && done / roundSteps <= static_cast<std::size_t>(fullRounds))
            Log::Info("Completed round {} of {}", done / roundSteps, fullRounds);
        if (done == roundSteps * static_cast<std::size_t>(fullRounds)) Log::Info("Final round - stopping at target index {}", targetNumber);
    }
    // Cleared ahead of both endings, so the next reveal can start whether or not this draw had a
    // result.
    isAnimating = false;
    if (!known) {
        // Nothing of this draw to show: the unknown picture, never the last draw's item.
        if (eng::Image* image = targetImage.Get(); image && !unknownSprite.empty()) image->sprite = unknownSprite;
        Log::Warning("No result for this draw: the reveal shows no item.");
        co_return;
    }
    Log::Info("Animation complete! Stopped at sprite index {}", targetNumber);
    Log::Info("Win Animation Complete! Final sprite: {}", sprites[static_cast<std::size_t>(targetNumber)]);
    if (eng::Label* booster = m_BossterText.Get()) booster->text = BoosterText(m_BossterValue);
}

}  // namespace Tindravel
