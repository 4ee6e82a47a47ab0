// The lottery screen with a scripted server: a sale fetches the current draw's time id and sends
// it with the lines, the board empties and the ticket prints from the server's lines; without a
// time id nothing is sold and the balance is asked again; groups stake all their members or none
// and their lines show totals; the countdown as hh:mm:ss, the close and the "Draw Closed" overlay,
// the result and the zero step at 2 s; the reveal stops on the drawn card with its booster and
// asks for the timer and the grid; the grid fills the strip oldest first and poses the reveal.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>

#include "Fixture.h"

namespace tindravel_test {
namespace {

constexpr const char* kTimeId = "*/api/app/nextdrawnew?*";
constexpr const char* kCreate = "*/api/app/createbetnew";
constexpr const char* kPrint = "*/api/app/printticket?*";

std::string Sprite(const Fixture& f, const std::string& path)
{
    const auto* image = static_cast<const games_test::GameScreen&>(f).At<eng::Image>(path);
    return image ? image->sprite : std::string{};
}

TEST(TindravelSale, ASaleNamesTheCurrentDrawAndPrintsTheServersLines)
{
    Fixture f;
    f.Card(3);
    f.Card(7);
    f.Click("Canvas/Commands/BetButton");
    // The board is emptied at once; the stakes are the server's now.
    EXPECT_EQ(f.At(3).betAmount, 0.0F);
    EXPECT_EQ(f.Player().GetTotalCoins(), 980.0F);
    EXPECT_EQ(f.Count(kCreate), 0U) << "no sale before the time id";
    f.Reply(kTimeId, R"({"success":true,"nextrdraw":[{"_id":"tindravel-42"}]})");
    const auto body = nlohmann::json::parse(f.LastBody(kCreate));
    EXPECT_EQ(body["timeid"], "tindravel-42");
    EXPECT_EQ(body["totalBet"], "20");
    EXPECT_EQ(body["gameId"], "tindravel");
    ASSERT_EQ(body["draws"].size(), 2U);
    EXPECT_EQ(body["draws"][0]["drawno"], "3");
    EXPECT_EQ(body["draws"][0]["qty"], 1);
    EXPECT_EQ(body["draws"][0]["drawtotal"], 10);
    EXPECT_EQ(body["draws"][1]["drawno"], "7");
    f.Reply(kCreate, R"({"success":true,"ticketData":[{"ticketid":"T-1","playpoints":"20"}]})");
    ASSERT_EQ(f.Count(kPrint), 1U);
    // The server's lines are printed: a 13 or a 0 never reaches the ticket.
    f.Reply(kPrint, R"({"success":true,"ticketData":[{"ticketid":"T-1","playpoints":"20","ticketTime":"10:00:01AM",
        "drawtime":"10:01AM"}],"drawData":[{"drawno":"3","drawtotal":10},{"drawno":"7","drawtotal":10},
        {"drawno":"13","drawtotal":10},{"drawno":"5","drawtotal":0}]})");
    f.Step(2);
    ASSERT_EQ(f.printer.Pages().size(), 1U);
    const auto lines = f.printer.Pages().back().Texts();
    const auto joined = ::testing::PrintToString(lines);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "3      10     7      10   "), lines.end()) << joined;
    EXPECT_EQ(joined.find("13 "), std::string::npos) << joined;
    EXPECT_EQ(joined.find("5      0"), std::string::npos) << joined;
    EXPECT_NE(joined.find("T-1"), std::string::npos) << joined;
}

TEST(TindravelSale, WithoutATimeIdNothingIsSoldAndTheBalanceIsAskedAgain)
{
    for (const char* reply : {R"({"success":true,"nextrdraw":[]})", R"({"success":true})", "oops"}) {
        Fixture f;
        f.Card(1);
        const std::size_t balances = f.Count("*/api/app/getBalance?*");
        f.Click("Canvas/Commands/BetButton");
        f.Reply(kTimeId, reply);
        f.Step(2);
        EXPECT_EQ(f.Count(kCreate), 0U) << reply;
        EXPECT_TRUE(f.log.Contains("Cannot create bet: TimeId missing")) << reply;
        EXPECT_EQ(f.At(1).betAmount, 0.0F);
        EXPECT_GT(f.Count("*/api/app/getBalance?*"), balances) << reply;
    }
}

