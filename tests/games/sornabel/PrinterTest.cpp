// The fruit ticket: the staked numbers as fruit icons with their points two to a row, the barcode
// block under them, a missing icon as its number; a sale prints its own numbers and a reprint
// logs a draw number that is no number of the board; the report prints in the labelled layout.
#include <filesystem>

#include <gtest/gtest.h>

#include "Fixture.h"
#include "games/common/SaleCheck.h"
#include "platform/print/Page.h"

namespace sornabel_test {
namespace {

using Op = platform::RecordingPage::Op;
using platform::Font;
using platform::PageRect;

/// A one-pixel picture at `path`: the page only places pictures.
std::filesystem::path Picture(const std::filesystem::path& path)
{
    // Does nothing when the folder exists, so many pictures can share one.
    std::filesystem::create_directories(path.parent_path());
    // EXPECT, since gtest's fatal ASSERT needs a function that returns void.
    EXPECT_TRUE(platform::WritePng(platform::RgbaImage{1, 1, {0, 0, 0, 255}}, path));
    return path;
}

std::filesystem::path Barcode(const std::filesystem::path& folder) { return Picture(folder / "bar.png"); }

/// A ticket T9 of `stakes` whose icons are pictures under `folder`.
services::CardTicketPage Ticket(const std::array<int, 12>& stakes, const std::filesystem::path& folder)
{
    services::DigitTicket fields;
    fields.gameName = "Sornabel";
    fields.ticketId = "T9";
    fields.barcodeText = "T9";
    auto t = Sornabel::FruitTicketPage(fields, services::TwelveNumberGrid(stakes));
    // The picture keys are the numbers as text, "1" to "12", while stakes[i] belongs to number i +
    // 1.
    for (int n = 1; n <= 12; ++n) t.pictures[std::to_string(n)] = Picture(folder / (std::to_string(n) + ".png"));
    return t;
}

/// The first op of `kind` whose text is `text` (an image: whose file name is `text`).
const Op* FindOp(const platform::RecordingPage& page, Op::Kind kind, const std::string& text)
{
    // An image op carries its path in text, so only the file name is compared. The result points
    // into the page's own list, so the page must outlive it; null means that no such op was
    // recorded.
    for (const Op& op : page.Ops()) {
        const std::string name = kind == Op::Kind::Image ? std::filesystem::path(op.text).filename().string() : op.text;
        if (op.kind == kind && name == text) return &op;
    }
    return nullptr;
}

// Checks the grid by its coordinates. Icons stand at x 50 and 160, rows are 37 apart (250, then
// 287), and an amount sits 40 right of its icon and 8 below its top. Unstaked numbers take no
// cell, so 3, 7 and 12 fill the first three. The ticket id goes under the barcode: 344 + 60 high +
// 5 = 409.
TEST(SornabelTicket, StakedNumbersPrintAsIconsTwoToARowAboveTheBarcode)
{
    Fixture f;
    std::array<int, 12> stakes{};
    stakes[2] = 20;   // 3
    stakes[6] = 50;   // 7
    stakes[11] = 10;  // 12
    platform::RecordingPage page;
    ASSERT_TRUE(services::DrawClassicTicket(page, Ticket(stakes, f.assets / "icons"), Barcode(f.assets / "bar")));
    const Font regular{"Consolas", 14, false};
    const struct {
        Op::Kind kind;
        const char* text;
        PageRect rect;
    } expected[] = {
        {Op::Kind::Text, "Game Name: Sornabel", {50, 30, 0, 0}},
        {Op::Kind::Text, "Ticket ID: T9", {50, 170, 0, 0}},
        {Op::Kind::Text, "No  Amount  No  Amount", {50, 210, 0, 0}},
        {Op::Kind::Image, "3.png", {50, 250, 35, 35}},
        {Op::Kind::Text, "20", {90, 258, 0, 0}},
        {Op::Kind::Image, "7.png", {160, 250, 35, 35}},
        {Op::Kind::Text, "50", {200, 258, 0, 0}},
        {Op::Kind::Image, "12.png", {50, 287, 35, 35}},
        {Op::Kind::Text, "10", {90, 295, 0, 0}},
        {Op::Kind::Text, "T9", {50, 409, 0, 0}},
    };
    for (const auto& e : expected) {
        const Op* op = FindOp(page, e.kind, e.text);
        ASSERT_NE(op, nullptr) << e.text;
        EXPECT_EQ(op->rect.x, e.rect.x) << e.text;
        EXPECT_EQ(op->rect.y, e.rect.y) << e.text;
        // Text entries have a zero size in the table, so the width is checked for pictures alone.
        if (e.kind == Op::Kind::Image) {
            EXPECT_EQ(op->rect.width, e.rect.width) << e.text;
        }
    }
    // The closing rule after the last row, the barcode below it.
    const auto& ops = page.Ops();
    // The second rule closes the stakes: 250 + 2 rows * 37 = 324.
    int rules = 0;
    for (const Op& op : ops)
        if (op.text == "------------------------") {
            ++rules;
            if (rules == 2) {
                EXPECT_EQ(op.rect.y, 324);
            }
        }
    // Without this count a missing second rule would skip the position check unnoticed.
    EXPECT_EQ(rules, 2);
    // The barcode is the last op but one, 20 below the closing rule.
    const Op& bar = ops[ops.size() - 2];
    ASSERT_EQ(bar.kind, Op::Kind::Image);
    EXPECT_EQ(bar.rect, (PageRect{50, 344, 280, 60}));
    EXPECT_EQ(FindOp(page, Op::Kind::Text, "20")->font, regular);
}

TEST(SornabelTicket, AMissingIconPrintsItsNumberAndATicketWithoutStakesStillPrintsItsBarcode)
{
    Fixture f;
    std::array<int, 12> stakes{};
    stakes[4] = 5;
    stakes[5] = 6;
    auto ticket = Ticket(stakes, f.assets / "icons");
    // 5 loses its entry in the map, while 6 keeps one that leads to no file. The two failures are
    // told apart by the bold or regular face and by their log lines.
    ticket.pictures.erase("5");
    ticket.pictures["6"] = f.assets / "icons" / "missing.png";
    platform::RecordingPage page;
    ASSERT_TRUE(services::DrawClassicTicket(page, ticket, Barcode(f.assets / "bar")));
    const Op* five = FindOp(page, Op::Kind::Text, "5");
    ASSERT_NE(five, nullptr);
    EXPECT_EQ(five->font, (Font{"Consolas", 10, true}));
    // The number takes the icon's own top, 250, not the 258 of an amount.
    EXPECT_EQ(five->rect.y, 250);
    EXPECT_TRUE(f.log.Contains("⚠️ Could not load card image: FruitTicketIcon/5"));
    // A picture that cannot be read prints the number in the regular face, and the row goes on.
    const Op* six = FindOp(page, Op::Kind::Text, "6");
    ASSERT_NE(six, nullptr);
    EXPECT_EQ(six->font, (Font{"Consolas", 10, false}));
    // The second column: the fallback for 5 still used up the first.
    EXPECT_EQ(six->rect.x, 160);
    EXPECT_TRUE(f.log.Contains("❌ Failed to print card icon 6: "));

    platform::RecordingPage empty;
    ASSERT_TRUE(services::DrawClassicTicket(empty, Ticket({}, f.assets / "icons"), Barcode(f.assets / "bar")));
    const auto& ops = empty.Ops();
    // Guards the unsigned subtraction below, which would wrap on fewer than two ops.
    ASSERT_GE(ops.size(), 2u);
    // With no rows the closing rule stays at 250 and the barcode follows at 270, the same step of
    // 20 as from 324 to 344 with two rows.
    EXPECT_EQ(ops[ops.size() - 2].rect.y, 270) << "the rules stand one line apart, the barcode a line below";
}

// 3 gets 10 from its own click and 10 more as one of the six odd numbers, so the sale is 10 + 6 *
// 10 = 70 points.
TEST(SornabelTicket, ASalePrintsItsOwnNumbersAndAReprintLogsANumberOffTheBoard)
{
    Fixture f;
    f.Coins(1000);
    f.Place("3");
    f.Place("AllOddBet");
    f.Click("Canvas/Commands/BetButton");
    // The sale takes two replies in turn: the first gives the ticket id, the second the times and
    // points. The second carries no drawData, so the printed stakes are those of the sale itself.
    f.Reply("*/api/app/createbet", R"({"success":true,"ticketData":{"ticketid":"T1"}})");
    f.Reply("*/api/app/printticket?*",
            R"({"success":true,"ticketData":[{"drawtime":"10:30 PM","ticketTime":"10:29:01 PM","playpoints":"70"}]})");
    f.Step(3);
    // Fatal, since back() on an empty list is undefined.
    ASSERT_EQ(f.printer.Pages().size(), 1u);
    const auto texts = f.printer.Pages().back().Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "20"), texts.end()) << "3 holds 10 + 10";
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Total Point: 70"), texts.end());
    EXPECT_TRUE(f.log.Contains("Printed Ticket Preview:\nGame Name: Sornabel"));
    EXPECT_TRUE(f.log.Contains("1: 10  3: 20"));
    // Once the ticket is printed, no pending sale may remain in the store under the game id.
    EXPECT_FALSE(Common::ReadPendingSale(f.store, "sornabel").has_value());

