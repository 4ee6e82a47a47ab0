#pragma once
// A body spun at a constant angular velocity, then eased onto a target angle: the motion of the
// games' wheels. Pure: the angle is a function of the time since the spin started, so a wheel
// behaviour only samples it each frame.

#include "engine/Ease.h"

namespace eng {

/// Where the ease after the free spin ends.
enum class SpinStop {
    /// The target's next turn in the turning direction, after `extraTurns` whole turns more.
    AfterExtraTurns,
    /// The target angle itself, less one turn when it lies above the start, eased from the spin's
    /// angle read back into [0, 360): how much it turns depends on where the spin left the body.
    FromReadBackAngle,
};

struct SpinPlan {
    float startAngle = 0;         ///< degrees at t = 0
    float degreesPerSecond = 720; ///< the free spin's velocity; its sign is the turning direction
    double spinSeconds = 3;       ///< length of the free spin
    double easeSeconds = 2;       ///< length of the ease onto the target
    float targetAngle = 0;        ///< where the body rests, in degrees (any turn of it)
    int extraTurns = 1;           ///< whole turns added to the ease beyond the nearest stop
    Ease ease = Ease::OutCubic;
    SpinStop stop = SpinStop::AfterExtraTurns;
};

class SpinThenEase {
public:
    explicit SpinThenEase(const SpinPlan& plan);

    /// The angle `t` seconds after the start (the target, exactly, once the ease is over).
    float AngleAt(double t) const;
    bool DoneAt(double t) const { return t >= m_plan.spinSeconds + m_plan.easeSeconds; }
    double Length() const { return m_plan.spinSeconds + m_plan.easeSeconds; }
    /// The angle the ease ends on (see SpinStop).
    float FinalAngle() const { return m_final; }
    /// The angle the ease starts from.
    float EaseStart() const { return m_easeStart; }

private:
    SpinPlan m_plan;
    float m_easeStart = 0;
    float m_final = 0;
};

}  // namespace eng
