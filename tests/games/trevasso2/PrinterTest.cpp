// The animal ticket: its staked numbers in number order two to a line with whole points (lines of
// one number added up), a reprint that leaves off numbers outside the board, the print toggle
// that stops tickets but not sales or the report, and points mode that prints nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "Fixture.h"

namespace trevasso2_test {
namespace {

/// The page's texts of the newest print job.
std::vector<std::string> PrintedTexts(const Fixture& f)
{
    return f.printer.Pages().empty() ? std::vector<std::string>{} : f.printer.Pages().back().Texts();
}

bool Printed(const std::vector<std::string>& texts, const std::string& line)
{
    return std::find(texts.begin(), texts.end(), line) != texts.end();
}

TEST(Trevasso2Printer, ATicketPrintsItsStakedNumbersInOrderWithWholePoints)
{
    Fixture f;
    f.Coins(10000);
    f.Bets().SetCurrentBet(25.9F);
    f.Place(12);
    f.Place(3);
    f.Chip(10);
    f.Place(7);
    f.Sell("T1", "61.8");
    ASSERT_EQ(f.printer.Pages().size(), 1u);
    const auto texts = PrintedTexts(f);
    EXPECT_TRUE(Printed(texts, "Game Name: Trevasso 2"));
    EXPECT_TRUE(Printed(texts, "Terminal: counter1"));
    EXPECT_TRUE(Printed(texts, "Ticket ID: T1"));
    EXPECT_TRUE(Printed(texts, "Total Point: 61.8"));
    EXPECT_TRUE(Printed(texts, "3      25     7      10   ")) << f.printer.Pages().back().Dump();
    EXPECT_TRUE(Printed(texts, "12     25   ")) << f.printer.Pages().back().Dump();
    // The next ticket starts from nothing.
    EXPECT_EQ(f.Printer().Num, (std::array<int, 12>{}));

    // A Rebet onto a staked number sends both lines; the ticket adds them up.
    f.Chip(50);
    f.Place(2);
    f.Sell("T2", "50");
    f.Place(2);
    f.Click("Canvas/Commands/RebetButton");
    f.Sell("T3", "100");
    EXPECT_TRUE(Printed(PrintedTexts(f), "2      100  ")) << f.printer.Pages().back().Dump();
}

TEST(Trevasso2Printer, AReprintTakesTheServersLinesAndLeavesOffNumbersOffTheBoard)
{
    Fixture f;
    f.Api().OnReprintButtonClicked("T9");
    f.Reply("*/api/app/printticket?*",
            R"({"success":true,"ticketData":[{"drawtime":"10:30 PM","ticketTime":"10:29:01 PM","playpoints":"70"}],)"
            R"("drawData":[{"drawno":"5","drawtotal":20},{"drawno":"13","drawtotal":30},{"drawno":"5","drawtotal":10},{"drawno":"9","drawtotal":0},{"drawno":"11","drawtotal":40}]})");
    f.Step(2);
    EXPECT_TRUE(f.log.Contains("⚠️ Unknown drawno received: 13"));
    const auto texts = PrintedTexts(f);
    EXPECT_TRUE(Printed(texts, "5      30     11     40   ")) << f.printer.Pages().back().Dump();
    EXPECT_FALSE(std::any_of(texts.begin(), texts.end(), [](const std::string& t) { return t.rfind("13 ", 0) == 0 || t.rfind("9 ", 0) == 0; }));
}

TEST(Trevasso2Printer, WithPrintingOffASaleIsSentButNoTicketPrintsWhileTheReportStillDoes)
{
    Fixture f;
    f.Coins(1000);
    f.Click("Canvas/Commands/PrintButton");
    f.Place(4);
    f.Click("Canvas/Commands/BetButton");
    EXPECT_EQ(f.Count("*/api/app/createbet"), 1u);
    f.Reply("*/api/app/createbet", R"({"success":true,"ticketData":{"ticketid":"T1"}})");
    f.Step(3);
    EXPECT_EQ(f.Count("*/api/app/printticket?*"), 0u);
    EXPECT_TRUE(f.printer.Pages().empty());
    EXPECT_FALSE(std::filesystem::exists(f.assets / "data" / "Barcodes" / "Barcode_T1.png"));
    EXPECT_FALSE(f.Active("Canvas/PrintFailed"));  // nothing was meant to print
    EXPECT_FLOAT_EQ(f.Position(4).betAmount, 0);   // sold: the board is empty

    Common::InfoPanel::Instance()->printReport({}, {});
    f.Step(3);
    EXPECT_EQ(f.printer.Pages().size(), 1u);
}

TEST(Trevasso2Printer, PointsModePrintsNothing)
{
    Fixture f(true);
    f.Coins(1000);
    f.Place(6);
    f.Click("Canvas/Commands/BetButton");
    f.Reply("*/api/app/createbet", R"({"success":true,"ticketData":{"ticketid":"T1"}})");
    f.Step(3);
    EXPECT_EQ(f.Count("*/api/app/printticket?*"), 0u);
    EXPECT_TRUE(f.printer.Pages().empty());
    EXPECT_FLOAT_EQ(f.Position(6).betAmount, 10);  // the board keeps its stakes until the settle
    EXPECT_FALSE(f.Interactable(std::string(kBoard) + "Animal_6"));
}

}  // namespace
}  // namespace trevasso2_test