TEST(TindravelBoard, GroupsStakeAllTheirMembersOrNoneAndTheirLinesShowTotals)
{
    {
        Fixture f;
        f.Coins(25);
        f.Group("AllJacksBet");  // four cards: 40 needed
        for (int n = 1; n <= 12; ++n) EXPECT_EQ(f.At(n).betAmount, 0.0F) << n;
        EXPECT_EQ(f.Player().GetTotalCoins(), 25.0F);
        EXPECT_TRUE(f.Active("Canvas/NotEnoughCoins"));
    }
    Fixture f;
    f.Card(2);
    f.Card(2);
    f.Group("AllHeartBet");  // the King, Queen and Jack of Hearts
    EXPECT_EQ(f.At(1).betAmount, 10.0F);
    EXPECT_EQ(f.At(2).betAmount, 30.0F);
    EXPECT_EQ(f.At(3).betAmount, 10.0F);
    EXPECT_EQ(f.Player().GetTotalCoins(), 950.0F);
    EXPECT_EQ(f.Text("Canvas/Board/AllHeartBet/Total"), "50");
    EXPECT_EQ(f.ChipLabel(f.At(2)), "30");
    // A later click on a member of a staked line shows the line again; another line stays empty.
    f.Card(1);
    EXPECT_EQ(f.Text("Canvas/Board/AllHeartBet/Total"), "60");
    EXPECT_EQ(f.Text("Canvas/Board/AllJacksBet/Total"), "");
    f.Group("AllJacksBet");
    EXPECT_EQ(f.Text("Canvas/Board/AllJacksBet/Total"), "60");  // 20 on the Jack of Hearts and 10 on three more
    // The sale sends the cards only, and empties the line totals.
    f.Click("Canvas/Commands/BetButton");
    EXPECT_EQ(f.Text("Canvas/Board/AllHeartBet/Total"), "");
    f.Reply(kTimeId, R"({"nextrdraw":[{"_id":"d"}]})");
    const auto body = nlohmann::json::parse(f.LastBody(kCreate));
    EXPECT_EQ(body["draws"].size(), 6U);
    EXPECT_EQ(body["totalBet"], "100");
}

TEST(TindravelBoard, AStakedLineFollowsEveryGroupThatStakesOneOfItsCards)
{
    Fixture f;
    f.Group("AllJacksBet");
    EXPECT_EQ(f.Text("Canvas/Board/AllJacksBet/Total"), "40");
    // Red takes in the two red Jacks: the Jacks' line follows; Red shows no line, Hearts was never staked.
    f.Group("AllRedBet");
    EXPECT_EQ(f.Text("Canvas/Board/AllJacksBet/Total"), "60");
    EXPECT_EQ(f.Text("Canvas/Board/AllHeartBet/Total"), "");
    f.Group("AllHeartBet");
    EXPECT_EQ(f.Text("Canvas/Board/AllHeartBet/Total"), "70");
    EXPECT_EQ(f.Text("Canvas/Board/AllJacksBet/Total"), "70");
    f.Group("AllBetsBet");
    EXPECT_EQ(f.Text("Canvas/Board/AllJacksBet/Total"), "110");
    EXPECT_EQ(f.Text("Canvas/Board/AllHeartBet/Total"), "100");
}

