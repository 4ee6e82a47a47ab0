// The lottery panels on the program's screen with a scripted server: the advance draws picked row
// by row, all at once or the first N, their count multiplying every stake on the mirror and the
// total, and the advance sale of one ticket a draw; the cancel list with its result states, its
// selection and the JSON cancel; the reprint list; the account statement with its tabs and the
// prints of what it shows; the day results with pictures, boosters and the no-data mark.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "Fixture.h"
#include "services/DateSelected.h"
#include "support/Rows.h"

namespace tindravel_test {
namespace {

// The leading * lets the pattern match whatever host the screen asks, and the same constant both
// counts the requests and answers them.
constexpr const char* kAdvance = "*/api/app/advancedraws?gameId=tindravel";
// The cancel panel and the reprint panel both ask this address, so the panel that was opened
// decides which one a reply fills.
constexpr const char* kTickets = "*/api/app/tickets?*";
constexpr const char* kCancel = "*/api/app/cancelticket";
constexpr const char* kAdvanceSale = "*/api/app/createbetlottory";
constexpr const char* kAdvanceWindow = "Canvas/AdvancePanel/Window";

// Five coming draws; the second cannot be picked.
constexpr const char* kFiveDraws = R"({"success":true,"draws":[
    {"_id":"d1","timeopen":"10:00","timeclose":"AM","timestatus":0},
    {"_id":"d2","timeopen":"10:01","timeclose":"AM","timestatus":1},
    {"_id":"d3","timeopen":"10:03","timeclose":"AM","timestatus":0},
    {"_id":"d4","timeopen":"10:04","timeclose":"AM","timestatus":0},
    {"_id":"d5","timeopen":"10:06","timeclose":"AM","timestatus":0}]})";

using games_test::RowsUnder;
using games_test::TextOf;

// Starts a test with the advance list already answered: five rows exist and d2 cannot be picked,
// although the panel has not been opened. The helpers then reach the controls in its window
// directly, so picks can be changed without showing it.
struct AdvanceFixture : Fixture {
    AdvanceFixture()
    {
        Reply(kAdvance, kFiveDraws);
        Step(2);
    }
    // The panel is looked up through its single instance and dereferenced at once, so this may be
    // called only while the fixture's screen exists.
    Families::Lottery::AdvanceDraw& Panel() const { return *Families::Lottery::AdvanceDraw::Instance(); }
    // Fixture has an At of its own that takes a card number, as in At(3).betAmount. The lookup by
    // path and type belongs to GameScreen, so it is reached through a reference to that base.
    const games_test::GameScreen& Screen() const { return *this; }
    eng::InputField& CountField() const { return *Screen().At<eng::InputField>(std::string(kAdvanceWindow) + "/Count"); }
    // Setting the text runs the field's handler within the call: the tests read the picks and the
    // coins straight afterwards, without a step between.
    void TypeCount(const std::string& text) { CountField().SetText(text); }
    eng::Toggle& SelectAll() const { return *Screen().At<eng::Toggle>(std::string(kAdvanceWindow) + "/SelectAll"); }
    // The ids come in row order, and the tests compare them as ordered lists, so a change of order
    // fails them too.
    std::vector<std::string> Picked() const { return Panel().GetSelectedAdvanceDrawIds(); }
};

using Ids = std::vector<std::string>;

// Takes one fixture through every way of picking and compares the ids with what is expected after
// each. Nothing is reset in between, so each action has to replace the picks left by the one
// before, not add to them.
TEST(TindravelAdvanceDraws, TheRowsPickedByHandByAllAndByTheFirstN)
{
    AdvanceFixture f;
    ASSERT_EQ(f.Panel().drawItems.size(), 5U);
    EXPECT_EQ(TextOf(f.Panel().drawItems[0]->m_AdvanceTime), "10:00 AM");
    // d2 came with timestatus 1, which makes its row unpickable. This is why a count of 3 gives
    // d1, d3 and d4 and not the first three rows.
    EXPECT_FALSE(f.Panel().drawItems[1]->Selectable());

    // A count walks the open draws from the top. Zero and negative counts act as 1, 9 stops at the
    // four open draws, and an empty field takes every pick back.
    struct Case {
        std::string count;
        Ids picked;
    } cases[] = {
        {"3", {"d1", "d3", "d4"}}, {"0", {"d1"}}, {"-2", {"d1"}}, {"9", {"d1", "d3", "d4", "d5"}}, {"", {}},
    };
    for (const Case& c : cases) {
        f.TypeCount(c.count);
        EXPECT_EQ(f.Picked(), c.picked) << c.count;
        // This total is the number the stakes are multiplied by, so it has to change together with
        // the picks and not at a later step.
        EXPECT_EQ(f.Ui().advanceDrawTotal, static_cast<int>(c.picked.size())) << c.count;
    }

    // Select-all picks every open draw and empties the count; it stays on.
    f.TypeCount("3");
    f.SelectAll().SetIsOn(true);
    EXPECT_EQ(f.Picked(), (Ids{"d1", "d3", "d4", "d5"}));
    // An empty count typed by hand drops all picks, as the last case above shows. The emptying
    // done by select-all must therefore not go the same way, or the four picks just made would be
    // lost.
    EXPECT_EQ(f.CountField().Text(), "");
    EXPECT_TRUE(f.SelectAll().IsOn());
    // A count typed while it is on turns it off and picks the first N only.
    f.TypeCount("2");
    EXPECT_FALSE(f.SelectAll().IsOn());
    EXPECT_EQ(f.Picked(), (Ids{"d1", "d3"}));
    // A count that is no number changes nothing, except that a select-all that was on goes off with its rows.
    f.TypeCount("7x");
    // The text is not read up to its first bad character: a 7 taken from "7x" would have picked
    // all four open draws instead of leaving these two.
    EXPECT_EQ(f.Picked(), (Ids{"d1", "d3"}));
    f.SelectAll().SetIsOn(true);
    f.TypeCount("x");
    EXPECT_FALSE(f.SelectAll().IsOn());
    // The picks made before select-all do not come back: d1 and d3 were replaced by the four rows,
    // and those went with the toggle.
    EXPECT_EQ(f.Picked(), Ids{});
    // A row picked by hand counts; clear-all takes everything back.
    f.Panel().drawItems[3]->m_AdvanceToggle->SetIsOn(true);
    // The toggle set by hand belongs to d4. A single pick raises the total just as a count does.
    EXPECT_EQ(f.Ui().advanceDrawTotal, 1);
    f.TypeCount("2");
    // Showing the panel also asks for the list again. That request stays unanswered here, so the
    // changes below come from the clear button alone.
    f.Click("Canvas/PanelButtons/AdvanceButton");
    f.Click(std::string(kAdvanceWindow) + "/ClearAll");
    EXPECT_EQ(f.Picked(), Ids{});
    EXPECT_EQ(f.Ui().advanceDrawTotal, 0);
    EXPECT_EQ(f.CountField().Text(), "");
}

