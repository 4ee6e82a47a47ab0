/*
 * Tests the picture cache from size rounding up to eviction, using small pictures written to a
 * scratch folder and a software renderer. Most cases call Get and then watch Loads, Count and
 * Bytes: a steady Loads means the picture came from the cache, a higher one that it was made anew.
 * EndFrame marks the passing of frames, while BeginScreen and Trim mark a change of screen, and
 * each drives its own kind of eviction. The remaining cases look at what is known about the
 * pixels: blending, opacity and the opaque middle.
 */
#include <cmath>
#include <filesystem>
#include <fstream>

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "engine/Log.h"
#include "render/TextureCache.h"
#include "SoftRenderer.h"
#include "TempDir.h"

namespace render {
namespace {

namespace fs = std::filesystem;

TEST(SizeStep, RoundsUpToFewSizesAtMostAnEighthLarger)
{
    // The steps widen with the size: 65 goes up by 8s to 72, 129 by 16s to 144. Sizes of zero or
    // less give the smallest step, 8, and 9000 gives the ceiling of 8192, which is less than was
    // asked.
    const std::pair<int, int> cases[] = {
        {1, 8}, {8, 8}, {9, 16}, {64, 64}, {65, 72}, {100, 104}, {128, 128},
        {129, 144}, {1000, 1024}, {1920, 1920}, {5000, 5120}, {9000, 8192}, {0, 8}, {-5, 8},
    };
    for (auto [needed, step] : cases)
        EXPECT_EQ(SizeStep(needed), step) << needed;
    // Stops at 8192 because beyond the ceiling the result no longer covers the size needed.
    for (int n = 1; n <= 8192; ++n) {
        ASSERT_GE(SizeStep(n), n);
        // The floor of 8 is for small sizes, where an eighth is less than one step: 9 becomes 16,
        // which is 7 more, while 9 / 8 is 1.
        ASSERT_LE(SizeStep(n), n + std::max(8, n / 8)) << n;
    }
}

// Writes the sample pictures anew before each test and supplies the renderer. Tests create their
// own cache, since budgets differ and the load counter must start from zero.
class TextureCacheTest : public testing::Test {
protected:
    void SetUp() override
    {
        dir = test::ScratchDir("texture_cache");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a cache reads it.
        std::ofstream(dir / "half_red.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
                                               R"(<rect width="10" height="10" fill="#FF0000" fill-opacity="0.5"/></svg>)";
        for (const char* name : {"a.svg", "b.svg", "c.svg"})
            std::ofstream(dir / name) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4"/></svg>)";
        // Width and height differ, so swapping them would show in the natural size.
        SDL_Surface* png = SDL_CreateRGBSurfaceWithFormat(0, 6, 3, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(png, nullptr, 0xFF00FF00u);
        IMG_SavePNG(png, (dir / "green.png").c_str());
        SDL_FreeSurface(png);
    }

    fs::path dir;
    // Outlives the caches, which are locals of the test bodies and hold textures made with this
    // renderer.
    test::SoftRenderer soft{64, 64};
};

TEST_F(TextureCacheTest, DrawsSvgWithStraightAlpha)
{
    TextureCache cache(soft.renderer, dir);
    SDL_Texture* t = cache.Get("half_red.svg", 64, 64);
    ASSERT_NE(t, nullptr);
    soft.Clear(255, 255, 255);
    // With no rectangles given the texture covers the whole target, so the pixel read at the
    // centre is far from any edge.
    SDL_RenderCopy(soft.renderer, t, nullptr, nullptr);
    const auto p = soft.Pixel(32, 32);
    // Half red over white: (255, 128, 128). Premultiplied data blended as straight gives R near 191.
    EXPECT_GE(p.r, 250);
    EXPECT_NEAR(p.g, 128, 3);
    EXPECT_NEAR(p.b, 128, 3);
}

TEST_F(TextureCacheTest, TheFirstSizeIsExactAndLaterNearbySizesShareOneRasterisation)
{
    TextureCache cache(soft.renderer, dir);
    SDL_Texture* first = cache.Get("a.svg", 100, 100);
    int w = 0;
    int h = 0;
    SDL_QueryTexture(first, nullptr, nullptr, &w, &h);
    EXPECT_EQ(std::pair(w, h), std::pair(100, 100)) << "drawn at its own size, a picture is not resampled";
    EXPECT_EQ(cache.Get("a.svg", 100, 100), first);
    SDL_Texture* scaled = cache.Get("a.svg", 98, 103);  // a scale tween: from now on sizes are stepped
    EXPECT_NE(scaled, first);
    SDL_QueryTexture(scaled, nullptr, nullptr, &w, &h);
    EXPECT_EQ(std::pair(w, h), std::pair(104, 104));
    EXPECT_EQ(cache.Get("a.svg", 101, 99), scaled);  // both round to 104
    EXPECT_EQ(cache.Loads(), 2u);
    // The width is now well past 104, so this needs a third rasterisation.
    EXPECT_NE(cache.Get("a.svg", 200, 100), first);
    EXPECT_EQ(cache.Loads(), 3u);
    // A PNG has one size of its own, whatever size it is drawn at.
    SDL_Texture* png = cache.Get("green.png", 10, 10);
    ASSERT_NE(png, nullptr);
    // A second request at another size must return the same texture and add only one load for both
    // calls.
    EXPECT_EQ(cache.Get("green.png", 500, 20), png);
    EXPECT_EQ(cache.Loads(), 4u);
    auto size = cache.NaturalSize("green.png");
    ASSERT_TRUE(size);
    EXPECT_EQ(size->first, 6.0F);
    EXPECT_EQ(size->second, 3.0F);
}

TEST_F(TextureCacheTest, AScaleTweenKeepsOnlyTheSizesStillDrawn)
{
    TextureCache cache(soft.renderer, dir);
    // Four bytes per pixel of a square texture, the measure Bytes is compared with.
    const auto bytes = [](int side) { return static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * 4u; };
    // A piece grows from nothing to 400 px while another object draws the same picture at 64 px.
    for (int frame = 1; frame <= 100; ++frame) {
        cache.Get("a.svg", 64, 64);
        cache.Get("a.svg", 4 * frame, 4 * frame);
        cache.EndFrame();
    }
    // Beside the 64 px one: the newest sizes and the step drawn the frame before.
    EXPECT_LE(cache.Bytes(), bytes(64) + (TextureCache::kSizesPerPicture + 1) * bytes(SizeStep(400)))
        << "the steps the tween passed are not all kept";
    // Taken after the tween: both sizes below were drawn in its last frame, so they are already
    // held and the count must not move.
    const auto loads = cache.Loads();
    for (int frame = 0; frame < 10; ++frame) {
        cache.Get("a.svg", 64, 64);
        cache.Get("a.svg", 400, 400);
        cache.EndFrame();
    }
    EXPECT_EQ(cache.Loads(), loads) << "sizes drawn every frame are not rasterised again";
}

TEST_F(TextureCacheTest, TheLeastRecentlyUsedGoesFirstWhenOverBudget)
{
    const std::size_t oneTexture = 64 * 64 * 4;
    // Room for exactly two textures of 16384 bytes; the third brings the total to 49152 against
    // 32768, so one has to go.
    TextureCache cache(soft.renderer, dir, 2 * oneTexture);
    cache.Get("a.svg", 64, 64);
    cache.Get("b.svg", 64, 64);
    cache.Get("a.svg", 64, 64);  // a is now newer than b
    cache.Get("c.svg", 64, 64);  // over budget: b goes
    EXPECT_EQ(cache.Count(), 2u);
    EXPECT_LE(cache.Bytes(), 2 * oneTexture);
    const auto loads = cache.Loads();
    // a is checked before b, because loading b again goes over budget and evicts another picture.
    cache.Get("a.svg", 64, 64);
    EXPECT_EQ(cache.Loads(), loads) << "a should still be cached";
    cache.Get("b.svg", 64, 64);
    EXPECT_EQ(cache.Loads(), loads + 1) << "b should have been evicted";
}

TEST_F(TextureCacheTest, OnlyAPictureWithoutTransparentPixelsIsOpaque)
{
    std::ofstream(dir / "edge.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
                                       R"(<rect width="10" height="9" fill="#00FF00"/></svg>)";
    TextureCache cache(soft.renderer, dir);
    // The rectangle in a.svg fills its whole document, and with no fill given SVG paints it solid
    // black.
    EXPECT_TRUE(TextureCache::IsOpaque(cache.Get("a.svg", 16, 16)));
    EXPECT_FALSE(TextureCache::IsOpaque(cache.Get("half_red.svg", 16, 16)));
    // At 16 px the rectangle ends at 14.4, which leaves the last row entirely clear.
    EXPECT_FALSE(TextureCache::IsOpaque(cache.Get("edge.svg", 16, 16))) << "one transparent row is enough";
    EXPECT_FALSE(TextureCache::IsOpaque(nullptr));
}

TEST_F(TextureCacheTest, ScreensKeepTheirOwnPicturesAndOnlyABoundedRemainderOfOthers)
{
    const std::size_t oneTexture = 64 * 64 * 4;
    // The total budget of 100 textures is never reached here, so evictions come from the last
    // argument, which allows one texture outside the current screen.
    TextureCache cache(soft.renderer, dir, 100 * oneTexture, oneTexture);
    // Screen 1 uses a and b; screen 2 uses b (shared) and c.
    cache.Get("a.svg", 64, 64);
    cache.Get("b.svg", 64, 64);
    cache.Trim();
    EXPECT_EQ(cache.Count(), 2u) << "the current screen's pictures stay whatever the remainder budget";
    // From here neither a nor b belongs to the current screen. Together they take twice the
    // remainder budget, and a was used longer ago.
    cache.BeginScreen();
    cache.Get("b.svg", 64, 64);
    cache.Get("c.svg", 64, 64);
    cache.Trim();
    EXPECT_EQ(cache.Loads(), 3u) << "a picture both screens use is not rasterised again";
    EXPECT_EQ(cache.Count(), 2u) << "a, the older of the last screen's pictures, made room";

    // Visiting more screens never adds up beyond the remainder budget.
    for (const char* picture : {"a.svg", "half_red.svg", "c.svg", "a.svg"}) {
        cache.BeginScreen();
        cache.Get(picture, 64, 64);
        cache.Trim();
        EXPECT_LE(cache.RemainderBytes(), oneTexture);
        // One texture for the current screen and one for the remainder, however many screens came
        // before.
        EXPECT_LE(cache.Bytes(), 2 * oneTexture);
    }
}

TEST_F(TextureCacheTest, APicturesOpaqueMiddleIsMeasuredNeverTooLarge)
{
    // 100 x 100 pictures: the core is in halves of the side, so a disc of radius 40 has 0.8.
    const struct {
        const char* name;
        const char* body;
        // The upper limit is the exact geometry, and the lower one allows a slight underestimate.
        // The hole's nearest edge is at y = 20, 30 from the centre, so 30 / 50 = 0.6; the square's
        // corners are the square root of 2 half-sides away; the ring's stroke starts at radius 30,
        // so its centre is empty and the core is 0.
        float atMost;
        float atLeast;
    } cases[] = {
        {"disc", R"(<circle cx="50" cy="50" r="40" fill="#102030"/>)", 0.8F, 0.76F},
        {"disc under a translucent shade", R"(<circle cx="50" cy="50" r="40"/><circle cx="50" cy="50" r="30" fill="#FFF" fill-opacity="0.3"/>)",
         0.8F, 0.76F},
        {"ring open in the middle", R"(<circle cx="50" cy="50" r="40" fill="none" stroke="#000" stroke-width="20"/>)", 0.0F, 0.0F},
        {"disc with a hole 30 from its centre", R"(<path fill-rule="evenodd" d="M10,50 a40,40 0 1,0 80,0 a40,40 0 1,0 -80,0 Z M45,12 h10 v8 h-10 Z"/>)",
         0.6F, 0.56F},
        {"whole square", R"(<rect width="100" height="100" fill="#123"/>)", std::sqrt(2.0F), std::sqrt(2.0F)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = std::string(c.name) + ".svg";
        std::ofstream(dir / file) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
                                  << c.body << "</svg>";
        // A new cache for each case, so the core is unknown until Get has rasterised the picture.
        TextureCache cache(soft.renderer, dir);
        EXPECT_FALSE(cache.Core(file).has_value()) << "unknown before its first raster";
        ASSERT_NE(cache.Get(file, 100, 100), nullptr);
        const auto core = cache.Core(file);
        ASSERT_TRUE(core.has_value());
        // The small tolerance is for float rounding only.
        EXPECT_LE(*core, c.atMost + 1e-4F);
        EXPECT_GE(*core, c.atLeast - 1e-4F);
    }
}

TEST_F(TextureCacheTest, AMissingPictureIsReportedOnce)
{
    TextureCache cache(soft.renderer, dir);
    Log::Capture log;
    // The widths are 32, 72 and 112, so the failure has to be remembered for the picture and not
    // for one size of it.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(cache.Get("nowhere.svg", 32 + i * 40, 32), nullptr);
    EXPECT_EQ(log.Count("nowhere.svg"), 1u);
    // Asked after the count, so a message from this call would not be included in it.
    EXPECT_FALSE(cache.NaturalSize("nowhere.svg"));
}

}  // namespace
}  // namespace render
