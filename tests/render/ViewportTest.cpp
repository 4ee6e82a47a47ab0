#include <gtest/gtest.h>

#include "render/Viewport.h"
#include "SoftRenderer.h"

namespace render {
namespace {

struct Box {
    int w, h;
    int offsetX, offsetY;
    float scale;
};

TEST(Letterbox, CentresTheCanvasWithBarsOnTheSpareSides)
{
    const Box cases[] = {
        {1920, 1080, 0, 0, 1.0F},
        {1280, 720, 0, 0, 1280.0F / 1920.0F},
        {1000, 1000, 0, 219, 1000.0F / 1920.0F},  // bars above and below
        {2000, 1000, 111, 0, 1000.0F / 1080.0F},  // bars left and right
        {800, 600, 0, 75, 800.0F / 1920.0F},
    };
    for (const auto& c : cases) {
        const Viewport v = Letterbox(c.w, c.h);
        EXPECT_EQ(v.offsetX, c.offsetX) << c.w << "x" << c.h;
        EXPECT_EQ(v.offsetY, c.offsetY) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(v.scale, c.scale) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(v.ToCanvasX(v.ToWindowX(700.0F)), 700.0F);
    }
}

// The dump reports rects in window pixels through Letterbox; SDL places the pixels. They must agree.
TEST(Letterbox, MatchesWhereSdlDrawsTheCanvas)
{
    const std::pair<int, int> sizes[] = {{1000, 1000}, {2000, 1000}, {1280, 720}, {777, 333}, {333, 777}};
    for (auto [w, h] : sizes) {
        test::SoftRenderer soft(w, h);
        SDL_RenderSetLogicalSize(soft.renderer, kCanvasWidth, kCanvasHeight);
        soft.Clear(0, 0, 0);
        const SDL_FRect object{600.0F, 300.0F, 400.0F, 200.0F};
        SDL_SetRenderDrawColor(soft.renderer, 255, 255, 255, 255);
        SDL_RenderFillRectF(soft.renderer, &object);
        const Viewport v = Letterbox(w, h);
        const int left = static_cast<int>(v.ToWindowX(object.x));
        const int top = static_cast<int>(v.ToWindowY(object.y));
        const int right = static_cast<int>(v.ToWindowX(object.x + object.w));
        const int bottom = static_cast<int>(v.ToWindowY(object.y + object.h));
        // Inside the mapped rect (one pixel in from each edge) is white; one pixel outside is black.
        EXPECT_EQ(soft.Pixel(left + 1, top + 1).r, 255) << w << "x" << h;
        EXPECT_EQ(soft.Pixel(right - 2, bottom - 2).r, 255) << w << "x" << h;
        EXPECT_EQ(soft.Pixel(left - 2, top + 1).r, 0) << w << "x" << h;
        EXPECT_EQ(soft.Pixel(right + 1, bottom - 2).r, 0) << w << "x" << h;
        EXPECT_EQ(soft.Pixel(left + 1, top - 2).r, 0) << w << "x" << h;
        EXPECT_EQ(soft.Pixel(left + 1, bottom + 1).r, 0) << w << "x" << h;
    }
}

}  // namespace
}  // namespace render
