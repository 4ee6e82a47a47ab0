/*
 * Adds one frame to both clocks; a rejected delta still advances the frame number but moves
 * neither time.
 */
#include "engine/Time.h"

#include <cmath>

namespace eng {

void Clocks::Advance(double realDelta)
{
    if (!std::isfinite(realDelta) || realDelta < 0.0)
        realDelta = 0.0;
    ++m_frame;
    m_realDelta = realDelta;
    m_realTime += realDelta;
    m_gameDelta = m_paused ? 0.0 : realDelta * m_timeScale;
    m_gameTime += m_gameDelta;
}

}  // namespace eng
