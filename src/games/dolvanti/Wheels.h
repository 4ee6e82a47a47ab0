#pragma once
// The three-wheel reveal: three digit wheels side by side, each with its own pointer, turned by
// one parametrised motion per triple. The clip "507" spins the wheels (the outer two clockwise,
// the middle one back) and stops them one after another on 5, 0 and 7; the rest pose "D507"
// stands them on those digits. At the clip's end the digits are written, the winning positions
// pulse (through the settle) and the centre pictures cycle.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Controls.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Spin.h"
#include "games/common/Typed.h"
#include "games/families/tripledigit/Reveal.h"

namespace eng {
class Props;
}

namespace Dolvanti {

/// The angle (degrees, clockwise) at which a wheel shows `digit` under its pointer.
float DigitAngle(int digit);
/// The digit a wheel turned to `angle` shows under its pointer.
int DigitAt(float angle);

/// The motion of one clip: three spins, each stopping on its digit.
struct WheelClip {
    std::array<int, 3> digits{};
    std::array<eng::SpinPlan, 3> plans{};
    double Length() const;
};
/// The clip named `name` ("000" … "999") from the wheels' angles `from`; nothing for another name.
std::optional<WheelClip> ClipFor(std::string_view name, const std::array<float, 3>& from);
/// The digits of the rest pose named `name` ("D000" … "D999"); nothing for another name.
std::optional<std::array<int, 3>> PoseFor(std::string_view name);

class TorveskDolvantiController final
    : public Common::Typed<TorveskDolvantiController, Families::TripleDigit::TripleWheelReveal> {
public:
    static constexpr const char* kTypeName = "TorveskDolvantiController";
    /// The family's keys, `wheels` (three paths, first digit first), `m_ResultOnWheelNumber1` … `3`
    /// (the third digit's label first), `m_MiddleAnim`, `m_MiddleCircleGlow`, `RotatePower`.
    void Read(const eng::Props& props);
    void Awake() override;

    /// Plays the clip named `name` (a triple); false, with an error, for a name there is none of.
    bool PlayClip(const std::string& name);
    /// Stands the wheels in the rest pose "D" + `rewardCode`.
    void SetInitialAnim(const std::string& rewardCode);
    void Pose(const Common::DrawOutcome& outcome) override;
    /// The wheels' angles now, first digit first.
    std::array<float, 3> Angles() const;

    std::vector<eng::Handle<eng::SceneObject>> wheels;
    eng::Handle<eng::Image> m_MiddleAnim, m_MiddleCircleGlow;
    float RotatePower = 540;

protected:
    eng::Routine Play(std::optional<Common::DrawOutcome> outcome) override;


private:
    eng::Routine RunClip(WheelClip clip);
    eng::Routine MiddleCycle();
    void SetAngles(const std::array<float, 3>& angles);

    std::vector<std::string> m_wheelPaths;
    std::string m_middlePath, m_glowPath;
    eng::RoutineHandle m_middleCycle;
};

}  // namespace Dolvanti
