// Every game screen tells the retailer how a claim and an info-panel cancel ended. An answer that
// never came, came cut short or came as a server error after the server acted is not "not done":
// the ticket is looked up in today's history, the screen says what the server holds, and the
// balance is fetched again; only a request that never left is told as not done.
#include <string>

#include <gtest/gtest.h>

#include "games/common/InfoPanel.h"
#include "games/common/TicketCheck.h"
#include "support/EveryGame.h"
#include "support/GameScreen.h"

namespace {

using games_test::Game;
using games_test::Ok;

// The texts in kCases spell this id out, so the two must change together.
constexpr const char* kTicket = "T-5";

/// No answer after the request went out.
platform::HttpResponse Lost()
{
    // A plain Failure stands for a request that never left, as in the last row of kCases. The flag
    // set next is what turns it into one that was sent and may have been acted on.
    platform::HttpResponse lost = platform::HttpResponse::Failure("Empty reply from server");
    lost.outcomeUnknown = true;
    return lost;
}

// Each row runs twice, once as a claim and once as a cancel, which is why it carries a text for
// both.
struct Case {
    const char* what;
    platform::HttpResponse answer;  ///< the claim's or cancel's answer
    int heldStatus;                 ///< the ticket's status in today's history; -1: the history fails
    bool looksUp;                   ///< today's history is asked and the balance fetched again
    const char* claimText;
    const char* cancelText;
};

// The first three rows differ only in how the answer is spoilt: dropped, a 500, or JSON that
// breaks off. All three must end in the same texts, since the history shows the act as done. In
// the last row the held status is never served, because no lookup may happen.
const Case kCases[] = {
    {"paid, answer dropped", Lost(), -2, true, "The server's answer was lost, but it holds ticket T-5 as claimed.",
     "The server's answer was lost, but it holds ticket T-5 as cancelled."},
    {"paid, answer a 500", platform::HttpResponse::FromStatus(500, R"({"success":false,"message":"Internal server error"})"),
     -2, true, "The server's answer was lost, but it holds ticket T-5 as claimed.",
     "The server's answer was lost, but it holds ticket T-5 as cancelled."},
    {"paid, answer cut short", Ok(R"({"success":tr)"), -2, true, "The server's answer was lost, but it holds ticket T-5 as claimed.",
     "The server's answer was lost, but it holds ticket T-5 as cancelled."},
    {"not acted, answer dropped", Lost(), 2, true, "The server's answer was lost: it holds ticket T-5 as Held, not claimed.",
     "The server's answer was lost: it holds ticket T-5 as Held, not cancelled."},
    {"answer dropped, history down", Lost(), -1, true,
     "The server's answer was lost: the ticket may have been claimed. Check the ticket history.",
     "The server's answer was lost: the ticket may have been cancelled. Check the ticket history."},
    {"never sent", platform::HttpResponse::Failure("Couldn't connect to server"), 0, false,
     "The server did not answer. The ticket was not claimed.", "Failed to cancel ticket. Please try again."},
};

/// One screen against a server that answers the act with the case's answer and lists the ticket.
struct Counter {
    // The screen is built unloaded so that the responder, the service pointer and the pump are in
    // place before Open. Requests made while the screen opens then reach Answer as well. The
    // lambdas keep this object's address, so a Counter must stay where it was built.
    explicit Counter(const Game& game) : screen(game.screen, game.registerAll, {.load = false, .quietLog = true})
    {
        http.answer = [this](const platform::HttpRequest& r) { return Answer(r); };
        Common::GameServices().http = &http;
        // Answers are delivered from inside the engine's frame, so nothing arrives until the test
        // steps the screen.
        screen.engine->AddSystem(eng::Stage::Pumps, [this](eng::Engine&) { http.Pump(); });
        screen.Open();
        screen.Step(5);
    }

    // Plays the whole server by looking for a path within the URL. Claim and cancel share the one
    // prepared answer, history and balance requests are counted, and other requests get a readable
    // 404.
    platform::HttpResponse Answer(const platform::HttpRequest& r)
    {
        const auto is = [&r](const char* path) { return r.url.find(path) != std::string::npos; };
        if (is("/api/app/claim") || is("/api/app/cancelticket")) return act;
        if (is("/api/app/gamehistory?")) {
            // Counted before the failure branch, so a history that is down still counts as asked;
            // the row with status -1 expects exactly that.
            ++lookups;
            if (held == -1) return platform::HttpResponse::FromStatus(503, "down");
            // T-4 comes first with status 4, so a lookup that took the first row instead of
            // matching the id would report the wrong status. The status name is Done for
            // everything but 2, so the words claimed and cancelled in the expected texts cannot
            // come from it.
            return Ok(fmt::format(R"({{"success":true,"data":[{{"ticketId":"T-4","status":4}},{{"ticketId":"{}","status":{},)"
                                  R"("statusName":"{}","played":10}}]}})",
                                  kTicket, held, held == 2 ? "Held" : "Done"));
        }
        if (is("/api/app/getBalance")) {
            ++balances;
            return Ok(R"({"success":true,"balance":1000})");
        }
        return platform::HttpResponse::FromStatus(404, R"({"success":false,"message":"Not here"})");
    }

