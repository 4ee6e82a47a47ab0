#pragma once
// The seventeen game screens as a table for tests that hold a rule on every game, a server that
// answers every request of a screen by a function of it, and which buttons leave the screen. A
// test using this header links every game's library.

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "games/brisola/Brisola.h"
#include "games/common/ApiHandler.h"
#include "games/dolvanti/Dolvanti.h"
#include "games/feyvarn12/Feyvarn12.h"
#include "games/feyvarn16/Feyvarn16.h"
#include "games/galdrin/Galdrin.h"
#include "games/hestran/Hestran.h"
#include "games/kestimo/Kestimo.h"
#include "games/morvayne/Morvayne.h"
#include "games/ombrel/Ombrel.h"
#include "games/pellisk/Pellisk.h"
#include "games/quenmar/Quenmar.h"
#include "games/sornabel/Sornabel.h"
#include "games/tazvoren/Tazvoren.h"
#include "games/tindravel/Tindravel.h"
#include "games/trevasso1/Trevasso1.h"
#include "games/trevasso2/Trevasso2.h"
#include "games/yarvo/Yarvo.h"
#include "platform/FakeHttp.h"
#include "platform/Http.h"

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

struct Game {
    const char* screen;
    void (*registerAll)(eng::Registry&);
    const char* result;       ///< a `drawno` the game reads as a draw's result
    int drawSeconds;          ///< the length of the game's draws on its server
    bool clockTimer = false;  ///< the timer's `time` is read only as "mm:ss"
};

/// A game's name in a test's output.
inline void PrintTo(const Game& game, std::ostream* out) { *out << game.screen; }

/// Every game screen of the program.
inline const Game kGames[] = {
    {"Brisola", Brisola::RegisterAll, "7", 60},
    {"Pellisk", Pellisk::RegisterAll, "7", 90},
    {"Morvayne", Morvayne::RegisterAll, "7", 90},
    {"Quenmar", Quenmar::RegisterAll, "17", 60},
    {"Feyvarn16", Feyvarn16::RegisterAll, "JD", 90},
    {"Yarvo", Yarvo::RegisterAll, "5", 60},
    {"Galdrin", Galdrin::RegisterAll, "7", 90},
    {"Feyvarn12", Feyvarn12::RegisterAll, "JD", 90},
    {"Kestimo", Feyvarn12_Kestimo::RegisterAll, "QS", 90},
    {"Sornabel", Sornabel::RegisterAll, "5", 90},
    {"Dolvanti", Dolvanti::RegisterAll, "5-0-7", 60},
    {"Trevasso1", Trevasso1::RegisterAll, "7", 60},
    {"Trevasso2", Trevasso2::RegisterAll, "7", 60},
    {"Tindravel", Tindravel::RegisterAll, "12", 90, true},
    {"Hestran", Hestran::RegisterAll, "3", 60},
    {"Tazvoren", Tazvoren::RegisterAll, "250-7", 90},
    {"Ombrel", Ombrel::RegisterAll, "7", 300},
};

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
