// The lottery family's panels on the number lottery's screen, where they differ from the card
// lottery's: every list asks for the fixed game id "ombrel" whatever the screen's own id, the
// advance draws are listed at every showing of the panel and log their raw reply, their count
// multiplies the board's stakes on the mirror, the total and every refund, and the advance sale
// sends the numbers as text; the Reprint button keeps its caption and exists only in printer
// mode; the Cancel button rests from bets close to the settle; a lost account request shows "-"
// in every figure and the statement prints carry what is shown, titled "Ombrel : "; the day's
// results are rows of text under the chosen date.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <string>
#include <vector>

#include "Fixture.h"
#include "support/Rows.h"
#include "services/DateSelected.h"

namespace {

using ombrel_test::Fixture;

constexpr const char* kAdvance = "*/api/app/advancedraws?*";
constexpr const char* kAdvanceSale = "*/api/app/createbetlottory";
constexpr const char* kTickets = "*/api/app/tickets?*";
constexpr const char* kAccounts = "*/api/app/accounts?*";
constexpr const char* kDays = "*/api/app/gamehistorybydatewise?*";
constexpr const char* kDayResults = "*/api/app/gameresults?*";
constexpr const char* kAdvanceWindow = "Canvas/AdvancePanel/Window";
constexpr const char* kAccountWindow = "Canvas/AccountPanel/Window";
constexpr const char* kResultsWindow = "Canvas/ResultsPanel/Window";

// Four coming draws; the second cannot be picked.
constexpr const char* kDraws = R"({"success":true,"draws":[
    {"_id":"o1","timeopen":"10:05","timeclose":"AM","timestatus":0},
    {"_id":"o2","timeopen":"10:10","timeclose":"AM","timestatus":1},
    {"_id":"o3","timeopen":"10:15","timeclose":"AM","timestatus":0},
    {"_id":"o4","timeopen":"10:20","timeclose":"AM","timestatus":0}]})";

constexpr const char* kTwoTickets = R"({"success":true,"data":[
    {"ticketid":"OM-1","date":"2025-06-27","timeopen":"10:00","timeclose":"AM","playpoints":"20","status":0},
    {"ticketid":"OM-2","date":"2025-06-27","timeopen":"10:05","timeclose":"AM","playpoints":"30","status":1,"winpoints":0}]})";

using games_test::RowsUnder;
using games_test::TextOf;

// Expected dates are built with the engine's own clock and format, because the panels open on the
// current day and a fixed date would hold for one day only.
std::string Today() { return eng::FormatDate(eng::DatePicker::Today()); }

/// The screen under another game id of its own: the panels must still ask for "ombrel".
struct PanelFixture : Fixture {
    // The id is changed once Fixture has built the screen and answered the balance request. From
    // then on a list request carrying "om-screen" would show that a panel had used the screen's id
    // in place of the fixed one.
    explicit PanelFixture(bool points = false) : Fixture(points) { Api().m_gameId = "om-screen"; }
    Ombrel::UIManager& Ui() const { return *Ombrel::UIManager::Instance(); }
    Ombrel::PlayerData& Player() const { return *Ombrel::PlayerData::Instance(); }
    void OpenAdvance()
    {
        Click("Canvas/PanelButtons/AdvanceButton");
        Step(2);
    }
    /// The panel's shade covers the board: it closes before the board is clicked.
    void CloseAdvance()
    {
        Click(std::string(kAdvanceWindow) + "/CloseButton");
        Step(2);
    }
    // Sets the field directly instead of clicking into it, so a count can be typed while the panel
    // is closed, as the multiplication test does.
    void TypeCount(const std::string& text) { At<eng::InputField>(std::string(kAdvanceWindow) + "/Count")->SetText(text); }
    // Invokes the button's right-click event directly, without going through a pointer position.
    void RightClick(int n) { At<eng::Button>("Canvas/Board/Bet" + std::to_string(n))->onRightClick.Invoke(); }
};

