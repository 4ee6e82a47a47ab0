// The number lottery's screen as the program loads it (assets/screens/Ombrel.json) against a
// scripted server: a sale asks for the open draw's time id and sends each number as a JSON
// number, the ticket prints the server's lines; the clock reads "m:s" by the reply's format, bets
// close at 11 s and the zero moment settles at once with no reveal; the two strips fill cell for
// cell with the numbers' colours and boosters; points mode shows the take popup for a win.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "Fixture.h"

namespace {

using ombrel_test::Fixture;
using namespace ombrel_test::paths;

TEST(OmbrelSale, ASaleSendsTheNumbersAsJsonNumbersAndPrintsTheServersLines)
{
    // Built without an argument the fixture runs in printer mode; the points mode tests pass true.
    Fixture f;
    // The picked chip sets the stake of the number clicked after it, so 5 goes on 3 and 10 on 11,
    // and the total reads 15.
    f.Chip(5);
    f.Number(3);
    f.Chip(10);
    f.Number(11);
    EXPECT_EQ(f.Text("Canvas/Totals/TotalValue"), "15");
    f.Click("Canvas/Commands/BetButton");
    // The stakes leave the board before the time id is known, so the sale has to hold its own copy
    // of them: the body checked below still carries both numbers.
    EXPECT_EQ(f.At(3).betAmount, 0.0F) << "the board empties as the sale goes";
    EXPECT_EQ(f.Count(kCreate), 0U) << "no sale before the time id";
    // The sale waits for this reply, since the `_id` of the next draw becomes the `timeid` of its
    // body.
    f.Reply(kTimeId, R"({"success":true,"nextrdraw":[{"_id":"ombrel-7"}]})");
    const auto body = nlohmann::json::parse(f.LastBody(kCreate));
    EXPECT_EQ(body["gameId"], "ombrel");
    EXPECT_EQ(body["timeid"], "ombrel-7");
    EXPECT_EQ(body["totalBet"], "15");
    ASSERT_EQ(body["draws"].size(), 2U);
    // The JSON comparison tells 3 from "3", so this fixes the types too: `drawno` and `drawtotal`
    // are numbers while `label` and `totalBet` are strings. The quantity stays 1 and the stake
    // travels in `drawtotal`.
    EXPECT_EQ(body["draws"][0], nlohmann::json::parse(R"({"drawno":3,"qty":1,"drawtotal":5,"label":"5"})"));
    EXPECT_EQ(body["draws"][1], nlohmann::json::parse(R"({"drawno":11,"qty":1,"drawtotal":10,"label":"10"})"));
    // The ticket id in this reply sets off the print request; the draw time and the item list come
    // with the reply to that second request.
    f.Reply(kCreate, R"({"success":true,"ticketData":[{"ticketid":"OM-1","playpoints":"15"}]})");
    ASSERT_EQ(f.Count(kPrint), 1U);
    // Two of the four items must not reach the paper: 13 has points but is no number of this game,
    // and 4 is a number without points. The remaining two share one printed line.
    f.Reply(kPrint, R"({"success":true,"ticketData":[{"ticketid":"OM-1","playpoints":"15","ticketTime":"10:00:01AM",
        "drawtime":"10:05AM"}],"drawData":[{"drawno":"3","drawtotal":5},{"drawno":"11","drawtotal":10},
        {"drawno":"13","drawtotal":10},{"drawno":"4","drawtotal":0}]})");
    f.Step(2);
    ASSERT_EQ(f.printer.Pages().size(), 1U);
    const auto joined = ::testing::PrintToString(f.printer.Pages().back().Texts());
    // The item line is made of columns seven characters wide: "3" and six spaces, "5" and six
    // spaces, "11" and five spaces, then "10". Two items fit on a line.
    for (const char* line : {"Game Name: Ombrel", "Game ID: ombrel", "Item  Point  Item  Point", "3      5      11     10",
                             "Ticket ID: OM-1", "Draw Time: 10:05AM"})
        EXPECT_NE(joined.find(line), std::string::npos) << line << " in " << joined;
    EXPECT_EQ(joined.find("13 "), std::string::npos) << joined;
}