// Follows the picks through two showings, the end of a draw and late answers. The panel has to
// remember which draws have closed, because an answer may still call them open.
TEST(TindravelAdvanceDraws, TheListIsAskedAtEveryShowingAndEveryZeroAndAClosedDrawIsNeverOfferedAgain)
{
    AdvanceFixture f;
    f.TypeCount("3");
    ASSERT_EQ(f.Picked(), (Ids{"d1", "d3", "d4"}));
    // The list was already asked for before the first showing, so the checks below count from this
    // number and not from zero.
    const std::size_t asked = f.Count(kAdvance);
    f.Click("Canvas/PanelButtons/AdvanceButton");
    f.Step(2);
    EXPECT_EQ(f.Count(kAdvance), asked + 1) << "a showing asks for the list";
    // Closing asks for nothing: after two showings the count is higher by exactly two.
    f.Click(std::string(kAdvanceWindow) + "/CloseButton");
    f.Step(2);
    f.Click("Canvas/PanelButtons/AdvanceButton");
    f.Step(2);
    EXPECT_EQ(f.Count(kAdvance), asked + 2) << "and so does every later one";
    // The zero: the first draw offered is the board's own now. Its pick goes at once, with a notice.
    f.Api().GetTimer();
    f.Clock("00:05");
    // With the timer at 00:05, these 3.5 seconds are enough for the zero to be handled, as the
    // extra list request below shows.
    f.StepSeconds(3.5);
    EXPECT_EQ(f.Count(kAdvance), asked + 3) << "the zero asks for the list";
    // No answer has come since the picks were made, so d1 is dropped by the zero itself and not by
    // a new list.
    EXPECT_EQ(f.Picked(), (Ids{"d3", "d4"}));
    EXPECT_FALSE(f.Panel().drawItems[0]->Selectable());
    // The total falls from 3 to 2 at the same moment, so the stakes stop being multiplied for a
    // draw that cannot be sold any more.
    EXPECT_EQ(f.Ui().advanceDrawTotal, 2);
    EXPECT_TRUE(f.Active("Canvas/BetNotAccepted"));
    EXPECT_EQ(f.Text("Canvas/BetNotAccepted/Text"), "The draw at 10:00 AM no longer takes advance bets: it was taken off the picks.");
    // Answers asked before the server moved on still offer d1 and arrive out of order: only the
    // newest counts, and it never brings d1 back. A pick it no longer offers goes with a notice.
    f.Reply(kAdvance, kFiveDraws);
    // Three list requests are open by now, two from the showings and one from the zero, so three
    // answers are given. The list of four draws is the one that has to stand.
    f.Reply(kAdvance, kFiveDraws);
    f.Reply(kAdvance, R"({"success":true,"draws":[
        {"_id":"d1","timeopen":"10:00","timeclose":"AM","timestatus":0},
        {"_id":"d3","timeopen":"10:03","timeclose":"AM","timestatus":1},
        {"_id":"d4","timeopen":"10:04","timeclose":"AM","timestatus":0},
        {"_id":"d6","timeopen":"10:07","timeclose":"AM","timestatus":0}]})");
    ASSERT_EQ(f.Panel().drawItems.size(), 4U);
    // The newest answer gives d1 timestatus 0, which would normally make it pickable. The panel's
    // own record of the closed draw outweighs that.
    EXPECT_FALSE(f.Panel().drawItems[0]->Selectable()) << "a closed draw stays closed";
    // d3 is now offered with timestatus 1 and loses its pick, while the pick of d4 survives the
    // change of rows. Picks follow the draw's id, not its place in the list.
    EXPECT_EQ(f.Picked(), Ids{"d4"});
    EXPECT_EQ(f.Ui().advanceDrawTotal, 1);
    EXPECT_EQ(f.Text("Canvas/BetNotAccepted/Text"), "The draw at 10:03 AM no longer takes advance bets: it was taken off the picks.");
    f.SelectAll().SetIsOn(true);
    // Select-all obeys the same record: d1 is passed over although the answer calls it open, and
    // d3 because its status is 1.
    EXPECT_EQ(f.Picked(), (Ids{"d4", "d6"}));
}

