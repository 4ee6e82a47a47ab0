// The cairo + pango page: units and origin, fonts on paper, text widths, and failures.

#include "platform/TempDir.h"
#include "platform/print/Barcode.h"
#include "platform/print/CairoPage.h"
#include "services/Tools.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <fstream>

namespace {

using platform::Font;
using platform::IPage;
using platform::PaperGeometry;
using platform::test::TempDir;
using services::test::Output;
using services::test::Quoted;

struct FamilyCase {
    const char* asked;
    const char* served;
};

class FontRules : public testing::TestWithParam<FamilyCase> {};

TEST_P(FontRules, LayoutFamiliesAreServedByInstalledFonts)
{
    EXPECT_EQ(platform::FontFamilyFor(GetParam().asked), GetParam().served);
}

INSTANTIATE_TEST_SUITE_P(Families, FontRules,
                         testing::Values(FamilyCase{"Consolas", "DejaVu Sans Mono"}, FamilyCase{"Arial", "Liberation Sans"}));

// One pixel of a PNG file (its red channel).
int Red(const std::filesystem::path& png, int x, int y)
{
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    int red = -1;
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS && x < cairo_image_surface_get_width(s) &&
        y < cairo_image_surface_get_height(s)) {
        cairo_surface_flush(s);
        const auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(s) +
                                                                   y * cairo_image_surface_get_stride(s));
        red = static_cast<int>((row[x] >> 16) & 0xff);
    }
    cairo_surface_destroy(s);
    return red;
}

// Positions are hundredths of an inch from the printable area's corner: at 100 dpi one unit is
// one pixel, and the printable area's offset moves everything with it.
TEST(CairoPage, PositionsAreHundredthsOfAnInchFromThePrintableArea)
{
    TempDir dir;
    const auto png = dir.Path() / "page.png";
    const PaperGeometry paper{.width = 400, .height = 300, .printableLeft = 30, .printableTop = 20};
    auto drawn = platform::RenderPng(paper, 100, [](IPage& page) {
        page.FillRect({100, 100, 50, 40});
        return eng::Result<void>(eng::Ok());
    }, png);
    ASSERT_TRUE(drawn) << drawn.error();
    EXPECT_EQ(Red(png, 131, 121), 0);    // inside (130..180, 120..160)
    EXPECT_EQ(Red(png, 178, 158), 0);
    EXPECT_EQ(Red(png, 128, 121), 255);  // left of it
    EXPECT_EQ(Red(png, 150, 118), 255);  // above it
    EXPECT_EQ(Red(png, 182, 150), 255);  // right of it

    // At 200 dpi the same page is twice as many pixels.
    ASSERT_TRUE(platform::RenderPng(paper, 200, [](IPage& page) {
        page.FillRect({100, 100, 50, 40});
        return eng::Result<void>(eng::Ok());
    }, png));
    EXPECT_EQ(Red(png, 262, 242), 0);
    EXPECT_EQ(Red(png, 255, 242), 255);
}

TEST(CairoPage, PdfCarriesTheTextInTheMappedFontsAndTheImage)
{
    TempDir dir;
    auto barcode = platform::EncodeCode128("778899");
    ASSERT_TRUE(barcode);
    const auto code = dir.Path() / "code.png";
    ASSERT_TRUE(platform::WritePng(*barcode, code));
    auto pdf = platform::RenderPdf({}, [code](IPage& page) {
        page.DrawText("Game Name: Brisola", {"Consolas", 14, true}, 50, 30);
        page.DrawText("Terminal: counter-1", {"Arial", 12, false}, 50, 60);
        return page.DrawImage(code, {50, 100, 280, 60});
    });
    ASSERT_TRUE(pdf) << pdf.error();
    const auto file = dir.Path() / "page.pdf";
    std::ofstream(file, std::ios::binary) << *pdf;

    const std::string text = services::test::PdfText(file);
    EXPECT_NE(text.find("Game Name: Brisola"), std::string::npos) << text;
    EXPECT_NE(text.find("Terminal: counter-1"), std::string::npos) << text;
    const std::string fonts = Output("pdffonts " + Quoted(file));
    EXPECT_NE(fonts.find("DejaVuSansMono-Bold"), std::string::npos) << fonts;
    EXPECT_NE(fonts.find("LiberationSans"), std::string::npos) << fonts;
    const auto picture = services::test::PdfToPng(file, dir.Path());
    EXPECT_EQ(services::test::DecodeBarcodes(picture), "CODE-128:778899\n");
}

TEST(CairoPage, AnUnreadableImageAbandonsThePage)
{
    TempDir dir;
    std::ofstream(dir.Path() / "broken.png") << "not a picture";
    for (const auto& path : {dir.Path() / "absent.png", dir.Path() / "broken.png"}) {
        auto pdf = platform::RenderPdf({}, [path](IPage& page) { return page.DrawImage(path, {0, 0, 10, 10}); });
        ASSERT_FALSE(pdf);
        EXPECT_NE(pdf.error().find(path.filename().string()), std::string::npos) << pdf.error();
    }
}

// Widths are what centring is computed from: monospace "Consolas" gives every character the same
// advance, sizes scale the width, bold "Arial" is wider than regular.
TEST(CairoPage, TextWidthsFollowFontAndSize)
{
    const Font mono{"Consolas", 14, false};
    EXPECT_NEAR(platform::MeasureText("WWWW", mono), platform::MeasureText("iiii", mono), 0.01);
    EXPECT_NEAR(platform::MeasureText("Item  Point", mono), 11 * platform::MeasureText("x", mono), 0.05);
    EXPECT_NEAR(platform::MeasureText("Ticket", {"Consolas", 28, false}), 2 * platform::MeasureText("Ticket", mono), 0.05);
    // DejaVu Sans Mono advances 0.602 em: 14 points = 14/72 inch, so one character is about 11.7 hundredths.
    EXPECT_NEAR(platform::MeasureText("x", mono), 0.602 * 14 / 72 * 100, 0.2);
    EXPECT_GT(platform::MeasureText("Orvalis", {"Arial", 12, true}), platform::MeasureText("Orvalis", {"Arial", 12, false}));
    EXPECT_EQ(platform::MeasureText("", mono), 0);
}

}  // namespace
