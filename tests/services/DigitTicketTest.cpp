// The digit ticket page on a recording page: its geometry for the stake lists that matter, the
// grid in print order, and per-ticket stakes.

#include "platform/TempDir.h"
#include "platform/print/Barcode.h"
#include "platform/print/Page.h"
#include "services/DigitTicket.h"
#include "services/SampleTicket.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

using platform::RecordingPage;
using services::DigitStakes;
using services::DigitTicket;

// Each test gets its own real barcode file, because drawing the page fails when the picture cannot
// be read. The asserts in SetUp stop a test before it could blame the page for a missing file.
class DigitTicketPage : public testing::Test {
protected:
    void SetUp() override
    {
        auto image = platform::EncodeCode128("0529837594");
        ASSERT_TRUE(image);
        m_png = m_dir.Path() / "Barcode_0529837594.png";
        ASSERT_TRUE(platform::WritePng(*image, m_png));
    }

    // Uses the same id as the barcode file, so the picture and the text under it agree.
    DigitTicket Ticket(const DigitStakes& stakes) const { return services::test::SampleTicket("0529837594", stakes); }

    platform::test::TempDir m_dir;
    std::filesystem::path m_png;
};

// The expected heights follow from the number n of item lines: the rule is at 250 + 20n, the
// picture 20 below it, and the id 65 below the picture's top (60 of height plus 5). One line gives
// 270, 290 and 355.
struct GeometryCase {
    const char* name;
    DigitStakes stakes;
    std::vector<std::string> itemLines;
    double rule;      // y of the second rule
    double barcode;   // y of the barcode picture
    double idText;    // y of the ticket id under it
};

TEST_F(DigitTicketPage, GeometryFollowsTheStakedDigits)
{
    // Stakes are indexed by digit, so {5, 10, ...} means 5 on digit 0 and 10 on digit 1. Digit 0
    // prints last, hence "1 ... 10" first. Items are padded to 7 characters and points to 5, with
    // two blanks between pairs; an odd last stake leaves a line with one pair.
    const GeometryCase cases[] = {
        {"1:10 and 0:5", {5, 10, 0, 0, 0, 0, 0, 0, 0, 0}, {"1      10     0      5    "}, 270, 290, 355},
        {"no stakes", {}, {}, 250, 270, 335},
        {"three stakes", {0, 0, 7, 0, 0, 100, 0, 0, 0, 1}, {"2      7      5      100  ", "9      1    "}, 290, 310, 375},
    };
    for (const GeometryCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPage page;
        ASSERT_TRUE(services::DrawDigitTicket(page, Ticket(c.stakes), m_png));
        const auto& ops = page.Ops();
        // Eight header lines, rule, column header, item lines, rule, picture, id.
        ASSERT_EQ(ops.size(), 8 + 2 + c.itemLines.size() + 3);
        // The header runs from y 30 to 170. The rule at 200 is one 20-unit line further plus a gap
        // of 10.
        for (std::size_t k = 0; k < 8; ++k)
            EXPECT_DOUBLE_EQ(ops[k].rect.y, 30 + 20.0 * static_cast<double>(k));
        EXPECT_EQ(ops[8].text, "------------------------");
        EXPECT_DOUBLE_EQ(ops[8].rect.y, 200);
        EXPECT_EQ(ops[9].text, "Item  Point  Item  Point");
        EXPECT_TRUE(ops[9].font.bold);
        EXPECT_DOUBLE_EQ(ops[9].rect.y, 220);
        for (std::size_t k = 0; k < c.itemLines.size(); ++k) {
            EXPECT_EQ(ops[10 + k].text, c.itemLines[k]);
            EXPECT_DOUBLE_EQ(ops[10 + k].rect.y, 240 + 20.0 * static_cast<double>(k));
        }
        // Index of the second rule, which shifts with the item lines: 11 for one line, 10 for
        // none. The picture and the id follow it directly.
        const std::size_t tail = 10 + c.itemLines.size();
        EXPECT_EQ(ops[tail].text, "------------------------");
        EXPECT_DOUBLE_EQ(ops[tail].rect.y, c.rule);
        EXPECT_EQ(ops[tail + 1].kind, RecordingPage::Op::Kind::Image);
        EXPECT_EQ(ops[tail + 1].rect, (platform::PageRect{50, c.barcode, 280, 60}));
        EXPECT_EQ(ops[tail + 2].text, "0529837594");
        EXPECT_DOUBLE_EQ(ops[tail + 2].rect.x, 50);
        EXPECT_DOUBLE_EQ(ops[tail + 2].rect.y, c.idText);
    }
}

// The whole page of the first case, line by line (fonts included).
TEST_F(DigitTicketPage, MatchesTheGoldenPage)
{
    RecordingPage page;
    ASSERT_TRUE(services::DrawDigitTicket(page, Ticket({5, 10, 0, 0, 0, 0, 0, 0, 0, 0}), m_png));
    std::ifstream golden(std::string(TERMINAL_SOURCE_DIR) + "/tests/services/golden/digit_ticket.txt");
    std::stringstream expected;
    // If the golden file cannot be opened, nothing is copied and the expected text is empty, so
    // the comparison fails instead of passing unnoticed.
    expected << golden.rdbuf();
    EXPECT_EQ(page.Dump(), expected.str());
}