TEST(OmbrelAdvanceDraws, ListedAtEveryShowingUnderTheFixedGameIdWithTheRawReplyLogged)
{
    PanelFixture f;
    f.Step(3);
    EXPECT_EQ(f.Count(kAdvance), 0U) << "nothing is listed before the panel shows";
    f.OpenAdvance();
    ASSERT_EQ(f.Count(kAdvance), 1U);
    EXPECT_EQ(f.http.RequestsMatching(kAdvance)[0].url, "http://server.test/api/app/advancedraws?gameId=ombrel");
    f.Reply(kAdvance, kDraws);
    EXPECT_TRUE(f.log.Contains(std::string("RAW RESPONSE:\n") + kDraws));
    auto& panel = *Ombrel::AdvanceDraw::Instance();
    ASSERT_EQ(panel.drawItems.size(), 4U);
    EXPECT_FALSE(panel.drawItems[1]->Selectable());
    f.At<eng::Toggle>(std::string(kAdvanceWindow) + "/SelectAll")->SetIsOn(true);
    // Select-all passes over o2, whose timestatus is 1, and the ids come back in list order. The
    // count of 3 that the stakes are multiplied by follows from these picks, not from the four
    // rows.
    EXPECT_EQ(panel.GetSelectedAdvanceDrawIds(), (std::vector<std::string>{"o1", "o3", "o4"}));
    EXPECT_EQ(f.Ui().advanceDrawTotal, 3);
    // A count of 0 or less picks nothing here; one above the open draws picks them all.
    for (const auto& [count, picked] : {std::pair{"0", 0}, {"-2", 0}, {"2", 2}, {"9", 3}}) {
        // The counts run one after another on the same panel, and the last, 9, leaves all three
        // open draws picked. The checks after the loop rely on that state.
        f.TypeCount(count);
        EXPECT_EQ(f.Ui().advanceDrawTotal, picked) << count;
    }
    f.CloseAdvance();
    f.OpenAdvance();
    EXPECT_EQ(f.Count(kAdvance), 2U) << "every showing asks for the list again";
    EXPECT_EQ(f.Ui().advanceDrawTotal, 3) << "the picks stay over a closing of the panel";
    EXPECT_FALSE(f.At<eng::Toggle>(std::string(kAdvanceWindow) + "/SelectAll")->IsOn()) << "a typed count ends select-all";
    // The new list keeps the picks it still offers.
    f.Reply(kAdvance, kDraws);
    // Still four rows, not eight: the second reply replaces the list. The picks are carried over
    // by draw id, so they survive the rebuilding of the rows.
    EXPECT_EQ(panel.drawItems.size(), 4U);
    EXPECT_EQ(panel.GetSelectedAdvanceDrawIds(), (std::vector<std::string>{"o1", "o3", "o4"}));
}

TEST(OmbrelAdvanceDraws, TheCountMultipliesTheTotalTheDebitAndEveryRefund)
{
    PanelFixture f;
    f.OpenAdvance();
    // The list must be answered before a count is typed, because a count picks from the draws that
    // are listed.
    f.Reply(kAdvance, kDraws);
    f.CloseAdvance();
    f.Chip(10);
    f.Number(4);
    f.Number(4);
    // Two chips of 10 on number 4 have taken 20 from 1000 so far. Picking three draws raises the
    // total to 20 x 3 = 60, so the mirror must lose another 40 and show 940, although no chip is
    // laid.
    f.TypeCount("3");
    EXPECT_EQ(f.Text("Canvas/Totals/TotalValue"), "60");
    EXPECT_EQ(f.Player().GetTotalCoins(), 940.0F) << "the stakes on the board stand for three draws now";
    // With three draws picked, one chip of 10 costs 30: 940 becomes 910.
    f.Number(9);
    EXPECT_EQ(f.Player().GetTotalCoins(), 910.0F) << "a chip is debited once a draw";
    // A right click and Clear both give back what was taken: three draws' worth.
    f.RightClick(4);
    EXPECT_EQ(f.Player().GetTotalCoins(), 970.0F);
    f.Click("Canvas/Commands/ClearButton");
    EXPECT_EQ(f.Player().GetTotalCoins(), 1000.0F);
    // The check counts every draw, so the mirror never goes below zero.
    f.Player().OnBalanceReceived(25, false);
    f.Number(1);
    EXPECT_EQ(f.At(1).betAmount, 0.0F);
    EXPECT_EQ(f.Player().GetTotalCoins(), 25.0F);
    EXPECT_TRUE(f.Active("Canvas/NotEnoughCoins"));
    // Clear-all: the plain total again.
    f.Player().OnBalanceReceived(1000, false);
    f.Number(2);
    f.OpenAdvance();
    f.Click(std::string(kAdvanceWindow) + "/ClearAll");
    EXPECT_EQ(f.Ui().advanceDrawTotal, 0);
    EXPECT_EQ(f.Text("Canvas/Totals/TotalValue"), "10");
    EXPECT_EQ(f.Player().GetTotalCoins(), 990.0F);
}

