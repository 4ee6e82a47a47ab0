// The printer-mode road: a sale's ticket page, a ticket that does not print and its reprint, the
// reprint from the server's record, overlapping sales and the report print.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "ScreenFixture.h"
#include "engine/Controls.h"
#include "games/common/InfoPanel.h"
#include "games/common/SaleCheck.h"

namespace brisola_test {
namespace {

using namespace std::chrono;

// These details carry no drawData, so the stakes on a page printed from them have to come from the
// sale itself. The total of 15 is what the server sends, whatever was staked; only the first test,
// which stakes exactly 15, checks it.
constexpr const char* kTicket = R"({"success":true,"ticketData":[{"drawtime":"12:02PM","ticketTime":"12:01:31PM","playpoints":"15"}]})";

// Opens the screen in printer mode by hand: load is false so that the date source and the username
// are in place before Open() runs. The replies that follow bring the screen to the point where a
// bet can be placed. A test then drives it with Sell() and scripted replies, and reads the result
// from the fake printer's pages, the notice and the log.
struct Printing : ScreenFixture {
    Printing() : ScreenFixture({.load = false})
    {
        // The lambda reads the member at each call, so a test can move the day on after the screen
        // has opened.
        eng::DatePicker::SetTodaySource([this] { return today; });
        store.SetString("username", "counter1");
        (void)store.Save();
        Open();
        Reply("*/api/app/getBalance?*", R"({"balance":1000})");
        Timer("50");
    }
    // The source is shared beyond this fixture and its lambda holds this, so it must be cleared
    // before the object goes, or a later date lookup would read a dead fixture.
    ~Printing() { eng::DatePicker::SetTodaySource(nullptr); }