TEST(OmbrelSale, BetOnAnEmptyBoardSellsNothingButMakesRebetAvailable)
{
    constexpr const char* kBet = "Canvas/Commands/BetButton";
    constexpr const char* kRebet = "Canvas/Commands/RebetButton";
    Fixture f;
    f.Chip(5);
    f.Number(3);
    f.Click(kBet);
    f.Reply(kTimeId, R"({"success":true,"nextrdraw":[{"_id":"ombrel-7"}]})");
    // Rebet puts the sold stake back and switches itself off. That gives a start from which the
    // later click on Bet can be seen to switch it on again.
    f.Click(kRebet);
    ASSERT_EQ(f.At(3).betAmount, 5.0F);
    ASSERT_FALSE(f.Interactable(kRebet)) << "Rebet is spent";
    // Clearing takes the restored 5 off, so the next Bet finds an empty board.
    f.Click("Canvas/Commands/ClearButton");
    // The sound and log records are emptied here because the first sale clicked Bet as well; what
    // is found below then belongs to the second click.
    f.audio.ClearCalls();
    f.log.Clear();
    f.Click(kBet);
    EXPECT_TRUE(f.Interactable(kRebet));
    EXPECT_TRUE(f.log.Contains(Log::Level::Info, "Bet Button Clicked Print the Ticket"));
    const auto& calls = f.audio.Calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "PlayEffect sounds/click.wav"), calls.end());
    // The one request counted is that of the first sale.
    EXPECT_EQ(f.Count(kTimeId), 1U) << "no sale of an empty board";
    // The empty Bet must not replace the remembered stakes with an empty set, or this click would
    // bring nothing back.
    f.Click(kRebet);
    EXPECT_EQ(f.At(3).betAmount, 5.0F) << "the last sale's stakes come back";
}

TEST(OmbrelBoard, TheCapPerBoxAndTheRestoreByExactName)
{
    Fixture f(true);
    // 20,000 points cover eleven chips of 1000, so the refusal below comes from the cap and not
    // from a lack of points.
    Ombrel::PlayerData::Instance()->OnBalanceReceived(20000, false);
    f.Chip(1000);
    // Ten chips of 1000 make exactly 10,000. The eleventh would make 11,000 and is refused whole,
    // leaving the stake as it was.
    for (int i = 0; i < 10; ++i) f.Number(2);
    EXPECT_EQ(f.At(2).betAmount, 10000.0F) << "exactly 10,000 is allowed";
    f.Number(2);
    EXPECT_EQ(f.At(2).betAmount, 10000.0F);
    EXPECT_TRUE(f.log.Contains("Bet exceeds 10,000 limit per box!"));
    // The server's stakes of the open draw: "07" and 13 name no box.
    f.Reply("*/api/app/previousbets?*", R"({"success":true,"data":[{"drawno":"7","sumDrawQty":20},
        {"drawno":"07","sumDrawQty":5},{"drawno":"13","sumDrawQty":5}]})");
    f.Step();
    // Had "07" been read as 7, its 5 would have been added and the box would hold 25.
    EXPECT_EQ(f.At(7).betAmount, 20.0F);
    EXPECT_EQ(f.At(2).betAmount, 0.0F) << "the board's own stakes are refunded first";
    // Stakes restored from the server belong to bets already made, so the board comes back locked.
    EXPECT_FALSE(f.Interactable("Canvas/Board/Bet7"));
}

