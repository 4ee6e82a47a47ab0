// Printing for real: a private cupsd whose default destination is a cups-pdf queue; the PDF the
// queue writes is read back with pdftotext and its barcode with pdftoppm and zbarimg.

#include "engine/Log.h"
#include "platform/TempDir.h"
#include "platform/print/Printer.h"
#include "services/DigitTicket.h"
#include "services/PrivateCups.h"
#include "services/SampleTicket.h"
#include "services/TicketPrinter.h"
#include "services/Tools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

namespace {

using eng::Result;
using platform::CupsPrinter;
using services::test::PrivateCups;

// Sends tickets and reports through TicketPrinter to a real spooler and checks the reported
// outcome, the log and the PDF. Printing holds the spooler, the printer and the ticket printer;
// its Ticket and Report start a job and pump until the callback has stored the outcome. No engine
// runs here, so without Settle a job would never be reported. The macro goes right after
// construction in each test that needs a working spooler, and has to be a macro so that it can
// leave the test body.
#define START_CUPS(cups)                                              \
    if ((cups).Unsupported())                                         \
        GTEST_SKIP() << "cupsd with cups-pdf cannot run on this machine"; \
    ASSERT_TRUE((cups).Running()) << (cups).Failure()

// Pumps until the printer has reported every job (bounded).
void Settle(platform::IPrinter& printer, double seconds = 60)
{
    // Converting to milliseconds before the cast keeps fractions of a second. The steady clock
    // keeps the limit independent of changes to the system time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(static_cast<int>(seconds * 1000));
    // Reaching the deadline is not reported here. The caller notices it by an outcome that is
    // still empty.
    while (printer.InFlight() > 0 && std::chrono::steady_clock::now() < deadline) {
        printer.Pump();
        // The pause keeps the wait from using a full processor core while the spooler works.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// One private spooler (a PDF queue as default unless asked otherwise) and a ticket printer on it.
class Printing {
public:
    // Relies on the member order: the socket comes from cups, the printer from the socket, and
    // tickets from the printer and the data folder.
    explicit Printing(PrivateCups::Queue queue = PrivateCups::Queue::PdfDefault, CupsPrinter::Options options = {})
        : cups(queue), printer(WithServer(std::move(options), cups.Socket())), tickets(printer, services::BarcodeFolder(data.Path()))
    {
    }
    /// Prints ticket `id` with `page` and waits for its outcome.
    std::optional<Result<void>> Ticket(const std::string& id, services::TicketPrinter::TicketPage page = {})
    {
        std::optional<Result<void>> outcome;
        // The callback runs during Settle and writes into the local variable. An empty optional
        // therefore means that no outcome came, while a failed print is a filled one holding an
        // error.
        tickets.GenerateAndPrintBarcode(id, std::move(page), {}, [&](Result<void> r) { outcome = std::move(r); });
        Settle(printer);
        return outcome;
    }
    std::optional<Result<void>> Report(const services::ReportSummaryData& summary)
    {
        std::optional<Result<void>> outcome;
        tickets.PrintReportSummary(summary, services::DrawFixedReport, {}, [&](Result<void> r) { outcome = std::move(r); });
        Settle(printer);
        return outcome;
    }

    // Declared first, so the log is captured from before the spooler starts until after everything
    // else is destroyed.
    Log::Capture log;
    platform::test::TempDir data;
    PrivateCups cups;
    CupsPrinter printer;
    services::TicketPrinter tickets;

private:
    static CupsPrinter::Options WithServer(CupsPrinter::Options options, const std::string& server)
    {
        // A server named by the caller wins. An empty one is replaced by the private spooler's
        // socket, so tests can set time limits without knowing the path.
        if (options.server.empty())
            options.server = server;
        return options;
    }
};

TEST(CupsPrint, ATicketComesOutWithItsLinesAndAReadableBarcode)
{
    Printing p;
    START_CUPS(p.cups);
    const std::string id = "0529837594";
    // The stakes belong to items 0 and 1, which gives the total of 15 and the row with item 1 at
    // 10 before item 0 at 5.
    const services::DigitTicket ticket = services::test::SampleTicket(id, {5, 10});
    // The ticket is captured by value, so the drawing function does not depend on the test's own
    // copy.
    auto outcome = p.Ticket(id, [ticket](platform::IPage& page, const std::filesystem::path& png) {
        return services::DrawDigitTicket(page, ticket, png);
    });
    ASSERT_TRUE(outcome.has_value());
    ASSERT_TRUE(*outcome) << outcome->error() << "\n" << p.cups.Tool("lpstat -W all -o");

    const auto pdfs = p.cups.WaitForPdfs(1);
    ASSERT_EQ(pdfs.size(), 1U);
    // pdftotext may lay the spaces of a line out as one or two: compare with runs of spaces as one.
    const auto squeeze = [](std::string t) {
        // Drops a space that follows another space and leaves line breaks alone. The expected
        // lines go through it as well, so the item row is compared as "1 10 0 5".
        t.erase(std::unique(t.begin(), t.end(), [](char a, char b) { return a == ' ' && b == ' '; }), t.end());
        return t;
    };
    const std::string text = squeeze(services::test::PdfText(pdfs[0]));
    for (const char* line : {"Game Name: Brisola", "Terminal: counter1", "Game ID: BRS01", "Date: 27/12/2026",
                             "Ticket Time: 12:01:31PM", "Draw Time: 12:02PM", "Total Point: 15", "Ticket ID: 0529837594",
                             "Item  Point  Item  Point", "1      10     0      5"})
        EXPECT_NE(text.find(squeeze(line)), std::string::npos) << line << "\n" << text;
    const auto picture = services::test::PdfToPng(pdfs[0], p.data.Path());
    // The whole output is compared, so a second barcode on the page would fail the test too.
    EXPECT_EQ(services::test::DecodeBarcodes(picture), "CODE-128:" + id + "\n");
    EXPECT_FALSE(p.log.Contains("Printing failed"));
}

TEST(CupsPrint, AReportPrintsAndOnlyThenSaysSo)
{
    Printing p;
    START_CUPS(p.cups);
    auto outcome = p.Report({"Counter One", "2026-12-01", "2026-12-27", "1500", "700", "650", "45", "805"});
    // The first test asks whether an outcome arrived, the second whether it was a success. The
    // message makes the same distinction, because an empty optional has no error to read.
    ASSERT_TRUE(outcome && *outcome) << (outcome ? outcome->error() : "no outcome");
    EXPECT_TRUE(p.log.Contains(Log::Level::Info, "Report summary printed successfully"));
    const auto pdfs = p.cups.WaitForPdfs(1);
    ASSERT_EQ(pdfs.size(), 1U);
    const std::string text = services::test::PdfText(pdfs[0]);
    EXPECT_NE(text.find("Retailer Name : Counter One"), std::string::npos) << text;
    EXPECT_NE(text.find("NTP Point : 805"), std::string::npos) << text;
}

TEST(CupsPrint, NoDefaultPrinterIsAFailure)
{
    // The spooler runs without a queue, which sets this failure apart from an unreachable service.
    Printing p(PrivateCups::Queue::None);
    START_CUPS(p.cups);
    auto outcome = p.Report({});
    ASSERT_TRUE(outcome.has_value());
    EXPECT_FALSE(*outcome);
    EXPECT_TRUE(p.log.Contains(Log::Level::Error, "Report printing failed: no default printer")) << outcome->error();
    EXPECT_FALSE(p.log.Contains("Report summary printed successfully"));
}

TEST(CupsPrint, NoSpoolerIsAFailure)
{
    platform::test::TempDir dir;
    // The socket path lies in an empty folder, so nothing can answer there. START_CUPS is left out
    // because the private spooler is not the one addressed.
    Printing p(PrivateCups::Queue::None, {.server = (dir.Path() / "no-cupsd.sock").string()});
    auto outcome = p.Ticket("123");
    ASSERT_TRUE(outcome.has_value());
    EXPECT_FALSE(*outcome);
    EXPECT_EQ(outcome->error(), "the print service is not running");
    EXPECT_TRUE(p.log.Contains(Log::Level::Error, "Printing failed: the print service is not running"));
    EXPECT_TRUE(p.log.Contains(Log::Level::Error, "Cannot reach the print spooler at " + (dir.Path() / "no-cupsd.sock").string()));
}

// A printer that holds its jobs: the job is given up after the time limit and cancelled, so it
// can never come out after the retailer has reprinted the ticket.
TEST(CupsPrint, AJobThatDoesNotFinishInTimeIsCancelledAndFails)
{
    // The empty server is filled in by WithServer. Two seconds is far below the 60 that Settle
    // waits, so the printer's own limit ends the job.
    Printing p(PrivateCups::Queue::PdfDefault, {.server = "", .finishSeconds = 2, .pollSeconds = 0.1});
    START_CUPS(p.cups);
    // A disabled queue still accepts jobs but holds them, so the ticket is submitted and then
    // never finishes.
    p.cups.Tool("cupsdisable " + p.cups.QueueName());
    auto outcome = p.Ticket("9001");
    ASSERT_TRUE(outcome.has_value());
    ASSERT_FALSE(*outcome);
    EXPECT_NE(outcome->error().find("did not finish in time and was cancelled"), std::string::npos) << outcome->error();
    // An empty list of pending jobs shows that the job was removed from the queue and not merely
    // forgotten by the printer.
    EXPECT_EQ(p.cups.Tool("lpstat -o"), "");
    p.cups.Tool("cupsenable " + p.cups.QueueName());
    // With the queue enabled again, a job left behind would now be printed. The pause gives it
    // time to appear before the folder is checked.
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_TRUE(p.cups.Pdfs().empty());
}

}  // namespace
