// A sale whose answer is lost is neither shown as refused nor sold again: it is looked up in the
// ticket history, and the sale in flight is kept in the store until it is settled.
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "games/common/SaleCheck.h"

namespace brisola_test {
namespace {

// The 10 points are the stake that Selling::Sell() places, so the two must change together.
constexpr const char* kNoAnswer =
    "No answer from the server: the sale of 10 points may have been recorded. Do not sell it again: it is being checked.";

/// No complete answer after the request went out, with the transport's `text`.
platform::HttpResponse Lost(const char* text)
{
    // A plain Failure stands for a request that never went out, which counts as not sold. The flag
    // marks one that did go out, so the server may have recorded the sale.
    platform::HttpResponse r = platform::HttpResponse::Failure(text);
    r.outcomeUnknown = true;
    return r;
}
constexpr const char* kHistory = "*/api/app/gamehistory?*";

std::string History(const std::string& items) { return R"({"success":true,"message":"","data":[)" + items + "]}"; }
// One history entry for this game. The parameters are what a lookup can compare with the missing
// sale: id, stake, status and draw. Status 0 is the ordinary case and 3 is used below for a
// cancelled ticket. The doubled braces are fmt's escape for literal ones.
std::string Row(const char* id, int played, const char* drawtime, int status = 0)
{
    return fmt::format(R"({{"ticketId":"{}","gameId":"wbzegyzA","played":{},"status":{},"drawtime":"{}"}})", id, played, status,
                       drawtime);
}

struct Selling : ScreenFixture {
    explicit Selling(Options o = {}) : ScreenFixture(o)
    {
        Reply("*/api/app/getBalance?*", R"({"balance":1000})");
        // Time and half of day come in separate fields. Together they give the draw "09:45PM",
        // which a history row must carry to be taken for this sale.
        Reply("*/api/app/nextdraw?*", R"({"success":true,"data":[{"timeopen":"09:45","timeclose":"PM"}]})");
        Timer("50");
    }
    /// Stakes 10 on 2 and presses Bet; the create-bet waits for its reply.
    void Sell()
    {
        Click("Canvas/Chips/Bet10");
        Click("Canvas/Board/Bet_2");
        Click("Canvas/Commands/BetButton");
    }
    bool Pending() const { return store.HasKey(Common::PendingSaleKey("wbzegyzA")); }
    // Without a journal entry this gives the id of a default PendingSale, so a missing entry shows
    // up as a failed comparison and not as access to an empty optional.
    std::string PendingTicket() { return Common::ReadPendingSale(store, "wbzegyzA").value_or(Common::PendingSale{}).ticketId; }
};

TEST(SaleOutcome, ARefusalIsShownAsSuchAndAnUnknownOutcomeIsLookedUp)
{
    // The unknown flag decides most of the checks in the loop: whether the history is asked, the
    // sale stays in the journal and the board stays shut. The default notice serves refusals in
    // which the server gave no reason of its own.
    struct Case {
        const char* name;
        platform::HttpResponse reply;
        bool unknown;
        const char* notice = "Bet not accepted. Please try again.";
    };
    // The dividing line is whether the server may have recorded the sale. An error status, a
    // refusal or a connection that was never made settles it as not sold. A yes without a usable
    // ticket id, or an answer that is cut or missing, leaves it open, because calling that a
    // refusal would invite a second sale.
    const Case cases[] = {
        {"error status", platform::HttpResponse::FromStatus(503, "Service Unavailable"), false},
        {"success false", platform::FakeHttp::Ok(R"({"success":false,"message":"Bets are closed"})"), false,
         "Bet not accepted: Bets are closed"},
        {"refusal without ticket id", platform::FakeHttp::Ok(R"({"message":"No ticket made"})"), false,
         "Bet not accepted: No ticket made"},
        {"yes without ticket id", platform::FakeHttp::Ok(R"({"success":true,"message":"Bet placed"})"), true, kNoAnswer},
        {"yes with an empty ticket id", platform::FakeHttp::Ok(R"({"success":true,"ticketData":{"ticketid":""}})"), true,
         kNoAnswer},
        {"never sent", platform::HttpResponse::Failure("Failed to connect to server.test port 80: Connection refused"), false,
         "The sale of 10 points did not reach the server: nothing was sold. Check the connection and sell it again."},
        {"dropped after send", Lost("Recv failure: Connection reset by peer"), true, kNoAnswer},
        {"truncated body", Lost("transfer closed with 20 bytes remaining to read"), true,
         kNoAnswer},
        {"timeout", Lost("Operation timed out after 30000 milliseconds"), true, kNoAnswer},
        {"complete but unreadable", platform::FakeHttp::Ok(R"({"success":true,"ticketData":"cut)"), true, kNoAnswer},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Selling f;
        f.Sell();
        EXPECT_TRUE(f.Pending());  // journalled before the answer
        f.http.Queue("*/api/app/createbet", c.reply);
        f.Step();
        // The lookup goes out in the same step that delivers the unclear answer; a clear refusal
        // asks for no history at all.
        EXPECT_EQ(f.Count(kHistory), c.unknown ? 1u : 0u);
        EXPECT_EQ(f.Text("Canvas/BetNotAccepted/Text"), c.notice);
        EXPECT_EQ(f.Pending(), c.unknown);
        EXPECT_EQ(f.Count("*/printticket?*"), 0u);
        // Printer mode reopens the board after a send; a sale in doubt keeps it shut.
        EXPECT_EQ(f.Interactable("Canvas/Commands/BetButton"), !c.unknown);
        if (c.unknown) {
            f.StepSeconds(6);  // the notice stays while the check runs
            EXPECT_TRUE(f.Active("Canvas/BetNotAccepted"));
            EXPECT_FALSE(f.Interactable("Canvas/Board/Bet_2"));
        }
    }
}

TEST(SaleOutcome, TheHistoryDecidesWhatTheRetailerIsTold)
{
    Selling f;
    f.Sell();
    f.http.Queue("*/api/app/createbet", Lost("Recv failure"));
    f.Step();
    // The lookup is confined to one day, this game and ten entries. The expected date comes from
    // the same DatePicker that the rest of the program can ask, so the test does not depend on the
    // day it runs.
    const std::string url = f.http.RequestsMatching(kHistory).back().url;
    const std::string today = eng::FormatDate(eng::DatePicker::Today());
    EXPECT_EQ(url, "http://server.test/api/app/gamehistory?id=user-1&startDate=" + today + "&endDate=" + today +
                       "&gameId=wbzegyzA&limit=10");

    // An unreadable history cannot tell: asked again, the board still locked.
    f.Reply(kHistory, R"({"success":false,"message":"busy"})");
    // Just over the pause between lookups, which is about three seconds: the test below counts ten
    // of them within 30 seconds.
    f.StepSeconds(3.1);
    ASSERT_EQ(f.Count(kHistory), 2u);
    EXPECT_FALSE(f.Interactable("Canvas/Commands/BetButton"));

    // An older ticket of the same stake known as sold, another draw's, a cancelled one: not this sale.
    Common::RememberSoldTicket(f.store, "wbzegyzA", "111");
    // Row 444 is a further mismatch, with a stake of 5 against 10. The other three all have the
    // right stake, so status 3 has to rule out 333, the 09:30 draw 222, and the list of sold
    // tickets 111. If one of these comparisons were dropped, another customer's ticket would be
    // taken for this sale.
    f.Reply(kHistory, History(Row("333", 10, "09:45 PM", 3) + "," + Row("222", 10, "09:30 PM") + "," +
                              Row("111", 10, "09:45PM") + "," + Row("444", 5, "09:45PM")));
    // Before its draw has closed the server may still record it: not sold again, looked up again.
    EXPECT_TRUE(f.Pending());
    EXPECT_EQ(f.Text("Canvas/BetNotAccepted/Text"),
              "The sale of 10 points is not in the server's records yet. Do not sell it again: it is checked until its draw has closed.");
    EXPECT_FALSE(f.Interactable("Canvas/Commands/BetButton"));
    EXPECT_EQ(f.Count("*/printticket?*"), 0u);

    // The server records it late: its ticket is printed, and it is never sold again.
    f.StepSeconds(3.1);
    // Ticket 111 matches in stake and draw again and is still passed over as already sold, so 555
    // is the only candidate.
    f.Reply(kHistory, History(Row("555", 10, "09:45PM") + "," + Row("111", 10, "09:45PM")));
    EXPECT_EQ(f.Text("Canvas/BetNotAccepted/Text"), "The server recorded the sale of 10 points: ticket 555 is printed.");
    ASSERT_EQ(f.Count("*/printticket?*"), 1u);
    EXPECT_EQ(f.http.RequestsMatching("*/printticket?*").back().url, "http://server.test/api/app/printticket?ticketid=555&id=user-1");
    EXPECT_EQ(f.PendingTicket(), "555");  // settled only once the ticket printed
    // The drawData gives the reprint its stake, 10 on digit 2.
    f.Reply("*/printticket?*", R"({"success":true,"ticketData":[{"ticketid":"555","drawtime":"09:45PM","ticketTime":"09:40:01PM","playpoints":"10"}],"drawData":[{"drawno":"2","drawtotal":10}]})");
    f.Step();  // the printer reports the job printed from its pump
    EXPECT_FALSE(f.Pending());
    EXPECT_TRUE(f.Interactable("Canvas/Commands/BetButton"));
    // The settled id joins the list that ruled out 111 above, so a later lookup for an equal stake
    // cannot claim ticket 555 a second time.
    const auto sold = Common::SoldTickets(f.store, "wbzegyzA");
    EXPECT_NE(std::find(sold.begin(), sold.end(), "555"), sold.end());
}

TEST(SaleOutcome, AHistoryThatNeverTellsOpensTheBoardAgainWithAWarningAndKeepsTheSale)
{
    Selling f;
    f.Sell();
    f.http.Queue("*/api/app/createbet", Lost("Recv failure"));
    // The repeat option answers every lookup with the same 502, so the check can end only by
    // reaching its limit.
    f.http.Queue(kHistory, platform::HttpResponse::FromStatus(502, "Bad Gateway"), {.repeat = true});
    f.Step();
    // After 20 seconds, at one lookup about every three, the limit of ten has not been reached and
    // the board must still be shut.
    f.StepSeconds(20);
    EXPECT_FALSE(f.Interactable("Canvas/Commands/BetButton")) << "still checking";
    EXPECT_EQ(f.Text("Canvas/BetNotAccepted/Text"), kNoAnswer);
    f.StepSeconds(10);
    EXPECT_EQ(f.Count(kHistory), 10u);
    EXPECT_TRUE(f.Interactable("Canvas/Commands/BetButton"));
    EXPECT_EQ(f.Text("Canvas/BetNotAccepted/Text"),
              "The sale of 10 points could not be checked with the server. Look for it in the ticket history before selling it again.");
    // Opening the board again does not settle the sale. The journal entry has to survive, as it is
    // the only thing that makes the next visit look the sale up.
    EXPECT_TRUE(f.Pending()) << "the next visit checks it again";
    f.StepSeconds(30);
    EXPECT_EQ(f.Count(kHistory), 10u) << "no more lookups";
    EXPECT_EQ(f.Count("*/printticket?*"), 0u);
}

TEST(SaleOutcome, ASaleInFlightWhenTheScreenGoesIsSettledWhenItOpensAgain)
{
    Selling f;
    f.Sell();
    ASSERT_TRUE(f.Pending());
    // The screen closes before the answer comes; the answer is dropped with its owner.
    f.engine->LoadScreen("MainMenu");
    // Gives the change of screen time to finish, so that the answer queued next finds no sale
    // screen waiting for it.
    f.Step(2);
    f.http.Queue("*/api/app/createbet", platform::FakeHttp::Ok(R"({"success":true,"ticketData":{"ticketid":"777"}})"));
    f.Step(2);
    // Ticket id 777 was in the dropped answer, so the journal knows of a sale but not of its
    // ticket, and only the history can supply the id.
    ASSERT_TRUE(f.Pending());
    f.Open();
    f.Reply("*/api/app/getBalance?*", R"({"balance":990})");
    // Nothing has been staked on this visit, so the 10 points in the notice come from the stored
    // sale.
    EXPECT_EQ(f.Text("Canvas/BetNotAccepted/Text"), "A sale of 10 points of the last visit got no answer: checking it with the server...");
    EXPECT_FALSE(f.Interactable("Canvas/Commands/BetButton"));
    f.Reply(kHistory, History(Row("777", 10, "09:45PM")));
    EXPECT_EQ(f.http.RequestsMatching("*/printticket?*").back().url, "http://server.test/api/app/printticket?ticketid=777&id=user-1");
}

TEST(SaleOutcome, ASoldTicketThatNeverPrintedIsPrintedWhenTheScreenOpensAgain)
{
    Selling f;
    f.Sell();
    f.Reply("*/api/app/createbet", R"({"success":true,"ticketData":{"ticketid":"888"}})");
    // The answer does not remove the entry but adds the ticket id to it. From here on the sale is
    // known to be made and only its printing is outstanding.
    EXPECT_EQ(f.PendingTicket(), "888");
    f.engine->LoadScreen("MainMenu");  // before the print-ticket reply
    f.Step(2);
    f.Open();
    // With the id already in the journal there is nothing to look up, so the screen goes straight
    // to fetching the ticket details.
    EXPECT_EQ(f.Count(kHistory), 0u);
    EXPECT_EQ(f.http.RequestsMatching("*/printticket?*").back().url, "http://server.test/api/app/printticket?ticketid=888&id=user-1");
    EXPECT_EQ(f.Text("Canvas/BetNotAccepted/Text"), "The ticket 888 of the last sale had not printed: it is printed now.");
}

TEST(SaleOutcome, PointsModeJudgesTheAnswerToo)
{
    {
        // The inner block ends this fixture, and with it its screen and store, before the second
        // one is created.
        Selling refused({.mobile = true});
        refused.Sell();
        refused.Reply("*/api/app/createbet", R"({"success":false,"message":"Insufficient balance"})");
        EXPECT_EQ(refused.Text("Canvas/BetNotAccepted/Text"), "Bet not accepted: Insufficient balance");
        EXPECT_FALSE(refused.Pending());
        // The unsold stake leaves the board, the server's balance returns, the board reopens.
        EXPECT_FLOAT_EQ(refused.Position(2).betAmount, 0);
        EXPECT_EQ(refused.Text("Canvas/Totals/TotalValue"), "0");
        EXPECT_TRUE(refused.Interactable("Canvas/Board/Bet_2"));
        EXPECT_TRUE(refused.Interactable("Canvas/Commands/BetButton"));
        // The screen asks for the balance again after a refusal, which takes back what the stake
        // had subtracted from the display.
        refused.Reply("*/api/app/getBalance?*", R"({"balance":1000})");
        EXPECT_EQ(refused.Text("Canvas/Header/Balance"), "1000.00");
    }
    Selling f({.mobile = true});
    f.Sell();
    f.http.Queue("*/api/app/createbet", Lost("Recv failure"));
    f.Step();
    EXPECT_EQ(f.Text("Canvas/BetNotAccepted/Text"), kNoAnswer);
    f.Reply(kHistory, History(Row("999", 10, "09:45PM")));
    // Points mode prints no ticket, so the notice names none and finding the sale in the history
    // settles it at once. In printer mode the entry would stay until ticket 999 had printed.
    EXPECT_EQ(f.Text("Canvas/BetNotAccepted/Text"), "The server recorded the sale of 10 points.");
    EXPECT_FALSE(f.Pending());
    EXPECT_EQ(f.Count("*/printticket?*"), 0u);
}

TEST(SaleOutcome, ASecondSaleBeforeTheFirstsAnswerIsNotSent)
{
    Selling f;
    f.Sell();
    ASSERT_TRUE(f.Pending());
    // Printer mode reopens the board after a send: a quick second sale must not take the first's
    // place in the journal while that one's answer may still be lost.
    f.Click("Canvas/Board/Bet_2");
    // The chip is still selected from the first sale, so this is a complete second bet of 10. It
    // is held back by the unanswered sale and not by an empty board.
    f.Click("Canvas/Commands/BetButton");
    f.Step();
    EXPECT_EQ(f.Count("*/api/app/createbet"), 1u);
    EXPECT_EQ(f.Text("Canvas/BetNotAccepted/Text"), "The sale of 10 points is waiting for the server's answer. Do not sell it again.");
    f.Reply("*/api/app/createbet", R"({"success":true,"ticketData":{"ticketid":"777"}})");
    EXPECT_EQ(f.PendingTicket(), "777");
    // The first ticket has not printed yet. An answer is enough to let the next sale go out, so a
    // slow printer does not hold up selling.
    f.Sell();
    EXPECT_EQ(f.Count("*/api/app/createbet"), 2u) << "once answered, the next sale goes out";
}

TEST(SaleOutcome, ARefusalsReasonStaysWhenTheBalanceAskedAfterItFails)
{
    Selling f;
    f.Sell();
    f.Reply("*/api/app/createbet", R"({"success":false,"message":"Bets are closed"})");
    // The balance is requested after the refusal, so its failure arrives second. It must not
    // replace the reason the retailer still needs to read.
    f.http.Queue("*/api/app/getBalance?*", platform::HttpResponse::FromStatus(500, "down"));
    f.Step();
    EXPECT_EQ(f.Text("Canvas/BetNotAccepted/Text"), "Bet not accepted: Bets are closed");
}

TEST(SaleJudge, AnswersThatSayNoAndAnswersThatSayNothing)
{
    using Common::SaleAnswer;
    // Checks the judgement alone, without a screen. The needsTicket field says whether a yes must
    // come with a ticket id to count as a sale.
    struct Case {
        bool replied;
        long status;
        const char* body;
        bool needsTicket;
        SaleAnswer answer;
        const char* ticket;
    };
    // The status is weighed before the body: a 500 is a refusal although its HTML cannot be
    // parsed, while a cut body with status 200 stays unknown. A bare success is a sale only where
    // no ticket is needed. An object without a success field counts as a refusal, and valid JSON
    // that is no object tells nothing. The id may be a string or a number; both 12 and "12" give
    // "12".
    const Case cases[] = {
        {false, 0, "", true, SaleAnswer::Unknown, ""},
        {true, 500, "<html>oops</html>", true, SaleAnswer::Refused, ""},
        {true, 200, R"({"success":false})", false, SaleAnswer::Refused, ""},
        {true, 200, R"({"success":true,"ticketData":{"ticketid":"12"}})", true, SaleAnswer::Sold, "12"},
        {true, 200, R"({"success":true,"ticketData":{"ticketid":12}})", true, SaleAnswer::Sold, "12"},
        {true, 200, R"({"success":true})", true, SaleAnswer::Unknown, ""},
        {true, 200, R"({"message":"closed"})", true, SaleAnswer::Refused, ""},
        {true, 200, R"({"success":true})", false, SaleAnswer::Sold, ""},
        {true, 200, R"({"success":tr)", true, SaleAnswer::Unknown, ""},
        {true, 200, R"({"success":tr)", false, SaleAnswer::Unknown, ""},
        {true, 200, "[1,2]", true, SaleAnswer::Unknown, ""},
    };
    for (const auto& c : cases) {
        const auto v = Common::JudgeCreateBet(c.replied, c.status, c.body, Common::TicketDataShape::Object, c.needsTicket);
        EXPECT_EQ(v.answer, c.answer) << c.status << " " << c.body;
        // An answer that is not a sale must leave the id empty, so that no caller can print or
        // journal a ticket from it.
        EXPECT_EQ(v.ticketId, c.ticket) << c.body;
    }
}

}  // namespace
}  // namespace brisola_test
