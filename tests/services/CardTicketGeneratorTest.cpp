// The card games' ticket printer on a game screen, over a fake printer: the toggle, the stakes
// that belong to one ticket only, the print date, the reprint footer and the report titles.

#include <gtest/gtest.h>

#include <chrono>

#include "platform/TempDir.h"
#include "services/CardTicketGenerator.h"
#include "services/Printing.h"
#include "services/RegisterAll.h"
#include "services/TicketPrinter.h"
#include "shell/ShellWorld.h"

namespace {

using namespace std::chrono;
using Corvane::BarcodeGenerator;
using Corvane::BarcodeGenerator_Feyvarn12;
using Corvane::TicketCopy;

// Sells tickets through two card printer components on one screen and inspects what a FakePrinter
// recorded. Sell runs the full sequence of starting a ticket, setting stakes, mapping them and
// printing, then pumps the fake so the result can be checked at once. Recorded pages pile up
// during a test, so the page numbers given to Pictures and Printed count everything printed so
// far. The fixture's today feeds the date source, which lets a test move on to the next day
// between two tickets.
constexpr const char* kScreen = R"({"objects":[
  {"name":"Printer","components":[
    {"type":"Corvane.BarcodeGenerator","props":{"gameName":"Feyvarn 16","m_PrintToggle":"PrintToggle","isNewKestimoTicket":%GROUPED%}},
    {"type":"Corvane.BarcodeGenerator_Feyvarn12","props":{"gameName":"Feyvarn 12"}}]},
  {"name":"PrintToggle","components":[{"type":"Toggle","props":{"isOn":true}}]}]})";

std::string Screen(bool grouped)
{
    std::string s = kScreen;
    // Replaces all 9 characters of the placeholder with a bare true or false. Until then the text
    // is not valid JSON.
    s.replace(s.find("%GROUPED%"), 9, grouped ? "true" : "false");
    return s;
}

class CardPrinter : public ::testing::Test {
protected:
    // The printer and data members are already built when printing takes their addresses and path,
    // as the declaration order below ensures. The component pointers can be fetched only after
    // Open has created the screen.
    explicit CardPrinter(bool grouped = false)
        : world({.screens = {{"Cards", Screen(grouped)}}}), printing({.printer = &printer, .dataDir = data.Path()})
    {
        // The source is static and the lambda reads today through this on each call, so assigning
        // today later changes the date without setting the source again.
        eng::DatePicker::SetTodaySource([this] { return today; });
        services::RegisterAll(world.engine->Types());
        world.StoreSignedInUser("u-1", "retailer7");
        world.Open("Cards");
        world.engine->SetAssetsDir(TERMINAL_ASSETS_DIR);  // the card pictures
        sixteen = world.Get<BarcodeGenerator>("Printer");
        twelve = world.Get<BarcodeGenerator_Feyvarn12>("Printer");
    }
    // The date source outlives the fixture. Left in place, its lambda would read a destroyed
    // object in the next test that asks for the date.
    ~CardPrinter() override { eng::DatePicker::SetTodaySource(nullptr); }

