#pragma once
// Every game screen of the program's list as a table for tests that hold a rule on every game, a
// server that answers every request of a screen by a function of it, and which buttons leave the
// screen. A test using this header links every game's library.

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "games/AllGames.h"
#include "games/common/ApiHandler.h"
#include "platform/FakeHttp.h"
#include "platform/Http.h"

namespace games {
/// A game's name in a test's output.
inline void PrintTo(const ListedGame& game, std::ostream* out) { *out << game.screen; }
}  // namespace games

namespace games_test {

/// Answers every request in the frame after it was sent, by a function of the request.
class Responder final : public platform::IHttp {
public:
    std::function<platform::HttpResponse(const platform::HttpRequest&)> answer;

    void Send(platform::HttpRequest request, platform::Owner owner, Completion done) override
    {
        m_pending.push_back({std::move(request), std::move(owner), std::move(done)});
    }
    void Pump() override
    {
        std::vector<Pending> due = std::move(m_pending);
        m_pending.clear();
        for (Pending& p : due)
            if (p.done && p.owner.Alive()) p.done(answer(p.request));
    }
    std::size_t InFlight() const override { return m_pending.size(); }

private:
    struct Pending {
        platform::HttpRequest request;
        platform::Owner owner;
        Completion done;
    };
    std::vector<Pending> m_pending;
};

/// A game of the program's list (its screen, registration, profile, a result it reads, its draw length).
using Game = games::ListedGame;

/// Every game screen of the program.
inline constexpr auto& kGames = games::kAllGames;

inline platform::HttpResponse Ok(const std::string& body) { return platform::FakeHttp::Ok(body.c_str()); }

/// The timer reply: `seconds` left of a `length`-second draw, as plain seconds where the game
/// reads them, else as "mm:ss" (`clock`: the game reads its timer its own way, as "mm:ss").
inline platform::HttpResponse TimerReply(double seconds, bool clock, double length = 60)
{
    const Common::ApiHandler* api = Common::ApiHandler::Instance();
    clock = clock || (api && api->Profile().timeReading != Common::TimeReading::Seconds);
    const auto s = static_cast<int>(seconds);
    const std::string text = clock ? fmt::format("{:02}:{:02}", s / 60, s % 60) : std::to_string(s);
    return platform::FakeHttp::Ok(fmt::format(R"({{"time":"{}","totalTimer":{}}})", text, length));
}

/// True for a button that leaves the screen (closing it, back to the lobby).
inline bool LeavesTheScreen(const std::string& name)
{
    for (const char* word : {"Close", "close", "Back", "Home", "Exit", "Lobby", "Menu", "Logout"})
        if (name.find(word) != std::string::npos) return true;
    return false;
}

}  // namespace games_test