TEST(OmbrelCycle, TheClockClosesBetsAndTheZeroMomentSettlesAtOnce)
{
    Fixture f;
    // A request for the temporary win is already waiting when the screen opens. Answering it here
    // keeps it apart from the one sent later with the result, whose reply carries the 30 checked
    // at the end.
    f.Reply("*/api/app/tempwinamount?*", R"({"success":true,"winamount":0,"playamount":0})");
    f.Minutes("4:05");
    EXPECT_EQ(f.Text("Canvas/Timer/Seconds"), "04:05");
    f.Api().GetTimer();
    // "2:30" needs the minutes format to be split; under "hours" it would have to be a plain
    // number, so it gives no time and the error is logged.
    f.Reply(kTimer, R"({"time":"2:30","totalTimer":300,"format":"hours"})");
    EXPECT_TRUE(f.log.Contains("❌ Could not parse time: 2:30"));
    // Four characters are compared because the last digit may have moved on a second: both "04:05"
    // and "04:04" start with "04:0".
    EXPECT_EQ(f.Text("Canvas/Timer/Seconds").substr(0, 4), "04:0") << "an unreadable time leaves the countdown running";
    // This stake is never sent, so the close has something to take off the board.
    f.Number(5);
    // The clock starts one second above the closing mark of 11 s. After 1.05 s it stands at 10.95
    // s, which locks the board and drops the unsent stake.
    f.Minutes("0:12");
    f.StepSeconds(1.05);
    EXPECT_FALSE(f.Interactable("Canvas/Board/Bet5"));
    EXPECT_EQ(f.At(5).betAmount, 0.0F);
    // Now 12 - 1.05 - 7.5 = 3.45 s are left. The result has been asked for by this point, ahead of
    // zero, and must not be asked for again on later frames.
    f.StepSeconds(7.5);
    EXPECT_EQ(f.Count("*/api/app/winresult?*"), 1U);
    EXPECT_GE(f.Count("*/api/app/tempwinamount?*"), 2U) << "the temporary win is asked with the result in printer mode too";
    f.Reply("*/api/app/tempwinamount?*", R"({"success":true,"winamount":0,"playamount":30})");
    // Both requests were already made earlier in the test, so the check at zero goes by the
    // increase over these counts.
    const std::size_t timers = f.Count(kTimer);
    const std::size_t results = f.Count(kResults);
    // 3.6 s against the 3.45 s left carries the clock about 0.15 s past zero, just far enough to
    // see the settling without a reveal to wait for.
    f.StepSeconds(3.6);
    // No reveal: the board reopens, the timer and the results are asked again at zero.
    EXPECT_TRUE(f.Interactable("Canvas/Board/Bet5"));
    EXPECT_EQ(f.Count(kTimer), timers + 1);
    EXPECT_EQ(f.Count(kResults), results + 1);
    EXPECT_EQ(f.Text("Canvas/Totals/TotalValue"), "30") << "printer mode shows the draw's play amount";
    // The countdown restarts by itself, before the new timer request is answered: 300 s less the
    // 0.15 s already gone is 299.85 s, shown as "04:59".
    EXPECT_EQ(f.Text("Canvas/Timer/Seconds"), "04:59") << "counting on from the draw length";
    // The draw's win amount was 0, so there is nothing to take.
    EXPECT_FALSE(f.Active("Canvas/TakeWinPopup"));
}

TEST(OmbrelCycle, PointsModeShowsTheTakePopupForAWinAndAsksTheDrawBalance)
{
    Fixture f(true);
    f.Reply("*/api/app/previousbets?*", R"({"success":true,"data":[]})");
    // Five seconds is already inside the closed period. After 1.2 s, with 3.8 s left, the
    // temporary win has been asked for a second time.
    f.Minutes("0:05");
    f.StepSeconds(1.2);
    // Two requests are waiting, so two replies are given: zeros for the one from the opening, then
    // the win of 120 for the one sent with the result. The second has to be in before zero, when
    // the popup is decided.
    f.Reply("*/api/app/tempwinamount?*", R"({"success":true,"winamount":0,"playamount":0})");
    f.Reply("*/api/app/tempwinamount?*", R"({"success":true,"winamount":120,"playamount":10})");
    // The count is taken before zero so that the one balance request made by the settling stands
    // out from earlier ones.
    const std::size_t balances = f.Count("*/api/app/getdrawbalance?*");
    // 4.5 s exceed the 3.8 s left, so the draw settles within this step.
    f.StepSeconds(4.5);
    EXPECT_TRUE(f.Active("Canvas/TakeWinPopup"));
    EXPECT_EQ(f.Count("*/api/app/getdrawbalance?*"), balances + 1);
    EXPECT_EQ(f.Text("Canvas/Totals/WinValue"), "120");
    EXPECT_TRUE(f.Interactable("Canvas/Commands/TakeButton"));
}