// The coins taken have to equal the stakes on the board times the number of picked draws,
// whichever of the two changes. The player starts with 1000, each click stakes 10, and with no
// draw picked the factor is 1.
TEST(TindravelAdvanceDraws, PickedDrawsMultiplyEveryStakeOnTheMirrorAndTheTotal)
{
    AdvanceFixture f;
    f.Card(3);
    EXPECT_EQ(f.Player().GetTotalCoins(), 990.0F);
    // Three draws picked afterwards: the stake on the board stands for three draws now.
    f.TypeCount("3");
    // One stake of 10 for three draws costs 30. Ten were already taken, so the count takes another
    // 20 and leaves 1000 - 30 = 970.
    EXPECT_EQ(f.Player().GetTotalCoins(), 970.0F);
    EXPECT_EQ(f.Text("Canvas/Totals/TotalValue"), "30");
    f.Card(5);
    // The new card is charged for all three draws at once: 3 x 10 more, so 970 becomes 940 and the
    // total 60.
    EXPECT_EQ(f.Player().GetTotalCoins(), 940.0F);
    EXPECT_EQ(f.Text("Canvas/Totals/TotalValue"), "60");
    // One draw less gives one draw's stakes back; clearing the board gives back the rest.
    f.TypeCount("2");
    // Two stakes of 10 now stand for two draws: 2 x 10 x 2 = 40 taken from 1000. The 20 for the
    // dropped draw came back.
    EXPECT_EQ(f.Player().GetTotalCoins(), 960.0F);
    f.Click("Canvas/Commands/ClearButton");
    EXPECT_EQ(f.Player().GetTotalCoins(), 1000.0F);
    // The check counts every picked draw: 25 cannot pay 10 on each of three draws.
    f.TypeCount("3");
    f.Coins(25);
    f.Card(1);
    // The click is refused whole. Nothing is placed and no coin is taken, even though 25 would
    // cover the stake for one or two of the draws.
    EXPECT_EQ(f.At(1).betAmount, 0.0F);
    EXPECT_EQ(f.Player().GetTotalCoins(), 25.0F);
    EXPECT_TRUE(f.Active("Canvas/NotEnoughCoins"));
}

// Follows an advance sale from the stakes to the printed tickets. The request names the draws once
// and the staked cards once, and the reply brings one ticket for each draw.
TEST(TindravelAdvanceDraws, AnAdvanceSaleSellsTheBoardOnceADrawAndPrintsEachTicket)
{
    AdvanceFixture f;
    f.TypeCount("3");
    f.Card(3);
    f.Card(3);
    f.Card(7);
    // Card 3 holds 20 and card 7 holds 10, and three draws are picked: 1000 - 30 x 3 = 910.
    EXPECT_EQ(f.Player().GetTotalCoins(), 910.0F);
    f.Click("Canvas/Commands/BetButton");
    EXPECT_EQ(f.Count("*/api/app/nextdrawnew?*"), 0U) << "an advance sale needs no time id";
    // The body is parsed before it is compared, so the order of its fields plays no part in the
    // test.
    const auto body = nlohmann::json::parse(f.LastBody(kAdvanceSale));
    EXPECT_EQ(body["advanceDraws"], (nlohmann::json{"d1", "d3", "d4"}));
    EXPECT_FALSE(body.contains("totalBet"));
    // There is one line for each staked card, not one for each card and draw. The draws are
    // carried only by the advanceDraws list.
    ASSERT_EQ(body["draws"].size(), 2U);
    EXPECT_EQ(body["draws"][0]["drawno"], "3");
    EXPECT_EQ(body["draws"][0]["drawtotal"], 20) << "the lines keep the one-draw amounts";
    // The label repeats the amount as text while drawtotal is a number; the comparison is strict
    // about that difference.
    EXPECT_EQ(body["draws"][0]["label"], "20");
    // Two clicks on card 3 raise its amount to 20, but the quantity stays 1.
    EXPECT_EQ(body["draws"][0]["qty"], 1);
    // The board is emptied when the sale is sent, before any answer has arrived.
    EXPECT_EQ(f.At(3).betAmount, 0.0F);
    // The middle ticket has an empty id. It is passed over, and the tickets on either side of it
    // are still printed.
    f.Reply(kAdvanceSale, R"({"success":true,"ticketData":[{"ticketid":"A-1"},{"ticketid":""},{"ticketid":"A-3"}]})");
    EXPECT_EQ(f.Count("*/api/app/printticket?ticketid=A-1*"), 1U);
    EXPECT_EQ(f.Count("*/api/app/printticket?ticketid=A-3*"), 1U);
    // An accepted sale uses up the picks, so the next bet is not multiplied by draws that were
    // already sold.
    EXPECT_EQ(f.Picked(), Ids{});
    EXPECT_EQ(f.Ui().advanceDrawTotal, 0);
    // Nothing picked: the next sale goes to the current draw again.
    f.Card(1);
    f.Click("Canvas/Commands/BetButton");
    // An ordinary sale has to ask for the time id first. The count was 0 after the advance sale,
    // so this one request belongs to the second bet.
    EXPECT_EQ(f.Count("*/api/app/nextdrawnew?*"), 1U);
}

// A clear refusal shows the server's reason and keeps the picks. The balance is asked for again
// because the stakes had already been taken from the player's coins.
TEST(TindravelAdvanceDraws, ARefusedAdvanceSaleSaysWhyAndAsksForTheBalance)
{
    AdvanceFixture f;
    f.TypeCount("2");
    f.Card(2);
    // The balance is asked for at other times too, so the check compares with the number of
    // requests made before the sale.
    const std::size_t balances = f.Count("*/api/app/getBalance?*");
    f.Click("Canvas/Commands/BetButton");
    f.Reply(kAdvanceSale, R"({"success":false,"message":"Insufficient balance"})");
    f.Step(2);
    EXPECT_GT(f.Count("*/api/app/getBalance?*"), balances);
    EXPECT_TRUE(f.Active("Canvas/BetNotAccepted"));
    EXPECT_EQ(f.Text("Canvas/BetNotAccepted/Text"), "Bet not accepted: Insufficient balance");
    EXPECT_EQ(f.Picked(), (Ids{"d1", "d3"})) << "the picks stay for another try";
}