    // A handle that no longer resolves reads as empty text, so the comparison fails instead of the
    // test crashing.
    static std::string TextOf(const eng::Handle<eng::Label>& label) { return label.Get() ? label.Get()->text : std::string{}; }

    games_test::GameScreen screen;
    games_test::Responder http;
    platform::HttpResponse act;
    int held = 0;
    // The counters only grow over the whole test; each round compares them with values noted just
    // before its act.
    int lookups = 0;
    int balances = 0;
};

class TicketEnds : public ::testing::TestWithParam<Game> {};

TEST_P(TicketEnds, AClaimOrCancelWhoseAnswerIsLostSaysWhatTheServerHolds)
{
    // One screen serves all twelve rounds, two acts by six rows, so every round has to leave it
    // ready for the next.
    Counter c(GetParam());
    Common::ApiHandler* api = Common::ApiHandler::Instance();
    Common::InfoPanel* panel = Common::InfoPanel::Instance();
    ASSERT_NE(api, nullptr);
    ASSERT_NE(panel, nullptr) << "every game screen has the info panel";
    for (const Common::TicketAct act : {Common::TicketAct::Claim, Common::TicketAct::Cancel}) {
        const bool claim = act == Common::TicketAct::Claim;
        for (const Case& k : kCases) {
            SCOPED_TRACE(std::string(claim ? "claim: " : "cancel: ") + k.what);
            // The answer and the held status are both set before the act, because Answer reads
            // them when the request is pumped. A row marked -2 serves status 4 in the claim rounds
            // and status 3 in the cancel rounds.
            c.act = k.answer;
            // -2: the history holds the ticket as the act leaves it.
            c.held = k.heldStatus == -2 ? (claim ? 4 : 3) : k.heldStatus;
            const int lookups = c.lookups;
            const int balances = c.balances;
            // The claim goes in through the button's handler, while the cancel is a routine that
            // the panel itself has to run.
            if (claim) api->OnClaimButtonClicked(kTicket);
            else panel->StartRoutine(panel->CancelTicket(kTicket, "user-1"));
            // These frames must cover the act, the history lookup and the new balance. The texts
            // are read straight after, before the timed closing that the longer step below waits
            // for.
            c.screen.Step(6);
            if (claim) {
                // A claim confirmed only by the history uses the winning popup, like any paid
                // claim. Held, unknown and never sent all use the other popup with its own label.
                const bool paid = k.heldStatus == -2;
                EXPECT_EQ(Counter::TextOf(paid ? api->winClaimMessageText : api->noWinMessageText), k.claimText);
                EXPECT_TRUE(paid ? api->winClaimPopup.Get()->ActiveSelf() : api->noWinPopup.Get()->ActiveSelf());
            } else {
                // The panel has one label for all ends of a cancel, so only the wording tells them
                // apart.
                EXPECT_EQ(Counter::TextOf(panel->cancelTicketText), k.cancelText);
            }
            // Checked both ways: a request that never left must not cause a lookup.
            EXPECT_EQ(c.lookups > lookups, k.looksUp) << "today's history asked";
            if (k.looksUp) {
                EXPECT_GT(c.balances, balances) << "the balance fetched again at once";
            }
            c.screen.StepSeconds(2.5);  // the popup or box goes, with its own refresh
        }
    }
}

// The screen name becomes part of the test name, so it must be unique and made of characters
// GoogleTest accepts there.
INSTANTIATE_TEST_SUITE_P(EveryGame, TicketEnds, ::testing::ValuesIn(games_test::kGames),
                         [](const ::testing::TestParamInfo<games_test::Game>& p) { return std::string(p.param.screen); });

TEST(TicketActJudge, OnlyAReadableAnswerOrARequestThatNeverLeftIsKnown)
{
    using Common::TicketActEnd;
    // Status and body both count. The same kind of refusal is believed with a 400 but not with a
    // 500, and an answer without the success key is as good as lost. The message is kept only for
    // Done and Refused, so the 500's boom must not come through.
    const struct {
        const char* what;
        platform::HttpResponse reply;
        TicketActEnd end;
        const char* message;
    } cases[] = {
        {"yes", Ok(R"({"success":true,"message":"Claimed 90"})"), TicketActEnd::Done, "Claimed 90"},
        {"no", Ok(R"({"success":false,"message":"Ticket already cancelled"})"), TicketActEnd::Refused, "Ticket already cancelled"},
        {"a 400 refusal", platform::HttpResponse::FromStatus(400, R"({"success":false,"message":"Bets closed"})"),
         TicketActEnd::Refused, "Bets closed"},
        {"a 500", platform::HttpResponse::FromStatus(500, R"({"success":false,"message":"boom"})"), TicketActEnd::Lost, ""},
        {"not JSON", Ok("<html>"), TicketActEnd::Lost, ""},
        {"no success key", Ok(R"({"message":"?"})"), TicketActEnd::Lost, ""},
        {"lost after sending", Lost(), TicketActEnd::Lost, ""},
        {"never left", platform::HttpResponse::Failure("Could not resolve host"), TicketActEnd::NotSent, ""},
    };
    for (const auto& c : cases) {
        const Common::TicketActOutcome o = Common::JudgeTicketAct(c.reply);
        EXPECT_EQ(o.end, c.end) << c.what;
        EXPECT_EQ(o.message, c.message) << c.what;
    }
}

}  // namespace
