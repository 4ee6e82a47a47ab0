#pragma once
// What the tests that run over every game screen share: the list of the seventeen games, a
// server that answers every request by a function of it, and the timer reply of a draw.

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "games/common/ApiHandler.h"
#include "games/brisola/Brisola.h"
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

namespace eng {
class Registry;
}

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
    bool clockTimer = false;  ///< the timer's `time` is read only as "mm:ss"
};

/// Every game screen of the program.
inline const Game kGames[] = {
    {"Brisola", Brisola::RegisterAll},     {"Pellisk", Pellisk::RegisterAll},
    {"Morvayne", Morvayne::RegisterAll},   {"Quenmar", Quenmar::RegisterAll},
    {"Feyvarn16", Feyvarn16::RegisterAll}, {"Yarvo", Yarvo::RegisterAll},
    {"Galdrin", Galdrin::RegisterAll},     {"Feyvarn12", Feyvarn12::RegisterAll},
    {"Kestimo", Feyvarn12_Kestimo::RegisterAll}, {"Sornabel", Sornabel::RegisterAll},
    {"Dolvanti", Dolvanti::RegisterAll},   {"Trevasso1", Trevasso1::RegisterAll},
    {"Trevasso2", Trevasso2::RegisterAll}, {"Tindravel", Tindravel::RegisterAll, true},
    {"Hestran", Hestran::RegisterAll},     {"Tazvoren", Tazvoren::RegisterAll},
    {"Ombrel", Ombrel::RegisterAll},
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
    return Ok(fmt::format(R"({{"time":"{}","totalTimer":{}}})", text, length));
}

/// The draw length the screen's profile is made for (its marks re-arm one second below it).
inline double DrawLength()
{
    const Common::ApiHandler* api = Common::ApiHandler::Instance();
    if (!api || api->Profile().rearmBelowDrawLength) return 60;
    return std::max(60.0, std::ceil(api->Profile().rearmAt) + 1);
}

}  // namespace games_test
