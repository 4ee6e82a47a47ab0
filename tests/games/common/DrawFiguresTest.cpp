// What every game screen says of a draw is true: the balance shown is the server's less the stakes
// on the board, the total shown is the board's, and a reveal shows this draw's result or none,
// never the one before. Each game runs against a server of a 60-second draw clock, in printer and
// in points mode.
#include <cmath>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "games/common/BetAmount.h"
#include "games/common/BetManager.h"
#include "games/common/PlayerData.h"
#include "games/common/Reveal.h"
#include "games/common/UIManager.h"
#include "support/EveryGame.h"
#include "support/GameScreen.h"

namespace {

using games_test::Game;
using games_test::Ok;

constexpr double kDt = 0.25;

/// The server: a draw clock, the balance, and the record the win-result request answers.
struct Server {
    double now = 0;
    double firstLeft = 40;  ///< seconds left of the draw when the screen opens
    double length = 60;     ///< the game's draw length, once its screen is open
    double balance = 1000;
    bool balanceFails = false;
    std::string result = R"({"success":true,"data":[]})";
    bool arrayTicket = false;  ///< the create-bet reply keeps its ticket in a list
    mutable int sales = 0;     ///< create-bet requests answered

    double SecondsLeft() const { return length - std::fmod(now + length - firstLeft, length); }

    platform::HttpResponse Answer(const platform::HttpRequest& r, bool clock) const
    {
        const auto is = [&r](const char* path) { return r.url.find(path) != std::string::npos; };
        if (is("/api/app/gettimer")) return games_test::TimerReply(SecondsLeft(), clock, length);
        if (is("/api/app/getBalance")) {
            if (balanceFails) return platform::HttpResponse::FromStatus(500, R"({"success":false})");
            return Ok(fmt::format(R"({{"success":true,"balance":{}}})", balance));
        }
        if (is("/api/app/winresult")) return Ok(result);
        if (is("/api/app/tempwinamount")) return Ok(R"({"success":true,"winamount":0,"playamount":0})");
        if (is("/api/app/createbet")) {
            ++sales;
            return Ok(arrayTicket ? R"({"success":true,"ticketData":[{"ticketid":"T1"}]})"
                                  : R"({"success":true,"ticketData":{"ticketid":"T1"}})");
        }
        return platform::HttpResponse::FromStatus(404, R"({"success":false,"message":"Not here"})");
    }
};

/// One game screen against the server, stepped in quarter seconds.
struct Counter {
    Counter(const Game& game, bool points)
        : screen(game.screen, game.registerAll, {.load = false, .screenText = games_test::ScreenInMode(game.screen, points), .quietLog = true}),
          clock(game.clockTimer)
    {
        http.answer = [this](const platform::HttpRequest& r) { return server.Answer(r, clock); };
        Common::GameServices().http = &http;
        screen.engine->AddSystem(eng::Stage::Pumps, [this](eng::Engine&) { http.Pump(); });
        server.length = game.drawSeconds;
        screen.Open();
        server.arrayTicket = Common::ApiHandler::Instance()->Profile().createBet.ticketData == Common::TicketDataShape::Array;
        Run(1);
    }

    void Run(double seconds)
    {
        for (double t = 0; t < seconds - 1e-9; t += kDt) {
            screen.engine->StepFor(kDt, kDt);
            server.now += kDt;
        }
    }
    /// Runs until the draw has `left` seconds to go.
    void RunUntilLeft(double left) { Run(std::fmod(server.SecondsLeft() - left + server.length, server.length)); }

    static float Mirror() { return Common::PlayerData::Instance()->GetTotalCoins(); }
    static Common::BetManager& Bets() { return *Common::BetManager::Instance(); }
    /// The total label's text, or nothing where the screen has none.
    static std::optional<std::string> TotalLabel()
    {
        const eng::Label* label = Common::UIManager::Instance()->m_TotalBetPlaced.Get();
        return label ? std::optional<std::string>(label->text) : std::nullopt;
    }
    /// The first position a chip is charged on and that takes clicks now.
    Common::BetAmount* Position() const { return games_test::ChargedPosition(*screen.engine); }
    /// Places one chip; the points it took.
    float Stake()
    {
        const float before = Mirror();
        Common::BetAmount* position = Position();
        if (position) Bets().PlaceChip(*position);
        Run(kDt);
        return before - Mirror();
    }

