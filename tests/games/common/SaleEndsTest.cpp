// Every game screen tells the retailer what became of a sale: a sale whose answer is slow shows
// as waiting and keeps the next board from being sent; a request that never reached the server
// is a sale not made, at once; a sale whose answer was lost is "nothing was sold" only after its
// draw has closed, and a server that recorded it late is found and not sold twice.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "games/common/BetAmount.h"
#include "games/common/BetManager.h"
#include "games/common/PlayerData.h"
#include "games/common/UIManager.h"
#include "games/families/tripledigit/Screen.h"
#include "support/EveryGame.h"
#include "support/GameScreen.h"

namespace {

using games_test::Game;
using games_test::Ok;

constexpr double kDt = 0.25;

/// The server: a draw clock, the balance, the sale's answer and the ticket history, each answer
/// given `delay` seconds after its request.
class Server final : public platform::IHttp {
public:
    double now = 0;
    double length = 60;
    double firstLeft = 50;          ///< seconds left of the draw when the screen opens
    double balance = 1000;
    platform::HttpResponse sale;    ///< the answer to a create-bet
    double saleDelay = 0;           ///< seconds before the create-bet is answered
    std::optional<double> recordAt;  ///< from then on the ticket history holds the sale
    double stake = 0;               ///< the stake of the sale the history holds
    int sales = 0;                  ///< create-bet requests received
    int lookups = 0;                ///< ticket-history requests received
    bool clock = false;

    bool timeIdFails = false;       ///< the open draw's time id cannot be had

    double SecondsLeft() const { return length - std::fmod(now + length - firstLeft, length); }

    void Send(platform::HttpRequest request, platform::Owner owner, Completion done) override
    {
        const auto is = [&request](const char* path) { return request.url.find(path) != std::string::npos; };
        double delay = 0;
        platform::HttpResponse reply;
        if (is("/api/app/gettimer")) {
            reply = games_test::TimerReply(SecondsLeft(), clock, length);
        } else if (is("/api/app/getBalance")) {
            reply = Ok(fmt::format(R"({{"success":true,"balance":{}}})", balance));
        } else if (is("/api/app/nextdrawnew")) {
            reply = timeIdFails ? platform::HttpResponse::FromStatus(500, R"({"success":false})")
                                : Ok(R"({"success":true,"nextrdraw":[{"_id":"draw-1"}]})");
        } else if (request.method == platform::HttpMethod::Post && is("/api/app/createbet")) {
            ++sales;
            reply = sale;
            delay = saleDelay;
        } else if (is("/api/app/gamehistory")) {
            ++lookups;
            const bool held = recordAt && now >= *recordAt;
            reply = Ok(held ? fmt::format(R"({{"success":true,"data":[{{"ticketId":"T-77","played":{},"status":1}}]}})", stake)
                            : std::string(R"({"success":true,"data":[]})"));
        } else {
            reply = platform::HttpResponse::FromStatus(404, R"({"success":false,"message":"Not here"})");
        }
        m_pending.push_back({now + delay, std::move(reply), std::move(owner), std::move(done)});
    }
    void Pump() override
    {
        std::vector<Pending> due;
        for (auto it = m_pending.begin(); it != m_pending.end();) {
            if (it->at <= now) {
                due.push_back(std::move(*it));
                it = m_pending.erase(it);
            } else {
                ++it;
            }
        }
        for (Pending& p : due)
            if (p.done && p.owner.Alive()) p.done(p.reply);
    }
    std::size_t InFlight() const override { return m_pending.size(); }

private:
    struct Pending {
        double at;
        platform::HttpResponse reply;
        platform::Owner owner;
        Completion done;
    };
    std::vector<Pending> m_pending;
};

/// A reply the server's ticket answer shape reads as a sale with ticket "T-77".
platform::HttpResponse SoldReply()
{
    const Common::ApiHandler* api = Common::ApiHandler::Instance();
    const bool array = api && api->Profile().createBet.ticketData == Common::TicketDataShape::Array;
    return Ok(array ? R"({"success":true,"message":"ok","ticketData":[{"ticketid":"T-77"}]})"
                    : R"({"success":true,"message":"ok","ticketData":{"ticketid":"T-77"}})");
}

/// No answer after the request went out: the server may hold the sale.
platform::HttpResponse LostReply()
{
    platform::HttpResponse lost = platform::HttpResponse::Failure("Operation timed out after 30000 milliseconds");
    lost.timedOut = true;
    lost.outcomeUnknown = true;
    return lost;
}

/// One game screen in printer mode against the server, stepped in quarter seconds.
struct Till {
    explicit Till(const Game& game)
        : screen(game.screen, game.registerAll, {.load = false, .screenText = games_test::ScreenInMode(game.screen, false)})
    {
        server.clock = game.clockTimer;
        server.length = game.drawSeconds;
        Common::GameServices().http = &server;
        screen.engine->AddSystem(eng::Stage::Pumps, [this](eng::Engine&) { server.Pump(); });
        screen.Open();
        server.sale = SoldReply();
        Run(1);
    }

