#pragma once
// The Trevasso1 reveal: the drawn animal's figure flies from its place on the board to the
// screen's centre while it grows, its sound plays, it waits there, flies back while it shrinks,
// is hidden, and then the draw is settled.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Controls.h"
#include "engine/Ease.h"
#include "engine/Handle.h"
#include "engine/RectTransform.h"
#include "engine/Tween.h"
#include "games/common/Reveal.h"
#include "games/common/Typed.h"

namespace eng {
class Props;
}

namespace Trevasso1 {

/// The animals in draw-number order: entry n - 1 is animal n, also the name of its sound clip.
inline constexpr std::array<std::string_view, 12> kAnimals{"Lion",    "Sparrow", "Cat", "Sparrow2", "Crow",   "Goat",
                                                          "Chicken", "Horse",   "Dog", "Cow",      "Monkey", "Elephant"};

/// The clip of animal `number`, or nothing outside 1 to 12.
std::optional<std::string_view> AnimalOf(long long number);

class WinAnimation final : public Common::Typed<WinAnimation, Common::Reveal> {
public:
    static constexpr const char* kTypeName = "WinAnimation";

    /// `gameObjects` (paths, entry n - 1 animal n), `target`, `startButton`, `moveDuration`,
    /// `scaleValue`, `waitAtTarget` and `easeType` (an easing name, "OutQuad" by default).
    void Read(const eng::Props& props);
    void Awake() override;
    /// Records every figure's place and scale, hides the figures, binds the start button.
    void Start() override;

    /// The reveal of animal `objectIndex` now (the start button's click).
    void StartScaleAnimation();
    /// The clip of animal `objectIndex`; a warning for any other number.
    void PlayAnimalSound() const;

    std::vector<eng::Handle<eng::SceneObject>> gameObjects;
    eng::Handle<eng::SceneObject> target;
    eng::Handle<eng::Button> startButton;
    /// The drawn animal number (the win result's), kept from one draw to the next.
    int objectIndex = 0;
    double moveDuration = 1.5;
    float scaleValue = 2.5F;
    eng::Ease easeType = eng::Ease::OutQuad;
    double waitAtTarget = 5.0;
    std::vector<eng::Vec2> originalPositions;
    std::vector<eng::Vec2> originalScales;

protected:
    /// The drawn animal becomes the figure index (a text that is no number keeps the last one).
    void Stage(const Common::DrawState& draw) override;
    /// Flight out, the animal's sound, the wait (real time), the flight back; nothing moves for an
    /// animal number without a figure.
    eng::Routine Play(std::optional<Common::DrawOutcome> outcome) override;

private:
    void StopTweens();

    std::vector<std::string> m_figurePaths;
    std::string m_targetPath, m_startButtonPath;
    eng::TweenHandle m_move, m_scale;
};

}  // namespace Trevasso1