    // Each stake must be accepted, so a card the game does not have fails the test with its code.
    // The stakes have to be set before UpdateTicketItems, which maps them to the ticket that
    // PrintTicket sends.
    void Sell(Corvane::CardTicketGenerator& g, const std::string& id, const std::vector<std::pair<const char*, const char*>>& stakes,
              TicketCopy copy = TicketCopy::Original)
    {
        g.BeginTicket(id);
        for (const auto& [card, points] : stakes)
            EXPECT_TRUE(g.SetCardPoints(card, points)) << card;
        g.UpdateTicketItems();
        g.PrintTicket(copy);
        printer.Pump();
    }
    // Returns the card codes in drawing order, taken from the file names: JH.png gives "JH". The
    // barcode is an image too and is left out by its prefix. A page that was not printed makes
    // at() throw, which fails the test.
    std::vector<std::string> Pictures(std::size_t page) const
    {
        std::vector<std::string> out;
        for (const auto& op : printer.Pages().at(page).Ops())
            if (op.kind == platform::RecordingPage::Op::Kind::Image &&
                !std::filesystem::path(op.text).filename().string().starts_with("Barcode_"))
                out.push_back(std::filesystem::path(op.text).stem().string());
        return out;
    }
    std::string Id(std::size_t page) const { return ids.at(page); }
    // Compares whole texts, so looking for "2.5" is not satisfied by a page that holds "12.5".
    bool Printed(std::size_t page, const std::string& text) const
    {
        const auto texts = printer.Pages().at(page).Texts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    // Declared before the world, so the day has its value before the constructor opens the screen.
    year_month_day today{year{2026}, December, day{27}};
    shelltest::ShellWorld world;
    platform::test::TempDir data;
    platform::FakePrinter printer;
    services::ScopedPrinting printing;
    // Both pointers refer to components of the open screen and are not owned here.
    BarcodeGenerator* sixteen = nullptr;
    BarcodeGenerator_Feyvarn12* twelve = nullptr;
    std::vector<std::string> ids{"0000000001", "0000000002", "0000000003"};
};

TEST_F(CardPrinter, EachTicketPrintsOnlyItsOwnStakesAsSentOnTheDayItIsPrinted)
{
    Sell(*sixteen, Id(0), {{"JH", "10"}, {"KS", "2.5"}});
    ASSERT_EQ(printer.Pages().size(), 1u);
    EXPECT_EQ(Pictures(0), (std::vector<std::string>{"JH", "KS"}));
    EXPECT_TRUE(Printed(0, "2.5"));
    EXPECT_TRUE(Printed(0, "Terminal: retailer7"));
    EXPECT_TRUE(Printed(0, "Ticket ID: " + Id(0)));
    EXPECT_TRUE(Printed(0, "Date: 27/12/2026"));
    // The preview is logged at Error level, and the level is part of what is checked.
    EXPECT_TRUE(world.log.Contains(Log::Level::Error, "Printed Ticket Preview:\nGame Name: Feyvarn 16\n"));
    EXPECT_TRUE(world.log.Contains("JH: 10  KS: 2.5"));
    EXPECT_EQ(sixteen->CardPoints("JH"), "0");  // handed to the printer: the stakes are cleared

    // The screen stays open while the day changes, so the second ticket shows that the date is
    // taken when printing and not when the screen opens.
    today = year_month_day{year{2026}, December, day{28}};
    Sell(*sixteen, Id(1), {{"AD", "3"}});
    EXPECT_EQ(Pictures(1), std::vector<std::string>{"AD"});
    EXPECT_TRUE(Printed(1, "Date: 28/12/2026"));

    // A game that maps a ticket without starting it still cannot print the last ticket's cards.
    sixteen->SetCardPoints("QC", "4");
    sixteen->UpdateTicketItems();
    sixteen->PrintTicket();
    printer.Pump();
    EXPECT_EQ(Pictures(2), std::vector<std::string>{"QC"});
}

TEST_F(CardPrinter, AFailedPageLeavesNoStakeForTheNextTicket)
{
    printer.FailWith("the printer is out of paper");
    Sell(*sixteen, Id(0), {{"JH", "10"}});
    EXPECT_TRUE(world.log.Contains(Log::Level::Error, "Printing failed: the printer is out of paper"));
    // A failed job clears the stakes just as a successful one does.
    EXPECT_EQ(sixteen->CardPoints("JH"), "0");
    printer.FailWith("");
    sixteen->SetCardPoints("KC", "1");
    sixteen->UpdateTicketItems();
    sixteen->PrintTicket();
    printer.Pump();
    // The failed page was recorded as page 0, so this ticket is page 1. Finding KC alone shows
    // that JH did not carry over.
    EXPECT_EQ(Pictures(1), std::vector<std::string>{"KC"});
}

TEST_F(CardPrinter, TheToggleOffPrintsAndWritesNothingAndTheTwelveCardPrinterHasNoToggle)
{
    world.Get<eng::Toggle>("PrintToggle")->SetIsOn(false);
    Sell(*sixteen, Id(0), {{"JH", "10"}});
    // The skip message replaces the button message, so the toggle is consulted before anything
    // else is logged about the print.
    EXPECT_TRUE(world.log.Contains("Print Ticket Toggle is OFF. Skipping print."));
    EXPECT_FALSE(world.log.Contains("Print Ticket Button Clicked"));
    EXPECT_TRUE(printer.Jobs().empty());
    // The barcode picture belongs to the print as well. Its absence shows that the toggle stops
    // the work before a file is written.
    EXPECT_FALSE(std::filesystem::exists(services::BarcodeFolder(data.Path()) / ("Barcode_" + Id(0) + ".png")));

    // The toggle is still off at this point, yet this printer prints. Its page is number 0 because
    // the skipped ticket left none.
    Sell(*twelve, Id(1), {{"JH", "10"}, {"JS", "5"}, {"KC", "1"}});
    ASSERT_EQ(printer.Pages().size(), 1u);
    EXPECT_EQ(Pictures(0), (std::vector<std::string>{"JH", "JS", "KC"}));
    EXPECT_TRUE(std::filesystem::exists(services::BarcodeFolder(data.Path()) / ("Barcode_" + Id(1) + ".png")));
    EXPECT_FALSE(twelve->SetCardPoints("AH", "5"));  // no aces in this game
}

TEST_F(CardPrinter, ReportsCarryTheirGameTitles)
{
    services::ReportSummaryData summary{"Shop 1", "2026-12-01", "2026-12-27", "100", "40", "10", "5", "55"};
    sixteen->PrintReportSummary_Card16(summary);
    // The same component prints two different reports, and this one carries a title of the other
    // game with a suffix.
    sixteen->PrintReportSummary_Kestimo(summary);
    twelve->PrintReportSummary(summary);
    // One pump is enough for all three reports, which were sent without pumping in between.
    printer.Pump();
    ASSERT_EQ(printer.Pages().size(), 3u);
    EXPECT_EQ(printer.Pages()[0].Texts().at(2), "Game Name       : Feyvarn 16");
    EXPECT_EQ(printer.Pages()[1].Texts().at(2), "Game Name       : Feyvarn 12 - Kestimo");
    EXPECT_EQ(printer.Pages()[2].Texts().at(2), "Game Name       : Feyvarn 12 Card");
    EXPECT_EQ(world.log.Count("Report summary printed successfully"), 3u);
}

class GroupedCardPrinter : public CardPrinter {
protected:
    // The base constructor builds the screen, so the edition has to be chosen here, before any
    // test body runs.
    GroupedCardPrinter() : CardPrinter(true) {}
};

TEST_F(GroupedCardPrinter, OnlyAReprintSaysDuplicate)
{
    Sell(*sixteen, Id(0), {{"JH", "5"}, {"JS", "5"}, {"JD", "5"}, {"JC", "5"}, {"QH", "10"}});
    // The stakes are given again because printing the original cleared them. Id and stakes match
    // the first sale, which leaves the copy argument as the only difference between the two pages.
    Sell(*sixteen, Id(0), {{"JH", "5"}, {"JS", "5"}, {"JD", "5"}, {"JC", "5"}, {"QH", "10"}}, TicketCopy::Duplicate);
    ASSERT_EQ(printer.Pages().size(), 2u);
    EXPECT_TRUE(Printed(0, "** Ticket not for sale **"));
    EXPECT_FALSE(Printed(0, "** Duplicate Ticket **"));
    EXPECT_TRUE(Printed(1, "** Duplicate Ticket **"));
    EXPECT_TRUE(Printed(0, "All J"));
    EXPECT_EQ(printer.Jobs()[0].margins.left, 10);
    // QH is the only card at 10, hence Qty 1, while the four jacks at 5 make up the other strip.
    EXPECT_TRUE(world.log.Contains("Points: 10    Qty: 1"));
}

}  // namespace