    /// Places `chips` (one click each, chip 5 selected) and sends the bet.
    void Sell(std::initializer_list<int> digits)
    {
        // Repeated digits add up: {1, 1, 0} stakes 2 x 5 = 10 on digit 1 and 5 on digit 0, 15 in
        // all.
        Click("Canvas/Chips/Bet5");
        for (int d : digits) Click("Canvas/Board/Bet_" + std::to_string(d));
        Click("Canvas/Commands/BetButton");
    }
    bool Has(const std::vector<std::string>& texts, const std::string& text) const
    {
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    eng::DatePicker::Date today{year{2026}, month{12}, day{27}};
};

TEST(BrisolaPrinting, ASalePrintsItsTicketWithTodaysDateAndTheScreensGameName)
{
    Printing f;
    // Changed after the constructor opened the screen on the 27th, so a page dated 28/12/2026
    // shows that the date is taken at printing and not at opening.
    f.today = eng::DatePicker::Date{year{2026}, month{12}, day{28}};  // the screen opened the day before
    f.Sell({1, 1, 0});
    f.Reply("*/api/app/createbet", R"({"success":true,"ticketData":{"ticketid":"4711"}})");
    f.Reply("*/api/app/printticket?*", kTicket);
    f.Step();
    ASSERT_EQ(f.printer.Pages().size(), 1u);
    // Has() compares whole strings, so the padding counts too. In the stake row digits and stakes
    // alternate in columns seven characters wide, the last one five: digit 1 with 10, then digit 0
    // with 5. Digits without a stake are left out, and 0 comes after 1.
    const auto texts = f.printer.Pages()[0].Texts();
    for (const char* line : {"Game Name: Brisola", "Terminal: counter1", "Game ID: wbzegyzA", "Date: 28/12/2026",
                             "Ticket Time: 12:01:31PM", "Draw Time: 12:02PM", "Total Point: 15", "Ticket ID: 4711",
                             "1      10     0      5    ", "4711"})
        EXPECT_TRUE(f.Has(texts, line)) << line;
    // The barcode image is named after the ticket id, which is why an id that cannot be part of a
    // file name stops a ticket further down.
    EXPECT_TRUE(std::filesystem::is_regular_file(f.assets / "data" / "Barcodes" / "Barcode_4711.png"));
    EXPECT_FALSE(f.Active("Canvas/PrintFailed"));
    EXPECT_FALSE(f.log.Contains("Printing failed"));
}

TEST(BrisolaPrinting, ATicketThatDidNotPrintIsShownAndReprintPrintsIt)
{
    Printing f;
    // FailWith sets the reason each later job fails with, and that text turns up unchanged in the
    // log and the notice. An empty string lets jobs succeed again.
    f.printer.FailWith("no default printer");
    f.Sell({4});
    f.Reply("*/api/app/createbet", R"({"success":true,"ticketData":{"ticketid":"4711"}})");
    f.Reply("*/api/app/printticket?*", kTicket);
    f.Step();
    EXPECT_TRUE(f.log.Contains(Log::Level::Error, "Printing failed: no default printer"));
    ASSERT_TRUE(f.Active("Canvas/PrintFailed"));
    EXPECT_EQ(f.Text("Canvas/PrintFailed/Text"), "Ticket 4711 was not printed: no default printer. Press Reprint to print it.");
    // The sale stays in the journal until its ticket has printed (a later visit prints it).
    EXPECT_TRUE(f.store.HasKey(Common::PendingSaleKey("wbzegyzA")));

    f.printer.FailWith("");
    f.Click("Canvas/PrintFailed/ReprintButton");
    // Reprint fetches the details again by ticket id. The answer below therefore brings drawData,
    // from which the reprinted stake of 5 on digit 4 can be taken.
    EXPECT_EQ(f.http.RequestsMatching("*/printticket?*").back().url,
              "http://server.test/api/app/printticket?ticketid=4711&id=user-1");
    f.Reply("*/api/app/printticket?*",
            R"({"success":true,"ticketData":[{"drawtime":"12:02PM","ticketTime":"12:01:31PM","playpoints":"5"}],)"
            R"("drawData":[{"drawno":"4","drawtotal":5}]})");
    f.Step();
    // Two pages, because the fake printer also keeps the page of the failed first job; index 1 is
    // the reprint.
    ASSERT_EQ(f.printer.Pages().size(), 2u);
    const auto texts = f.printer.Pages()[1].Texts();
    EXPECT_TRUE(f.Has(texts, "Ticket ID: 4711"));
    EXPECT_TRUE(f.Has(texts, "4      5    "));
    EXPECT_FALSE(f.Active("Canvas/PrintFailed"));
    EXPECT_FALSE(f.store.HasKey(Common::PendingSaleKey("wbzegyzA")));
}

// Sales while the printer is out: every unprinted ticket stays on the notice, and Reprint prints
// each of them, not only the newest.
TEST(BrisolaPrinting, EveryTicketThatDidNotPrintStaysOnTheNoticeUntilItPrints)
{
    Printing f;
    f.printer.FailWith("no default printer");
    // Each round is answered and its print job fails before the next sale starts, so the notice
    // gathers four ids. It names the first three and counts the others: 4 - 3 = "1 more".
    for (const char* id : {"100", "101", "102", "103"}) {
        f.Sell({4});
        f.Reply("*/api/app/createbet", std::string(R"({"success":true,"ticketData":{"ticketid":")") + id + "\"}}");
        f.Reply("*/api/app/printticket?*", kTicket);
        f.Step();
    }
    ASSERT_TRUE(f.Active("Canvas/PrintFailed"));
    EXPECT_EQ(f.Text("Canvas/PrintFailed/Text"),
              "Tickets 100, 101, 102 and 1 more were not printed: no default printer. Press Reprint to print them.");

    f.printer.FailWith("");
    const std::size_t failedPages = f.printer.Pages().size();  // the printer keeps failed pages too
    // The sales themselves have already asked for their details, so those requests are cut from
    // the front of the list below. What is left is what Reprint sent, oldest ticket first.
    const std::size_t before = f.http.RequestsMatching("*/printticket?*").size();
    f.Click("Canvas/PrintFailed/ReprintButton");
    std::vector<std::string> asked;
    for (const auto& r : f.http.RequestsMatching("*/printticket?*")) asked.push_back(r.url);
    asked.erase(asked.begin(), asked.begin() + static_cast<std::ptrdiff_t>(before));
    EXPECT_EQ(asked, (std::vector<std::string>{"http://server.test/api/app/printticket?ticketid=100&id=user-1",
                                               "http://server.test/api/app/printticket?ticketid=101&id=user-1",
                                               "http://server.test/api/app/printticket?ticketid=102&id=user-1",
                                               "http://server.test/api/app/printticket?ticketid=103&id=user-1"}));
    // Two print; the other two fail again and stay.
    f.Reply("*/printticket?ticketid=100*", kTicket);
    // The four requests are outstanding together, so each answer is matched by the ticket id in
    // its URL. Answering 100 and 102 but not 101 shows that a ticket leaves the notice by its id
    // and not by its place in the list.
    f.Reply("*/printticket?ticketid=102*", kTicket);
    f.http.Queue("*/printticket?ticketid=101*", platform::HttpResponse::FromStatus(500, "{}"));
    f.http.Queue("*/printticket?ticketid=103*", platform::HttpResponse::FromStatus(500, "{}"));
    f.Step(2);
    // A ticket whose details cannot be fetched never reaches the printer, so the two 500 answers
    // add no page. The notice now gives this newer reason instead of the printer's.
    ASSERT_EQ(f.printer.Pages().size(), failedPages + 2);
    EXPECT_EQ(f.Text("Canvas/PrintFailed/Text"),
              "Tickets 101, 103 were not printed: the ticket details could not be fetched. Press Reprint to print them.");

    f.Click("Canvas/PrintFailed/ReprintButton");
    f.Reply("*/printticket?ticketid=101*", kTicket);
    f.Reply("*/printticket?ticketid=103*", kTicket);
    f.Step();
    // Two pages from the first reprint and two from this one make four; 100 and 102 are not
    // printed a second time.
    EXPECT_EQ(f.printer.Pages().size(), failedPages + 4);
    EXPECT_FALSE(f.Active("Canvas/PrintFailed"));
}

TEST(BrisolaPrinting, EveryStepThatStopsATicketShowsIt)
{
    // Each row stops the ticket at a different step before the printer: the request fails, the
    // server refuses, the answer lacks the data, or the id cannot name the barcode file. The last
    // row gets good details, so only its path separators can be the cause.
    const struct {
        const char* name;
        const char* ticketId;
        platform::HttpResponse printTicket;
        const char* why;
    } cases[] = {
        {"details not fetched", "4711", platform::HttpResponse::FromStatus(500, "{}"), "the ticket details could not be fetched"},
        {"details refused", "4711", platform::FakeHttp::Ok(R"({"success":false})"), "the server did not give the ticket details"},
        {"no ticket data", "4711", platform::FakeHttp::Ok(R"({"success":true})"), "the server did not give the ticket details"},
        {"id unfit for a file name", "../../x", platform::FakeHttp::Ok(kTicket), "the ticket id is not fit for a file name"},
    };
    for (const auto& c : cases) {
        Printing f;
        f.Sell({2});
        f.Reply("*/api/app/createbet", std::string(R"({"success":true,"ticketData":{"ticketid":")") + c.ticketId + "\"}}");
        f.http.Queue("*/api/app/printticket?*", c.printTicket);
        f.Step(2);
        // No page at all, unlike a printer failure, which leaves its failed page behind.
        EXPECT_TRUE(f.printer.Pages().empty()) << c.name;
        EXPECT_TRUE(f.Active("Canvas/PrintFailed")) << c.name;
        EXPECT_EQ(f.Text("Canvas/PrintFailed/Text"),
                  std::string("Ticket ") + c.ticketId + " was not printed: " + c.why + ". Press Reprint to print it.")
            << c.name;
    }
}

TEST(BrisolaPrinting, AReprintPrintsTheServersStakesSummedPerDigit)
{
    Printing f;
    // Called directly, with no sale made on this screen, so the printed stakes can only come from
    // the server's drawData.
    f.Api().OnReprintButtonClicked("555");
    f.Reply("*/api/app/printticket?*",
            R"({"success":true,"ticketData":[{"drawtime":"1:00PM","ticketTime":"12:59:00PM","playpoints":"39"}],)"
            R"("drawData":[{"drawno":"2","drawtotal":30},{"drawno":"2","drawtotal":5},{"drawno":"x","drawtotal":4},)"
            R"({"drawno":"7","drawtotal":0}]})");
    // Digit 2 appears twice and is summed, 30 + 5 = 35. The entry "x" is no digit, so it is logged
    // and its 4 is not printed as a stake. The total still reads 39, because it is the server's
    // playpoints and is not added up again from the printed stakes.
    f.Step();
    ASSERT_EQ(f.printer.Pages().size(), 1u);
    const auto texts = f.printer.Pages()[0].Texts();
    EXPECT_TRUE(f.Has(texts, "2      35   ")) << f.printer.Pages()[0].Dump();
    EXPECT_TRUE(f.Has(texts, "Total Point: 39"));
    EXPECT_TRUE(f.log.Contains(Log::Level::Warning, "⚠️ Unknown drawno received: x"));
    // The grid keeps the printed ticket (Reprint on the screen prints it again); the per-digit
    // values start from zero at every print.
    EXPECT_EQ(f.Printer().ticketItems[0][3], "35");
    EXPECT_EQ(f.Printer().m_BetValue[2], 0);
}

// Two sales whose ticket details arrive after both bets: each ticket prints its own stakes.
TEST(BrisolaPrinting, OverlappingSalesEachPrintTheirOwnStakes)
{
    Printing f;
    f.Sell({3});
    f.Reply("*/api/app/createbet", R"({"success":true,"ticketData":{"ticketid":"100"}})");
    // The second bet is placed after the first was answered but before the first ticket's details
    // arrived. The stakes of ticket 100 must therefore be kept with that ticket: the board already
    // holds 10 on digit 6 when its page is built.
    f.Sell({6, 6});
    f.Reply("*/api/app/createbet", R"({"success":true,"ticketData":{"ticketid":"101"}})");
    f.Reply("*/printticket?ticketid=100*", kTicket);
    f.Reply("*/printticket?ticketid=101*", kTicket);
    f.Step();
    ASSERT_EQ(f.printer.Pages().size(), 2u);
    const auto first = f.printer.Pages()[0].Texts();
    const auto second = f.printer.Pages()[1].Texts();
    EXPECT_TRUE(f.Has(first, "Ticket ID: 100"));
    EXPECT_TRUE(f.Has(first, "3      5    "));
    EXPECT_TRUE(f.Has(second, "Ticket ID: 101"));
    EXPECT_TRUE(f.Has(second, "6      10   "));
    EXPECT_FALSE(f.Has(second, "3      5    "));
}

TEST(BrisolaPrinting, TheReportPrintsInTheFixedLayoutAndSaysSoOnlyWhenPrinted)
{
    Printing f;
    f.Printer().PrintReportSummary({"Counter One", "2026-12-01", "2026-12-27", "1500", "700", "650", "45", "805"});
    // Handing over the report is not yet success. The message may appear only once the printer has
    // reported the job done, which happens in the step below.
    EXPECT_FALSE(f.log.Contains("Report summary printed successfully"));
    f.Step();
    ASSERT_EQ(f.printer.Pages().size(), 1u);
    EXPECT_EQ(f.printer.Pages()[0].Texts()[2], "Retailer Name : Counter One");
    EXPECT_TRUE(f.log.Contains(Log::Level::Info, "Report summary printed successfully"));

    // The info panel's report button prints through the screen's printer.
    auto* panel = Common::InfoPanel::Instance();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->printReport);
    std::vector<eng::Result<void>> outcomes;
    // Stores each outcome by reference in the vector above, which must outlive the steps that
    // deliver them.
    const auto keep = [&](eng::Result<void> outcome) { outcomes.push_back(std::move(outcome)); };
    EXPECT_TRUE(panel->printReport({"Counter Two", "2026-12-02", "2026-12-03", "1", "2", "3", "4", "5"}, keep));
    f.Step();
    ASSERT_EQ(f.printer.Pages().size(), 2u);
    EXPECT_EQ(f.printer.Pages()[1].Texts()[2], "Retailer Name : Counter Two");
    // The panel hears of a report that did not print, with the reason.
    f.printer.FailWith("no default printer");
    // True means only that the job was taken on, even with a printer that will fail. The failure
    // itself arrives later through the callback, so a caller has to wait for that before telling
    // the user anything.
    EXPECT_TRUE(panel->printReport({"Counter Two", "2026-12-02", "2026-12-03", "1", "2", "3", "4", "5"}, keep));
    f.Step();
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_TRUE(outcomes[0].ok());
    ASSERT_FALSE(outcomes[1].ok());
    EXPECT_EQ(outcomes[1].error(), "no default printer");
}

}  // namespace
}  // namespace brisola_test
