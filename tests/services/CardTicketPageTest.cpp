// The card ticket's two page editions drawn on a recording page: where the rows, pictures,
// strips and barcode go, what the log says, and the footer of a reprint.

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "platform/TempDir.h"
#include "platform/print/Barcode.h"
#include "services/CardPictures.h"
#include "services/CardTicketPages.h"

namespace {

using platform::RecordingPage;
using Op = RecordingPage::Op;

// Draws tickets straight onto a RecordingPage, without printer or engine, and compares the
// recorded operations with exact positions. The fixture first puts a barcode PNG and the pictures
// of both card sets into a temporary folder. Ticket turns a list of stakes into the input of the
// drawing functions, and Of flattens the recorded operations into short strings. The classic
// edition shows pictures in rows of two, the grouped one black strips with card codes, and the
// tests also cover the previews made for the log.
class CardPage : public ::testing::Test {
protected:
    CardPage()
    {
        auto image = platform::EncodeCode128("0529837594");
        // The pointer-like result is tested first, so a failed encoding is reported and not
        // dereferenced. EXPECT is used because ASSERT cannot return from a constructor.
        EXPECT_TRUE(image && platform::WritePng(*image, barcode));
        sixteen = services::CardPicturePngs(TERMINAL_ASSETS_DIR, "16TicketCard/", services::SixteenCards(), dir.Path());
        twelve = services::CardPicturePngs(TERMINAL_ASSETS_DIR, "12TicketCard/", services::TwelveCards(), dir.Path());
    }
    // The stakes go through CardStakes and its grid, so their order in the argument does not
    // affect the page. The ticket is returned by value, which lets a test remove a picture or set
    // the duplicate flag afterwards.
    services::CardTicketPage Ticket(const services::CardSet& set, const std::vector<std::pair<const char*, const char*>>& stakes) const
    {
        services::CardStakes s(set);
        for (const auto& [card, points] : stakes)
            s.Set(card, points);
        services::CardTicketPage t;
        // These values are matched by position. The total is plain text and stays 20 whatever
        // stakes are passed.
        t.text = {"Feyvarn 16", "retailer1", "7J3GH6ARAZCA", "27/12/2026", "12:01:31PM", "12:02PM", "20", "0529837594",
                  "0529837594"};
        t.grid = s.Grid();
        // The set is recognised by its address, so callers must pass the object that TwelveCards()
        // returns. A copy of it would get the sixteen-card pictures.
        t.pictures = &set == &services::TwelveCards() ? twelve : sixteen;
        // This prefix shows up in the warning about a missing picture, as in 16TicketCard/KS.
        t.pictureFolder = "16TicketCard/";
        return t;
    }
    /// The operations of one kind, as "x y text" lines (images by file name).
    static std::vector<std::string> Of(const RecordingPage& page, Op::Kind kind, double fromY = 0)
    {
        // An operation exactly at fromY is included, so 230 keeps the first card row and drops the
        // header, whose last line is at 210. Coordinates are cut to whole numbers, so a fraction
        // in the layout does not show in the comparison.
        std::vector<std::string> out;
        for (const Op& op : page.Ops())
            if (op.kind == kind && op.rect.y >= fromY)
                out.push_back(std::to_string(static_cast<int>(op.rect.x)) + " " + std::to_string(static_cast<int>(op.rect.y)) + " " +
                              (kind == Op::Kind::Image ? std::filesystem::path(op.text).filename().string() : op.text));
        return out;
    }

