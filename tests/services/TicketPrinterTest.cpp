// The ticket printer's services over a fake printer: file names, the barcode folder, what is
// logged and reported for printed and failed jobs, and the report print.

#include "engine/Log.h"
#include "platform/TempDir.h"
#include "platform/print/Printer.h"
#include "services/DigitTicket.h"
#include "services/TicketPrinter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <stop_token>

namespace {

using eng::Result;
using platform::FakePrinter;
using platform::test::TempDir;
using services::TicketPrinter;

class TicketPrinterTest : public testing::Test {
protected:
    TicketPrinter::TicketPage Page(std::string id)
    {
        return [id](platform::IPage& page, const std::filesystem::path& png) {
            services::DigitTicket t;
            t.ticketId = id;
            t.barcodeText = id;
            return services::DrawDigitTicket(page, t, png);
        };
    }
    // Prints ticket `id` and pumps the printer once; returns the outcome `done` got, if any.
    std::optional<Result<void>> PrintTicket(const std::string& id)
    {
        std::optional<Result<void>> outcome;
        m_tickets.GenerateAndPrintBarcode(id, Page(id), {}, [&outcome](Result<void> r) { outcome = std::move(r); });
        m_printer.Pump();
        return outcome;
    }

    Log::Capture m_log;
    TempDir m_data;
    FakePrinter m_printer;
    TicketPrinter m_tickets{m_printer, services::BarcodeFolder(m_data.Path())};
};

TEST_F(TicketPrinterTest, PruningRemovesOnlyBarcodePicturesOlderThanTheCutoff)
{
    ASSERT_TRUE(PrintTicket("1111111111") && PrintTicket("2222222222"));
    const auto folder = services::BarcodeFolder(m_data.Path());
    std::ofstream(folder / "notes.txt") << "kept";
    std::ofstream(folder / "Barcode_3333333333.jpg") << "kept";
    const auto now = std::filesystem::file_time_type::clock::now();
    const auto old = now - std::chrono::hours(72);
    for (const char* name : {"Barcode_1111111111.png", "notes.txt", "Barcode_3333333333.jpg"})
        std::filesystem::last_write_time(folder / name, old);

    std::stop_source asked;
    asked.request_stop();
    EXPECT_EQ(services::PruneBarcodes(folder, now - services::kBarcodeKeep, asked.get_token()), 0u) << "a stop asked first removes nothing";
    EXPECT_EQ(services::PruneBarcodes(folder, now - services::kBarcodeKeep), 1u);
    EXPECT_FALSE(std::filesystem::exists(folder / "Barcode_1111111111.png"));
    for (const char* name : {"Barcode_2222222222.png", "notes.txt", "Barcode_3333333333.jpg"})
        EXPECT_TRUE(std::filesystem::exists(folder / name)) << name;
    EXPECT_EQ(services::PruneBarcodes(m_data.Path() / "missing", now), 0u);
    // A reprint of a pruned ticket draws its picture again.
    ASSERT_TRUE(PrintTicket("1111111111"));
    EXPECT_TRUE(std::filesystem::exists(folder / "Barcode_1111111111.png"));
}

TEST_F(TicketPrinterTest, AcceptedIdsWriteTheirFileAndPrintOnePage)
{
    for (const std::string& id : {std::string("0529837594"), std::string("TK-01_a"), std::string(64, '9')}) {
        SCOPED_TRACE(id);
        m_log.Clear();
        const std::size_t jobs = m_printer.Jobs().size();
        auto outcome = PrintTicket(id);
        ASSERT_TRUE(outcome && *outcome) << (outcome ? outcome->error() : "no outcome");
        const auto file = m_data.Path() / "Barcodes" / ("Barcode_" + id + ".png");
        EXPECT_TRUE(std::filesystem::is_regular_file(file));
        EXPECT_TRUE(m_log.Contains(Log::Level::Info, "Barcode saved to: " + file.string()));
        ASSERT_EQ(m_printer.Jobs().size(), jobs + 1);
        EXPECT_EQ(m_printer.Pages().back().Texts().back(), id);
        EXPECT_FALSE(m_log.Contains("Printing failed"));
    }
}

TEST_F(TicketPrinterTest, IdsUnfitForAFileNameAreRefusedAndNothingPrints)
{
    for (const std::string& id : {std::string(), std::string("../../etc/passwd"), std::string("a/b"), std::string("a b"),
                                 std::string("id\n"), std::string(".."), std::string(65, '1'), std::string("tür")}) {
        SCOPED_TRACE(id);
        m_log.Clear();
        auto outcome = PrintTicket(id);
        ASSERT_TRUE(outcome.has_value());
        EXPECT_FALSE(*outcome);
        EXPECT_TRUE(m_log.Contains(Log::Level::Error, "❌ Ticket id refused for a file name"));
        EXPECT_TRUE(m_log.Contains(Log::Level::Error, "Printing failed: "));
    }
    EXPECT_TRUE(m_printer.Jobs().empty());
    EXPECT_FALSE(std::filesystem::exists(m_data.Path() / "Barcodes"));
    EXPECT_FALSE(std::filesystem::exists(m_data.Path().parent_path() / "etc"));
}

TEST_F(TicketPrinterTest, AReprintOverwritesTheTicketsOneFile)
{
    ASSERT_TRUE(*PrintTicket("777"));
    const auto file = m_data.Path() / "Barcodes" / "Barcode_777.png";
    std::ofstream(file, std::ios::trunc) << "stale";
    ASSERT_TRUE(*PrintTicket("777"));
    EXPECT_GT(std::filesystem::file_size(file), 100U);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);
    EXPECT_EQ(m_printer.Pages().size(), 2U);
}