TEST(TindravelBoard, EveryGroupButtonCoversItsCards)
{
    const std::pair<const char*, std::vector<int>> groups[] = {
        {"AllRedBet", {1, 2, 3, 7, 8, 9}}, {"AllBlackBet", {4, 5, 6, 10, 11, 12}}, {"AllOddBet", {1, 3, 5, 7, 9, 11}},
        {"AllEvenBet", {2, 4, 6, 8, 10, 12}}, {"AllBetsBet", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
        {"AllKingsBet", {3, 6, 9, 12}}, {"AllSpadeBet", {10, 11, 12}},
    };
    for (const auto& [button, members] : groups) {
        Fixture g;
        g.Group(button);
        for (int n = 1; n <= 12; ++n) {
            const bool in = std::find(members.begin(), members.end(), n) != members.end();
            EXPECT_EQ(g.At(n).betAmount, in ? 10.0F : 0.0F) << button << " card " << n;
        }
    }
}

TEST(TindravelCycle, TheCountdownClosesShowsTheOverlayAndStartsTheRevealAtTwoSeconds)
{
    Fixture f;
    f.Timer("14:59", 900);
    EXPECT_EQ(f.Text("Canvas/Timer/Clock"), "00:14:59");
    for (const char* refused : {"5:00", "1:02:03", "60:00"}) {
        f.Api().GetTimer();
        f.Timer(refused, 900);
        EXPECT_TRUE(f.log.Contains(std::string("❌ Invalid time format: ") + refused));
    }
    f.Card(4);
    f.Api().GetTimer();
    f.Clock("00:10");
    // Bets close and the overlay shows in the same frame.
    EXPECT_FALSE(f.Interactable("Canvas/Board/Card_4"));
    EXPECT_TRUE(f.Active("Canvas/Board/DrawClosed"));
    const std::size_t tempWins = f.Count("*/api/app/tempwinamount?*");
    f.StepSeconds(6.2);
    EXPECT_FALSE(f.Active("Canvas/Board/DrawClosed"));
    EXPECT_EQ(f.Count("*/api/app/winresult?*"), 1U);
    EXPECT_EQ(f.Count("*/api/app/tempwinamount?*"), tempWins) << "printer mode asks for no temporary win per draw";
    const std::size_t currents = f.Count("*/api/app/gamecurrentdraw?*");
    f.Reply("*/api/app/winresult?*", R"({"data":[{"drawno":"12","booster":"2"}]})");
    f.StepSeconds(2.0);
    EXPECT_TRUE(f.Reveal().Playing());
    EXPECT_EQ(f.Count("*/api/app/gamecurrentdraw?*"), currents + 1);
    EXPECT_EQ(f.Count("*/api/app/gamenextdraw?*"), currents + 1);
    // The count restarts from the draw length.
    EXPECT_EQ(f.Text("Canvas/Timer/Clock"), "00:01:29");
    const std::size_t timers = f.Count("*/api/app/gettimer?*");
    const std::size_t grids = f.Count("*/api/app/gridresults?*");
    f.StepSeconds(6.4);
    EXPECT_FALSE(f.Reveal().Playing());
    EXPECT_EQ(Sprite(f, "Canvas/Reveal/Card"), "pictures/tindravel/card_12.svg");
    EXPECT_EQ(f.Text("Canvas/Reveal/Booster"), "2x");
    EXPECT_EQ(f.Count("*/api/app/gettimer?*"), timers + 1);
    EXPECT_EQ(f.Count("*/api/app/gridresults?*"), grids + 1);
    EXPECT_TRUE(f.Interactable("Canvas/Board/Card_4"));
}

TEST(TindravelCycle, PointsModeAsksForTheTemporaryWinWithTheResult)
{
    Fixture f(true);
    f.Api().GetTimer();
    f.Clock("00:05");
    const std::size_t tempWins = f.Count("*/api/app/tempwinamount?*");
    f.StepSeconds(1.2);
    EXPECT_EQ(f.Count("*/api/app/winresult?*"), 1U);
    EXPECT_EQ(f.Count("*/api/app/tempwinamount?*"), tempWins + 1);
}

TEST(TindravelCycle, ADrawWithoutAResultStopsOnTheUnknownCard)
{
    Fixture f;
    f.Api().GetTimer();
    f.Clock("00:05");
    f.StepSeconds(1.2);
    f.http.Queue("*/api/app/winresult?*", platform::HttpResponse::FromStatus(500, "down"));
    f.StepSeconds(9.0);
    EXPECT_FALSE(f.Reveal().Playing());
    EXPECT_EQ(Sprite(f, "Canvas/Reveal/Card"), "pictures/tindravel/card_unknown.svg");
    EXPECT_EQ(f.Text("Canvas/Reveal/Booster"), "");
}

TEST(TindravelStrip, TheGridFillsTheStripOldestFirstAndPosesTheReveal)
{
    Fixture f;
    f.Reply("*/api/app/gridresults?*", R"({"success":true,"data":[
        [{"drawno":"5","date":"2026-03-05 12:03:00","timeopen":"12:03","timeclose":"PM","booster":3},
         {"drawno":"13","date":"2026-03-05 12:02:00","timeopen":"12:02","timeclose":"PM","booster":1}],
        [{"drawno":"9","date":"2026-03-05 12:01:00","timeopen":"12:01","timeclose":"PM","booster":0},
         {"drawno":"","date":"2026-03-05 12:00:00"}]]})");
    f.Step(2);
    auto* strip = Tindravel::GameHistoryHandler::Instance();
    ASSERT_NE(strip, nullptr);
    const auto cards = strip->Cards();
    ASSERT_EQ(cards.size(), 3U);
    std::vector<std::string> pictures, times, boosters;
    for (auto* card : cards) {
        auto* item = dynamic_cast<Families::Lottery::HistoryBase*>(card);
        ASSERT_NE(item, nullptr);
        pictures.push_back(item->m_WinNumber.Get()->sprite);
        times.push_back(item->m_TimeText.Get()->text);
        boosters.push_back(item->m_Booster.Get()->text);
    }
    EXPECT_EQ(pictures, (std::vector<std::string>{"pictures/tindravel/card_9.svg", "pictures/tindravel/card_unknown.svg",
                                                  "pictures/tindravel/card_5.svg"}));
    EXPECT_EQ(times.front(), "12:01PM");
    EXPECT_EQ(boosters, (std::vector<std::string>{"", "", "3x"}));
    EXPECT_EQ(Sprite(f, "Canvas/Reveal/Card"), "pictures/tindravel/card_5.svg");
    // A reply with an unreadable date leaves the strip as it was.
    f.Api().FetchLastDrawResults();
    f.Reply("*/api/app/gridresults?*", R"({"success":true,"data":[[{"drawno":"1","date":"soon"}]]})");
    f.Step(2);
    EXPECT_EQ(strip->Cards().size(), 3U);
    EXPECT_TRUE(f.log.Contains("❌ Error parsing draw result JSON: "));
}

}  // namespace
}  // namespace tindravel_test