    Log::Capture log;
    platform::test::TempDir dir;
    // The initialiser uses dir, which therefore has to be declared above it.
    std::filesystem::path barcode = dir.Path() / "Barcode_0529837594.png";
    std::map<std::string, std::filesystem::path> sixteen;
    std::map<std::string, std::filesystem::path> twelve;
};

TEST_F(CardPage, EveryCardHasItsOwnPicture)
{
    EXPECT_EQ(sixteen.size(), 16u);
    EXPECT_EQ(twelve.size(), 12u);
    // Both sets contain a JH. Separate folders keep the second conversion from overwriting the
    // pictures of the first, although both get the same target directory.
    EXPECT_NE(twelve.at("JH").parent_path(), sixteen.at("JH").parent_path());
}

// Row n starts at y = 230 + 30n, with pictures at x 50 and 160 and each amount 40 to the right and
// 8 down. The dashes follow the last row, the barcode comes 20 below them and its number 65
// further down. Three stakes need two rows, which gives dashes at 290, barcode at 310 and number
// at 375.
TEST_F(CardPage, ClassicRowsHoldTwoCardsAPictureApartAndTheBarcodeFollowsTheLastRow)
{
    struct Case {
        const char* what;
        const services::CardSet* set;
        std::vector<std::pair<const char*, const char*>> stakes;
        std::vector<std::string> images;   // from the rows on
        std::vector<std::string> texts;    // from the first row on
        std::vector<std::string> rowLog;
    };
    // The third case passes QD, JS, AH and expects JS, QD, AH, because the rows follow the grid.
    // Without stakes there are no rows, so the dashes move up to 230.
    const Case cases[] = {
        {"one stake", &services::SixteenCards(), {{"AC", "5"}},
         {"50 230 AC.png", "50 280 Barcode_0529837594.png"},
         {"90 238 5", "50 260 ------------------------", "50 345 0529837594"},
         {"AC: 5"}},
        {"two stakes, one row", &services::SixteenCards(), {{"JH", "10"}, {"KS", "10"}},
         {"50 230 JH.png", "160 230 KS.png", "50 280 Barcode_0529837594.png"},
         {"90 238 10", "200 238 10", "50 260 ------------------------", "50 345 0529837594"},
         {"JH: 10  KS: 10"}},
        {"three stakes, a fractional one as sent", &services::SixteenCards(), {{"QD", "2.5"}, {"JS", "1"}, {"AH", "7"}},
         {"50 230 JS.png", "160 230 QD.png", "50 260 AH.png", "50 310 Barcode_0529837594.png"},
         {"90 238 1", "200 238 2.5", "90 268 7", "50 290 ------------------------", "50 375 0529837594"},
         {"JS: 1  QD: 2.5", "AH: 7"}},
        {"no stakes", &services::SixteenCards(), {},
         {"50 250 Barcode_0529837594.png"},
         {"50 230 ------------------------", "50 315 0529837594"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingPage page;
        const auto ticket = Ticket(*c.set, c.stakes);
        ASSERT_TRUE(services::DrawClassicTicket(page, ticket, barcode));
        EXPECT_EQ(Of(page, Op::Kind::Image, 230), c.images);
        EXPECT_EQ(Of(page, Op::Kind::Text, 230), c.texts);
        // Only the end of the preview is compared, from the dashes above the column titles
        // onwards. Those titles and both dashed lines remain when there is no stake, and an odd
        // last card stands alone on its line.
        std::string expectedLog = "------------------------\nCard  Amt  Card  Amt\n";
        for (const auto& row : c.rowLog)
            expectedLog += row + "\n";
        expectedLog += "------------------------\n0529837594\n";
        EXPECT_TRUE(services::ClassicPreview(ticket).ends_with(expectedLog)) << services::ClassicPreview(ticket);
    }
}

TEST_F(CardPage, ClassicHeaderAndTwelveCardsInSixRows)
{
    std::vector<std::pair<const char*, const char*>> all;
    // The stored pointers stay valid because TwelveCards() hands out a lasting object, the same
    // one that Ticket compares by address.
    for (const auto& code : services::TwelveCards().codes)
        all.emplace_back(code.c_str(), "5");
    RecordingPage page;
    ASSERT_TRUE(services::DrawClassicTicket(page, Ticket(services::TwelveCards(), all), barcode));
    const auto texts = Of(page, Op::Kind::Text);
    ASSERT_GE(texts.size(), 10u);
    // The ten header lines are 20 apart, from y 30 to 210, so the first card row at 230 continues
    // the same spacing.
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 10),
              (std::vector<std::string>{"50 30 Game Name: Feyvarn 16", "50 50 Terminal: retailer1", "50 70 Game ID: 7J3GH6ARAZCA",
                                        "50 90 Date: 27/12/2026", "50 110 Ticket Time: 12:01:31PM", "50 130 Draw Time: 12:02PM",
                                        "50 150 Total Point: 20", "50 170 Ticket ID: 0529837594",
                                        "50 190 ------------------------", "50 210 Card  Amt  Card  Amt"}));
    EXPECT_TRUE(page.Ops()[0].font.bold);
    const auto images = Of(page, Op::Kind::Image);
    // Twelve card pictures and the barcode.
    ASSERT_EQ(images.size(), 13u);
    EXPECT_EQ(images[0], "50 230 JH.png");
    // Index 11 is the right-hand card of the sixth row: 230 + 5 * 30 = 380. The barcode then lies
    // at 230 + 6 * 30 + 20 = 430.
    EXPECT_EQ(images[11], "160 380 KC.png");
    EXPECT_EQ(images[12], "50 430 Barcode_0529837594.png");
}

TEST_F(CardPage, AMissingPicturePrintsTheCodeAndAMissingBarcodeStopsTheClassicPage)
{
    auto ticket = Ticket(services::SixteenCards(), {{"JH", "10"}, {"KS", "3"}});
    // Two different faults on one ticket: KS has no entry in the map and gives a warning, while JH
    // has an entry whose file was never created and gives an error. Neither stops the page.
    ticket.pictures.erase("KS");
    ticket.pictures["JH"] = dir.Path() / "broken.png";
    RecordingPage page;
    ASSERT_TRUE(services::DrawClassicTicket(page, ticket, barcode));
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "⚠️ Could not load card image: 16TicketCard/KS"));
    EXPECT_TRUE(log.Contains(Log::Level::Error, "❌ Failed to print card icon JH: "));
    const auto texts = Of(page, Op::Kind::Text, 230);
    // The code takes the exact place of its picture. Index 1 is skipped because it holds the
    // amount of JH.
    EXPECT_EQ(texts[0], "50 230 JH");
    EXPECT_EQ(texts[2], "160 230 KS");

    RecordingPage without;
    EXPECT_FALSE(services::DrawClassicTicket(without, ticket, dir.Path() / "none.png"));
    // Drawing runs as far as the dashes and then returns false, so the rows are already on the
    // page but the ticket number is not.
    EXPECT_EQ(without.Texts().back(), "------------------------");
}

