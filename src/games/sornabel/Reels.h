#pragma once
// The fruit screen's reveal: three reels (the drawn number's fruit, the number, the booster), each
// a column of symbols in a window, spun by moving the column's top padding onto the stop of the
// drawn symbol with a quartic ease-out. While they move a title picture cycles through fruits;
// when they rest a preview shows the fruit, the number and the booster, and a centre glow blinks.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Controls.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "games/common/Outcome.h"
#include "games/common/Reveal.h"
#include "games/common/Typed.h"

namespace eng {
class Props;
}

namespace Sornabel {

/// The booster reel's top padding per booster 0 to 20 (boosters 0 and 1 share a stop).
const std::vector<int>& BoosterStops();

/// A reel's padding `t` (0 to 1) into its move from `start` to `target`: quartic ease-out,
/// rounded to the nearest unit, and the target itself once it is less than 2 units away.
int ReelPadding(int start, int target, double t);

/// The entry of `count` preview pictures the booster `booster` shows: b - 1 for a booster from 1
/// up to the count, the first for 0, for a booster below it and for one beyond the pictures.
std::size_t BoosterPicture(int booster, std::size_t count);

/// A vertical layout container: its children stand one under the other from its top padding,
/// each `cellHeight` tall and `spacing` apart, at its left padding.
class ReelLayout final : public eng::Behaviour {
public:
    static constexpr const char* kTypeName = "ReelLayout";

    struct Padding {
        int left = 0, right = 0, top = 0, bottom = 0;
    };

    /// `padding` ([left, right, top, bottom]), `cellHeight`, `spacing`.
    void Read(const eng::Props& props);
    void Awake() override;
    /// The children placed at once from the padding.
    void RebuildLayout();

    Padding padding;
    float cellHeight = 152;
    float spacing = 0;
};

class SornabelAnim final : public Common::Typed<SornabelAnim, Common::Reveal> {
public:
    static constexpr const char* kTypeName = "SornabelAnim";

    /// The paths `title`, `verticalLayoutGroup1`…`3`, `WinIcon`, `WinNumber`, `WinBooster`,
    /// `m_StartAnim`, `m_CenterGlow`; the pictures `fruitSprites`, `WinIconSprites`,
    /// `WinBoosterSprites`; `stopPoints1`…`3`; `totalDuration1`…`3`, `frameRate`, `blinkInterval`.
    void Read(const eng::Props& props);
    void Awake() override;
    void Start() override;

    /// Starts a reveal: every reel back to its first padding, then each moves to its stop.
    void StarSlotAnim();
    /// The reels stand at once on the stops of `drawIndex` and `boosterIndex` (each clamped to its
    /// list), and the preview shows them.
    void InitializeWithDrawResults(int drawIndex, int boosterIndex);
    void SetFrameRate(float seconds);
    void SetAllDurations(float seconds);
    void SetAllTargetAnims(int index);
    void StopTitleAnim();
    /// The preview: the fruit of the number index, the number, and the booster's picture.
    void SetWinPreviewImages();

    /// Reels that finished their move in the current reveal, and reels that started one.
    int completedAnimations = 0;
    int startedAnimations = 0;
    int m_NumberSpriteValue = 0;  ///< the fruit reel's stop index (drawn number - 1)
    int m_NumberValue = 0;        ///< the number reel's stop index (drawn number - 1)
    int m_BoosterStopValue = 0;   ///< the booster reel's stop index (the booster)
    std::array<std::vector<int>, 3> stopPoints;
    std::array<float, 3> totalDuration{2, 2, 2};
    std::array<int, 3> initialPaddingTop{};
    float frameRate = 0.5F;
    float blinkInterval = 0.5F;
    std::vector<std::string> fruitSprites, WinIconSprites, WinBoosterSprites;
    std::array<eng::Handle<ReelLayout>, 3> verticalLayoutGroup;
    eng::Handle<eng::Image> title, WinIcon, WinBooster;
    eng::Handle<eng::Label> WinNumber;
    eng::Handle<eng::Button> m_StartAnim;
    eng::Handle<eng::SceneObject> m_CenterGlow;
    std::size_t currentSpriteIndex = 0;

protected:
    /// The win result's number and booster become the reels' stops (a text that is no integer
    /// keeps that reel's stop).
    void Stage(const Common::DrawState& draw) override;
    /// The reels move to the stops the win result set (the outcome itself is not read); the
    /// reveal ends when every reel that could move has stopped.
    eng::Routine Play(std::optional<Common::DrawOutcome> outcome) override;

private:
    int& StopIndex(std::size_t reel);
    void KillAllAnimations();
    void ResetAllToInitialState();
    void StartTitleAnim();
    void StartLayoutAnimationForGroup(std::size_t reel);
    void OnAnimationComplete();
    void AnimateCenterGlow();
    void StopCenterGlow();
    eng::Routine TitleCycle();
    eng::Routine GlowBlinkRoutine();

    std::array<std::string, 3> m_reelPaths;
    std::string m_titlePath, m_iconPath, m_numberPath, m_boosterPath, m_startPath, m_glowPath;
    eng::RoutineHandle titleSequence;
    eng::RoutineHandle m_glow;
};

}  // namespace Sornabel