// Four answers that prove neither a sale nor a refusal have to end in the same way: the warning is
// shown, the sale is looked up in the history and nothing is printed.
TEST(TindravelAdvanceDraws, AnAdvanceSaleWithoutACompleteAnswerIsNeverCalledRefused)
{
    // The server may have recorded these: "not accepted" would invite the same sale again.
    platform::HttpResponse cut = platform::HttpResponse::Failure("transfer closed with 30 bytes remaining to read");
    // The transfer failed, yet the response still carries status 200 and the first part of a body
    // that says success. Neither of these may be taken for an accepted sale.
    cut.status = 200;
    cut.body = R"({"success":true,"ticketData":[{"tick)";
    cut.outcomeUnknown = true;
    const struct {
        const char* name;
        platform::HttpResponse reply;
    } cases[] = {
        {"cut short", cut},
        {"unreadable", platform::FakeHttp::Ok(R"({"success":true,"ticketData":[{"tick)")},
        {"a yes without tickets", platform::FakeHttp::Ok(R"({"success":true,"ticketData":[]})")},
        {"a yes whose tickets have no id", platform::FakeHttp::Ok(R"({"success":true,"ticketData":[{"ticketid":""}]})")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each case keeps the request counts at exactly one, and no warning left
        // by an earlier case can pass for this one.
        AdvanceFixture f;
        f.TypeCount("2");
        f.Card(2);
        f.Click("Canvas/Commands/BetButton");
        // The reply is queued as a whole response, because the status and the outcomeUnknown flag
        // matter here and not the body alone.
        f.http.Queue(kAdvanceSale, c.reply);
        f.Step(2);
        EXPECT_TRUE(f.Active("Canvas/BetNotAccepted"));
        EXPECT_EQ(f.Text("Canvas/BetNotAccepted/Text"),
                  "No answer from the server: the sale of 10 points may have been recorded. Do not sell it again: it is being checked.");
        EXPECT_EQ(f.Count("*/api/app/gamehistory?*"), 1U) << "looked up as any sale in doubt";
        EXPECT_EQ(f.Count("*/api/app/printticket?*"), 0U);
    }
}

// --- ticket lists -----------------------------------------------------------------------------

constexpr const char* kFourTickets = R"({"success":true,"data":[
    {"ticketid":"T1","date":"2025-06-27T10:00:00.000Z","timeopen":"10:00","timeclose":"AM","playpoints":"20","status":0},
    {"ticketid":"T2","date":"2025-06-27","timeopen":"10:01","timeclose":"AM","playpoints":30,"status":1,"winpoints":250},
    {"ticketid":"T3","timeopen":"10:03","timeclose":"AM","playpoints":"10","status":1},
    {"ticketid":"T4","date":"2025-06-26","timeopen":"10:04","timeclose":"AM","playpoints":"40","status":3},
    {"ticketid":"T5","date":"2025-06-26","playpoints":"40","status":2},
    {"ticketid":"T6","date":"soon","playpoints":"1"},
    {"ticketid":"T7","date":"2025-06-26","playpoints":"1"}]})";

// Covers the cancel panel from the list to the state after a cancel. T6 has a date that cannot be
// read, so the rows stop at T5 and T7 is not shown although its own data is readable.
TEST(TindravelCancelPanel, TheListShowsEachTicketsStateAndCancelsTheSelectedOne)
{
    Fixture f;
    f.Click("Canvas/PanelButtons/CancelButton");
    f.Step(2);
    const auto sent = f.http.RequestsMatching(kTickets);
    ASSERT_EQ(sent.size(), 1U);
    EXPECT_EQ(sent[0].url, "http://server.test/api/app/tickets?id=user-1&limit=10&gameId=tindravel");
    f.Reply(kTickets, kFourTickets);
    f.Step();
    const auto rows = RowsUnder<Tindravel::CancelTicketData>(f, "Canvas/CancelPanel/Window/Rows");
    // The ticket whose date cannot be read ends the list.
    ASSERT_EQ(rows.size(), 5U);
    // The unreadable date is logged, and the five tickets read before it are still shown.
    EXPECT_TRUE(f.log.Contains("Failed to parse response: "));
    // Status 0 is upcoming, 3 is canceled and 2 is not known. Status 1 depends on the win: T2 has
    // 250 points and won, T3 has no winpoints and counts as lost.
    const char* states[] = {"Upcoming", "You Won", "You Loss", "Canceled", "Unknown"};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(TextOf(rows[i]->Srno), std::to_string(i + 1));
        EXPECT_EQ(TextOf(rows[i]->ResultMessage), states[i]) << i;
    }
    // Only the day is kept of T1's full timestamp, so it reads the same as T2's plain date.
    EXPECT_EQ(TextOf(rows[0]->DrawDate), "2025-06-27");
    EXPECT_EQ(TextOf(rows[0]->DrawTime), "10:00 AM");
    // T2 sends its points as the number 30 while T1 sends the text "20"; both forms are accepted.
    EXPECT_EQ(TextOf(rows[1]->TotalPoints), "30");
    // A missing date is not an unreadable one: the row gets the earliest date instead, and the
    // list goes on.
    EXPECT_EQ(TextOf(rows[2]->DrawDate), "0001-01-01") << "a ticket without a date";

    // Nothing selected: nothing sent.
    f.Click("Canvas/CancelPanel/Window/CancelTicketButton");
    EXPECT_EQ(f.Count(kCancel), 0U);
    EXPECT_TRUE(f.log.Contains("No ticket selected to cancel."));
    // Row 2, then row 4: 2 grey again, 4 green; the cancel names 4.
    rows[1]->m_SelectTicket->onClick.Invoke();
    // Selecting a second row has to undo the first, because the cancel request has room for one
    // ticket only.
    rows[3]->m_SelectTicket->onClick.Invoke();
    EXPECT_EQ(rows[1]->SelectedImage->color, (eng::Color{0.9529412F, 0.9529412F, 0.9529412F, 1.0F}));
    EXPECT_EQ(rows[3]->SelectedImage->color, (eng::Color{0.0F, 1.0F, 0.0F, 1.0F}));
    const std::size_t balances = f.Count("*/api/app/getBalance?*");
    f.Click("Canvas/CancelPanel/Window/CancelTicketButton");
    ASSERT_EQ(f.Count(kCancel), 1U);
    // The body is compared as plain text, so the order of its two fields is fixed by this check.
    EXPECT_EQ(f.LastBody(kCancel), R"({"ticketid":"T4","id":"user-1"})");
    EXPECT_EQ(f.http.RequestsMatching(kCancel)[0].contentType, "application/json");
    // Whatever the answer, the balance and the list are asked again.
    f.Reply(kCancel, R"({"success":false,"message":"Draw already closed"})");
    f.Step();
    EXPECT_GT(f.Count("*/api/app/getBalance?*"), balances);
    // The first request came from showing the panel, the second from the answer to the cancel.
    EXPECT_EQ(f.Count(kTickets), 2U);
    // The server's answer is on the panel, and the selection went with it: a second press does
    // not send the same ticket again.
    EXPECT_EQ(f.Text("Canvas/CancelPanel/Window/Message"), "Draw already closed");
    f.Click("Canvas/CancelPanel/Window/CancelTicketButton");
    EXPECT_EQ(f.Count(kCancel), 1U);
    // A list that cannot be fetched leaves the panel empty.
    f.http.Queue(kTickets, platform::HttpResponse::Failure("connection refused"));
    f.Step(2);
    // The failed request is the one made after the cancel. The old rows are removed, since they
    // may show a state from before it.
    EXPECT_TRUE(RowsUnder<Tindravel::CancelTicketData>(f, "Canvas/CancelPanel/Window/Rows").empty());
    EXPECT_TRUE(f.log.Contains("Error fetching tickets: connection refused"));
}

