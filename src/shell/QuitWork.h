#pragma once
// Work that should finish before the process exits (the sign-out of a quitting login screen).
// A routine holds a QuitWork while such work is in flight; after the frame loop ends, the
// program calls FinishQuit, which keeps running frames until no work is held or the limit passes.

#include <functional>

namespace eng {
class Engine;
}

namespace shell {

class QuitWork {
public:
    QuitWork();
    ~QuitWork();
    QuitWork(const QuitWork&) = delete;
    QuitWork& operator=(const QuitWork&) = delete;

    /// True while some QuitWork lives.
    static bool Pending();
};

/// The time quit work gets after an ordinary quit.
inline constexpr double kQuitWorkSeconds = 2.0;

/// Runs `frame` (one frame of the program's loop) while quit work is pending and less than
/// `limitSeconds` of the engine's real time have passed since the call; returns at once when none
/// is pending.
void FinishQuit(eng::Engine& engine, const std::function<void()>& frame, double limitSeconds = kQuitWorkSeconds);

}  // namespace shell
