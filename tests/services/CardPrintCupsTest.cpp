// Card tickets and the printer test printed for real: a private cupsd whose default destination
// is a cups-pdf queue; the PDFs are read back with pdftotext, their barcodes with zbarimg.

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/TempDir.h"
#include "platform/print/Printer.h"
#include "services/CardTicketGenerator.h"
#include "services/Printing.h"
#include "services/PrivateCups.h"
#include "services/RegisterAll.h"
#include "services/Tools.h"
#include "services/WindowsPrinter.h"
#include "shell/ShellWorld.h"

namespace {

using services::test::PrivateCups;

// Sends card tickets and the printer test screen through actual CUPS jobs. RealPrinter starts the
// spooler, connects a CupsPrinter to its socket and opens the screen built from this JSON. A test
// then acts through a component or a click and calls Settle, which only runs frames; the pump
// hooked into each frame moves the job on. Log, label, written file and PDF are checked after
// that. START_CUPS has to follow construction directly, because it ends the test where no spooler
// can be used.
constexpr const char* kScreen = R"({"objects":[
  {"name":"Printer","components":[
    {"type":"Corvane.BarcodeGenerator","props":{"gameName":"Feyvarn 16","isNewKestimoTicket":%GROUPED%}}]},
  {"name":"PrintButton","components":[{"type":"Button"}]},
  {"name":"Status","components":[{"type":"Label"}]},
  {"name":"Test","components":[{"type":"Corvane.WindowsPrinter","props":{"printButton":"PrintButton","statusText":"Status"}}]}]})";

class RealPrinter {
public:
    // The component types are registered before Open, since the screen names Corvane types that
    // have to be known when it is built. The user is stored before Open as well, so the screen
    // starts with a signed-in retailer.
    explicit RealPrinter(bool grouped = false, PrivateCups::Queue queue = PrivateCups::Queue::PdfDefault)
        : cups(queue),
          printer(platform::CupsPrinter::Options{.server = cups.Socket()}),
          world({.screens = {{"Cards", Screen(grouped)}}}),
          printing({.printer = &printer, .dataDir = data.Path()})
    {
        services::RegisterAll(world.engine->Types());
        // Settle never pumps by itself. This per-frame pump is what lets InFlight fall to zero
        // while frames run.
        world.engine->AddSystem(eng::Stage::Pumps, [this](eng::Engine&) { printer.Pump(); });
        world.StoreSignedInUser("u-1", "retailer7");
        world.Open("Cards");
        world.engine->SetAssetsDir(TERMINAL_ASSETS_DIR);  // the card pictures
    }
    /// Frames until the printer has reported every job (bounded).
    void Settle()
    {
        world.RunUntil([this] { return printer.InFlight() == 0; }, 60);
    }
    static std::string Screen(bool grouped)
    {
        std::string s = kScreen;
        // 9 is the length of the whole placeholder, percent signs included. It stands without
        // quotes in the JSON, so the result is a boolean and not a string.
        s.replace(s.find("%GROUPED%"), 9, grouped ? "true" : "false");
        return s;
    }

    // Declaration order matters: the printer needs the socket of a cupsd already constructed, and
    // printing needs the printer and the data folder. Destruction runs in reverse, so the world
    // and its pump lambda go before the printer they use.
    PrivateCups cups;
    platform::CupsPrinter printer;
    shelltest::ShellWorld world;
    platform::test::TempDir data;
    services::ScopedPrinting printing;
};

// A macro and not a function, because GTEST_SKIP and ASSERT_TRUE return only from the function
// they stand in. The unsupported case comes first, so a machine without the tools skips instead of
// failing.
#define START_CUPS(p)                                                     \
    if ((p).cups.Unsupported())                                           \
        GTEST_SKIP() << "cupsd with cups-pdf cannot run on this machine"; \
    ASSERT_TRUE((p).cups.Running()) << (p).cups.Failure()

TEST(CardPrintCups, BothEditionsComeOutWithTheirCardsAndAReadableBarcode)
{
    for (const bool grouped : {false, true}) {
        SCOPED_TRACE(grouped ? "grouped" : "classic");
        // A new spooler for each edition, so waiting for one PDF cannot be satisfied by the
        // previous pass.
        RealPrinter p(grouped);
        START_CUPS(p);
        auto* g = p.world.Get<Corvane::BarcodeGenerator>("Printer");
        g->BeginTicket("0529837594");
        for (const char* card : {"JH", "JS", "JD", "JC"})
            g->SetCardPoints(card, "5");
        // The different stake gives the grouped page two strips: 12.5 with Qty 1 for QH, and 5
        // with Qty 4, where the four jacks shrink to "All J".
        g->SetCardPoints("QH", "12.5");
        g->UpdateTicketItems();
        g->PrintTicket();
        p.Settle();
        const auto pdfs = p.cups.WaitForPdfs(1);
        ASSERT_EQ(pdfs.size(), 1u);
        // The queue turns a page with pictures into an image, so only the grouped page keeps its text.
        if (grouped) {
            const std::string text = services::test::PdfText(pdfs[0]);
            for (const char* line : {"Points: 12.5", "Qty: 1", "QH", "Points: 5", "Qty: 4", "All J", "0529837594"})
                EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
            EXPECT_EQ(text.find("Duplicate"), std::string::npos);
        }
        const auto png = services::test::PdfToPng(pdfs[0], p.data.Path());
        EXPECT_NE(services::test::DecodeBarcodes(png).find("CODE-128:0529837594"), std::string::npos);
    }
}

TEST(PrinterTestCups, TheSampleTicketPrintsAsPlainTextAndSucceedsOnlyOnceCompleted)
{
    RealPrinter p;
    START_CUPS(p);
    p.world.Click("PrintButton");
    EXPECT_TRUE(p.world.log.Contains("PRINT Button Clicked!"));
    EXPECT_FALSE(p.world.log.Contains("Printed Successfully!"));  // not before the spooler says so
    p.Settle();
    p.world.Frame();
    EXPECT_TRUE(p.world.log.Contains("Printed Successfully!"));
    EXPECT_EQ(p.world.LabelAt("Status").text, "Printed Successfully!");
    const auto pdfs = p.cups.WaitForPdfs(1);
    ASSERT_EQ(pdfs.size(), 1u);
    // The spooler lays the text out itself (its PDF's font encoding defeats pdftotext): what it
    // got is the file the action wrote.
    std::ifstream file(p.data.Path() / "print.txt");
    std::stringstream written;
    written << file.rdbuf();
    EXPECT_EQ(written.str(), Corvane::WindowsPrinter::SampleText("TERMINAL-01"));
}

TEST(PrinterTestCups, WithoutADefaultPrinterTheReasonIsShown)
{
    // The spooler itself runs here, so START_CUPS passes and the failure comes from the missing
    // default destination alone.
    RealPrinter p(false, PrivateCups::Queue::None);
    START_CUPS(p);
    p.world.Click("PrintButton");
    p.Settle();
    p.world.Frame();
    EXPECT_FALSE(p.world.log.Contains("Printed Successfully!"));
    EXPECT_TRUE(p.world.log.Contains(Log::Level::Error, "Print Error: no default printer"));
    EXPECT_TRUE(p.world.LabelAt("Status").text.starts_with("Print Error: no default printer"));
    EXPECT_TRUE(std::filesystem::exists(p.data.Path() / "print.txt"));  // the file stays written
}

}  // namespace