// A status 500 does not tell whether the ticket was cancelled. The panel must hold back the
// message, look the ticket up in the history and report what it finds there.
TEST(TindravelCancelPanel, ACancelWhoseAnswerIsAServerErrorSaysWhatTheServerHolds)
{
    Fixture f;
    f.Click("Canvas/PanelButtons/CancelButton");
    f.Step(2);
    f.Reply(kTickets, kFourTickets);
    RowsUnder<Tindravel::CancelTicketData>(f, "Canvas/CancelPanel/Window/Rows")[0]->m_SelectTicket->onClick.Invoke();
    f.Click("Canvas/CancelPanel/Window/CancelTicketButton");
    const std::size_t balances = f.Count("*/api/app/getBalance?*");
    // The body has the same shape as an ordinary refusal, so the status alone has to keep its text
    // off the panel.
    f.http.Queue(kCancel, platform::HttpResponse::FromStatus(500, R"({"success":false,"message":"Internal server error"})"));
    f.Step();
    EXPECT_EQ(f.Text("Canvas/CancelPanel/Window/Message"), "");
    const auto asked = f.http.RequestsMatching("*/api/app/gamehistory?*");
    ASSERT_EQ(asked.size(), 1U) << "today's tickets asked";
    EXPECT_NE(asked[0].url.find("&gameId=tindravel&"), std::string::npos) << asked[0].url;
    // The history spells the key ticketId, while the ticket list uses ticketid. Status 3 again
    // stands for a cancelled ticket, and this settles the open cancel of T1.
    f.Reply("*/api/app/gamehistory?*", R"({"success":true,"data":[{"ticketId":"T1","status":3,"statusName":"Cancelled"}]})");
    f.Step();
    EXPECT_EQ(f.Text("Canvas/CancelPanel/Window/Message"), "The server's answer was lost, but it holds ticket T1 as cancelled.");
    // A confirmed cancel changes what the player owns, so the balance is asked for as it is after
    // an ordinary answer.
    EXPECT_GT(f.Count("*/api/app/getBalance?*"), balances);
}

// Shows the panel three times in all and cancels once. A click handler added again at each showing
// would run several times for that one click and could send the ticket more than once.
TEST(TindravelCancelPanel, ShowingThePanelTwiceBindsTheCancelOnce)
{
    Fixture f;
    for (int i = 0; i < 2; ++i) {
        f.Click("Canvas/PanelButtons/CancelButton");
        f.Step(2);
        f.Reply(kTickets, kFourTickets);
        f.Click("Canvas/CancelPanel/Window/CloseButton");
        f.Step(2);
    }
    f.Click("Canvas/PanelButtons/CancelButton");
    f.Step(2);
    f.Reply(kTickets, kFourTickets);
    const auto rows = RowsUnder<Tindravel::CancelTicketData>(f, "Canvas/CancelPanel/Window/Rows");
    // The test ends here if the list stayed empty, since the next line reads the first row.
    ASSERT_FALSE(rows.empty());
    rows[0]->m_SelectTicket->onClick.Invoke();
    f.Click("Canvas/CancelPanel/Window/CancelTicketButton");
    EXPECT_EQ(f.Count(kCancel), 1U);
}

// A row's button has to ask for its own ticket. When a later list cannot be fetched, the five rows
// stay, unlike on the cancel panel, which empties itself.
TEST(TindravelReprintPanel, ARowReprintsItsTicketAndAFailedListKeepsTheRows)
{
    Fixture f;
    f.Click("Canvas/PanelButtons/ReprintButton");
    f.Step(2);
    f.Reply(kTickets, kFourTickets);
    auto rows = RowsUnder<Tindravel::ReprintTicketData>(f, "Canvas/ReprintPanel/Window/Rows");
    ASSERT_EQ(rows.size(), 5U);
    rows[1]->ReprintButton->onClick.Invoke();
    // The second row is T2. The trailing * leaves room for further parameters after the user id.
    EXPECT_EQ(f.Count("*/api/app/printticket?ticketid=T2&id=user-1*"), 1U);
    EXPECT_TRUE(f.log.Contains("Reprinting ticket: T2"));
    f.Click("Canvas/ReprintPanel/Window/CloseButton");
    f.Step(2);
    f.Click("Canvas/PanelButtons/ReprintButton");
    f.Step(2);
    f.http.Queue(kTickets, platform::HttpResponse::Failure("timeout"));
    f.Step(2);
    EXPECT_EQ(RowsUnder<Tindravel::ReprintTicketData>(f, "Canvas/ReprintPanel/Window/Rows").size(), 5U);
}

// --- view bet ---------------------------------------------------------------------------------

constexpr const char* kViewBet = "Canvas/ViewBetPanel";
constexpr const char* kViewBetRows = "Canvas/ViewBetPanel/Window/Rows";
// Item 13 and a zero amount are listed too; the line without an item is not.
constexpr const char* kTicketT2 = R"({"success":true,
    "ticketData":[{"ticketid":"T2","playpoints":"35","ticketTime":"10:00:05","drawtime":"10:01 AM"}],
    "drawData":[{"drawno":"3","drawtotal":10},{"drawno":13,"drawtotal":"25.75"},{"drawno":"7","drawtotal":0},
                {"drawno":"","drawtotal":5}]})";