TEST(OmbrelAdvanceDraws, TheAdvanceSaleSendsTheNumbersAsTextAndPrintsEveryTicket)
{
    PanelFixture f;
    f.OpenAdvance();
    f.Reply(kAdvance, kDraws);
    // A count of 2 takes the first two open draws, o1 and o3, since o2 cannot be picked.
    f.TypeCount("2");
    f.CloseAdvance();
    f.Chip(5);
    f.Number(7);
    f.Chip(10);
    f.Number(12);
    f.Click("Canvas/Commands/BetButton");
    // The ordinary sale asks for a time id first. Here the chosen draw ids go in the body instead,
    // so the sale is sent at once.
    EXPECT_EQ(f.Count(ombrel_test::paths::kTimeId), 0U) << "an advance sale needs no time id";
    const auto body = nlohmann::json::parse(f.LastBody(kAdvanceSale));
    // The sale is the exception to the fixed id: the lists ask for "ombrel", while the bet itself
    // carries the id the screen holds.
    EXPECT_EQ(body["gameId"], "om-screen") << "the sale is the screen's game";
    EXPECT_EQ(body["advanceDraws"], (nlohmann::json{"o1", "o3"}));
    // Only the label and the number are text; quantity and total stay numbers. The label is the
    // chip's value, so 7 carries "5" and 12 carries "10". The comparison is exact, so an extra
    // field in an entry would fail it.
    EXPECT_EQ(body["draws"], nlohmann::json::parse(R"([{"label":"5","drawno":"7","qty":1,"drawtotal":5},
        {"label":"10","drawno":"12","qty":1,"drawtotal":10}])"));
    EXPECT_FALSE(body.contains("totalBet"));
    // Printing follows the tickets in the reply and not the number of draws picked: two draws were
    // chosen, three tickets are returned, and each of the three is requested once.
    f.Reply(kAdvanceSale, R"({"success":true,"ticketData":[{"ticketid":"A-1"},{"ticketid":"A-2"},{"ticketid":"A-3"}]})");
    // All three print requests must be out before the first is answered, so one ticket does not
    // wait for another's reply.
    for (const char* id : {"A-1", "A-2", "A-3"}) EXPECT_EQ(f.Count(std::string("*/api/app/printticket?ticketid=") + id + "*"), 1U) << id;
    EXPECT_EQ(f.Ui().advanceDrawTotal, 0) << "the picks are cleared once a ticket came";
    for (const char* id : {"A-1", "A-2", "A-3"})
        f.Reply(ombrel_test::paths::kPrint, std::string(R"({"success":true,"ticketData":[{"ticketid":")") + id +
                                                R"(","playpoints":"15"}],"drawData":[{"drawno":"7","drawtotal":5},{"drawno":"12","drawtotal":10}]})");
    f.Step(3);
    ASSERT_EQ(f.printer.Pages().size(), 3U);
    // The page's texts are joined into one string so that the ticket id can be found inside a
    // longer text. Page 1 belongs to the second ticket, which shows that the pages keep the order
    // of the tickets.
    EXPECT_NE(::testing::PrintToString(f.printer.Pages()[1].Texts()).find("Ticket ID: A-2"), std::string::npos);
}

TEST(OmbrelTicketPanels, BothListsNameTheFixedGameAndTheReprintKeepsItsCaption)
{
    PanelFixture f;
    f.Click("Canvas/PanelButtons/CancelButton");
    f.Step(2);
    f.Reply(kTickets, kTwoTickets);
    const auto cancels = RowsUnder<Ombrel::CancelTicketData>(f, "Canvas/CancelPanel/Window/Rows");
    ASSERT_EQ(cancels.size(), 2U);
    // The second ticket has status 1 and winpoints 0, and that pair gives this wording. The text
    // is compared exactly, spelling included.
    EXPECT_EQ(TextOf(cancels[1]->ResultMessage), "You Loss");
    // The Cancel panel is closed before the Reprint panel's button is clicked, so that it does not
    // lie over it.
    f.Click("Canvas/CancelPanel/Window/CloseButton");
    f.Step(2);
    f.Click("Canvas/PanelButtons/ReprintButton");
    f.Step(2);
    const auto asked = f.http.RequestsMatching(kTickets);
    // Two panels were opened and two requests made: each showing asks once, and with the same
    // user, limit and game id.
    ASSERT_EQ(asked.size(), 2U);
    for (const auto& request : asked) EXPECT_EQ(request.url, "http://server.test/api/app/tickets?id=user-1&limit=10&gameId=ombrel");
    f.Reply(kTickets, kTwoTickets);
    const auto reprints = RowsUnder<Ombrel::ReprintTicketData>(f, "Canvas/ReprintPanel/Window/Rows");
    ASSERT_EQ(reprints.size(), 2U);
    EXPECT_EQ(reprints[0]->ReprintButton->Object().GetComponentInChildren<eng::Label>()->text, "Reprint");
    // Clicks the second row, so the request must name OM-2. A handler bound to the wrong row would
    // ask for OM-1.
    reprints[1]->ReprintButton->onClick.Invoke();
    EXPECT_EQ(f.Count("*/api/app/printticket?ticketid=OM-2&id=user-1*"), 1U);
}