    f.Api().OnReprintButtonClicked("T1");
    // The reprint takes its stakes from drawData: 12 prints with 15, while 0 is only logged and
    // the page still comes out.
    f.Reply("*/api/app/printticket?*",
            R"({"success":true,"ticketData":[{"drawtime":"10:30 PM","ticketTime":"10:29:01 PM","playpoints":"15"}],)"
            R"("drawData":[{"drawno":"12","drawtotal":15},{"drawno":"0","drawtotal":5}]})");
    f.Step(3);
    EXPECT_TRUE(f.log.Contains("⚠️ Unknown drawno received: 0"));
    ASSERT_EQ(f.printer.Pages().size(), 2u);
    EXPECT_TRUE(f.log.Contains("12: 15\n"));
}

TEST(SornabelTicket, TheReportPrintsInTheLabelledLayoutWithTheGameName)
{
    Fixture f;
    auto* printer = Sornabel::BarcodeGenerator_Sornabel::Instance();
    // Fatal, because the pointer is used right after.
    ASSERT_NE(printer, nullptr);
    // Filled by position, so the values must follow the order of the struct's fields.
    services::ReportSummaryData summary{"Shop 1", "2026-12-01", "2026-12-02", "100", "40", "30", "5", "55"};
    printer->PrintReportSummary(summary);
    f.Step(3);
    ASSERT_EQ(f.printer.Pages().size(), 1u);
    const auto texts = f.printer.Pages().back().Texts();
    // The labels are padded to one width before the colon, so the spaces are part of the match.
    // The ticket writes the same label unpadded, as "Game Name: Sornabel".
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Game Name       : Sornabel"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Retailer Name   : Shop 1"), texts.end());
}

}  // namespace
}  // namespace sornabel_test