TEST_F(TicketPrinterTest, AFolderThatCannotBeMadeFailsBeforeAnyPage)
{
    std::ofstream(m_data.Path() / "file") << "x";
    TicketPrinter blocked(m_printer, m_data.Path() / "file" / "Barcodes");
    std::optional<Result<void>> outcome;
    blocked.GenerateAndPrintBarcode("123", Page("123"), {}, [&](Result<void> r) { outcome = std::move(r); });
    ASSERT_TRUE(outcome.has_value());
    EXPECT_FALSE(*outcome);
    EXPECT_TRUE(m_log.Contains(Log::Level::Error, "Printing failed: cannot create the folder"));
    EXPECT_TRUE(m_printer.Jobs().empty());
}

TEST_F(TicketPrinterTest, AFailedJobIsLoggedAndReported)
{
    m_printer.FailWith("no default printer");
    auto outcome = PrintTicket("4242");
    ASSERT_TRUE(outcome.has_value());
    ASSERT_FALSE(*outcome);
    EXPECT_EQ(outcome->error(), "no default printer");
    EXPECT_TRUE(m_log.Contains(Log::Level::Error, "Printing failed: no default printer"));
}

TEST_F(TicketPrinterTest, TheOutcomeWaitsForThePrinterAndSkipsAGoneOwner)
{
    auto owner = std::make_shared<int>(0);
    bool called = false;
    m_printer.FailWith("the print job was aborted");
    m_tickets.GenerateAndPrintBarcode("55", Page("55"), std::weak_ptr<int>(owner), [&](Result<void>) { called = true; });
    EXPECT_FALSE(m_log.Contains("Printing failed"));  // nothing is known before the spooler answers
    owner.reset();
    m_printer.Pump();
    EXPECT_FALSE(called);
    EXPECT_TRUE(m_log.Contains(Log::Level::Error, "Printing failed: the print job was aborted"));
}

TEST_F(TicketPrinterTest, ReportSuccessIsLoggedOnlyOnceTheJobCompleted)
{
    const services::ReportSummaryData summary{"Counter One", "2026-12-01", "2026-12-27", "10", "2", "1", "0.5", "7.5"};
    std::optional<Result<void>> outcome;
    m_tickets.PrintReportSummary(summary, services::DrawFixedReport, {}, [&](Result<void> r) { outcome = std::move(r); });
    EXPECT_TRUE(m_log.Contains(Log::Level::Info, services::ReportPreview(summary)));
    EXPECT_FALSE(m_log.Contains("Report summary printed successfully"));
    m_printer.Pump();
    ASSERT_TRUE(outcome && *outcome);
    EXPECT_TRUE(m_log.Contains(Log::Level::Info, "Report summary printed successfully"));
    EXPECT_EQ(m_printer.Pages().back().Texts()[2], "Retailer Name : Counter One");
    EXPECT_EQ(m_printer.Jobs().back().margins.left, 20);

    m_log.Clear();
    m_printer.FailWith("no default printer");
    m_tickets.PrintReportSummary(summary, services::DrawFixedReport, {}, [&](Result<void> r) { outcome = std::move(r); });
    m_printer.Pump();
    ASSERT_TRUE(outcome);
    EXPECT_FALSE(*outcome);
    EXPECT_TRUE(m_log.Contains(Log::Level::Error, "Report printing failed: no default printer"));
    EXPECT_FALSE(m_log.Contains("Report summary printed successfully"));
}

}  // namespace