TEST(OmbrelTicketPanels, ReprintOnlyInPrinterModeAndNoCancelFromBetsCloseToTheSettle)
{
    // Each check builds its own screen, because the mode is chosen at construction: false is
    // printer mode, true is points mode.
    EXPECT_TRUE(PanelFixture(false).Active("Canvas/PanelButtons/ReprintButton"));
    EXPECT_FALSE(PanelFixture(true).Active("Canvas/PanelButtons/ReprintButton"));

    PanelFixture f;
    f.Reply("*/api/app/tempwinamount?*", R"({"success":true,"winamount":0,"playamount":0})");
    const std::string cancel = "Canvas/CancelPanel/Window/CancelTicketButton";
    // From 13 seconds left, one second leaves 12 and the button still works. Another 2.5 leave
    // 9.5, when bets have closed and it rests. Ten more run past zero, and the settle must release
    // it. The button's state is read without opening the panel.
    f.Minutes("0:13");
    f.StepSeconds(1.0);
    EXPECT_TRUE(f.Interactable(cancel));
    f.StepSeconds(2.5);
    EXPECT_FALSE(f.Interactable(cancel)) << "bets closed";
    f.StepSeconds(10.0);
    EXPECT_TRUE(f.Interactable(cancel)) << "the draw was settled at zero";
}

TEST(OmbrelAccountPanel, ALostRequestShowsDashesThatThePrintsCarry)
{
    PanelFixture f;
    f.Click("Canvas/PanelButtons/AccountButton");
    f.Step(2);
    const std::string today = Today();
    // Opening the panel sends two requests, one for the figures and one for the day rows, both
    // with today as start and end of the range.
    EXPECT_EQ(f.http.RequestsMatching(kAccounts).back().url,
              "http://server.test/api/app/accounts?id=user-1&startDate=" + today + "&endDate=" + today + "&gameId=ombrel");
    EXPECT_EQ(f.http.RequestsMatching(kDays).back().url, "http://server.test/api/app/gamehistorybydatewise?id=user-1&startDate=" +
                                                             today + "&endDate=" + today + "&gameId=ombrel");
    f.Reply(kDays, R"({"success":true,"data":[{"date":"2025-06-26","playpoints":200,"winpoints":50,"net":150},
        {"date":"2025-06-27","playpoints":300,"winpoints":650,"net":-350}]})");
    const auto days = RowsUnder<Ombrel::HistoryData>(f, std::string(kAccountWindow) + "/Rows");
    ASSERT_EQ(days.size(), 2U);
    // The reply carries no serial number; the rows are numbered from 1 by their position.
    EXPECT_EQ(TextOf(days[0]->Srno), "1");
    EXPECT_EQ(TextOf(days[1]->Srno), "2");
    EXPECT_EQ(TextOf(days[1]->endPointsText), "-350");

    // Fails the accounts request that has been waiting since the panel opened. The day rows were
    // answered before this, so the dashes below come from the lost figures alone.
    f.http.Queue(kAccounts, platform::HttpResponse::Failure("connection refused"));
    f.Step(2);
    for (const char* label : {"Name", "Range/From", "Range/To", "Play", "Win", "CounterSale/OutStanding", "NetToPay/Commission",
                              "NetToPay/Ntp", "ServerTime"})
        EXPECT_EQ(f.Text(std::string(kAccountWindow) + "/" + label), "-") << label;

    f.Click(std::string(kAccountWindow) + "/CounterSale/PrintCounterSale");
    f.Step(3);
    ASSERT_EQ(f.printer.Pages().size(), 1U);
    const auto page = f.printer.Pages().back().Texts();
    // The figures print as the dashes on the screen, but the heading still carries the chosen
    // range, even though the range labels themselves show "-". The comparison is exact: the title
    // ends in a space, and two spaces stand before the OutStanding figure.
    const std::vector<std::string> counterSale{"Ombrel : ", "Counter Sale", today + " TO " + today, std::string(27, '='),
                                               "Play : -",  "Win : -",      std::string(27, '='),   "OutStanding :  -"};
    EXPECT_EQ(page, counterSale);
    EXPECT_TRUE(f.log.Contains("Printed Ticket Preview:\nOmbrel : \nCounter Sale\n"));
}

