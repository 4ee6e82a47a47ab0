#pragma once
// Why the terminal goes back to the sign-in screen, kept per engine until that screen opens and
// shows it. Several watchers may send the retailer back for one clash (the presence socket, the
// lobby's or a game's device poll): a clash notice on screen keeps its full time, and a watcher
// whose own delay ends first waits for it instead of switching under it.
//
//   shell::SignInReturn::Of(Eng()).Announce(shell::kSignedInElsewhere, 2.0);  // popup shown for 2 s

#include <limits>
#include <string>

namespace eng {
class Engine;
}

namespace shell {

/// What the sign-in screen says after another device took the account.
inline constexpr const char* kSignedInElsewhere = "This account is signed in on another device.";

class SignInReturn {
public:
    explicit SignInReturn(eng::Engine& engine) : m_engine(&engine) {}
    /// The engine's one record, made on first use.
    static SignInReturn& Of(eng::Engine& engine);

    /// The terminal is going back to sign-in for `reason`; a notice about it stays on screen for
    /// `noticeSeconds` of game time from now (a later, shorter notice does not shorten it).
    void Announce(std::string reason, double noticeSeconds = 0.0);
    /// True while an announced notice must stay on screen.
    bool NoticeShowing() const;
    /// The reason announced since the sign-in screen last took it ("" when none); forgotten here.
    std::string TakeReason();

private:
    eng::Engine* m_engine;
    std::string m_reason;
    double m_noticeUntil = -std::numeric_limits<double>::infinity();
};

}  // namespace shell
