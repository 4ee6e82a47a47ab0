// The table on the screen: chips on positions covering several numbers, the send as split lines
// and its ticket, the answer of the server, the 5000 cap, hold-to-bet and the restore by label.
#include <gtest/gtest.h>

#include "Fixture.h"

namespace quenmar_test {
namespace {

// Plays the table against a faked server and printer: chips are placed, sent, answered, printed or
// restored, and the results are checked on the positions, the balance and the texts. Table starts
// in printer mode by default; Restore starts in points mode, where the screen asks for stakes the
// server already holds. Replies are given by hand, so a test can look at the board between a
// request and its answer. That order matters, since the send locks the board but only the reply
// accepts or refuses the bet.
constexpr const char* kTicket = R"({"success":true,"ticketData":[{"drawtime":"12:02PM","ticketTime":"12:01:31PM","playpoints":"15"}]})";

struct Table : Fixture {
    explicit Table(bool printerMode = true, const char* balance = "1000") : Fixture(printerMode)
    {
        // The balance is pasted into the JSON unquoted, so it must be the text of a number.
        Reply("*/api/app/getBalance?*", std::string(R"({"balance":)") + balance + "}");
        Timer("50");
    }
};

TEST(QuenmarTable, ASplitAndAStraightAreSentAsEqualSharesAndTheTicketPrintsThemToFourDecimals)
{
    Table f;
    f.Chip(10);
    f.Place("BLBet_Row_1");
    f.Chip(5);
    f.Place("MBet_1");
    f.Place("ZeroSplit");
    EXPECT_EQ(f.Text("Canvas/Total"), "20");
    EXPECT_EQ(f.Text("Canvas/Balance"), "980.00");
    f.Click("Canvas/Commands/BetButton");
    // Each position's stake is divided evenly over its numbers: 10 over 1, 2 and 3 gives 3.3333333
    // a line, 5 over 0 and 00 gives 2.5. Lines follow the order of placing, and number 1 stays on
    // two lines because each line keeps its position's label. The body is compared as one text, so
    // field order and number format count too.
    EXPECT_EQ(f.LastBody("*/api/app/createbet"),
              R"({"userId":"user-1","adminId":"admin-1","gameId":"laolzgoK","totalBet":"20","draws":[)"
              R"({"drawno":"1","drawqty":3.3333333,"drawtotal":3.3333333,"label":"1-2-3"},)"
              R"({"drawno":"2","drawqty":3.3333333,"drawtotal":3.3333333,"label":"1-2-3"},)"
              R"({"drawno":"3","drawqty":3.3333333,"drawtotal":3.3333333,"label":"1-2-3"},)"
              R"({"drawno":"1","drawqty":5.0,"drawtotal":5.0,"label":"1"},)"
              R"({"drawno":"0","drawqty":2.5,"drawtotal":2.5,"label":"0-00"},)"
              R"({"drawno":"00","drawqty":2.5,"drawtotal":2.5,"label":"0-00"}]})");
    EXPECT_TRUE(f.log.Contains("Formatted Bets: 1-2-3x3.3333333,1x5,0-00x2.5"));
    // The board stays, locked, until the bets close; the message waits for the server.
    EXPECT_FLOAT_EQ(f.Position("BLBet_Row_1").betAmount, 10);
    EXPECT_FALSE(f.Interactable("Canvas/Board/MBet_1"));
    EXPECT_NE(f.Ui().BottomMessage(), "Your Bet Has Been Accepted.");
    f.Reply("*/api/app/createbet", R"({"success":true,"ticketData":{"ticketid":"4711"}})");
    EXPECT_EQ(f.Ui().BottomMessage(), "Your Bet Has Been Accepted.");
    EXPECT_TRUE(f.Api().PaidThisDraw());
    f.Reply("*/api/app/printticket?*", kTicket);
    f.Step();
    ASSERT_EQ(f.printer.Pages().size(), 1u);
    const auto texts = f.printer.Pages()[0].Texts();
    const std::vector<std::string> rows(texts.begin(), texts.end());
    // The ticket adds up per number where the send does not: 1 has 3.3333 from the street and 5 of
    // its own, so 8.3333. Double zero sorts last and, being the fifth item, stands alone.
    for (const char* line : {"Game Name: Quenmar", "Ticket ID: 4711", "0      2.5    1      8.3333", "2      3.3333  3      3.3333",
                             "00     2.5  "})
        EXPECT_NE(std::find(rows.begin(), rows.end(), line), rows.end()) << line;
    // The page took the points: the printer is empty for the next ticket.
    EXPECT_TRUE(Quenmar::BarcodeGenerator_Quenmar::Instance()->betValues.empty());
}

TEST(QuenmarTable, AReprintPrintsTheServersSharesWithTheirCents)
{
    Table f;
    f.Api().OnReprintButtonClicked("4711");
    // A reprint takes its numbers from drawData, not from the board, which is empty here. The two
    // lines for 1 are added, 3.34 + 5 = 8.34.
    f.Reply("*/api/app/printticket?ticketid=4711*",
            R"({"success":true,"ticketData":[{"drawtime":"12:02PM","ticketTime":"12:01:31PM","playpoints":"10.84"}],)"
            R"("drawData":[{"drawno":"00","drawtotal":2.5},{"drawno":"1","drawtotal":3.34},{"drawno":"1","drawtotal":5}]})");
    f.Step();
    ASSERT_EQ(f.printer.Pages().size(), 1u);
    const auto texts = f.printer.Pages()[0].Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "1      8.34   00     2.5  "), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Total Point: 10.84"), texts.end());
}

TEST(QuenmarTable, ARefusedBetIsShownAsNotAcceptedLeavesTheBoardAndTheBalanceIsAskedAgain)
{
    // In printer mode a reply without a success field is a refusal as well when its ticket data is
    // empty.
    const struct {
        const char* name;
        bool printer;
        std::optional<std::string> reply;  // nullopt: no answer at all
    } cases[] = {
        {"refused", false, R"({"success":false,"message":"Bets are closed for this draw"})"},
        {"printer without ticket", true, R"({"message":"No ticket","ticketData":{}})"},
        {"refused in printer mode", true, R"({"success":false,"message":"Insufficient balance"})"},
    };
    for (const auto& c : cases) {
        Table f(c.printer);
        // Points mode asks for held stakes at the start; null data answers that with nothing to
        // restore before the chip is placed.
        if (!c.printer) f.Reply("*/api/app/getBetDataNew?*", R"({"success":true,"data":null})");
        f.Chip(5);
        f.Place("MLBet_Row_2");
        f.Click("Canvas/Commands/BetButton");
        const std::size_t balanceAsks = f.Count("*/api/app/getBalance?*");
        f.Reply("*/api/app/createbet", *c.reply);
        EXPECT_NE(f.Ui().BottomMessage(), "Your Bet Has Been Accepted.") << c.name;
        EXPECT_TRUE(f.Active("Canvas/BetNotAccepted")) << c.name;
        EXPECT_FLOAT_EQ(f.Position("MLBet_Row_2").betAmount, 0) << c.name;
        EXPECT_EQ(f.Text("Canvas/Total"), "0") << c.name;
        EXPECT_GT(f.Count("*/api/app/getBalance?*"), balanceAsks) << c.name;
        EXPECT_TRUE(f.Interactable("Canvas/Board/MBet_1")) << c.name;  // the draw still takes bets
        EXPECT_FALSE(f.Api().PaidThisDraw()) << c.name;
    }
}

TEST(QuenmarTable, APositionCoveringNoNumbersTakesNoChip)
{
    Table f;
    f.Chip(10);
    // A stake is split over the numbers a position covers, so with none there would be no line to
    // carry it; the coins stay and no bet is booked.
    f.Place("Empty");
    EXPECT_FLOAT_EQ(f.Position("Empty").betAmount, 0);
    EXPECT_FLOAT_EQ(f.Player().GetTotalCoins(), 1000);
    EXPECT_TRUE(f.Bets().book.playerBets.empty());
}

TEST(QuenmarTable, APositionHoldsAtMost5000AndSaysSoForTwoSeconds)
{
    Table f(true, "20000");
    f.Chip(1000);
    // The fifth chip lands exactly on 5000 and is still taken; the sixth is refused and costs
    // nothing, which leaves 20000 - 5000 = 15000.
    for (int i = 0; i < 5; ++i) f.Place("MBet_17");
    EXPECT_FLOAT_EQ(f.Position("MBet_17").betAmount, 5000);
    f.Place("MBet_17");
    EXPECT_FLOAT_EQ(f.Position("MBet_17").betAmount, 5000);
    EXPECT_FLOAT_EQ(f.Player().GetTotalCoins(), 15000);
    EXPECT_EQ(f.Ui().BottomMessage(), "Maximum Bet Limit is 5000.");
    f.StepSeconds(2.1);
    EXPECT_EQ(f.Ui().BottomMessage(), "Please Bet to Start Game . Minimum Bet -1");
    // A newer message is not taken down by the timer of the older one.
    f.Place("MBet_17");
    // The cap message is 1.5 s old when the newer one replaces it. After another second its two
    // seconds have passed, so a timer that did not check for a newer message would wipe this one.
    f.StepSeconds(1.5);
    f.Ui().ShowScoreInsufficient();
    f.StepSeconds(1.0);
    EXPECT_EQ(f.Ui().BottomMessage(), "Score Insufficient.");
}

TEST(QuenmarTable, TooFewCoinsIsSaidBeforeTheCap)
{
    Table f(true, "500");
    f.Chip(1000);
    f.Place("MBet_17");
    EXPECT_EQ(f.Ui().BottomMessage(), "Score Insufficient.");
    EXPECT_FLOAT_EQ(f.Position("MBet_17").betAmount, 0);
}

TEST(QuenmarTable, HoldingAPositionRepeatsItsChipAndTheReleaseAddsNone)
{
    Table f;
    auto* button = f.engine->TryFind<eng::Button>("Canvas/Board/MBet_2");
    const auto at = button->Object().WorldRect().Center();
    f.Input().PointerMove(at);
    f.Input().PointerDown(at);
    // 0.2 s is short of the first repeat at 0.25 s, so pressing alone stakes nothing yet.
    f.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(f.Position("MBet_2").betAmount, 0);
    f.StepSeconds(0.36);  // 0.25 s, then 0.40 s and 0.55 s
    EXPECT_FLOAT_EQ(f.Position("MBet_2").betAmount, 3);
    f.Input().PointerUp(at);
    // A release normally completes a click; after a hold it must not, or the stake would be 4.
    f.Step(2);
    EXPECT_FLOAT_EQ(f.Position("MBet_2").betAmount, 3);
    EXPECT_FLOAT_EQ(f.Player().GetTotalCoins(), 997);
    // A short press afterwards is one chip again.
    f.Place("MBet_2");
    EXPECT_FLOAT_EQ(f.Position("MBet_2").betAmount, 4);
}

TEST(QuenmarTable, HoverNamesTheFamilyOfAPositionInPrinterMode)
{
    for (const bool printer : {true, false}) {
        Table f(printer);
        f.Hover("BLBet_Row_1");
        if (!printer) {
            // Points mode keeps its message line.
            EXPECT_EQ(f.Ui().BottomMessage(), "Please Bet to Start Game . Minimum Bet=1");
            continue;
        }
        EXPECT_EQ(f.Ui().BottomMessage(), "This is Street Bet Win Points = Bet x 12");
        EXPECT_EQ(f.engine->TryFind<eng::Label>("Canvas/BottomMessage")->color, *eng::Color::FromHex("#E53935"));
        // LBet_0 has no tooltip, and hovering it empties the line, so the street's text does not
        // linger.
        f.Hover("LBet_0");
        EXPECT_EQ(f.Ui().BottomMessage(), "");
    }
}

TEST(QuenmarTable, DoubleDoublesTheStakesOnTheBoard)
{
    Table f;
    f.Chip(5);
    f.Place("MLBet_Row_2");
    f.Place("LBet_00");
    // Doubling costs the stakes once more: 10 on the board becomes 20, and the balance goes from
    // 990 to 980.
    f.Click("Canvas/Commands/DoubleButton");
    EXPECT_FLOAT_EQ(f.Position("MLBet_Row_2").betAmount, 10);
    EXPECT_FLOAT_EQ(f.Position("LBet_00").betAmount, 10);
    EXPECT_EQ(f.Text("Canvas/Total"), "20");
    EXPECT_FLOAT_EQ(f.Player().GetTotalCoins(), 980);
}

struct Restore : Table {
    Restore() : Table(false) {}
};

TEST(QuenmarRestore, EachLabelReturnsOntoThePositionOfItsNumbersAndLocksTheTable)
{
    Restore f;
    // Four labels leave a stake: 5 + 2 + 1 + 4 = 12 in total. Label 9 has no position on this
    // board, the empty label is only warned about, and 0.004 rounds to nothing, so these three
    // stay out of the rebet set.
    f.Reply("*/api/app/getBetDataNew?*",
            R"({"success":true,"data":{"17":[{"sumDrawQty":5,"resultDrawno":"23"}],"00":[{"sumDrawQty":2}],)"
            R"("0-00":[{"sumDrawQty":0.33},{"sumDrawQty":0.33},{"sumDrawQty":0.34}],"2-1":[{"sumDrawQty":4}],)"
            R"("9":[{"sumDrawQty":3}],"3":[{"sumDrawQty":0.004}],"":[{"sumDrawQty":6}]}})");
    EXPECT_FLOAT_EQ(f.Position("MBet_17").betAmount, 5);
    EXPECT_FLOAT_EQ(f.Position("LBet_00").betAmount, 2);
    EXPECT_FLOAT_EQ(f.Position("ZeroSplit").betAmount, 1);
    // The first position in the screen's order covering 1 and 2.
    EXPECT_FLOAT_EQ(f.Position("MLBet_Row_2").betAmount, 4);
    EXPECT_FLOAT_EQ(f.Position("Reversed").betAmount, 0);
    EXPECT_FLOAT_EQ(f.Position("MBet_3").betAmount, 0);
    EXPECT_TRUE(f.log.Contains(Log::Level::Warning, "❌ No matching button found for key (including duplicates): 9"));
    EXPECT_TRUE(f.log.Contains(Log::Level::Warning, "⚠️ testBetKey is empty or null."));
    EXPECT_TRUE(f.log.Contains(Log::Level::Info, "SetWinGlow called with number: 23"));
    EXPECT_EQ(f.Text("Canvas/Total"), "12");
    EXPECT_FLOAT_EQ(f.Player().GetTotalCoins(), 1000);  // the server holds these stakes already
    EXPECT_FALSE(f.Interactable("Canvas/Board/MBet_1"));
    // The restored stakes are the rebet set.
    EXPECT_EQ(f.Bets().book.playerRebetsBets.size(), 4u);
}

TEST(QuenmarRestore, TheBoardIsClearedOnlyWhenTheReplyHasArrived)
{
    Restore f;
    f.Chip(5);
    f.Place("MBet_1");
    ASSERT_FLOAT_EQ(f.Position("MBet_1").betAmount, 5);
    // A failed request says nothing about the stakes the server holds, so the player's chip stays.
    f.Fail("*/api/app/getBetDataNew?*");
    EXPECT_FLOAT_EQ(f.Position("MBet_1").betAmount, 5);
    // A resume asks again; a refused or unreadable reply keeps the board too.
    f.engine->SetPaused(true);
    f.engine->SetPaused(false);
    f.Step();
    f.Place("MBet_1");
    f.Reply("*/api/app/getBetDataNew?*", R"({"success":false})");
    EXPECT_FLOAT_EQ(f.Position("MBet_1").betAmount, 5);
    f.engine->SetPaused(true);
    f.engine->SetPaused(false);
    f.Step();
    f.Place("MBet_2");
    // This JSON breaks off after 17, so it gives no result and must not count as an empty reply,
    // which would clear the board.
    f.Reply("*/api/app/getBetDataNew?*", R"({"success":true,"data":{"17":)");
    EXPECT_FLOAT_EQ(f.Position("MBet_2").betAmount, 5);
    // An empty reply with more than 10 seconds left empties the board and opens the table.
    f.engine->SetPaused(true);
    f.engine->SetPaused(false);
    f.Step();
    // 25 s is above the 10 s limit, so the empty reply may open the table as well as clear it.
    f.Timer("25");
    f.Place("MBet_3");
    f.Reply("*/api/app/getBetDataNew?*", R"({"success":true,"data":{}})");
    EXPECT_FLOAT_EQ(f.Position("MBet_3").betAmount, 0);
    EXPECT_TRUE(f.Interactable("Canvas/Board/MBet_1"));
}

}  // namespace
}  // namespace quenmar_test