using Lines = std::vector<std::pair<std::string, std::string>>;

// Reads the shown rows as pairs of item and amount in screen order, so one comparison checks their
// number, order and text together.
Lines ViewBetLines(const Fixture& f)
{
    Lines lines;
    for (auto* row : RowsUnder<Tindravel::ViewBetRow>(f, kViewBetRows))
        lines.emplace_back(TextOf(row->drawNoText), TextOf(row->betValueText));
    return lines;
}

// The same press asks for the ticket in both modes and opens its lines. Only printer mode also
// prints it, so each step runs once with each mode and a new fixture.
TEST(TindravelViewBet, AReprintRowReadsViewAndOpensTheTicketsLinesInBothModes)
{
    for (const bool points : {false, true}) {
        SCOPED_TRACE(points ? "points mode" : "printer mode");
        Fixture f(points);
        EXPECT_FALSE(f.Active(kViewBet));
        f.Click("Canvas/PanelButtons/ReprintButton");
        f.Step(2);
        f.Reply(kTickets, kFourTickets);
        auto rows = RowsUnder<Tindravel::ReprintTicketData>(f, "Canvas/ReprintPanel/Window/Rows");
        ASSERT_EQ(rows.size(), 5U);
        for (auto* row : rows) EXPECT_EQ(row->ReprintButton->Object().GetComponentInChildren<eng::Label>()->text, "View");
        rows[1]->ReprintButton->onClick.Invoke();
        ASSERT_EQ(f.Count("*/api/app/printticket?ticketid=T2&id=user-1*"), 1U);
        // The panel is opened by the reply and not by the press, so it cannot show the lines of
        // some other ticket while the request is still out.
        EXPECT_FALSE(f.Active(kViewBet)) << "nothing shows before the reply";
        f.Reply("*/api/app/printticket?*", kTicketT2);
        f.Step(2);
        EXPECT_TRUE(f.Active(kViewBet));
        // The amount "25.75" is cut to 25, not rounded up to 26. Item 13 comes as a number and the
        // others as text, and the order of the reply is kept.
        EXPECT_EQ(ViewBetLines(f), (Lines{{"3", "10"}, {"13", "25"}, {"7", "0"}}));
        // The request is the same in both modes; what differs is the print: none in points mode,
        // one in printer mode.
        EXPECT_EQ(f.Api().Sale().ticket.prints, points ? 0 : 1);

        f.Click("Canvas/ViewBetPanel/Window/CloseButton");
        f.Step();
        EXPECT_FALSE(f.Active(kViewBet));
        // A fetch that fails leaves the panel as it was; the next one replaces every row.
        rows[0]->ReprintButton->onClick.Invoke();
        f.http.Queue("*/api/app/printticket?*", platform::HttpResponse::Failure("timeout"));
        f.Step(2);
        EXPECT_FALSE(f.Active(kViewBet));
        rows[0]->ReprintButton->onClick.Invoke();
        // This reply says no but still carries a line. The success flag decides, so the panel must
        // stay closed.
        f.Reply("*/api/app/printticket?*", R"({"success":false,"drawData":[{"drawno":"1","drawtotal":5}]})");
        f.Step(2);
        EXPECT_FALSE(f.Active(kViewBet)) << "a refused fetch shows nothing";
        rows[0]->ReprintButton->onClick.Invoke();
        f.Reply("*/api/app/printticket?*", R"({"success":true,"ticketData":[{"ticketid":"T1"}],"drawData":[{"drawno":"12","drawtotal":40}]})");
        f.Step(2);
        EXPECT_TRUE(f.Active(kViewBet));
        // One line is left where three stood before: the rows of T2 were removed and not added to.
        EXPECT_EQ(ViewBetLines(f), (Lines{{"12", "40"}}));
    }
}

// --- account statement ------------------------------------------------------------------------

constexpr const char* kAccounts = "*/api/app/accounts?*";
// The account panel asks twice for the same user and range, once for the summary and once here for
// the day rows. Each answer is handled separately, so one part can fail while the other stays.
constexpr const char* kDays = "*/api/app/gamehistorybydatewise?*";
constexpr const char* kAccountWindow = "Canvas/AccountPanel/Window";

