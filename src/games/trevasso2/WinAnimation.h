#pragma once
// The chasing-light reveal of the animal board: each tile in turn shrinks and grows back (a tick
// at the bottom of the pulse), once round all twelve tiles and again from the first tile up to the
// drawn animal's; then the animal grows in the showcase, stands there 5 s and shrinks away, while
// the screen settles the draw at once.

#include <optional>
#include <string>
#include <vector>

#include "engine/Controls.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "games/common/Typed.h"
#include "games/families/chasinglight/LightReveal.h"

namespace eng {
class Props;
}

namespace Trevasso2 {

/// The tiles the light visits for `tiles` tiles landing on tile `target`: one lap over every tile,
/// then the tiles up to and including the target (none without one).
std::vector<std::size_t> PulsePath(std::size_t tiles, std::optional<std::size_t> target);
/// Seconds from the start of one pulse to the start of the next: the whole pulse and the delay,
/// or, starting early, the shrink less the overlap (never below 0).
double PulseSpacing(double scaleDuration, double nextStartDelay, bool startEarlier, double earlyStartOverlap, bool last);

class WinAnimation final : public Common::Typed<WinAnimation, Families::ChasingLight::LightReveal> {
public:
    static constexpr const char* kTypeName = "WinAnimation";

    /// The tiles (`objectsToAnimate`), `animateButton`, `scaleDownTo`, `scaleDuration`,
    /// `nextStartDelay`, `startEarlier`, `earlyStartOverlap`, the showcase `targetObject` and its
    /// picture `targetImage`, the animal pictures `spriteList`, `targetScaleDuration`, `winNumber`.
    void Read(const eng::Props& props);
    void Awake() override;
    /// The showcase starts hidden (scale 0); the hand-start button plays the reveal unless one plays.
    void Start() override;

    /// The reveal of the current draw's result (what the hand-start button does).
    void AnimateSequence();
    /// The picture of animal `number`, empty when there is none.
    std::string SpriteOf(long long number) const;

    eng::Handle<eng::Button> animateButton;
    eng::Handle<eng::SceneObject> targetObject;
    eng::Handle<eng::Image> targetImage;
    eng::Handle<eng::Label> winNumber;
    std::vector<std::string> spriteList;
    float scaleDownTo = 0.4F;
    double scaleDuration = 0.3;
    double nextStartDelay = 0;
    bool startEarlier = false;
    double earlyStartOverlap = 0.1;
    double targetScaleDuration = 0.5;
    /// The drawn number of the last win result (0 until one came).
    long long targetIndex = 0;

protected:
    /// The light's `targetIndex`.
    void StopOn(long long number) override { targetIndex = number; }
    std::vector<std::size_t> LightPath(std::size_t tiles, std::optional<std::size_t> target) const override;
    eng::Routine Step(std::size_t index, bool last) override;
    /// The showcase of the drawn animal; a draw without a tile to show keeps the showcase hidden.
    eng::Routine Land(std::optional<Common::DrawOutcome> outcome, std::optional<std::size_t> target) override;

private:
    eng::Routine Showcase();

    std::string m_buttonPath, m_targetPath, m_imagePath, m_numberPath;
    eng::RoutineHandle m_showcase;
};

}  // namespace Trevasso2