    void Run(double seconds)
    {
        for (double t = 0; t < seconds - 1e-9; t += kDt) {
            screen.engine->StepFor(kDt, kDt);
            server.now += kDt;
        }
    }

    /// Runs until the sale is no longer open, for at most `seconds`.
    void RunWhileSaleOpen(double seconds)
    {
        for (double t = 0; t < seconds && Draw().SaleOpen(); t += kDt) Run(kDt);
    }

    static float Mirror() { return Common::PlayerData::Instance()->GetTotalCoins(); }
    static Common::BetManager& Bets() { return *Common::BetManager::Instance(); }
    static const Common::DrawState& Draw() { return Common::ApiHandler::Instance()->draw; }
    static std::string Notice()
    {
        const Common::UIManager* ui = Common::UIManager::Instance();
        if (!ui->SaleNoticeShown()) return {};
        const eng::Label* text = ui->m_BetNotAcceptedText.Get();
        return text ? text->text : std::string{};
    }

    /// Places one chip on the first position that takes one now; the points it took.
    float Stake()
    {
        Common::BetAmount* found = games_test::ChargedPosition(*screen.engine);
        const float before = Mirror();
        if (found) Bets().PlaceChip(*found);
        Run(kDt);
        return before - Mirror();
    }
    /// Places a chip and presses Bet; the stake sent.
    float Sell()
    {
        const float chip = Stake();
        server.stake = chip;
        Common::UIManager::Instance()->OnBetButtonClicked();
        Run(kDt);
        return chip;
    }