// Opens the panel four times before reading it, so that any button bound again at a showing would
// give itself away in the number of requests or printed pages.
TEST(TindravelAccountPanel, TheStatementOfTheRangeItsTabsAndThePrintOfWhatItShows)
{
    Fixture f;
    for (int i = 0; i < 3; ++i) {
        f.Click("Canvas/PanelButtons/AccountButton");
        f.Step(2);
        f.Click(std::string(kAccountWindow) + "/CloseButton");
        f.Step(2);
    }
    f.Click("Canvas/PanelButtons/AccountButton");
    f.Step(2);
    // The date is taken from the picker's own today, which is the range the panel starts with, so
    // the expected addresses hold on any day.
    const std::string today = eng::FormatDate(eng::DatePicker::Today());
    const auto asked = f.http.RequestsMatching(kAccounts);
    ASSERT_EQ(asked.size(), 4U);
    EXPECT_EQ(asked.back().url, "http://server.test/api/app/accounts?id=user-1&startDate=" + today + "&endDate=" + today +
                                    "&gameId=tindravel");
    EXPECT_EQ(f.http.RequestsMatching(kDays).back().url, "http://server.test/api/app/gamehistorybydatewise?id=user-1&startDate=" +
                                                             today + "&endDate=" + today + "&gameId=tindravel");
    f.Reply(kAccounts, R"({"success":true,"data":{"startDate":"2025-01-01","endDate":"2025-01-02","name":"Counter 1",
        "playpoints":500,"winpoints":650,"net":-150,"commission":25,"ntp":-175,"servertime":"10:00:00"}})");
    f.Reply(kDays, R"({"success":true,"data":[{"date":"2025-01-01","playpoints":200,"winpoints":0,"net":200},
        {"date":"2025-01-02","playpoints":300,"winpoints":650,"net":-350}]})");
    f.Step();
    EXPECT_EQ(f.Text(std::string(kAccountWindow) + "/Name"), "Counter 1");
    // The reply names a different range from the requested one, and the window takes over the
    // reply's dates.
    EXPECT_EQ(f.Text(std::string(kAccountWindow) + "/Range/From"), "2025-01-01") << "the reply's range is shown";
    EXPECT_EQ(f.Text(std::string(kAccountWindow) + "/CounterSale/OutStanding"), "-150");
    const auto days = RowsUnder<Tindravel::AccountData>(f, std::string(kAccountWindow) + "/Rows");
    ASSERT_EQ(days.size(), 2U);
    EXPECT_EQ(TextOf(days[1]->Srno), "2");
    // The second day lost more than it took in: 300 played less 650 won gives -350, and the sign
    // has to reach the screen.
    EXPECT_EQ(TextOf(days[1]->endPointsText), "-350");
    // The counter-sale tab is the one shown; the other tab swaps the figures.
    EXPECT_TRUE(f.Active(std::string(kAccountWindow) + "/CounterSale"));
    EXPECT_FALSE(f.Active(std::string(kAccountWindow) + "/NetToPay"));
    f.Click(std::string(kAccountWindow) + "/NetToPayTab");
    EXPECT_TRUE(f.Active(std::string(kAccountWindow) + "/NetToPay"));
    // One click, one page: the requested range and the figures as shown.
    f.Click(std::string(kAccountWindow) + "/NetToPay/PrintNetToPay");
    f.Step(3);
    ASSERT_EQ(f.printer.Pages().size(), 1U);
    // All texts of the page are joined into one string, so the checks below find a line wherever
    // it stands on the page.
    const auto joined = ::testing::PrintToString(f.printer.Pages().back().Texts());
    EXPECT_NE(joined.find("Net To Pay"), std::string::npos) << joined;
    // The page carries the requested range, today to today, although the window shows the reply's
    // dates from 2025-01-01 on.
    EXPECT_NE(joined.find(today + " TO " + today), std::string::npos) << joined;
    // The net of -150 less the commission of 25 gives -175, the figure that the reply itself
    // carries as ntp.
    EXPECT_NE(joined.find("Net To Pay :  -175"), std::string::npos) << joined;
    EXPECT_NE(joined.find("Commission : 25"), std::string::npos) << joined;

    // A refused statement empties the rows; a lost one keeps them.
    f.Click(std::string(kAccountWindow) + "/ShowButton");
    // Only the day list is answered this time, so the checks below show what a refusal there does
    // to the rows and what it leaves alone.
    f.Reply(kDays, R"({"success":false,"message":"No history"})");
    f.Step();
    EXPECT_TRUE(RowsUnder<Tindravel::AccountData>(f, std::string(kAccountWindow) + "/Rows").empty());
    EXPECT_TRUE(f.log.Contains("Failed to load game history: No history"));
    EXPECT_EQ(f.Text(std::string(kAccountWindow) + "/Name"), "Counter 1") << "the summary stays";
}

// Figures of one range must not stand under the dates of another. However the new summary fails,
// every field has to fall back to a dash, and a print made then must not carry the old numbers
// either.
TEST(TindravelAccountPanel, ASummaryThatCannotBeHadForANewRangeShowsNoEarlierFigures)
{
    const struct {
        const char* name;
        platform::HttpResponse reply;
    } cases[] = {
        {"lost", platform::HttpResponse::Failure("connection refused")},
        {"unreadable", platform::FakeHttp::Ok(R"({"success":true,"data":{"playpoints":"lots"}})")},
        {"refused", platform::FakeHttp::Ok(R"({"success":false,"message":"Try later"})")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.Click("Canvas/PanelButtons/AccountButton");
        f.Step(2);
        f.Reply(kAccounts, R"({"success":true,"data":{"startDate":"2025-01-01","endDate":"2025-01-01","name":"Counter 1",
            "playpoints":500,"winpoints":650,"net":-150,"commission":25,"ntp":-175,"servertime":"10:00:00"}})");
        // This makes sure that earlier figures are really on the screen; otherwise the dashes
        // checked below would prove nothing.
        ASSERT_EQ(f.Text(std::string(kAccountWindow) + "/Play"), "500");
        // The new range has to be in place before the click on ShowButton, which makes the request
        // for it.
        DateSelected::Instance()->SetHistoryFromDate(std::chrono::year{2025} / std::chrono::March / std::chrono::day{1});
        DateSelected::Instance()->SetHistoryToDate(std::chrono::year{2025} / std::chrono::March / std::chrono::day{9});
        f.Click(std::string(kAccountWindow) + "/ShowButton");
        f.http.Queue(kAccounts, c.reply);
        f.Step(2);
        for (const char* label : {"Name", "Play", "Win", "CounterSale/OutStanding", "NetToPay/Commission", "NetToPay/Ntp", "ServerTime"})
            EXPECT_EQ(f.Text(std::string(kAccountWindow) + "/" + label), "-") << label;
        f.Click(std::string(kAccountWindow) + "/CounterSale/PrintCounterSale");
        f.Step(3);
        ASSERT_EQ(f.printer.Pages().size(), 1U);
        const auto page = ::testing::PrintToString(f.printer.Pages().back().Texts());
        EXPECT_NE(page.find("2025-03-01 TO 2025-03-09"), std::string::npos) << page;
        // The earlier play figure was 500, and nothing in the new range contains those digits, so
        // finding them could only mean an old figure.
        EXPECT_EQ(page.find("500"), std::string::npos) << "no figure of the earlier range: " << page;
    }
}

// --- day results ------------------------------------------------------------------------------

constexpr const char* kResults = "*/api/app/gameresults?*";

