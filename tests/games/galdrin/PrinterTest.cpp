// The race ticket: the staked horses in number order, two to a line in fields of five, each
// ticket from its own lines (two lines of one horse add up), a reprint from the server's lines
// without the zero and unknown ones, and the page's closing rule straight after the column heads
// when no horse is staked.
#include <gtest/gtest.h>

#include <algorithm>

#include "Fixture.h"

namespace galdrin_test {
namespace {

const char* kPrintTicket = "*/api/app/printticket?*";

std::vector<std::string> Lines(const Fixture& f)
{
    return f.printer.Pages().back().Texts();
}

bool Has(const std::vector<std::string>& lines, const std::string& text)
{
    return std::find(lines.begin(), lines.end(), text) != lines.end();
}

TEST(GaldrinPrinter, TheTicketListsTheStakedHorsesTwoToALine)
{
    Fixture f;
    f.Coins(1000);
    f.Horse(1);
    f.Sell("T1", "10");
    f.Horse(12);
    f.Chip(50);
    f.Horse(5);
    f.Chip(10);
    f.Horse(2);
    f.Horse(12);
    f.Horse(12);
    f.Horse(12);
    f.Horse(12);
    f.Sell("T2", "110");
    ASSERT_EQ(f.printer.Pages().size(), 2u);
    const auto lines = Lines(f);
    EXPECT_TRUE(Has(lines, "Game Name: Galdrin"));
    EXPECT_TRUE(Has(lines, "Ticket ID: T2"));
    EXPECT_TRUE(Has(lines, "Item  Point  Item  Point"));
    // Horse 1 of the first ticket is not on the second.
    EXPECT_TRUE(Has(lines, "2      10     5      50   ")) << ::testing::PrintToString(lines);
    EXPECT_TRUE(Has(lines, "12     50   "));
    EXPECT_EQ(Galdrin::BarcodeGenerator_Galdrin::Instance()->m_BetValues[11], 0);  // the next ticket starts from zero
}

TEST(GaldrinPrinter, AReprintTakesTheServersHorseLines)
{
    Fixture f;
    f.Api().OnReprintButtonClicked("T7");
    f.Reply(kPrintTicket, Fixture::PrintTicketReply("T7", "25",
                                                    R"([{"drawno":"3","drawtotal":0},{"drawno":"13","drawtotal":10},{"drawno":"4","drawtotal":25}])"));
    f.Step(2);
    ASSERT_EQ(f.printer.Pages().size(), 1u);
    const auto lines = Lines(f);
    EXPECT_TRUE(Has(lines, "4      25   ")) << ::testing::PrintToString(lines);
    EXPECT_TRUE(f.log.Contains("⚠️ Unknown drawno received: 13"));
    EXPECT_FALSE(f.log.Contains("Draw Item: 3"));
}

TEST(GaldrinPrinter, AGridOfNoStakePrintsNoItemLine)
{
    std::array<int, 12> stakes{};
    stakes[4] = 20;
    stakes[6] = -5;
    const auto items = Galdrin::HorseItems(stakes);
    EXPECT_EQ(items[2], (std::array<std::string, 4>{"5", "20", "6", "0"}));
    EXPECT_EQ(Galdrin::StakedHorses(items), (std::vector<std::pair<std::string, std::string>>{{"5", "20"}}));
    EXPECT_TRUE(Galdrin::StakedHorses(Galdrin::HorseItems({})).empty());
}

TEST(GaldrinPrinter, APointsModeSalePrintsNothing)
{
    Fixture f(true);
    f.Reply("*/api/app/previousbets?*", R"({"success":true,"data":[]})");
    f.Coins(100);
    f.Horse(3);
    f.Click("Canvas/Commands/BetButton");
    f.Reply("*/api/app/createbet", R"({"success":true,"ticketData":{"ticketid":"T1"}})");
    f.Step(2);
    EXPECT_EQ(f.Count(kPrintTicket), 0u);
    EXPECT_TRUE(f.printer.Pages().empty());
}

}  // namespace
}  // namespace galdrin_test
