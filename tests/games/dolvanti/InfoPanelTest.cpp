// The Dolvanti info panel's longer history: its ticket rows are made on demand, a hundred at the
// most, each fetch rebuilding them from nothing and dropping the selection; a failed fetch leaves
// no rows and says so.

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <string>
#include <vector>

#include "games/dolvanti/Dolvanti.h"
#include "support/GameScreen.h"

namespace {

using games_test::GameScreen;

// The list object; its rows are all named HistoryRow beneath it.
constexpr const char* kRows = "Canvas/InfoPanel/Window/HistoryPage/Rows";
constexpr const char* kHistoryUrl = "*/api/app/gamehistory?*";

// Builds a successful history reply with running ids padded to three digits, so History(3) lists
// T000 to T002. The comma goes before every item but the first, which keeps the JSON valid, and a
// count of zero gives an empty list.
std::string History(int count, int first = 0)
{
    std::string items;
    for (int i = first; i < first + count; ++i)
        items += fmt::format(R"({}{{"ticketId":"T{:03}","gameId":"dolvanti","played":10,"won":0,"end":10,"status":0,)"
                             R"("statusName":"Pending","result":"","drawtime":"10:01AM","tickettime":"2025-06-25 10:00:31AM"}})",
                             items.empty() ? "" : ",", i);
    return R"({"success":true,"message":"","data":[)" + items + "]}";
}

class Screen : public GameScreen {
public:
    Screen() : GameScreen("Dolvanti", Dolvanti::RegisterAll, {.mobile = false, .load = true}) {}

    // Answers the balance request before the panel is opened. The closing step lets the panel send
    // its history request, which is left waiting so that each test can choose the reply.
    void OpenPanel()
    {
        Reply("*/api/app/getBalance?*", R"({"success":true,"balance":100})");
        Click("Canvas/Header/InfoButton");
        Step();
    }
    // Reads the list afresh on each call. A fetch rebuilds the rows, so pointers from an earlier
    // call must not be used after a refresh.
    std::vector<eng::SceneObject*> Rows() const { return At<eng::ScrollList>(kRows)->Rows(); }
    Dolvanti::InfoPanel& Panel() const { return *Dolvanti::InfoPanel::Instance(); }
};

TEST(DolvantiInfoPanel, AHundredRowsAtMostAreMadeAndTheNextFetchRebuildsThemWithoutSelection)
{
    Screen s;
    s.OpenPanel();
    ASSERT_EQ(s.Count(kHistoryUrl), 1U);
    // The limit is sent to the server, yet the reply below holds 130 tickets all the same. The cap
    // therefore has to hold in the panel too: it keeps T000 to T099 and drops the last thirty.
    EXPECT_NE(s.http.RequestsMatching(kHistoryUrl).back().url.find("&gameId=dolvanti&limit=100"), std::string::npos);
    s.Reply(kHistoryUrl, History(130));
    s.Step(2);
    auto rows = s.Rows();
    ASSERT_EQ(rows.size(), 100U);
    EXPECT_EQ(rows.front()->GetComponent<Dolvanti::GameHistoryData>()->GetTicketId(), "T000");
    EXPECT_EQ(rows.back()->GetComponent<Dolvanti::GameHistoryData>()->GetTicketId(), "T099");
    // The reply carries the id in lower case; the row shows the game's display name.
    EXPECT_EQ(s.Text(std::string(kRows) + "/HistoryRow/GameId"), "Dolvanti");

    s.Click(std::string(kRows) + "/HistoryRow");  // the first row
    EXPECT_EQ(s.Panel().SelectedTicketId(), "T000");
    s.Panel().GameHistoryRefresh();
    s.Step();
    // The ids start at T000 again, so the ticket selected before is back in the list. Three rows,
    // not 103, show that the old ones were replaced.
    s.Reply(kHistoryUrl, History(3));
    s.Step(2);
    EXPECT_EQ(s.Rows().size(), 3U);
    EXPECT_EQ(s.Panel().SelectedTicketId(), "") << "a rebuild selects nothing, even the same ticket";
}

TEST(DolvantiInfoPanel, AFailedFetchLeavesNoRowsAndShowsTheNoDataMark)
{
    Screen s;
    s.OpenPanel();
    s.Reply(kHistoryUrl, History(5));
    s.Step(2);
    // Rows must exist first, or the empty list after the failed fetch would prove nothing.
    ASSERT_EQ(s.Rows().size(), 5U);
    s.Panel().GameHistoryRefresh();
    s.Step();
    s.http.Queue(kHistoryUrl, platform::HttpResponse::FromStatus(500, "down"));
    s.Step(2);
    EXPECT_TRUE(s.Rows().empty());
    EXPECT_TRUE(s.Active("Canvas/InfoPanel/Window/HistoryPage/NoData"));
}

TEST(DolvantiInfoPanel, AReportWithoutTheScreensPrinterIsNotPrintedAndNamesThePrinter)
{
    Screen s;
    s.OpenPanel();
    const std::string report = "Canvas/InfoPanel/Window/ReportPage/";
    s.Click("Canvas/InfoPanel/Window/ReportTab");
    s.Reply("*/api/app/accounts?*", R"({"success":true,"message":"","data":{"name":"Shop 1","playpoints":300,"winpoints":90,)"
                                    R"("claim":90,"unclaim":0,"net":210,"commission":15,"ntp":195,"totalTickets":4}})");
    // Makes sure the report has its figures, so that the missing page below can only come from the
    // missing printer.
    ASSERT_EQ(s.Text(report + "Rows/ReportRow/Ntp"), "195");
    auto* printer = s.At<Dolvanti::BarcodeGenerator_Dolvanti>("Printer");
    ASSERT_NE(printer, nullptr);
    // The pointer is dead after this. The step that follows gives the engine a frame to finish the
    // removal before Print is clicked.
    s.engine->Destroy(printer->Object());
    s.Step();
    s.Click(report + "PrintButton");
    s.Step(3);
    // The error carries the class name, so the log tells which object the screen lacks.
    EXPECT_TRUE(s.log.Contains(Log::Level::Error, "BarcodeGenerator_Dolvanti not found!"));
    EXPECT_TRUE(s.printer.Pages().empty()) << "nor the program's printer in the fixed layout";
}

}  // namespace