TEST_F(CardPage, GroupedPageDrawsOneBlackStripPerStakeHighestFirst)
{
    // The jacks share one stake and QH has its own, so five cards make two strips. The jacks are
    // set first but come second, because the higher stake leads.
    const auto ticket = Ticket(services::SixteenCards(), {{"JH", "5"}, {"JS", "5"}, {"JD", "5"}, {"JC", "5"}, {"QH", "10"}});
    RecordingPage page;
    ASSERT_TRUE(services::DrawGroupedTicket(page, ticket, barcode));
    std::vector<std::string> strips;
    for (const Op& op : page.Ops())
        if (op.kind == Op::Kind::Rect)
            strips.push_back(std::to_string(static_cast<int>(op.rect.y)) + " " + std::to_string(static_cast<int>(op.rect.width)));
    EXPECT_EQ(strips, (std::vector<std::string>{"207 250", "253 250"}));
    const auto texts = Of(page, Op::Kind::Text, 200);
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + 6),
              (std::vector<std::string>{"28 210 Points: 10", "200 210 Qty: 1", "22 235 QH", "28 256 Points: 5",
                                        "200 256 Qty: 4", "22 281 All J"}));
    for (const Op& op : page.Ops())
        if (op.text.starts_with("Points: ") || op.text.starts_with("Qty: ")) {
            // The labels lie on a black strip, so they would be unreadable in any dark colour.
            EXPECT_TRUE(op.font.white && op.font.bold && op.font.family == "Arial") << op.text;
        }
    // The grouped edition names its cards in text, so the barcode is the only image on the page.
    EXPECT_EQ(Of(page, Op::Kind::Image), std::vector<std::string>{"35 299 Barcode_0529837594.png"});
    EXPECT_EQ(texts.back(), "45 389 ** Ticket not for sale **");  // no duplicate line on a first print
    // Each strip adds three lines to the log: a dashed rule, the label with stake and quantity,
    // and the cards.
    EXPECT_EQ(services::GroupedStripLines(ticket),
              (std::vector<std::string>{std::string(32, '-'), "Points: 10    Qty: 1", "QH", std::string(32, '-'),
                                        "Points: 5    Qty: 4", "All J"}));
    EXPECT_TRUE(services::GroupedPreview(ticket).starts_with("========== KESTIMO TICKET ==========\n\n"));
    EXPECT_TRUE(services::GroupedPreview(ticket).ends_with("All J\n\n" + std::string(38, '=')));
}

TEST_F(CardPage, GroupedReprintAddsTheDuplicateLineAndAMissingBarcodeIsLeftOut)
{
    auto ticket = Ticket(services::SixteenCards(), {{"AH", "1"}});
    ticket.duplicate = true;
    RecordingPage page;
    // Unlike the classic page, this one still succeeds without a barcode picture.
    ASSERT_TRUE(services::DrawGroupedTicket(page, ticket, dir.Path() / "none.png"));
    EXPECT_TRUE(Of(page, Op::Kind::Image).empty());
    const auto texts = page.Texts();
    // Guards the subtractions below, which would wrap around on an unsigned size.
    ASSERT_GE(texts.size(), 3u);
    // Counting from the end keeps the check independent of how many strips come before. The number
    // is printed as text even though its picture is missing.
    EXPECT_EQ(texts[texts.size() - 3], "0529837594");
    EXPECT_EQ(texts[texts.size() - 2], "** Ticket not for sale **");
    EXPECT_EQ(texts.back(), "** Duplicate Ticket **");
}

}  // namespace
