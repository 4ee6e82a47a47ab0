// The info panel on the Brisola screen: history rows, the selection that follows its ticket, the
// ticket actions, cancel and its box, the account report and its print, claim all, date ranges.
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "services/DateSelected.h"
#include "services/Printing.h"
#include "platform/print/Printer.h"

namespace brisola_test {
namespace {

using namespace std::chrono_literals;

// The page prefixes end in a slash so that a child's name can be appended directly.
constexpr const char* kWindow = "Canvas/InfoPanel/Window/";
constexpr const char* kHistory = "Canvas/InfoPanel/Window/HistoryPage/";
constexpr const char* kReport = "Canvas/InfoPanel/Window/ReportPage/";
constexpr const char* kHistoryUrl = "*/api/app/gamehistory?*";
constexpr const char* kReportUrl = "*/api/app/accounts?*";

// Builds one ticket as the server sends it. The doubled braces are `fmt` escapes for single ones.
// The id and status go in unescaped, so they must not contain quotes or backslashes.
std::string Item(const std::string& id, const std::string& status = "Pending")
{
    return fmt::format(R"({{"ticketId":"{}","gameId":"wbzegyzA","played":10,"won":0,"end":10,"status":0,)"
                       R"("statusName":"{}","result":"","drawtime":"10:01AM","tickettime":"2025-06-25 10:00:31AM"}})",
                       id, status);
}

// Joins the tickets into a successful reply, with a comma before every one but the first. An empty
// list gives `"data":[]`, which is still a success.
std::string History(const std::vector<std::string>& ids)
{
    std::string items;
    for (const auto& id : ids) items += (items.empty() ? "" : ",") + Item(id);
    return R"({"success":true,"message":"","data":[)" + items + "]}";
}

/// Today is 2025-06-25 from before the screen loads (its pickers start on today).
struct FixedToday {
    // The source is shared by all date pickers, so the destructor has to remove it again or later
    // tests would keep running on this date.
    FixedToday() { eng::DatePicker::SetTodaySource([] { return 2025y / std::chrono::June / 25d; }); }
    ~FixedToday() { eng::DatePicker::SetTodaySource(nullptr); }
};

// Each test gets a fixed date and a freshly loaded screen. The usual path is to open the panel
// with a list of tickets, select a row, press an action, and then check the request, the reply's
// effect and any refresh that follows. Rows are counted from 0.
class InfoPanelTest : public ::testing::Test {
protected:
    // Must stay declared before the screen `f`: members are built in this order and destroyed in
    // reverse, so the date is fixed while the screen loads and until it is gone.
    FixedToday today;

    /// Opens the panel; its first history request is answered with `ids`.
    void OpenPanel(const std::vector<std::string>& ids = {})
    {
        f.Reply("*/api/app/getBalance?*", R"({"success":true,"balance":100})");  // the loader goes
        f.Click("Canvas/Header/InfoButton");
        f.Step();
        // A failed ASSERT leaves this helper but not the calling test, which would then go on with
        // an unanswered request.
        ASSERT_EQ(f.Count(kHistoryUrl), 1U);
        f.Reply(kHistoryUrl, History(ids));
    }
    std::string Row(int i, const char* column) const { return f.Text(fmt::format("{}Rows/Row{}/{}", kHistory, i, column)); }
    bool RowShown(int i) const { return f.Active(fmt::format("{}Rows/Row{}", kHistory, i)); }
    // The selection is visible in the row's background alone, so the tests read it from the
    // colour.
    eng::Color RowColour(int i) const { return f.At<eng::Image>(fmt::format("{}Rows/Row{}", kHistory, i))->color; }
    void SelectRow(int i) { f.Click(fmt::format("{}Rows/Row{}", kHistory, i)); }
    // Works before the panel has been opened too, as the first test shows; it needs the loaded
    // screen, not a visible panel.
    Brisola::InfoPanel& Panel() const { return *Brisola::InfoPanel::Instance(); }
    // Needs at least one matching request, since it takes the last element of the list unchecked.
    std::string LastUrl(const char* pattern) const { return f.http.RequestsMatching(pattern).back().url; }

