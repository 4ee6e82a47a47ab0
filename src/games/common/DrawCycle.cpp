#include "games/common/DrawCycle.h"

#include <algorithm>

#include "engine/Log.h"
#include "games/common/Text.h"

namespace Common {

void DrawCycle::Synchronise(double secondsLeft, double now)
{
    serverStartTime = secondsLeft;
    localStartTimestamp = now;
    timerRunning = true;
    m_running = true;
}

double DrawCycle::SecondsLeftAt(double now) const
{
    return std::max(0.0, serverStartTime - (now - localStartTimestamp));
}

std::string DrawCycle::FormatTime(double secondsLeft) const
{
    return FormatTimer(m_profile->timerFormat, secondsLeft);
}

void DrawCycle::Tick(double now, DrawCycleHooks& hooks)
{
    if (!m_running) return;
    const double remaining = SecondsLeftAt(now);
    currentTime = remaining;
    FrameUpdate(remaining, hooks);
    if (currentTime <= 0) {
        Log::Info("🕛 Timer reached ZERO - restarting from 60");
        if (hooks.HasScreenController()) {
            hooks.SetTimerText(m_profile->zeroText.empty() ? FormatTime(currentTime) : m_profile->zeroText);
            hooks.Zero();
        }
        // The next frame counts down from the full draw length without asking the server.
        serverStartTime = maxTime;
        localStartTimestamp = now;
    }
}

void DrawCycle::FrameUpdate(double t, DrawCycleHooks& hooks)
{
    const GameProfile& p = *m_profile;
    if (hooks.HasScreenController()) {
        const std::string text = FormatTime(t);
        if (hooks.TimerText() != text) hooks.SetTimerText(text);
    }
    hooks.OnTimerFrame(t);
    if (t <= p.betsCloseAt && !noMoreBetsCalled && hooks.MayCloseBets()) {
        hooks.CloseBets();
        noMoreBetsCalled = true;
    }
    if (p.resultWindow.Contains(t) && !hasFetchedWinResult) {
        hooks.RequestResult();
        hasFetchedWinResult = true;
    }
    const double rearmAt = p.rearmBelowDrawLength ? maxTime - p.rearmAt : p.rearmAt;
    if (t >= rearmAt) {
        noMoreBetsCalled = false;
        hasFetchedWinResult = false;
    }
    if (maxTime != 0) hooks.SetFill(static_cast<float>(std::clamp((maxTime - t) / maxTime, 0.0, 1.0)));
    else hooks.SetFill(t > 0 ? 0.0f : 1.0f);
}

}  // namespace Common