TEST(OmbrelStrips, BothStripsFillCellForCellWithTheNumbersColoursAndBoosters)
{
    Fixture f;
    // Five rows come in and four cells are expected. The row with an empty `timeopen` is left out
    // of both strips; dropping it from one alone would pair the later times with the wrong
    // numbers.
    f.Reply(kResults, R"({"success":true,"data":[{"timeopen":"10:05","drawno":"7","booster":1},
        {"timeopen":"10:00","drawno":"10","booster":2},{"timeopen":"","drawno":"4","booster":1},
        {"timeopen":"09:55","drawno":"12","booster":3},{"timeopen":"09:50","drawno":"07","booster":9}]})");
    f.Step(2);
    const auto times = f.Cells("Times");
    const auto results = f.Cells("Results");
    ASSERT_EQ(times.size(), 4U);
    ASSERT_EQ(results.size(), 4U);
    // The colours are those of the number lookup, written in upper case with full alpha. "07" is
    // printed as it came but has no colour, so its cells stay white. Boosters 2 and 3 have a
    // picture; 1 and 9 show none.
    const struct {
        const char* time;
        const char* number;
        const char* colour;
        const char* booster;  ///< "" when hidden
    } want[] = {{"10:05", "7", "#BD9334FF", ""},
                {"10:00", "10", "#CB2081FF", "pictures/ombrel/booster_x2.svg"},
                {"09:55", "12", "#8F76FFFF", "pictures/ombrel/booster_x3.svg"},
                {"09:50", "07", "#FFFFFFFF", ""}};
    // One index must name the same draw in both strips, so the time cell and the result cell are
    // checked against the same row, background included.
    for (std::size_t i = 0; i < times.size(); ++i) {
        auto* time = times[i]->GetComponent<Ombrel::HistoryBase_Time>();
        auto* result = results[i]->GetComponent<Ombrel::HistoryBase_Result>();
        ASSERT_TRUE(time && result);
        EXPECT_EQ(time->m_Time.Get()->text, want[i].time);
        EXPECT_EQ(time->m_Background.Get()->color.ToHex(), want[i].colour) << i;
        EXPECT_EQ(result->m_Result.Get()->text, want[i].number);
        EXPECT_EQ(result->m_Background.Get()->color.ToHex(), want[i].colour) << i;
        const eng::Image* booster = result->m_Booster.Get();
        // A hidden booster counts as "" whatever its sprite holds, so a picture left on an
        // inactive object does not matter.
        EXPECT_EQ(booster->Object().ActiveSelf() ? booster->sprite : std::string{}, want[i].booster) << i;
    }
    // A refused reply leaves the strips as they are.
    f.Api().FetchLastDrawResults();
    f.Reply(kResults, R"({"success":false})");
    f.Step(2);
    EXPECT_EQ(f.Cells("Times").size(), 4U);
}