    ScreenFixture f;
};

// Green marks the selected row and white any other.
const eng::Color kGreen{0, 1, 0, 1};
const eng::Color kWhite{1, 1, 1, 1};

// The server is given twelve tickets although the request asks for ten, so the panel has to cope
// with more entries than it has rows and show the first ten in the order received.
TEST_F(InfoPanelTest, OpeningAsksForTodaysTicketsOfTheScreensGameAndShowsAsManyAsTheRowsHold)
{
    // The panel gets a wrong game on purpose: if it used its own value, the URL below would carry
    // it.
    Panel().gameId = "another-game";  // the screen's request client names the game
    std::vector<std::string> ids;
    for (int i = 0; i < 12; ++i) ids.push_back(fmt::format("T{:02}", i));
    OpenPanel(ids);
    EXPECT_EQ(LastUrl(kHistoryUrl), "http://server.test/api/app/gamehistory?id=user-1&startDate=2025-06-25&endDate=2025-06-25"
                                    "&gameId=wbzegyzA&limit=10");
    EXPECT_TRUE(f.log.Contains(Log::Level::Error, "Game History URL: http://server.test/api/app/gamehistory?id=user-1"));
    for (int i = 0; i < 10; ++i) {
        EXPECT_TRUE(RowShown(i)) << i;
        EXPECT_EQ(Row(i, "TicketId"), fmt::format("T{:02}", i));
    }
    // The row shows the game's name, not the id sent with the ticket.
    EXPECT_EQ(Row(0, "GameId"), "Brisola");
    // The draw time of a ticket has no date of its own, so the date is taken from the ticket's
    // sale time: "2025-06-25 10:00:31AM" and "10:01AM" give "2025-06-25 10:01AM".
    EXPECT_EQ(Row(0, "DrawTime"), "2025-06-25 10:01AM");
    EXPECT_EQ(Row(0, "End"), "10");
    EXPECT_EQ(Row(0, "Status"), "Pending");
    EXPECT_FALSE(f.Active(std::string(kHistory) + "NoData"));
}

// The date is what stands before the space in the ticket time. With an empty text, nothing before
// the space or no space at all, the draw time is shown alone, without a stray blank in front.
TEST(GameHistoryRow, TheDrawTimeTakesTheTicketsDateWhenItHasOne)
{
    struct Case {
        const char* tickettime;
        const char* shown;
    };
    for (const Case& c : {Case{"2025-06-25 10:00:31", "2025-06-25 10:01"}, Case{"", "10:01"}, Case{" 10:00:31", "10:01"},
                          Case{"2025-06-25", "10:01"}}) {
        Common::GameHistoryItem item;
        item.tickettime = c.tickettime;
        item.drawtime = "10:01";
        EXPECT_EQ(Common::GameHistoryData::DrawTimeText(item), c.shown) << c.tickettime;
    }
}

// A row is filled directly with two profiles. The first sets a name, which replaces the id, and
// wants the date; the second leaves the name empty, so the id itself is shown, and drops the date.
TEST_F(InfoPanelTest, OtherGamesProfilesNameTheGameAndTheDrawTimeTheirWay)
{
    // One ticket is enough to bring up the first row, which is then refilled by hand with another
    // ticket.
    OpenPanel({"A"});
    auto* row = f.At<Common::GameHistoryData>(std::string(kHistory) + "Rows/Row0");
    Common::GameHistoryItem item;
    item.ticketId = "B";
    item.gameId = "tindravel";
    item.drawtime = "10:01AM";
    item.tickettime = "2025-06-25 10:00:31AM";
    struct Case {
        const char* rowGameName;
        bool withDate;
        const char* game;
        const char* drawTime;
    };
    for (const Case& c : {Case{"Dolvanti", true, "Dolvanti", "2025-06-25 10:01AM"}, Case{"", false, "tindravel", "10:01AM"}}) {
        Common::InfoPanelProfile profile;
        profile.rowGameName = c.rowGameName;
        profile.drawTimeWithDate = c.withDate;
        row->SetData(item, profile, Panel());
        EXPECT_EQ(Row(0, "GameId"), c.game);
        EXPECT_EQ(Row(0, "DrawTime"), c.drawTime);
    }
}

// Whatever goes wrong, the old rows must go. The mark carries the server's own reason for a
// refusal and a fixed sentence when there was no connection or the answer made no sense. A
// successful empty list clears the rows without a mark.
TEST_F(InfoPanelTest, AHistoryThatCannotBeShownSaysSoInItsNoDataMark)
{
    OpenPanel({"A", "B"});
    struct Case {
        const char* what;
        platform::HttpResponse reply;
        bool rowsKept;
        const char* mark;  // nullptr: no mark
    };
    const Case cases[] = {
        {"refused", platform::FakeHttp::Ok(R"({"success":false,"message":"No tickets found","data":[]})"), false, "No tickets found"},
        {"no connection", platform::HttpResponse::Failure("Couldn't connect to server"), false, "The ticket history could not be loaded."},
        // The last answer's rows would pass for this one's (another range's, after a date change).
        {"not JSON", platform::FakeHttp::Ok("<html>"), false, "The ticket history could not be read."},
        {"wrong shape", platform::FakeHttp::Ok(R"({"success":true,"data":{"ticketId":"A"}})"), false,
         "The ticket history could not be read."},
        {"empty list", platform::FakeHttp::Ok(R"({"success":true,"data":[]})"), false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case begins with a good answer, so there are rows to clear and a mark left by the
        // previous case has been replaced.
        Panel().GameHistoryRefresh();
        f.Step();
        f.Reply(kHistoryUrl, History({"A", "B"}));
        // Without visible rows at this point, the check that they disappear would pass for
        // nothing.
        ASSERT_TRUE(RowShown(1));
        Panel().GameHistoryRefresh();
        f.http.Queue(kHistoryUrl, c.reply);
        f.Step();
        EXPECT_EQ(RowShown(0), c.rowsKept);
        EXPECT_EQ(f.Active(std::string(kHistory) + "NoData"), c.mark != nullptr);
        if (c.mark) {
            EXPECT_EQ(f.Text(std::string(kHistory) + "NoData/Text"), c.mark);
        }
    }
}

// The selection belongs to the ticket id and not to the row number. When a refill moves the
// ticket, the colour moves with it, and when the ticket drops out, the selection ends.
TEST_F(InfoPanelTest, TheSelectionFollowsItsTicketAcrossARefill)
{
    OpenPanel({"A", "B", "C"});
    SelectRow(1);
    EXPECT_EQ(Panel().SelectedTicketId(), "B");
    EXPECT_EQ(RowColour(1), kGreen);
    SelectRow(2);
    EXPECT_EQ(RowColour(1), kWhite);
    EXPECT_EQ(RowColour(2), kGreen);
    EXPECT_TRUE(f.log.Contains("Selected Ticket ID: C"));

    // A new sale comes first: C is now in row 3, and it stays selected there.
    Panel().GameHistoryRefresh();
    f.Reply(kHistoryUrl, History({"N", "A", "B", "C"}));
    EXPECT_EQ(Panel().SelectedTicketId(), "C");
    EXPECT_EQ(RowColour(2), kWhite) << "row 2 now shows B";
    EXPECT_EQ(RowColour(3), kGreen);
    // The action has to send C, the ticket chosen before the refill, and not B, which now stands
    // in the row that was clicked.
    f.Click(std::string(kHistory) + "DetailsButton");
    EXPECT_EQ(LastUrl("*/api/app/ticketdetails?*"), "http://server.test/api/app/ticketdetails?ticketId=C&gameId=wbzegyzA");
    f.Api().DisableDetailPop();

    // C is gone: nothing is selected, and an action asks for a selection instead of sending.
    Panel().GameHistoryRefresh();
    f.Reply(kHistoryUrl, History({"N", "A", "B"}));
    EXPECT_EQ(Panel().SelectedTicketId(), "");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(RowColour(i), kWhite) << i;
    f.Click(std::string(kHistory) + "CancelButton");
    // Sending the remembered id here would cancel a ticket that is no longer on the list in front
    // of the user.
    EXPECT_EQ(f.Count("*/api/app/cancelticket"), 0U);
    EXPECT_TRUE(f.log.Contains(Log::Level::Warning, "No ticket selected to cancel."));
}

// The labels keep their texts when the popup closes, so they have to be emptied when the next
// ticket is asked for. Otherwise the win of 90 on A would be read as that of B until the reply
// comes.
TEST_F(InfoPanelTest, TheDetailsPopupNeverShowsTheTicketAskedBeforeWhileTheNextOnesDetailsCome)
{
    constexpr const char* kDetails = "*/api/app/ticketdetails?*";
    constexpr const char* kPopup = "Canvas/TicketDetailsPopup/Panel/";
    OpenPanel({"A", "B"});
    SelectRow(0);
    f.Click(std::string(kHistory) + "DetailsButton");
    f.Reply(kDetails, R"({"success":true,"data":{"ticketId":"A","playPoints":"10","winPoints":"90","drawno":"7"}})");
    EXPECT_EQ(f.Text(std::string(kPopup) + "TicketId"), "A");
    EXPECT_EQ(f.Text(std::string(kPopup) + "Won"), "90");
    f.StepSeconds(2.1);  // the popup closes, keeping what it showed
    ASSERT_FALSE(f.Active("Canvas/TicketDetailsPopup"));

    SelectRow(1);
    f.Click(std::string(kHistory) + "DetailsButton");
    f.Step();
    EXPECT_TRUE(f.Active("Canvas/TicketDetailsPopup"));
    // Checked while the request for B is still waiting: the popup is already open, but blank.
    for (const char* label : {"TicketId", "GameId", "Played", "Won", "Result"}) EXPECT_EQ(f.Text(std::string(kPopup) + label), "") << label;
    f.Reply(kDetails, R"({"success":true,"data":{"ticketId":"B","playPoints":"20","winPoints":"0","drawno":"3"}})");
    EXPECT_EQ(f.Text(std::string(kPopup) + "TicketId"), "B");
    EXPECT_EQ(f.Text(std::string(kPopup) + "Result"), "3");
}

// All outcomes share one box and one schedule. The box shows for 2 s, and its hiding triggers the
// refresh, after a failure too, since the panel cannot know what state the ticket is in.
TEST_F(InfoPanelTest, CancelShowsTheOutcomeForTwoSecondsThenFetchesBalanceAndHistoryAgain)
{
    struct Case {
        const char* what;
        platform::HttpResponse reply;
        const char* box;
    };
    // On success the box has its own text with the ticket id and ignores the server's "ok". A
    // refusal shows the server's reason, or a fixed sentence if there is none.
    const Case cases[] = {
        {"cancelled", platform::FakeHttp::Ok(R"({"success":true,"message":"ok"})"), "Ticket 4712 cancelled successfully"},
        {"refused", platform::FakeHttp::Ok(R"({"success":false,"message":"Draw already closed; ticket cannot be cancelled"})"),
         "Draw already closed; ticket cannot be cancelled"},
        {"refused without a reason", platform::FakeHttp::Ok(R"({"success":false})"), "The ticket was not cancelled."},
        {"no connection", platform::HttpResponse::Failure("Connection reset"), "Failed to cancel ticket. Please try again."},
    };
    OpenPanel({"4711", "4712"});
    SelectRow(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases run on one screen, so the counts are taken anew each time.
        const auto balances = f.Count("*/api/app/getBalance?*");
        const auto histories = f.Count(kHistoryUrl);
        f.Click(std::string(kHistory) + "CancelButton");
        const platform::HttpRequest sent = f.http.RequestsMatching("*/api/app/cancelticket").back();
        // Cancel is sent as form fields, unlike the claim requests, which are JSON.
        EXPECT_EQ(sent.body, "ticketid=4712&id=user-1");
        EXPECT_EQ(sent.contentType, "application/x-www-form-urlencoded");
        f.http.Queue("*/api/app/cancelticket", c.reply);
        f.Step();
        EXPECT_TRUE(f.Active(std::string(kWindow) + "CancelBox"));
        EXPECT_EQ(f.Text(std::string(kWindow) + "CancelBox/Text"), c.box);
        f.StepSeconds(1.9);
        EXPECT_TRUE(f.Active(std::string(kWindow) + "CancelBox"));
        // Nothing is fetched while the box is up. At 1.9 s the count is unchanged, and 0.2 s later
        // the refresh has gone out.
        EXPECT_EQ(f.Count(kHistoryUrl), histories);
        f.StepSeconds(0.2);
        EXPECT_FALSE(f.Active(std::string(kWindow) + "CancelBox"));
        EXPECT_EQ(f.Count("*/api/app/getBalance?*"), balances + 1);
        EXPECT_EQ(f.Count(kHistoryUrl), histories + 1);
        // The refill must still contain 4712, or the selection would be lost and the next case
        // would have no ticket to cancel.
        f.Reply(kHistoryUrl, History({"4711", "4712"}));
    }
}

// The request takes the id from the selected row in both halves. The claim field merely follows:
// an old entry such as 999 is replaced by the selected id, while an empty field is left empty.
TEST_F(InfoPanelTest, ClaimSendsTheSelectedTicketAndReplacesOnlyAFilledClaimField)
{
    OpenPanel({"111", "222"});
    eng::InputField* field = f.At<eng::InputField>("Canvas/ClaimField");
    ASSERT_EQ(field, nullptr) << "the Brisola screen has no claim field of its own yet";
    // A claim field as the screen controller holds it.
    auto& fieldObject = f.engine->CreateObject("ClaimField");
    fieldObject.Rect().sizeDelta = {0, 0};  // off the screen's layout: it must not catch the row clicks
    field = &fieldObject.AddComponent<eng::InputField>();
    // The controller is pointed at the test's own field, through which the panel reaches it.
    f.Ui().claimInputField = field;

    SelectRow(1);
    f.Click(std::string(kHistory) + "ClaimButton");
    EXPECT_EQ(field->Text(), "") << "an empty field stays empty";
    EXPECT_EQ(f.http.RequestsMatching("*/api/app/claim").back().body, R"({"ticketid":"222","id":"user-1"})");
    field->SetText("999");
    SelectRow(0);
    f.Click(std::string(kHistory) + "ClaimButton");
    EXPECT_EQ(field->Text(), "111");
    EXPECT_EQ(f.http.RequestsMatching("*/api/app/claim").back().body, R"({"ticketid":"111","id":"user-1"})");
}

// The pickers may have moved on since the shown figures were fetched, so the dates must be stored
// with the figures and not read at print time.
TEST_F(InfoPanelTest, ThePrintedReportCarriesTheDatesOfTheFiguresItShows)
{
    std::vector<Common::ReportSummaryData> printed;
    OpenPanel();
    f.Click(std::string(kWindow) + "ReportTab");
    // The report's first request has not been answered yet, so there is nothing to print and a
    // warning is logged.
    f.Click(std::string(kReport) + "PrintButton");
    EXPECT_TRUE(f.log.Contains(Log::Level::Warning, "No report data available to print."));
    EXPECT_TRUE(f.log.Contains(Log::Level::Error, "Report URL: http://server.test/api/app/accounts?id=user-1"
                                                  "&startDate=2025-06-25&endDate=2025-06-25&gameId=wbzegyzA"));
    // The hook stands in for a printer and records what it is given, so the figures can be
    // compared as values before any layout is involved.
    Panel().printReport = [&](const Common::ReportSummaryData& r, const Common::InfoPanel::ReportDone&) {
        printed.push_back(r);
        return true;
    };

    f.At<eng::DatePicker>(std::string(kReport) + "FromDate")->SetValue(2025y / std::chrono::June / 1d);
    f.At<eng::DatePicker>(std::string(kReport) + "ToDate")->SetValue(2025y / std::chrono::June / 7d);
    f.Click(std::string(kReport) + "ShowButton");
    EXPECT_EQ(LastUrl(kReportUrl), "http://server.test/api/app/accounts?id=user-1&startDate=2025-06-01&endDate=2025-06-07"
                                   "&gameId=wbzegyzA");
    // Two requests are waiting, and replies go to them in order. The tab's own gets the unreadable
    // page, so the figures below reach the request for June 1 to 7.
    f.http.Queue(kReportUrl, platform::FakeHttp::Ok("<html>"));  // the tab's first request, still waiting
    f.Step();
    f.Reply(kReportUrl, R"({"success":true,"message":"","data":{"name":"Retailer One","playpoints":300,"winpoints":90,)"
                        R"("claim":90,"unclaim":0,"net":210,"commission":15,"ntp":195,"totalTickets":4}})");
    EXPECT_EQ(f.Text(std::string(kReport) + "Rows/ReportRow/Ntp"), "195");
    // A later range whose request fails leaves the shown figures: the print keeps their dates.
    f.At<eng::DatePicker>(std::string(kReport) + "ToDate")->SetValue(2025y / std::chrono::June / 20d);
    // This request gets no answer. The picker now says June 20, but the figures on the screen are
    // still those up to June 7.
    f.Click(std::string(kReport) + "ShowButton");
    f.Click(std::string(kReport) + "PrintButton");
    ASSERT_EQ(printed.size(), 1U);
    EXPECT_EQ(printed[0].fromDate, "2025-06-01");
    EXPECT_EQ(printed[0].toDate, "2025-06-07");
    EXPECT_EQ(printed[0].retailerName, "Retailer One");
    // The server's numbers arrive in the printed data as text: 300 becomes "300".
    EXPECT_EQ(printed[0].salePoint, "300");
    EXPECT_EQ(printed[0].commiPoint, "15");
    EXPECT_EQ(printed[0].ntpPoint, "195");

    // Without a printer of the screen's own, the program's printer prints the fixed layout.
    platform::FakePrinter printer;
    // Installed for the rest of the test. The printer is declared first, so it outlives the object
    // that points to it.
    const services::ScopedPrinting printing({.printer = &printer, .dataDir = f.assets});
    Panel().printReport = nullptr;
    f.Click(std::string(kReport) + "PrintButton");
    ASSERT_EQ(printer.Pages().size(), 1U);
    const auto texts = printer.Pages()[0].Texts();
    // The date and the name may be part of a longer line, so the page is searched for any text
    // that contains them.
    EXPECT_NE(std::find_if(texts.begin(), texts.end(), [](const std::string& t) { return t.find("2025-06-01") != std::string::npos; }),
              texts.end());
    EXPECT_NE(std::find_if(texts.begin(), texts.end(), [](const std::string& t) { return t.find("Retailer One") != std::string::npos; }),
              texts.end());

    // A report that did not print says so on the panel for a few seconds; a printed one needs no word.
    const std::string box = std::string(kWindow) + "CancelBox";
    // Pumping finishes the print job and the frame after it lets the panel react; without both,
    // the hidden box would prove nothing.
    printer.Pump();
    f.Step();
    EXPECT_FALSE(f.Active(box));
    printer.FailWith("no default printer");
    f.Click(std::string(kReport) + "PrintButton");
    printer.Pump();
    f.Step();
    // The failure borrows the box used by cancel and adds the printer's reason to its text.
    EXPECT_TRUE(f.Active(box));
    EXPECT_EQ(f.Text(box + "/Text"), "The report was not printed: no default printer.");
    f.StepSeconds(4.5);
    EXPECT_FALSE(f.Active(box));
}

// The reply is valid JSON and says success, but one figure is a word. The whole report is then
// rejected: no row is made from the fields that could be read.
TEST_F(InfoPanelTest, AnUnreadableReportShowsTheNoDataMark)
{
    OpenPanel();
    f.Click(std::string(kWindow) + "ReportTab");
    // The two pages take turns: opening the report hides the history.
    EXPECT_TRUE(f.Active(std::string(kReport)));
    EXPECT_FALSE(f.Active(std::string(kHistory)));
    f.Reply(kReportUrl, R"({"success":true,"data":{"name":"X","playpoints":"lots"}})");
    EXPECT_TRUE(f.Active(std::string(kReport) + "NoData"));
    EXPECT_EQ(f.Text(std::string(kReport) + "NoData/Text"), "The account report could not be read.");
    EXPECT_EQ(f.engine->TryFind(std::string(kReport) + "Rows/ReportRow"), nullptr);
}

// A date that was never picked is stored as 0001-01-01 and must not reach the server; today's date
// is sent in its place. Both ends of the range are handled separately, so a picked start can go
// with an unpicked end.
TEST_F(InfoPanelTest, TheFetchButtonsSendThePickedRangeAndTodayForADateNeverPicked)
{
    OpenPanel();
    f.Click(std::string(kHistory) + "ShowButton");
    EXPECT_EQ(LastUrl(kHistoryUrl), "http://server.test/api/app/gamehistory?id=user-1&startDate=2025-06-25&endDate=2025-06-25"
                                    "&gameId=wbzegyzA&limit=10");
    EXPECT_TRUE(f.log.Contains("[DateSelected] Returning FROM date: 0001-01-01"));
    auto* from = f.At<eng::DatePicker>(std::string(kHistory) + "FromDate");
    // One month back from June is May, so day 3 gives 2025-05-03.
    from->ShowPreviousMonth();
    from->Pick(3);
    f.Click(std::string(kHistory) + "ShowButton");
    EXPECT_EQ(LastUrl(kHistoryUrl), "http://server.test/api/app/gamehistory?id=user-1&startDate=2025-05-03&endDate=2025-06-25"
                                    "&gameId=wbzegyzA&limit=10");
    EXPECT_TRUE(f.log.Contains("Selected Date Range: 2025-05-03 to 2025-06-25"));
    // Today resets the pickers (and so the stored dates) and fetches balance and history.
    const auto balances = f.Count("*/api/app/getBalance?*");
    f.Click(std::string(kHistory) + "TodayButton");
    EXPECT_EQ(from->Text(), "2025-06-25");
    // After Today the stored date is a real one, June 25, and no longer the unset value.
    EXPECT_EQ(DateSelected::Instance()->GetHistoryFromDate(), 2025y / std::chrono::June / 25d);
    EXPECT_EQ(f.Count("*/api/app/getBalance?*"), balances + 1);
    EXPECT_EQ(LastUrl(kHistoryUrl), "http://server.test/api/app/gamehistory?id=user-1&startDate=2025-06-25&endDate=2025-06-25"
                                    "&gameId=wbzegyzA&limit=10");
}

// A refusal changes no ticket, so the history is left alone, but the balance is asked again in
// both cases. A payment writes one log line for each claimed ticket.
TEST_F(InfoPanelTest, ClaimAllRefreshesTheHistoryOnlyWhenTheServerPaid)
{
    OpenPanel();
    struct Case {
        const char* body;
        bool history;
        const char* line;
    };
    for (const Case& c : {Case{R"({"success":true,"message":"2 winning ticket(s) claimed","totalWinAmount":180,)"
                               R"("claimDetails":[{"ticketid":"1","luckynumber":"7","wonpoints":90,"drawtime":"10:01AM"}]})",
                               true, "Ticket: 1, Win: 90, Draw: 10:01AM"},
                          Case{R"({"success":false,"message":"No winning tickets to claim"})", false,
                               "⚠️ No winning tickets to claim"}}) {
        // Read at the start of each pass, after the previous popup has gone, so a request made by
        // its hiding is not counted for this case.
        const auto balances = f.Count("*/api/app/getBalance?*");
        const auto histories = f.Count(kHistoryUrl);
        f.Click(std::string(kHistory) + "AllClaimButton");
        EXPECT_EQ(f.http.RequestsMatching("*/api/app/allclaimbet").back().body, R"({"userId":"user-1","gameId":"wbzegyzA"})");
        f.Reply("*/api/app/allclaimbet", c.body);
        EXPECT_TRUE(f.log.Contains(c.line));
        EXPECT_EQ(f.Count("*/api/app/getBalance?*"), balances + 1);
        EXPECT_EQ(f.Count(kHistoryUrl), histories + (c.history ? 1U : 0U));
        f.StepSeconds(2.1);  // the outcome's popup hides
    }
}

}  // namespace
}  // namespace brisola_test