TEST(OmbrelAccountPanel, TheNetToPayPrintIsTitledForTheGameWithAnEmptyRetailerBonus)
{
    PanelFixture f;
    f.Click("Canvas/PanelButtons/AccountButton");
    f.Step(2);
    // The reply's dates differ from today on purpose: the print below must carry the range chosen
    // on the panel and not the one sent back. The figures agree with each other: 500 - 650 = -150,
    // and less the commission of 25 that is -175.
    f.Reply(kAccounts, R"({"success":true,"data":{"startDate":"2025-01-01","endDate":"2025-01-02","name":"Counter 1",
        "playpoints":500,"winpoints":650,"net":-150,"commission":25,"ntp":-175,"servertime":"10:00:00"}})");
    // The tab is opened first, because its print button belongs to the Net To Pay page and not to
    // the counter sale page.
    f.Click(std::string(kAccountWindow) + "/NetToPayTab");
    f.Click(std::string(kAccountWindow) + "/NetToPay/PrintNetToPay");
    f.Step(3);
    ASSERT_EQ(f.printer.Pages().size(), 1U);
    const std::string today = Today();
    // The reply has no retailer bonus, so that line keeps its caption with nothing after it,
    // neither a dash nor a zero.
    const std::vector<std::string> netToPay{"Ombrel : ",          "Net To Pay", today + " TO " + today, std::string(27, '='),
                                            "Play : 500",         "Win : 650",  "Commission : 25",      "Retailer Bonus : ",
                                            std::string(27, '='), "Net To Pay :  -175"};
    EXPECT_EQ(f.printer.Pages().back().Texts(), netToPay);
}

TEST(OmbrelResultsPanel, TheDaysResultsAsTextUnderTheChosenDate)
{
    PanelFixture f;
    f.Click("Canvas/PanelButtons/ResultsButton");
    f.Step(2);
    const std::string today = Today();
    EXPECT_EQ(f.Text(std::string(kResultsWindow) + "/SelectedDate"), today);
    ASSERT_EQ(f.Count(kDayResults), 1U);
    EXPECT_EQ(f.http.RequestsMatching(kDayResults)[0].url, "http://server.test/api/app/gameresults?date=" + today + "&gameId=ombrel");
    // The rows mix key spellings and value types: DRAWNO as the text "7", drawno as the number 12,
    // Generated_Time beside generated_time. All must be read alike. The third row has neither a
    // generated time nor a number and must still be listed, with both labels empty.
    f.Reply(kDayResults, R"({"success":true,"resultdata":[
        {"TIMEOPEN":"10:00:00","generated_time":"2025-06-27 10:04:50","DRAWNO":"7"},
        {"timeopen":"10:05:00","Generated_Time":"2025-06-27 10:09:50","drawno":12},
        {"timeopen":"10:10:00"}]})");
    const auto rows = RowsUnder<Ombrel::GameResultItem>(f, std::string(kResultsWindow) + "/Rows");
    ASSERT_EQ(rows.size(), 3U);
    // The time shown is the moment the result was generated, not the draw's opening time of
    // 10:00:00.
    EXPECT_EQ(TextOf(rows[0]->TimeText), "2025-06-27 10:04:50");
    EXPECT_EQ(TextOf(rows[0]->DrawnoText), "7");
    EXPECT_EQ(TextOf(rows[1]->DrawnoText), "12");
    EXPECT_EQ(TextOf(rows[2]->TimeText), "");
    EXPECT_EQ(TextOf(rows[2]->DrawnoText), "");
    EXPECT_FALSE(f.Active(std::string(kResultsWindow) + "/NoData"));

    // Sets the shared date selection that the panel reads; the click on Show then updates the
    // label and asks for that day.
    DateSelected::Instance()->SetSingleDate(std::chrono::year{2025} / std::chrono::June / std::chrono::day{20});
    f.Click(std::string(kResultsWindow) + "/ShowButton");
    EXPECT_EQ(f.Text(std::string(kResultsWindow) + "/SelectedDate"), "2025-06-20");
    EXPECT_EQ(f.http.RequestsMatching(kDayResults).back().url, "http://server.test/api/app/gameresults?date=2025-06-20&gameId=ombrel");
    // The list arrives under another spelling of its key, ResultData, and is empty. That must
    // remove the three rows of the day before and bring up the no-data notice, not leave old
    // results under the new date.
    f.Reply(kDayResults, R"({"success":true,"ResultData":[]})");
    EXPECT_TRUE(RowsUnder<Ombrel::GameResultItem>(f, std::string(kResultsWindow) + "/Rows").empty());
    EXPECT_TRUE(f.Active(std::string(kResultsWindow) + "/NoData"));
}

}  // namespace
