#pragma once
// The chart game's reveal: three digit wheels turned by a clip of the drawn chart number. The
// clip "128" spins the wheels anticlockwise, two, three and four turns, and eases each onto its
// digit, left to right; the rest pose "D128" stands them there. At the clip's end the number is
// written under the wheels and the centre pictures cycle; the settle pulses the chart number's
// position and the drawn single's.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ClipPlayer.h"
#include "engine/Controls.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "games/common/Typed.h"
#include "games/families/tripledigit/Reveal.h"

namespace eng {
class Props;
}

namespace Tazvoren {

/// The angle (degrees, clockwise) at which a wheel shows `digit` under its pointer: -36 digit.
float RestAngle(int digit);
/// The reveal clip of chart number `code` for wheels standing at `from` (parts "Wheel0" …
/// "Wheel2" at `positions`); nothing when `code` is no chart number.
std::optional<eng::Clip> ChartClip(std::string_view code, const std::array<float, 3>& from,
                                   const std::array<eng::Vec2, 3>& positions);
/// The frame loop of the centre pictures, starting `offset` pictures on, one every 0.3 s.
eng::Clip CycleClip(std::vector<std::string> frames, std::size_t offset);

class TorveskDolvantiController final
    : public Common::Typed<TorveskDolvantiController, Families::TripleDigit::TripleWheelReveal> {
public:
    static constexpr const char* kTypeName = "TorveskDolvantiController";
    /// The family's keys, `torveskAnimation` (the wheels' parent: its children Wheel0 … Wheel2),
    /// `digitLabels` (the wheels' digits, first digit first), `m_MiddleAnim`, `m_MiddleCircleGlow`.
    void Read(const eng::Props& props);
    void Awake() override;

    /// Stands the wheels in the rest pose "D" + `rewardCode` (a chart number's three digits).
    void SetInitialAnim(const std::string& rewardCode);
    void Pose(const Common::DrawOutcome& outcome) override;

    std::string targetAnimation_SingleNum;  ///< the single drawn with the chart number being revealed

protected:
    eng::Routine Play(std::optional<Common::DrawOutcome> outcome) override;


private:
    std::array<eng::SceneObject*, 3> Wheels() const;

    eng::Handle<eng::ClipPlayer> m_wheels, m_middleCycle, m_glowCycle;
    std::string m_wheelsPath, m_middlePath, m_glowPath;
    bool m_clipDone = false;
};

}  // namespace Tazvoren
