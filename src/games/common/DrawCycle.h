#pragma once
// The draw cycle of a game screen: a countdown synchronised from the server's timer reply that
// runs locally every frame on the real-time clock, fires the per-draw moments (bets close, result
// request, re-arm, fill) and the zero step, and restarts itself from the draw length at zero.
// Pure logic: the owner passes the real time of each frame and receives the moments as calls.

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "games/common/GameProfile.h"

namespace Common {

/// What the countdown asks of the screen. Every call happens on the frame loop, inside Tick.
class DrawCycleHooks {
public:
    virtual ~DrawCycleHooks() = default;
    /// True while the screen controller exists (the label and the zero step need it).
    virtual bool HasScreenController() const = 0;
    /// The text of countdown label `index` (the profile's `timerLabels` order).
    virtual std::string TimerText(std::size_t index) const = 0;
    virtual void SetTimerText(std::size_t index, const std::string& text) = 0;
    /// Extra per-frame steps of a game, after the labels and before the close (a blink, say).
    virtual void OnTimerFrame(double /*secondsLeft*/) {}
    /// One of the profile's extra moments, once per draw.
    virtual void OnMoment(const std::string& /*name*/) {}
    /// True when the close of bets may happen in this frame (a game may hold it back).
    virtual bool MayCloseBets() const { return true; }
    /// Bets close (the game logs, drops the stakes without refund, locks the controls). Once per draw.
    virtual void CloseBets() = 0;
    /// The result and the temporary win are requested. Called once per draw.
    virtual void RequestResult() = 0;
    /// The fill of the timer, 0..1, in the profile's direction.
    virtual void SetFill(float amount) = 0;
    /// The zero step (reveal start, next-draw request); the label already shows the zero text.
    virtual void Zero() = 0;
};

class DrawCycle {
public:
    explicit DrawCycle(const GameProfile& profile) : m_profile(&profile) {}

    /// A timer reply was accepted: count down from `secondsLeft` as of real time `now`. Where the
    /// profile says so, a reply that lands in a later draw than the countdown's re-arms the marks.
    /// A reply of the draw that just reached zero counts on to the next draw's zero instead.
    void Synchronise(double secondsLeft, double now);
    /// Stops the countdown until the next Synchronise (resume waits for its timer reply); the
    /// zero passed before is forgotten, so that reply synchronises whatever it says.
    void Stop()
    {
        m_running = false;
        m_lastZero.reset();
    }
    bool Running() const { return m_running; }

    /// One countdown frame at real time `now`: compute, frame update, zero step and local restart.
    void Tick(double now, DrawCycleHooks& hooks);

    /// The seconds left at `now` (never below 0), as Tick computes them.
    double SecondsLeftAt(double now) const;
    /// The text of label `index` for `secondsLeft` in this game's format.
    std::string FormatTime(double secondsLeft, std::size_t index = 0) const;
    /// The seconds left at or above which the marks re-arm, for the current draw length.
    double RearmThreshold() const;

    // State with the names the game's classes use (seconds; real time since process start).
    double maxTime = 0;              ///< draw length, `totalTimer` of the last timer reply
    double serverStartTime = 0;      ///< seconds left at the last synchronisation or local restart
    double localStartTimestamp = 0;  ///< real time at that moment
    double currentTime = 0;          ///< seconds left as last computed, never below 0
    bool timerRunning = false;       ///< set by every accepted timer reply, never cleared
    bool noMoreBetsCalled = false;   ///< bets of this draw are closed
    bool hasFetchedWinResult = false;///< the result of this draw was requested
    std::vector<bool> momentsDone;   ///< per profile moment: it ran in this draw

private:
    void FrameUpdate(double t, DrawCycleHooks& hooks);
    void Rearm();

    const GameProfile* m_profile;
    bool m_running = false;
    std::optional<double> m_lastZero;  ///< real time of the last zero step since the last Stop
    // The first label's text and the draw length when the fill was last set: the fill moves only
    // when its label does, so the ring and the seconds change in the same frame.
    std::optional<std::pair<std::string, double>> m_fillStep;
};

}  // namespace Common