    games_test::GameScreen screen;
    games_test::Responder http;
    Server server;
    bool clock;
};

class DrawFigures : public ::testing::TestWithParam<Game> {};

TEST_P(DrawFigures, TheBalanceAndTheTotalAreTheBoards)
{
    for (const bool points : {false, true}) {
        SCOPED_TRACE(points ? "points mode" : "printer mode");
        Counter c(GetParam(), points);
        ASSERT_FLOAT_EQ(Counter::Mirror(), 1000);
        const float chip = c.Stake();
        ASSERT_GT(chip, 0) << "a chip is placed";
        EXPECT_EQ(Counter::TotalLabel().value_or(Counter::Bets().TotalBetToString()), Counter::Bets().TotalBetToString());

        // The server's balance read while the chip lies on the board does not give it back.
        Common::PlayerData::Instance()->SetPlayerBalance(false);
        c.Run(1);
        EXPECT_FLOAT_EQ(Counter::Mirror(), 1000 - chip) << "a balance read with stakes on the board";

        Common::UIManager::Instance()->OnClearButtonClicked();
        c.Run(kDt);
        EXPECT_FLOAT_EQ(Counter::Mirror(), 1000) << "Clear";
        EXPECT_FLOAT_EQ(Counter::Bets().GetTotalBetAmount(), 0) << "Clear";
        EXPECT_EQ(Counter::TotalLabel().value_or("0"), "0") << "Clear";

        // Chips never sent go back at the close (a game that sells the board for the player at
        // the close keeps it sold), and the total says the board is empty.
        c.Stake();
        c.RunUntilLeft(6);
        const float kept = c.server.sales > 0 ? 1000 - chip : 1000;
        EXPECT_FLOAT_EQ(Counter::Mirror(), kept) << "the close of bets";
        if (c.server.sales == 0) {
            EXPECT_FLOAT_EQ(Counter::Bets().GetTotalBetAmount(), 0) << "the close of bets";
            EXPECT_EQ(Counter::TotalLabel().value_or("0"), "0") << "the close of bets";
        }

        // A balance that cannot be read leaves the last one known.
        c.server.balanceFails = true;
        Common::PlayerData::Instance()->SetPlayerBalance(false);
        c.Run(1);
        EXPECT_FLOAT_EQ(Counter::Mirror(), kept) << "a failed balance";
        if (c.server.sales > 0) continue;  // the sale below was made at the close

        // A sold stake stays taken; the total shows what stays on the board (nothing where the
        // mode empties it at the send). A sale in two steps (a draw id first) is not answered here.
        if (!Common::ApiHandler::Instance()->Profile().createBet.withTimeId) {
            c.server.balanceFails = false;
            c.RunUntilLeft(40);
            c.Stake();
            Common::UIManager::Instance()->OnBetButtonClicked();
            c.Run(1);
            ASSERT_EQ(c.server.sales, 1) << "the sale was sent";
            EXPECT_FLOAT_EQ(Counter::Mirror(), 1000 - chip) << "a sold stake";
            EXPECT_EQ(Counter::TotalLabel().value_or(Counter::Bets().TotalBetToString()), Counter::Bets().TotalBetToString())
                << "after a sale";
            Common::PlayerData::Instance()->SetPlayerBalance(false);
            c.server.balance = 1000 - chip;
            c.Run(1);
            EXPECT_FLOAT_EQ(Counter::Mirror(), 1000 - chip) << "the server's balance after the sale";
        }
    }
}

std::string ResultOf(const std::string& id, const std::string& drawno, const std::string& time)
{
    return fmt::format(R"({{"success":true,"data":[{{"_id":"{}","drawno":"{}","booster":1,"timeopen":"{}","timeclose":"PM"}}]}})",
                       id, drawno, time);
}

TEST_P(DrawFigures, ARevealShowsThisDrawsResultOrNone)
{
    Counter c(GetParam(), false);
    const std::string drawno = GetParam().result;
    c.server.result = ResultOf("d-1", drawno, "10:30");
    c.RunUntilLeft(1);
    const Common::DrawState& draw = Common::ApiHandler::Instance()->draw;
    ASSERT_TRUE(draw.Outcome()) << "the first draw's result";

    // The next draw ends before the server has decided it: its record is still the last draw's.
    c.RunUntilLeft(2);
    EXPECT_FALSE(draw.Outcome()) << "the last draw's record again is no result of this draw";
    c.Run(2.5);
    const Common::Reveal* reveal = Common::Reveal::Instance();
    if (reveal) {
        EXPECT_FALSE(reveal->Landed()) << "the reveal shows none, never the last draw's " << drawno;
    }

    // The draw after it is decided in time: its own record is taken.
    c.server.result = ResultOf("d-3", drawno, "10:32");
    c.RunUntilLeft(1);
    EXPECT_TRUE(draw.Outcome()) << "a record of this draw";
}

INSTANTIATE_TEST_SUITE_P(EveryGame, DrawFigures, ::testing::ValuesIn(games_test::kGames),
                         [](const ::testing::TestParamInfo<Game>& p) { return std::string(p.param.screen); });

}  // namespace
