// The twelve-card game's requests and tickets on its own screen: the win result's card as the
// wheel's stops (no temporary-win line before each request), a sale of a card and the hearts group
// printed through the shared 12-card generator with only its own cards, a reprint that leaves off
// aces, zeroes and unknown codes, and the report through the 12-card report.
#include <gtest/gtest.h>

#include "games/feyvarn12/Feyvarn12.h"
#include "services/CardTicket.h"
#include "support/GameScreen.h"

namespace {

using games_test::GameScreen;
using services::CardStake;

constexpr const char* kPrintTicket = "*/api/app/printticket?*";

// Adds shortcuts to the game's wheel and ticket generator on top of the shared game screen. They
// dereference what they look up, so they need a live screen with both objects on it.
struct Screen : GameScreen {
    Screen() : GameScreen("Feyvarn12", Feyvarn12::RegisterAll, games_test::Options{})
    {
        store.SetString("username", "counter1");
        (void)store.Save();
    }
    Feyvarn12::Roulette& Wheel() const { return *Feyvarn12::Roulette::Instance(); }
    Corvane::BarcodeGenerator_Feyvarn12& Generator() const { return *At<Corvane::BarcodeGenerator_Feyvarn12>("Printer"); }
    std::vector<CardStake> Printed() const { return services::StakedCards(Generator().ticketItems); }
    /// The balance reply (the loader goes) and a draw with 45 s left.
    void Open(const std::string& balance)
    {
        Reply("*/api/app/getBalance?*", R"({"balance":)" + balance + "}");
        Timer("45", 90);
    }
};

TEST(Feyvarn12Cycle, TheDrawnCardGivesTheWheelItsStopsWithoutATemporaryWinLine)
{
    struct Case {
        const char* drawno;
        const char* booster;
        const char* rank;
        const char* suit;
        const char* line;
    };
    // The last character is the suit and what stands before it the rank, so 10H splits into 10 and
    // H. A code of one character is refused whole and both stops stay empty.
    const Case cases[] = {
        {"KH", "\"2\"", "K", "H", "Win Result - Card Name: K, Card Type: H"},
        {"10H", "3", "10", "H", "Win Result - Card Name: 10, Card Type: H"},
        {"K", "2", "", "", "⚠️ Invalid drawno format: K"},
    };
    for (const Case& c : cases) {
        Screen s;
        s.Timer("4", 90);
        // The booster goes in as written: the first case carries its own quotes and sends text,
        // the others send numbers.
        s.Reply("*/api/app/winresult?*", std::string(R"({"data":[{"drawno":")") + c.drawno + R"(","booster":)" + c.booster + "}]}");
        EXPECT_EQ(s.Wheel().OutterStop, c.rank) << c.drawno;
        EXPECT_EQ(s.Wheel().InnerStop, c.suit) << c.drawno;
        EXPECT_TRUE(s.log.Contains(c.line)) << c.line;
        // Shows that the requests did go out, so the line checked next is not absent for want of a
        // request.
        EXPECT_EQ(s.Count("*/api/app/tempwinamount?*"), 2u);
        EXPECT_FALSE(s.log.Contains("❌ AMT.")) << "the twelve-card game writes no line before a temporary-win request";
    }
}

TEST(Feyvarn12Printer, ASaleOfACardAndTheHeartsPrintsItsOwnTwelveCardTicket)
{
    Screen s;
    s.Open("1000");
    s.Click("Canvas/Chips/Bet10");
    s.Click("Canvas/Board/Card_KH");
    s.Click("Canvas/Chips/Bet5");
    // Five on each of the jack, queen and king adds 15 to the 10 already on KH: 25 in all, with KH
    // at 15.
    s.Click("Canvas/Board/AllHeartBet");
    EXPECT_EQ(s.Text("Canvas/Totals/TotalValue"), "25") << "the hearts group stakes the jack, queen and king";
    s.Click("Canvas/Commands/BetButton");
    const auto sent = s.http.RequestsMatching("*/api/app/createbet");
    ASSERT_EQ(sent.size(), 1u);
    // The button is only a way to stake its cards; the request must not name it.
    EXPECT_EQ(sent[0].body.find("AllHeartBet"), std::string::npos);
    s.Reply("*/api/app/createbet", R"({"success":true,"ticketData":{"ticketid":"T1"}})");
    s.Reply(kPrintTicket, Screen::PrintTicketReply("T1", "25"));
    s.Step(2);
    // KH comes out as one line with both stakes added, 10 + 5, rather than twice.
    EXPECT_EQ(s.Printed(), (std::vector<CardStake>{{"JH", "5"}, {"QH", "5"}, {"KH", "15"}}));
    ASSERT_EQ(s.printer.Pages().size(), 1u);
    EXPECT_TRUE(s.log.Contains(Log::Level::Error, "Printed Ticket Preview:\nGame Name: Feyvarn 12\n"));
    EXPECT_TRUE(s.log.Contains("JH: 5  QH: 5"));
}

TEST(Feyvarn12Printer, AReprintLeavesOffAcesZeroesAndUnknownCodes)
{
    Screen s;
    // Nothing was staked on this screen, so the cards on the ticket can only come from the reply
    // below.
    Feyvarn12::ApiHandler::Instance()->OnReprintButtonClicked("T7");
    s.Reply(kPrintTicket, Screen::PrintTicketReply("T7", "70", R"([{"drawno":"JH","drawtotal":50},{"drawno":"AH","drawtotal":20},)"
                                                               R"({"drawno":"QC","drawtotal":0},{"drawno":"ZZ","drawtotal":5}])"));
    s.Step(2);
    EXPECT_EQ(s.Printed(), (std::vector<CardStake>{{"JH", "50"}}));
    EXPECT_TRUE(s.log.Contains("⚠️ Unknown drawno received: AH")) << "no ace on a twelve-card ticket";
    EXPECT_TRUE(s.log.Contains("⚠️ Unknown drawno received: ZZ"));
    // QC is a card of this game, but a total of 0 keeps it off the ticket and without an item
    // line.
    EXPECT_FALSE(s.log.Contains("Draw Item: QC"));
    EXPECT_EQ(s.printer.Pages().size(), 1u);
}

TEST(Feyvarn12Printer, TheReportPrintsAsTheTwelveCardReport)
{
    Screen s;
    auto* panel = Feyvarn12::InfoPanel::Instance();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->printReport);
    EXPECT_TRUE(panel->printReport({"Shop 1", "2026-12-01", "2026-12-27", "100", "40", "10", "5", "55"}, {}));
    s.Step(2);
    ASSERT_EQ(s.printer.Pages().size(), 1u);
    // The third text of the page names the game. The page count is asserted first, since index 0
    // of an empty list would be out of range.
    EXPECT_EQ(s.printer.Pages()[0].Texts().at(2), "Game Name       : Feyvarn 12 Card");
}

}  // namespace
