#include "games/common/DrawCycle.h"

#include <algorithm>

#include "engine/Log.h"
#include "games/common/Text.h"

namespace Common {

namespace {
// Within one draw the server's count and ours differ by less than this: the reply's travel time
// and the whole seconds some timers are read in ("00:01" stands for up to a second and a half).
// A next draw's reply lies a whole draw length away, so one second tells the two apart.
constexpr double kSameDrawSlack = 1.0;
}  // namespace

void DrawCycle::Synchronise(double secondsLeft, double now)
{
    // A reply of the draw whose zero just passed (it left the server before that draw ended there)
    // would count down to a second zero: the count goes on to the next draw's zero instead, with
    // the marks the local restart gave it.
    if (m_lastZero && now + secondsLeft - m_profile->zeroAt <= *m_lastZero + kSameDrawSlack) {
        timerRunning = true;
        if (!(maxTime > 0)) return;  // nothing to count on to: the count waits for the next reply
        serverStartTime = secondsLeft + maxTime;
        localStartTimestamp = now;
        m_running = true;
        return;
    }
    // The marks of the draw the count was in (a pause may have left them set) would keep a later
    // draw from closing its bets and fetching its result.
    if (m_profile->rearmOnNewDrawSync && timerRunning &&
        secondsLeft > serverStartTime - (now - localStartTimestamp) + kSameDrawSlack)
        Rearm();
    serverStartTime = secondsLeft;
    localStartTimestamp = now;
    timerRunning = true;
    m_running = true;
}

double DrawCycle::SecondsLeftAt(double now) const
{
    return std::max(0.0, serverStartTime - (now - localStartTimestamp));
}

std::string DrawCycle::FormatTime(double secondsLeft, std::size_t index) const
{
    const auto& labels = m_profile->timerLabels;
    if (index >= labels.size() || !labels[index].format) return FormatTimer(TimerFormat::RoundedSeconds, secondsLeft);
    return labels[index].format(secondsLeft);
}

void DrawCycle::Tick(double now, DrawCycleHooks& hooks)
{
    if (!m_running) return;
    const double remaining = SecondsLeftAt(now);
    currentTime = remaining;
    FrameUpdate(remaining, hooks);
    if (currentTime <= m_profile->zeroAt) {
        if (!m_profile->zeroLogText.empty()) Log::Info(m_profile->zeroLogText);
        if (hooks.HasScreenController()) {
            for (std::size_t i = 0; i < m_profile->timerLabels.size(); ++i) {
                const std::string& zero = m_profile->timerLabels[i].zeroText;
                hooks.SetTimerText(i, zero.empty() ? FormatTime(currentTime, i) : zero);
            }
            hooks.Zero();
        }
        m_lastZero = now;
        // The next frame counts down from the full draw length without asking the server; a
        // timer reply that gave no usable length leaves nothing to count, so the count waits for
        // the next reply rather than reaching zero again in every frame.
        if (!(maxTime > 0)) {
            Log::Error("❌ The draw length is unknown: the countdown waits for the next timer reply.");
            m_running = false;
            return;
        }
        serverStartTime = maxTime;
        localStartTimestamp = now;
    }
}

double DrawCycle::RearmThreshold() const
{
    const GameProfile& p = *m_profile;
    if (p.rearmBelowDrawLength) return maxTime - p.rearmAt;
    // A shorter draw restarts below the fixed second and would never re-arm.
    if (p.nominalDrawLength > 0 && maxTime > 0 && maxTime < p.nominalDrawLength) {
        const double relative = maxTime - (p.nominalDrawLength - p.rearmAt);
        if (relative > p.betsCloseAt) return relative;
    }
    return p.rearmAt;
}

void DrawCycle::Rearm()
{
    noMoreBetsCalled = false;
    hasFetchedWinResult = false;
    std::fill(momentsDone.begin(), momentsDone.end(), false);
}

void DrawCycle::FrameUpdate(double t, DrawCycleHooks& hooks)
{
    const GameProfile& p = *m_profile;
    if (hooks.HasScreenController()) {
        for (std::size_t i = 0; i < p.timerLabels.size(); ++i) {
            const std::string text = FormatTime(t, i);
            if (hooks.TimerText(i) != text) hooks.SetTimerText(i, text);
            else if (t == 0 && !p.timerLabels[i].repeatAtZeroText.empty()) hooks.SetTimerText(i, p.timerLabels[i].repeatAtZeroText);
        }
    }
    hooks.OnTimerFrame(t);
    momentsDone.resize(p.moments.size(), false);
    for (std::size_t i = 0; i < p.moments.size(); ++i) {
        if (!momentsDone[i] && p.moments[i].window.Contains(t)) {
            momentsDone[i] = true;
            hooks.OnMoment(p.moments[i].name);
        }
    }
    if (t <= p.betsCloseAt && !noMoreBetsCalled && hooks.MayCloseBets()) {
        hooks.CloseBets();
        noMoreBetsCalled = true;
    }
    if (p.resultWindow.Contains(t) && !hasFetchedWinResult) {
        hooks.RequestResult();
        hasFetchedWinResult = true;
    }
    if (t >= RearmThreshold()) Rearm();
    // Without a label the fill follows the clock smoothly.
    auto step = std::pair{p.timerLabels.empty() ? std::string{} : FormatTime(t, 0), maxTime};
    if (p.timerLabels.empty() || step != m_fillStep) {
        const float elapsed = maxTime != 0 ? static_cast<float>(std::clamp((maxTime - t) / maxTime, 0.0, 1.0)) : (t > 0 ? 0.0f : 1.0f);
        hooks.SetFill(p.fill == FillDirection::Grows ? elapsed : 1.0f - elapsed);
        m_fillStep = std::move(step);
    }
}

}  // namespace Common
