/*
 * Works out both ends of the closing ease once, in the constructor, so that sampling an angle
 * later changes nothing and can be done for any time in any order.
 */
#include "engine/Spin.h"

#include <cmath>

namespace eng {

SpinThenEase::SpinThenEase(const SpinPlan& plan) : m_plan(plan)
{
    m_easeStart = plan.startAngle + plan.degreesPerSecond * static_cast<float>(plan.spinSeconds);
    if (plan.stop == SpinStop::FromReadBackAngle) {
        m_easeStart = std::fmod(m_easeStart, 360.0F);
        if (m_easeStart < 0) m_easeStart += 360.0F;
        // With 2232 degrees spun, the start reads back as 72; a target of 90 lies above it, so the
        // ease runs down to -270.
        m_final = m_easeStart < plan.targetAngle ? plan.targetAngle - 360.0F : plan.targetAngle;
        return;
    }
    const float direction = plan.degreesPerSecond < 0 ? -1.0F : 1.0F;
    // The distance, in the turning direction, from where the ease starts to the next rest at the target.
    float ahead = std::fmod(direction * (plan.targetAngle - m_easeStart), 360.0F);
    if (ahead < 0) ahead += 360.0F;
    const int turns = plan.extraTurns > 0 ? plan.extraTurns : 0;
    // From 2160 towards 90, ahead is 90; one extra turn makes the end 2610.
    m_final = m_easeStart + direction * (ahead + 360.0F * static_cast<float>(turns));
}

float SpinThenEase::AngleAt(double t) const
{
    if (t <= 0) return m_plan.startAngle;
    if (t < m_plan.spinSeconds) return m_plan.startAngle + m_plan.degreesPerSecond * static_cast<float>(t);
    if (DoneAt(t) || m_plan.easeSeconds <= 0) return m_final;
    const auto u = static_cast<float>((t - m_plan.spinSeconds) / m_plan.easeSeconds);
    return m_easeStart + (m_final - m_easeStart) * Evaluate(m_plan.ease, u);
}

}  // namespace eng
