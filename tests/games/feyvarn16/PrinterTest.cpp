// Tickets through the shared 16-card generator: a sale's card fields come from its own lines
// (whatever the ticket before held), two lines of one card add up, a reprint takes the server's
// lines and leaves off what is no card, and a printed sale is settled in the journal.
#include <gtest/gtest.h>

#include "Fixture.h"
#include "games/common/SaleCheck.h"
#include "services/CardTicket.h"

namespace feyvarn16_test {
namespace {

using services::CardStake;

const char* kPrintTicket = "*/api/app/printticket?*";

std::vector<CardStake> Printed(const Fixture& f) { return services::StakedCards(f.Generator().ticketItems); }

TEST(Feyvarn16Printer, ASaleTicketShowsItsOwnCardsWithThePointsAsSent)
{
    Fixture f;
    f.Coins(1000);
    f.Place("QC");
    f.Sell("T1", "5");
    ASSERT_EQ(Printed(f), (std::vector<CardStake>{{"QC", "5"}}));
    f.Chip("10");
    f.Place("KH");
    f.Place("AS");
    f.Chip("2_5");
    f.Place("AS");
    f.Sell("T2", "22.5");
    EXPECT_EQ(Printed(f), (std::vector<CardStake>{{"KH", "10"}, {"AS", "12.5"}}));
    ASSERT_EQ(f.printer.Pages().size(), 2u);
    const auto texts = f.printer.Pages().back().Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "T2"), texts.end());
    // The ticket printed: the sale in flight is settled.
    EXPECT_FALSE(Common::ReadPendingSale(f.store, "feyvarn16").has_value());
    EXPECT_EQ(f.Generator().CardPoints("KH"), "0");  // the next ticket starts from zero
}

TEST(Feyvarn16Printer, TwoLinesOfOneCardPrintTheirSum)
{
    Fixture f;
    f.Coins(1000);
    f.Chip("10");
    f.Place("KH");
    f.Sell("T1", "10");
    f.Chip("5");
    f.Place("KH");
    f.Click("Canvas/Commands/RebetButton");
    f.Sell("T2", "15");
    EXPECT_EQ(Printed(f), (std::vector<CardStake>{{"KH", "15"}}));
}

TEST(Feyvarn16Printer, AReprintPrintsTheServersCardLinesAndLeavesOffZeroesAndUnknownCodes)
{
    Fixture f;
    f.Api().OnReprintButtonClicked("T7");
    f.Reply(kPrintTicket, Fixture::PrintTicketReply("T7", "15",
                                                    R"([{"drawno":"KH","drawtotal":10},{"drawno":"QS","drawtotal":0},{"drawno":"XX","drawtotal":5}])"));
    f.Step(2);
    EXPECT_EQ(Printed(f), (std::vector<CardStake>{{"KH", "10"}}));
    EXPECT_TRUE(f.log.Contains("⚠️ Unknown drawno received: XX"));
    EXPECT_TRUE(f.log.Contains("Draw Item: KH = 10"));
    ASSERT_EQ(f.printer.Pages().size(), 1u);
}

TEST(Feyvarn16Printer, APointsModeSalePrintsNothing)
{
    Fixture f(true);
    f.Reply("*/api/app/previousbets?*", R"({"success":true,"data":[]})");
    f.Coins(100);
    f.Place("KH");
    f.Click("Canvas/Commands/BetButton");
    f.Reply("*/api/app/createbet", R"({"success":true,"ticketData":{"ticketid":"T1"}})");
    f.Step(2);
    EXPECT_EQ(f.Count(kPrintTicket), 0u);
    EXPECT_TRUE(f.printer.Pages().empty());
}

}  // namespace
}  // namespace feyvarn16_test