TEST_F(DigitTicketPage, OnlyStakesThatReadAsPositiveIntegersArePrinted)
{
    // Starts from an empty ticket and writes the grid rows directly, since texts like "abc" cannot
    // come from integer stakes. A row holds item, point, item, point.
    DigitTicket t = Ticket({});
    t.ticketItems[0] = {"1", "abc", "2", "-4"};
    t.ticketItems[1] = {"3", " 12 ", "4", "0"};
    t.ticketItems[2] = {"5", "2.5", "6", "8"};
    RecordingPage page;
    ASSERT_TRUE(services::DrawDigitTicket(page, t, m_png));
    // Digits 3 and 6 come from different rows but are packed onto one line, because refused stakes
    // leave no gap. " 12 " reads as 12 yet is printed with its blanks, which explains the extra
    // space before it.
    EXPECT_EQ(page.Ops()[10].text, "3       12    6      8    ");
    EXPECT_EQ(page.Ops()[11].text, "------------------------");
}

TEST_F(DigitTicketPage, MovesWithTheLayoutSettings)
{
    // Digits 1, 2 and 3 are staked, which makes two item lines and so 8 + 2 + 2 + 3 = 15
    // operations.
    DigitTicket t = Ticket({0, 3, 4, 5});
    t.textLeftOffset = 10;
    t.textTopOffset = 5;
    // 15.5 is exact in binary, so the float setting and the double sums below agree exactly.
    t.textLineSpacing = 15.5F;
    t.textFontSize = 10;
    t.barcode = {.targetWidth = 200, .targetHeight = 50, .leftOffset = 20, .barcodeTextLeftOffset = 30, .barcodeTextTopSpacing = 2};
    RecordingPage page;
    ASSERT_TRUE(services::DrawDigitTicket(page, t, m_png));
    const auto& ops = page.Ops();
    ASSERT_EQ(ops.size(), 15U);
    // The eighth header line, at 113.5. From it the rule falls at 139 and the item lines at 170
    // and 185.5.
    const double id = 5 + 7 * 15.5;
    EXPECT_DOUBLE_EQ(ops[7].rect.y, id);
    EXPECT_DOUBLE_EQ(ops[8].rect.y, id + 15.5 + 10);           // rule
    EXPECT_DOUBLE_EQ(ops[10].rect.y, id + 15.5 + 10 + 2 * 15.5);  // first item line
    const double d = id + 15.5 + 10 + 4 * 15.5;                  // where a third item line would go
    EXPECT_DOUBLE_EQ(ops[12].rect.y, d + 10);
    // d is 201, the rule 211, and one more line spacing gives 226.5; the picture rectangle takes
    // whole units, so the half is dropped.
    EXPECT_EQ(ops[13].rect, (platform::PageRect{20, 226, 200, 50}));  // top 226.5 rounded toward zero
    EXPECT_DOUBLE_EQ(ops[14].rect.x, 30);
    // The id is placed from the unrounded top: 226.5 + 50 + 2 = 278.5, not 278.
    EXPECT_DOUBLE_EQ(ops[14].rect.y, d + 10 + 15.5 + 50 + 2);
    for (const auto& op : ops) {
        if (op.kind == RecordingPage::Op::Kind::Text) {
            EXPECT_DOUBLE_EQ(op.font.points, 10);
        }
    }
}

TEST_F(DigitTicketPage, AMissingBarcodePictureAbandonsThePageBeforeTheId)
{
    RecordingPage page;
    auto drawn = services::DrawDigitTicket(page, Ticket({0, 1}), m_dir.Path() / "absent.png");
    EXPECT_FALSE(drawn);
    // The second rule is already on the page when the picture fails, so a failed result leaves a
    // partly drawn page that must not be used.
    EXPECT_EQ(page.Texts().back(), "------------------------");
}

TEST(DigitTicketItems, GridRowsHoldDigitsInPrintOrder)
{
    // Each stake equals its digit, so a swapped pair would show at once. Ten digits fill five of
    // the six rows and the last stays empty, while a stake of zero is written as "0", not as an
    // empty cell.
    const auto grid = services::UpdateTicketItems({0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    const services::TicketItems expected{{{"1", "1", "2", "2"},
                                          {"3", "3", "4", "4"},
                                          {"5", "5", "6", "6"},
                                          {"7", "7", "8", "8"},
                                          {"9", "9", "0", "0"},
                                          {"", "", "", ""}}};
    EXPECT_EQ(grid, expected);
}

TEST(DigitTicketItems, StakesAreSummedPerDigitAndOtherPositionsRefused)
{
    DigitStakes stakes{};
    EXPECT_TRUE(services::AddDigitStake(stakes, "3", 10));
    EXPECT_TRUE(services::AddDigitStake(stakes, "3", 5));  // a rebet line on the same digit
    EXPECT_TRUE(services::AddDigitStake(stakes, "0", 2));
    // A position must be exactly one digit character: "03" and " 3" are refused although they
    // would read as 3. The stake of 99 would stand out in the final totals if a refused call had
    // added it.
    for (const char* other : {"", "10", "03", "a", " 3", "-1"})
        EXPECT_FALSE(services::AddDigitStake(stakes, other, 99)) << other;
    EXPECT_EQ(stakes, (DigitStakes{2, 0, 0, 15, 0, 0, 0, 0, 0, 0}));
}

}  // namespace
