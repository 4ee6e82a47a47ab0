/*
 * Exercises font file naming and the text cache against a small off-screen renderer. The cache
 * tests play frames as a screen would: ask for texts with Get or Measure, then call EndFrame,
 * which is where time passes for the cache. They then look at the counts of held images and fonts,
 * and compare returned pointers to tell a cached image from a newly made one.
 */
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "render/Text.h"
#include "SoftRenderer.h"

namespace render {
namespace {

TEST(FontFileName, NamesADejaVuFile)
{
    // An empty face falls back to the regular font, and an extension already present is not added
    // twice.
    const std::pair<const char*, const char*> cases[] = {
        {"", "DejaVuSans.ttf"}, {"DejaVuSans-Bold", "DejaVuSans-Bold.ttf"}, {"DejaVuSansMono.ttf", "DejaVuSansMono.ttf"}};
    for (auto [face, file] : cases)
        EXPECT_EQ(FontFileName(face), file);
}

TEST(TextCache, WrapsAtTheGivenWidth)
{
    // Eight pixels square is enough: the test reads image sizes and never draws the text.
    test::SoftRenderer soft(8, 8);
    TextCache text(soft.renderer);
    const char* sentence = "Place your bets before the wheel turns";
    const TextImage* line = text.Get(sentence, "", 32, 0, TextAlign::Left);
    ASSERT_NE(line, nullptr);
    const int oneLineHeight = line->height;
    const int oneLineWidth = line->width;
    const TextImage* wrapped = text.Get(sentence, "", 32, 200, TextAlign::Center);
    ASSERT_NE(wrapped, nullptr);
    EXPECT_LE(wrapped->width, 200);
    // Three lines or more: the unwrapped sentence is far wider than 200 px at this size.
    EXPECT_GE(wrapped->height, 3 * oneLineHeight);
    EXPECT_NEAR(text.Measure(sentence, "", 32), oneLineWidth, 2);
    EXPECT_GT(text.Measure(sentence, "DejaVuSans-Bold", 32), text.Measure(sentence, "", 32));
    EXPECT_EQ(text.Get("", "", 32, 0, TextAlign::Left), nullptr);
}

TEST(TextCache, DropsTextsNoLongerDrawn)
{
    test::SoftRenderer soft(8, 8);
    TextCache text(soft.renderer);
    for (int frame = 0; frame < 300; ++frame) {
        ASSERT_NE(text.Get("Balance", "", 24, 0, TextAlign::Left), nullptr);
        text.Get(std::to_string(frame), "", 24, 0, TextAlign::Left);  // a countdown: new text each frame
        text.EndFrame(60);
    }
    // One for the label, 60 for countdown texts still within the age given to EndFrame, and 30 of
    // slack; keeping everything would give 301.
    EXPECT_LE(text.Count(), 1u + 60u + 30u) << "old countdown texts must go";
    const TextImage* kept = text.Get("Balance", "", 24, 0, TextAlign::Left);
    text.EndFrame(60);
    EXPECT_EQ(text.Get("Balance", "", 24, 0, TextAlign::Left), kept) << "a text drawn every frame stays cached";
}

TEST(TextCache, AScaleTweenKeepsOnlyTheSizesItStillDraws)
{
    test::SoftRenderer soft(8, 8);
    TextCache text(soft.renderer);
    // A title growing from nothing to 72 px over 72 frames, beside a label drawn every frame.
    for (int frame = 1; frame <= 72; ++frame) {
        ASSERT_NE(text.Get("Balance", "", 24, 0, TextAlign::Left), nullptr);
        // The frame number is the pixel size, so each frame asks for a new image and a new font
        // size, 72 of each in all.
        ASSERT_NE(text.Get("Game Terminal", "DejaVuSans-Bold", frame, 0, TextAlign::Center), nullptr);
        text.EndFrame();
    }
    // The label plus at most two sizes of the title.
    EXPECT_LE(text.Count(), 1u + 2u) << "each size the title passed is held";
    EXPECT_LE(text.FontCount(), TextCache::kMaxFonts) << "a font kept open for every size";
    // Fonts all used within one frame (a screen with many text sizes) stay open.
    for (int frame = 0; frame < 3; ++frame) {
        // Twice kMaxFonts different sizes in each frame: the limit has to give way to fonts in
        // current use, or they would be reopened frame after frame.
        for (int px = 10; px < 10 + 2 * static_cast<int>(TextCache::kMaxFonts); ++px)
            text.Measure("Stake", "", px);
        text.EndFrame();
    }
    EXPECT_GE(text.FontCount(), 2 * TextCache::kMaxFonts);
    const TextImage* kept = text.Get("Balance", "", 24, 0, TextAlign::Left);
    text.EndFrame();
    EXPECT_EQ(text.Get("Balance", "", 24, 0, TextAlign::Left), kept) << "the label drawn throughout stays cached";
}

TEST(TextCache, AnUnknownFaceIsReportedOnce)
{
    test::SoftRenderer soft(8, 8);
    TextCache text(soft.renderer);
    // Must exist before the first Get, whose failure is the one to be logged; the later two have
    // to remember it.
    Log::Capture log;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(text.Get("x", "NoSuchFace", 20, 0, TextAlign::Left), nullptr);
    EXPECT_EQ(log.Count("NoSuchFace"), 1u);
}

}  // namespace
}  // namespace render