    games_test::GameScreen screen;
    Server server;
};

class SaleEnds : public ::testing::TestWithParam<Game> {};

TEST_P(SaleEnds, ASlowAnswerShowsTheSaleWaitingAndHoldsTheNextBoard)
{
    Till t(GetParam());
    t.server.saleDelay = 6;
    const float chip = t.Sell();
    ASSERT_GT(chip, 0) << "a chip is placed";
    ASSERT_EQ(t.server.sales, 1);
    t.Run(2);
    const std::string stake = Common::PlainNumber(chip);
    EXPECT_NE(Till::Notice().find("The sale of " + stake + " points is waiting for the server's answer"), std::string::npos)
        << Till::Notice();

    // A second board while the first sale waits is not sent, and keeps its stake.
    const float second = t.Stake();
    Common::UIManager::Instance()->OnBetButtonClicked();
    t.Run(kDt);
    EXPECT_EQ(t.server.sales, 1) << "a second sale left while the first awaited its answer";
    if (second > 0) {
        EXPECT_FLOAT_EQ(Till::Bets().GetTotalBetAmount(), second) << "the board not sent stays";
    }

    t.RunWhileSaleOpen(5);
    EXPECT_FALSE(Till::Draw().SaleOpen());
    EXPECT_NE(Till::Notice().find("was accepted"), std::string::npos) << "the end of a sale shown as waiting: " << Till::Notice();
}

TEST_P(SaleEnds, ARequestThatNeverLeftIsASaleNotMade)
{
    Till t(GetParam());
    t.server.sale = platform::HttpResponse::Failure("Failed to connect to 127.0.0.1 port 9: Connection refused");
    const float chip = t.Sell();
    ASSERT_GT(chip, 0) << "a chip is placed";
    t.Run(1);
    EXPECT_FALSE(Till::Draw().SaleOpen()) << "no server can hold a request that never left";
    EXPECT_EQ(t.server.lookups, 0) << "a sale never sent is not looked up";
    EXPECT_FLOAT_EQ(Till::Mirror(), 1000) << "the stake comes back at once";
    EXPECT_NE(Till::Notice().find("did not reach the server: nothing was sold"), std::string::npos) << Till::Notice();
}

TEST_P(SaleEnds, ASaleRecordedAfterTheCeilingIsFoundNotSoldAgain)
{
    Till t(GetParam());
    t.server.sale = LostReply();
    t.server.recordAt = t.server.now + 35;
    const float chip = t.Sell();
    ASSERT_GT(chip, 0) << "a chip is placed";
    t.Run(10);
    EXPECT_TRUE(Till::Draw().SaleOpen()) << "absent from the records before its draw closed is not absent for good";
    EXPECT_GT(t.server.lookups, 1) << "the history is asked again";
    EXPECT_EQ(Till::Notice().find("nothing was sold"), std::string::npos) << Till::Notice();
    EXPECT_NE(Till::Notice().find("Do not sell it again"), std::string::npos) << Till::Notice();

    t.server.balance = 1000 - chip;
    t.RunWhileSaleOpen(30);
    t.Run(1);
    EXPECT_FALSE(Till::Draw().SaleOpen());
    EXPECT_NE(Till::Notice().find("The server recorded the sale"), std::string::npos) << Till::Notice();
    EXPECT_EQ(t.server.sales, 1);
    EXPECT_FLOAT_EQ(Till::Mirror(), 1000 - chip) << "the balance follows the outcome";
}

TEST_P(SaleEnds, NothingWasSoldOnlyAfterItsDrawClosed)
{
    Till t(GetParam());
    t.server.sale = LostReply();
    const float chip = t.Sell();
    ASSERT_GT(chip, 0) << "a chip is placed";
    const double untilClose = t.server.SecondsLeft();
    t.Run(untilClose - 8);
    EXPECT_TRUE(Till::Draw().SaleOpen()) << "in doubt while its draw takes bets";
    EXPECT_EQ(Till::Notice().find("nothing was sold"), std::string::npos) << Till::Notice();

    t.RunWhileSaleOpen(8 + 35);
    EXPECT_FALSE(Till::Draw().SaleOpen()) << "its draw closed and the server never recorded it";
    EXPECT_NE(Till::Notice().find("nothing was sold"), std::string::npos) << Till::Notice();
    EXPECT_FLOAT_EQ(Till::Mirror(), 1000) << "the stake comes back";
}

// The triple-digit screens' message line says "accepted" only after the server's yes, and says
// how every other sale ended.
TEST(TripleDigitSaleLine, SaysAcceptedOnlyAfterTheServersYes)
{
    struct Case {
        const char* name;
        std::optional<platform::HttpResponse> sale;  ///< none: the server's yes
        bool timeIdFails;
        const char* line;
    };
    platform::HttpResponse lost = LostReply();
    const Case cases[] = {
        {"the server's yes", std::nullopt, false, "Your Bet Has Been Accepted."},
        {"status 500", platform::HttpResponse::FromStatus(500, R"({"success":false,"message":"Injected fault"})"), false,
         "Your Bet Was Not Accepted."},
        {"dropped", lost, false, "Your Bet Awaits The Server's Answer."},
        {"malformed JSON", Ok(R"({"success":tr)"), false, "Your Bet Awaits The Server's Answer."},
        {"no time id", std::nullopt, true, "Your Bet Was Not Accepted."},
    };
    for (const Game& game : games_test::kGames) {
        if (std::string(game.screen) != "Dolvanti" && std::string(game.screen) != "Tazvoren") continue;
        for (const Case& c : cases) {
            if (c.timeIdFails && std::string(game.screen) == "Dolvanti") continue;  // its sale asks no time id
            SCOPED_TRACE(std::string(game.screen) + ", " + c.name);
            Till t(game);
            if (c.sale) t.server.sale = *c.sale;
            t.server.timeIdFails = c.timeIdFails;
            t.server.saleDelay = 2;
            const auto* ui = dynamic_cast<const Families::TripleDigit::UIManager*>(Common::UIManager::Instance());
            ASSERT_NE(ui, nullptr);
            ASSERT_GT(t.Sell(), 0) << "a chip is placed";
            EXPECT_NE(ui->Message(), "Your Bet Has Been Accepted.") << "before any answer";
            t.Run(3);
            EXPECT_EQ(ui->Message(), c.line);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryGame, SaleEnds, ::testing::ValuesIn(games_test::kGames),
                         [](const ::testing::TestParamInfo<Game>& p) { return std::string(p.param.screen); });

}  // namespace
