#pragma once
// The Morvayne wheel: ten digit sectors on a wheel that spins freely for two seconds and is then
// eased in one second onto the fixed angle of the drawn digit; a label then shows the digit and a
// badge the booster. The screen's reveal; the settle follows the stop.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Controls.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "games/common/Outcome.h"
#include "games/common/Reveal.h"
#include "games/common/Typed.h"

namespace eng {
class Props;
}

namespace Morvayne {

// The wheel's motion, as pure functions of angles in degrees about the screen's z axis, where a
// positive angle turns counter-clockwise (the screen's own rotation is the opposite sign).

/// The wheel's angle with `digit` ("0" to "9", exactly as the server writes it) at the pointer.
std::optional<float> StopAngle(std::string_view digit);
/// The end of the stop: the digit's angle, one turn lower when the wheel stands below it, so
/// that the wheel always turns clockwise; the start itself for a text without an angle.
/// `start` is the wheel's angle in [0, 360).
float StopTarget(float start, std::optional<float> angle);
/// The angle `elapsed` seconds into a stop of `duration` seconds (ease-out cubic); from the
/// end on, the target's remainder of a turn (keeping its sign).
float StopAngleAt(float start, float target, double elapsed, double duration);
/// The free spin: the angle after `seconds` from `startAngle` at `velocity` degrees per second,
/// slowed by `drag` per second (0: no slowing).
float FreeSpinAngle(float startAngle, float velocity, float drag, double seconds);
/// A whole decimal number ("2", "-1"), or nothing (also for "", "2.5", " 2").
std::optional<long long> WholeNumber(std::string_view text);

/// What the booster badge shows after a spin.
struct Badge {
    bool shown = false;
    std::size_t sprite = 0;  ///< the entry of the badge pictures, when shown
};
/// The badge of `booster` with `sprites` pictures: booster b shows entry b - 2; a booster that is
/// no whole number, below 2 or beyond the pictures hides the badge.
Badge BadgeFor(const std::optional<std::string>& booster, std::size_t sprites);

class Roulette : public Common::Typed<Roulette, Common::Reveal> {
public:
    static constexpr const char* kTypeName = "Roulette";

    /// `In`, `Bosster`, `m_BoosterImage`, `m_WinNumberPreview` (paths), `m_BossterSprites`
    /// (pictures, entry b - 2 for booster b), `RotatePower`, `StopTime`, `angularDrag`.
    void Read(const eng::Props& props);
    void Awake() override;

    /// The first results reply's pose: the newest digit at the pointer at once, at most once.
    void Pose(const Common::DrawOutcome& outcome) override;
    void SetWheelAngle(const std::string& firstResultNumber);
    /// True when a stop is armed and no spin runs (an unarmed wheel logs why).
    bool CanRotate() const;
    /// The wheel's angle (counter-clockwise positive).
    float WheelAngle() const;

    float RotatePower = 600;
    float StopTime = 2;
    float angularDrag = 0.3F;
    double StopSeconds = 1;
    std::vector<std::string> m_BossterSprites;
    /// The digit the coming spin stops on; empty when no stop is armed.
    std::string InnerStop;
    /// The coming spin's booster as the server wrote it.
    std::optional<std::string> m_BoosterValue;
    bool isSpinning = false;
    bool isWheelAngleSet = false;
    bool innerWheelStopped = false;

protected:
    /// The wheel takes the drawn digit and the booster as the server wrote them.
    void Stage(const Common::DrawState& draw) override;
    eng::Routine Play(std::optional<Common::DrawOutcome> outcome) override;

private:
    void SetWheel(float angle);
    void HandleBoosterDisplay();

    std::string m_inPath, m_badgePath, m_badgeImagePath, m_previewPath;
    eng::Handle<eng::SceneObject> In, Bosster;
    eng::Handle<eng::Image> m_BoosterImage;
    eng::Handle<eng::Label> m_WinNumberPreview;
};

}  // namespace Morvayne