// Four draws with different flaws must still give four rows: a bad time or number changes what the
// row shows, but does not drop it.
TEST(TindravelResultsPanel, EachDrawWithItsTimePictureAndBooster)
{
    Fixture f;
    f.Click("Canvas/PanelButtons/ResultsButton");
    f.Step(2);
    const std::string today = eng::FormatDate(eng::DatePicker::Today());
    ASSERT_EQ(f.Count(kResults), 1U);
    EXPECT_EQ(f.http.RequestsMatching(kResults)[0].url, "http://server.test/api/app/gameresults?date=" + today + "&gameId=tindravel");
    // Keys in any letter case; a number as drawno.
    f.Reply(kResults, R"({"success":true,"resultdata":[
        {"TIMEOPEN":"10:15:00","timeclose":"10:30:00","drawno":"12","booster":5},
        {"timeopen":"","timeclose":"x","drawno":3,"booster":1},
        {"timeopen":"10:45:00","timeclose":"11:00:00","drawno":"13","booster":2},
        {"timeopen":"11:00:00","timeclose":"11:15:00","drawno":"A"}]})");
    f.Step();
    const auto rows = RowsUnder<Tindravel::GameResultItem>(f, "Canvas/ResultsPanel/Window/Rows");
    ASSERT_EQ(rows.size(), 4U);
    // The opening time is cut to its first five characters, while the closing time is shown as it
    // came.
    EXPECT_EQ(TextOf(rows[0]->TimeText), "10:15 10:30:00");
    EXPECT_EQ(rows[0]->ResultImage->sprite, "pictures/tindravel/card_12.svg");
    EXPECT_EQ(TextOf(rows[0]->BoosterText), "5x");
    EXPECT_TRUE(rows[0]->BoosterText->Object().ActiveSelf());
    // Without an opening time the whole text becomes a mark, and the closing time "x" is left out
    // too.
    EXPECT_EQ(TextOf(rows[1]->TimeText), "--:--");
    EXPECT_EQ(rows[1]->ResultImage->sprite, "pictures/tindravel/card_3.svg");
    // A booster of 1 changes nothing, so its label is hidden rather than shown as 1x.
    EXPECT_FALSE(rows[1]->BoosterText->Object().ActiveSelf());
    // Numbers count from 1 and pictures from 0, so 13 asks for index 12, one past the last of the
    // twelve pictures. The unknown picture is used and the index is logged.
    EXPECT_EQ(rows[2]->ResultImage->sprite, "pictures/tindravel/card_unknown.svg");
    EXPECT_TRUE(f.log.Contains("Sprite index out of range: 12"));
    EXPECT_TRUE(f.log.Contains("Invalid drawno value: A"));
    EXPECT_FALSE(f.Active("Canvas/ResultsPanel/Window/NoData"));
    // A day without draws: no rows and the mark; a reply without a list only clears.
    f.Click("Canvas/ResultsPanel/Window/ShowButton");
    // The list's key is written in other letters than in the first reply and is still found.
    f.Reply(kResults, R"({"success":true,"ResultData":[]})");
    f.Step();
    EXPECT_TRUE(RowsUnder<Tindravel::GameResultItem>(f, "Canvas/ResultsPanel/Window/Rows").empty());
    EXPECT_TRUE(f.Active("Canvas/ResultsPanel/Window/NoData"));
    EXPECT_TRUE(f.log.Contains("NO DATA"));
    f.Click("Canvas/ResultsPanel/Window/ShowButton");
    // This reply has no list at all, so it gives no reason to change the mark set by the empty day
    // before it.
    f.Reply(kResults, R"({"success":false})");
    f.Step();
    EXPECT_TRUE(f.Active("Canvas/ResultsPanel/Window/NoData")) << "the mark follows the last reply with a list";
}

}  // namespace
}  // namespace tindravel_test

namespace tindravel_test {
namespace {

// The text runs from one to three dots and starts over, one step each half second. The second
// round checks that a new showing begins at one dot, wherever the first one stopped.
TEST(TindravelOverlay, TheDrawClosedTextCountsDotsFromOneAtEveryShowing)
{
    Fixture f;
    // The path lookup is hidden by the fixture's own At, so it is called through the base class.
    auto* overlay = static_cast<games_test::GameScreen&>(f).At<eng::SceneObject>("Canvas/Board/DrawClosed");
    ASSERT_NE(overlay, nullptr);
    const std::string text = "Canvas/Board/DrawClosed/Text";
    for (int showing = 0; showing < 2; ++showing) {
        overlay->SetActive(true);
        f.Step();
        for (const char* expected : {"Draw Closed.", "Draw Closed..", "Draw Closed...", "Draw Closed."}) {
            EXPECT_EQ(f.Text(text), expected) << showing;
            // The wait after the fourth text moves the dots on once more, so the overlay is hidden
            // in the middle of a count. A counter that was not reset would show at the next round.
            f.StepSeconds(0.5);
        }
        overlay->SetActive(false);
        f.StepSeconds(1.0);
    }
}

// In remove mode a click on a card takes back its stake instead of adding one. Choosing a chip
// ends the mode, so the same click places a bet again.
TEST(TindravelRemoveMode, AClickTakesTheStakeBackUntilAChipIsChosen)
{
    Fixture f;
    f.Card(4);
    f.Card(4);
    f.Card(6);
    f.Click("Canvas/PanelButtons/RemoveButton");
    EXPECT_EQ(f.Text("Canvas/PanelButtons/RemoveButton/Text"), "Removing");
    f.Card(4);
    EXPECT_EQ(f.At(4).betAmount, 0.0F);
    // Both clicks on card 4 come back at once: 30 were staked, 20 return, and only the 10 on card
    // 6 stay taken.
    EXPECT_EQ(f.Player().GetTotalCoins(), 990.0F);
    f.Card(5);  // nothing on it: nothing placed either
    EXPECT_EQ(f.At(5).betAmount, 0.0F);
    EXPECT_EQ(f.Text("Canvas/Totals/TotalValue"), "10");
    // The new chip does two things here: it ends the mode, and it sets the stake of 50 that the
    // next click places.
    f.Chip(50);
    EXPECT_EQ(f.Text("Canvas/PanelButtons/RemoveButton/Text"), "Remove");
    f.Card(5);
    EXPECT_EQ(f.At(5).betAmount, 50.0F);
}

}  // namespace
}  // namespace tindravel_test