TEST(OmbrelSale, ASaleReplyWithoutATicketSaysWhatItLacksAndPrintsNothing)
{
    // A missing list, an empty one and a ticket without an id are warnings. A `ticketData` that is
    // an object instead of a list is a parse error, even though it holds a ticket id.
    const struct {
        const char* name;
        const char* reply;
        Log::Level level;
        const char* line;
        bool prints;
    } cases[] = {
        {"no list", R"({"success":true})", Log::Level::Warning, "⚠️ ticketData array empty or missing", false},
        {"empty list", R"({"success":true,"ticketData":[]})", Log::Level::Warning, "⚠️ ticketData array empty or missing", false},
        {"no id", R"({"success":true,"ticketData":[{"playpoints":"5"}]})", Log::Level::Warning,
         "⚠️ Ticket ID not found in ticketData", false},
        {"not a list", R"({"success":true,"ticketData":{"ticketid":"OM-2"}})", Log::Level::Error,
         " Error parsing CreateNormalBet response: ", false},
        {"a ticket", R"({"success":true,"ticketData":[{"ticketid":"OM-2"}]})", Log::Level::Info, "Ticket ID: OM-2", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh fixture for each case starts the log and the request counts from nothing;
        // otherwise a line logged by an earlier case could satisfy a later one.
        Fixture f;
        f.Chip(5);
        f.Number(3);
        f.Click("Canvas/Commands/BetButton");
        EXPECT_TRUE(f.log.Contains(Log::Level::Info, "Bet Button Clicked Print the Ticket"));
        f.Reply(kTimeId, R"({"success":true,"nextrdraw":[{"_id":"ombrel-7"}]})");
        EXPECT_TRUE(f.log.Contains("GetTimeId RAW Response: {\"success\":true"));
        EXPECT_TRUE(f.log.Contains("Time ID (_id): ombrel-7"));
        EXPECT_TRUE(f.log.Contains("CreateNormalBet POST URL: http://server.test/api/app/createbetnew | BODY: {"));
        f.Reply(kCreate, c.reply);
        // The raw reply is logged whatever its shape, so the log also shows the replies that give
        // no ticket.
        EXPECT_TRUE(f.log.Contains(std::string("CreateNormalBet Response: ") + c.reply));
        EXPECT_TRUE(f.log.Contains(c.level, c.line));
        EXPECT_FALSE(f.log.Contains("🎟️ Ticket ID:")) << "the lottery's own wording";
        // The print request depends on a ticket id, so the last case alone sends one.
        ASSERT_EQ(f.Count(kPrint), c.prints ? 1U : 0U);
        if (!c.prints) continue;
        EXPECT_TRUE(f.log.Contains("📥 Fetching ticket details from: http://server.test/api/app/printticket?ticketid=OM-2&id="));
        f.Reply(kPrint, R"({"success":false})");
        // A refused print reply leaves two entries: the raw text as an error and then the plain
        // failure as a warning.
        EXPECT_TRUE(f.log.Contains(Log::Level::Error, R"(Ticket Details Raw Response: {"success":false})"));
        EXPECT_TRUE(f.log.Contains(Log::Level::Warning, "⚠️ Ticket detail fetch failed."));
    }
}

TEST(OmbrelRequests, TheWinResultAndTheReprintAreLoggedWithTheirItems)
{
    Fixture f;
    f.Api().FetchWinResult();
    f.Reply("*/api/app/winresult?*", R"({"data":[{"drawno":"7","booster":2}]})");
    // The library keeps object keys in alphabetical order, so the logged text has "booster" before
    // "drawno" although the reply has them the other way round.
    EXPECT_TRUE(f.log.Contains(R"(Win Result Data: [{"booster":2,"drawno":"7"}])"));
    EXPECT_TRUE(f.log.Contains("Winning Draw No: 7"));
    // A reprint starts from a known ticket id and goes straight to the print request, with no time
    // id or sale before it.
    f.Api().OnReprintButtonClicked("OM-9");
    EXPECT_TRUE(f.log.Contains("📥 Fetching ticket details from: http://server.test/api/app/printticket?ticketid=OM-9&id="));
    f.Reply(kPrint, R"({"success":true,"ticketData":[{"ticketid":"OM-9","playpoints":"15"}],
        "drawData":[{"drawno":"3","drawtotal":5},{"drawno":"11","drawtotal":10}]})");
    // The items are logged one by one under this heading, with their number and total.
    EXPECT_TRUE(f.log.Contains("🔢 Draw Data:"));
    EXPECT_TRUE(f.log.Contains("➡️ Draw No: 3, Total: 5"));
    EXPECT_TRUE(f.log.Contains("➡️ Draw No: 11, Total: 10"));
    EXPECT_FALSE(f.log.Contains("Ticket Details Raw Response: ")) << "the reprint does not log the reply";
}

TEST(OmbrelRequests, AReprintHandsItemsWithoutPointsToThePrinterWhichPrintsOnlyThePointsItems)
{
    Fixture f;
    f.Api().OnReprintButtonClicked("OM-9");
    // Three kinds of item arrive: 3 with points, 4 without, and 13, which is neither a number of
    // the game nor has points.
    f.Reply(kPrint, R"({"success":true,"ticketData":[{"ticketid":"OM-9","playpoints":"5"}],
        "drawData":[{"drawno":"3","drawtotal":5},{"drawno":"4","drawtotal":0},{"drawno":"13","drawtotal":0}]})");
    f.Step(2);
    EXPECT_TRUE(f.log.Contains("➡️ Draw No: 4, Total: 0"));
    // The warning about 13 shows that the reprint passes the list on unfiltered and that items
    // without points are dropped later, in the printer.
    EXPECT_TRUE(f.log.Contains(Log::Level::Warning, "Unhandled drawno: 13")) << "the printer saw the item";
    ASSERT_EQ(f.printer.Pages().size(), 1U);
    const auto lines = f.printer.Pages().back().Texts();
    const auto heading = std::find(lines.begin(), lines.end(), "Item  Point  Item  Point");
    ASSERT_NE(heading, lines.end());
    // The two lines after the heading are read by index below, so they have to exist first.
    ASSERT_GE(lines.end() - heading, 3);
    EXPECT_EQ(heading[1].substr(0, 8), "3      5");
    EXPECT_EQ(heading[1].find('4'), std::string::npos) << "no pair without points";
    // The rule follows the first item line directly, so the items without points left no second or
    // blank line behind.
    EXPECT_EQ(heading[2], "------------------------") << "one item line";
}

}  // namespace
