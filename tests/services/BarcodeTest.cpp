// Code 128 pictures: what a scanner reads back, the size the callers ask for, and the failures.

#include "platform/TempDir.h"
#include "platform/print/Barcode.h"
#include "services/Tools.h"

#include <gtest/gtest.h>

namespace {

using platform::EncodeCode128;
using platform::test::TempDir;
using services::test::DecodeBarcodes;

struct CodeCase {
    const char* text;
};

class BarcodeRoundTrip : public testing::TestWithParam<CodeCase> {};

// What goes on a ticket must come back out of a scanner: ids of digits (Code 128's set C),
// mixed letters and the punctuation an id may hold.
TEST_P(BarcodeRoundTrip, ScannerReadsTheTextBack)
{
    TempDir dir;
    auto image = EncodeCode128(GetParam().text, {.width = 512, .height = 128, .margin = 10});
    ASSERT_TRUE(image) << image.error();
    const auto png = dir.Path() / "code.png";
    ASSERT_TRUE(platform::WritePng(*image, png));
    EXPECT_EQ(DecodeBarcodes(png), std::string("CODE-128:") + GetParam().text + "\n");
}

INSTANTIATE_TEST_SUITE_P(Texts, BarcodeRoundTrip,
                         testing::Values(CodeCase{"0529837594"}, CodeCase{"1"}, CodeCase{"TK-2024_0001"},
                                         CodeCase{"abcXYZ0123456789"}, CodeCase{"12345678901234567890123456"}));

TEST(Barcode, FitsTheAskedWidthWithWholePixelBarsAndTheAskedHeight)
{
    auto image = EncodeCode128("0529837594", {.width = 512, .height = 128, .margin = 10});
    ASSERT_TRUE(image);
    EXPECT_EQ(image->height, 128);
    EXPECT_LE(image->width, 512);
    EXPECT_GT(image->width, 256);  // the largest whole bar width that fits, not one pixel a bar
    EXPECT_EQ(image->pixels.size(), static_cast<std::size_t>(image->width * image->height * 4));
    // Bars only, with a quiet zone: the first and last columns are white, the middle row has black.
    const auto pixel = [&](int x, int y) { return image->pixels[static_cast<std::size_t>((y * image->width + x) * 4)]; };
    EXPECT_EQ(pixel(0, 64), 255);
    EXPECT_EQ(pixel(image->width - 1, 64), 255);
    bool black = false;
    for (int x = 0; x < image->width; ++x)
        black = black || pixel(x, 64) == 0;
    EXPECT_TRUE(black);
    // No human-readable line: the bottom row is bars as well.
    int differences = 0;
    for (int x = 0; x < image->width; ++x)
        differences += pixel(x, 0) != pixel(x, image->height - 1);
    EXPECT_EQ(differences, 0);
}

TEST(Barcode, LongTextStillGivesAPictureWiderThanAsked)
{
    const std::string text(60, 'A');
    auto image = EncodeCode128(text, {.width = 100, .height = 40, .margin = 10});
    ASSERT_TRUE(image) << image.error();
    EXPECT_GT(image->width, 100);  // one pixel a bar at least
}

TEST(Barcode, RefusesWhatItCannotEncode)
{
    EXPECT_FALSE(EncodeCode128(""));
    auto tooLong = EncodeCode128(std::string(400, '7'));
    EXPECT_FALSE(tooLong);
    EXPECT_NE(tooLong.error().find("barcode"), std::string::npos);
}

TEST(Barcode, PngWriteFailsIntoAMissingFolder)
{
    TempDir dir;
    auto image = EncodeCode128("42");
    ASSERT_TRUE(image);
    auto written = platform::WritePng(*image, dir.Path() / "missing" / "code.png");
    EXPECT_FALSE(written);
}

}  // namespace
