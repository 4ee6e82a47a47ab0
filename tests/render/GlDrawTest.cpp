// The scene drawn through SDL's GL renderer (the offscreen video driver with the software GL
// driver, so no display is needed), read back pixel by pixel: pictures keep their colours in the
// GL driver's own layout, straight rects drawn as two triangles cover exactly their rect, and
// what is left out under an opaque picture changes no pixel.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/Controls.h"
#include "engine/Engine.h"
#include "render/SceneRenderer.h"
#include "TempDir.h"

namespace render {
namespace {

namespace fs = std::filesystem;

// A quarter-size window: one pixel is four canvas units.
constexpr int kW = kCanvasWidth / 4;
constexpr int kH = kCanvasHeight / 4;

struct Rgb {
    int r, g, b;
};

// The offscreen window and its GL renderer, made once and kept until the process ends: closing
// them would unload the GL driver, whose process-lifetime allocations then read as leaks.
struct GlWindow {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::string error;
};

const GlWindow& Gl()
{
    static const GlWindow gl = [] {
        GlWindow made;
        if (SDL_VideoInit("offscreen") != 0) {
            made.error = std::string("no offscreen video driver: ") + SDL_GetError();
            return made;
        }
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
        made.window = SDL_CreateWindow("gl", 0, 0, kW, kH, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
        for (int i = 0; made.window && i < SDL_GetNumRenderDrivers(); ++i) {
            SDL_RendererInfo info{};
            if (SDL_GetRenderDriverInfo(i, &info) == 0 && info.name && std::string(info.name) == "opengl")
                made.renderer = SDL_CreateRenderer(made.window, i, SDL_RENDERER_ACCELERATED);
        }
        if (!made.renderer)
            made.error = std::string("no GL renderer: ") + SDL_GetError();
        return made;
    }();
    return gl;
}

class GlDrawTest : public testing::Test {
protected:
    void SetUp() override
    {
        sdl = Gl().renderer;
        if (!sdl)
            GTEST_SKIP() << Gl().error;
        SDL_RenderSetLogicalSize(sdl, kCanvasWidth, kCanvasHeight);
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
        fs::create_directories(dir);
        // Blue left half, red right half, 200 x 100.
        std::ofstream(dir / "halves.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100" viewBox="0 0 200 100">)"
               R"(<rect width="100" height="100" fill="#0000FF"/><rect x="100" width="100" height="100" fill="#FF0000"/></svg>)";
    }

    void TearDown() override { scene.reset(); }

    eng::Image& Box(const char* name, float x, float y, float w, float h)
    {
        eng::SceneObject& o = engine.CreateObject(name);
        auto& r = o.Rect();
        r.anchorMin = r.anchorMax = {0.0F, 0.0F};
        r.pivot = {0.5F, 0.5F};
        r.anchoredPosition = {x + w / 2, y + h / 2};
        r.sizeDelta = {w, h};
        return o.AddComponent<eng::Image>();
    }

    // Draws the scene over black and reads the window back.
    void Draw()
    {
        scene = std::make_unique<SceneRenderer>(sdl, dir);
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
        scene->Draw(engine, Letterbox(kW, kH));
        pixels.assign(static_cast<std::size_t>(kW * kH), 0);
        ASSERT_EQ(SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kW * 4), 0) << SDL_GetError();
    }

    // The window as it stands (read back without drawing).
    std::vector<Uint32> ReadBack() const
    {
        std::vector<Uint32> out(static_cast<std::size_t>(kW * kH), 0);
        EXPECT_EQ(SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, out.data(), kW * 4), 0) << SDL_GetError();
        return out;
    }

    void Clear() const
    {
        SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
        SDL_RenderClear(sdl);
    }

    // An object of `in` whose canvas rect is exactly (x, y, w, h), pivot at its centre.
    static eng::SceneObject& PlaceIn(eng::Engine& in, const char* name, float x, float y, float w, float h)
    {
        eng::SceneObject& o = in.CreateObject(name);
        auto& r = o.Rect();
        r.anchorMin = r.anchorMax = {0.0F, 0.0F};
        r.pivot = {0.5F, 0.5F};
        r.anchoredPosition = {x + w / 2, y + h / 2};
        r.sizeDelta = {w, h};
        return o;
    }

    // The pixel at canvas point (x, y).
    Rgb At(float x, float y) const
    {
        const Uint32 p = pixels[static_cast<std::size_t>(static_cast<int>(y / 4) * kW + static_cast<int>(x / 4))];
        return {static_cast<int>((p >> 16) & 0xFFu), static_cast<int>((p >> 8) & 0xFFu), static_cast<int>(p & 0xFFu)};
    }

    fs::path dir = test::ScratchDir("gl-draw");
    eng::Engine engine;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<SceneRenderer> scene;
    std::vector<Uint32> pixels;
};

TEST_F(GlDrawTest, PicturesAndPlainRectsCoverTheirRectInTheirOwnColours)
{
    Box("picture", 400, 200, 800, 400).sprite = "halves.svg";
    Box("plain", 1400, 600, 200, 120).color = {0.0F, 1.0F, 0.0F, 1.0F};
    Box("faded", 1400, 800, 200, 120).color = {1.0F, 1.0F, 1.0F, 0.5F};
    Draw();
    struct Case {
        float x, y;
        Rgb want;
    } const cases[] = {
        {402, 202, {0, 0, 255}},      // the picture's left half, at its corner
        {798, 598, {0, 0, 255}},
        {802, 202, {255, 0, 0}},      // its right half
        {1198, 598, {255, 0, 0}},     // its far corner
        {396, 300, {0, 0, 0}},        // just outside each edge of it
        {1204, 300, {0, 0, 0}},
        {600, 196, {0, 0, 0}},
        {600, 604, {0, 0, 0}},
        {1402, 602, {0, 255, 0}},     // the plain rect
        {1598, 718, {0, 255, 0}},
        {1604, 650, {0, 0, 0}},
        {1500, 724, {0, 0, 0}},
        {1500, 860, {128, 128, 128}}, // half white over black
    };
    for (const Case& c : cases) {
        const Rgb got = At(c.x, c.y);
        EXPECT_NEAR(got.r, c.want.r, 2) << "at " << c.x << "," << c.y;
        EXPECT_NEAR(got.g, c.want.g, 2) << "at " << c.x << "," << c.y;
        EXPECT_NEAR(got.b, c.want.b, 2) << "at " << c.x << "," << c.y;
    }
}

TEST_F(GlDrawTest, WhatAnOpaqueMiddleAboveATurnedPictureHidesIsNotDrawn)
{
    // A wheel's outer ring under its inner one, the inner under the hub: where the picture above
    // is opaque, the turned one below is left out, and the frame is the one a renderer that
    // left nothing out draws.
    std::ofstream(dir / "stripes.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="1920" height="1080">)"
                                          R"(<rect width="1920" height="1080" fill="#203040"/>)"
                                          R"(<path d="M0 0h8v1080h-8zM600 0h16v1080h-16z" fill="#E0C080"/></svg>)";
    std::ofstream(dir / "wheel.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
                                        R"(<circle cx="50" cy="50" r="49" fill="#0000FF"/><path d="M50 50L40 2h20z" fill="#FFFFFF"/></svg>)";
    std::ofstream(dir / "glow.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
                                       R"(<circle cx="50" cy="50" r="49" fill="#FFC000" fill-opacity="0.4"/>)"
                                       R"(<path d="M50 50L40 2h20z" fill="#FFFFFF" fill-opacity="0.6"/></svg>)";
    std::ofstream(dir / "hub.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
                                      R"(<circle cx="50" cy="50" r="49" fill="#00C000"/><rect x="20" y="46" width="60" height="8" fill="#FF00FF"/></svg>)";
    const Viewport view = Letterbox(kW, kH);
    const struct {
        const char* name;
        const char* below;  // the turned picture
        float hubAlpha;
        float hubShift;     // canvas units right of the wheel's centre
        bool hubFirst;      // the hub drawn before the wheel (under it)
        bool hubTurns;
        bool spared;        // what the hub hides of the wheel is left out
    } cases[] = {
        {"wheel under a still hub", "wheel.svg", 1.0F, 0.0F, false, false, true},
        {"wheel under a turning inner wheel", "wheel.svg", 1.0F, 0.0F, false, true, true},
        {"translucent glow under a hub", "glow.svg", 1.0F, 0.0F, false, false, true},
        {"hub off the middle, inside the wheel", "wheel.svg", 1.0F, 80.0F, false, false, true},
        {"hub reaching past the wheel's edge", "wheel.svg", 1.0F, 200.0F, false, false, false},
        {"faded hub", "wheel.svg", 0.7F, 0.0F, false, false, false},
        {"hub under the wheel", "wheel.svg", 1.0F, 0.0F, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Engine world;
        auto& back = PlaceIn(world, "Back", 0, 0, 1920, 1080).AddComponent<eng::Image>();
        back.sprite = "stripes.svg";
        eng::Image* hub = nullptr;
        const auto addHub = [&] {
            hub = &PlaceIn(world, "Hub", 740 + c.hubShift, 340, 200, 200).AddComponent<eng::Image>();
            hub->sprite = "hub.svg";
            hub->color = {1, 1, 1, c.hubAlpha};
        };
        if (c.hubFirst)
            addHub();
        auto& wheel = PlaceIn(world, "Wheel", 600, 200, 480, 480).AddComponent<eng::Image>();
        wheel.sprite = c.below;
        if (!c.hubFirst)
            addHub();
        SceneRenderer surveying{sdl, dir};
        surveying.TakeDamage(world, view);
        Clear();
        surveying.Draw(world, view);
        for (float turn : {20.0F, 135.0F}) {
            SCOPED_TRACE(turn);
            wheel.Object().Rect().rotation = turn;
            if (c.hubTurns)
                hub->Object().Rect().rotation = -2.0F * turn;
            const auto damage = surveying.TakeDamage(world, view);
            ASSERT_FALSE(damage.all);
            surveying.DrawOnly(world, view, damage.rects);
            const auto partial = ReadBack();
            Clear();
            surveying.Draw(world, view);
            const auto whole = ReadBack();
            const float spared = surveying.TurnedArea();
            SceneRenderer plain{sdl, dir};  // has surveyed nothing: leaves nothing out
            Clear();
            plain.Draw(world, view);
            const auto reference = ReadBack();
            EXPECT_EQ(partial, reference);
            EXPECT_EQ(whole, reference);
            // The hub's opaque middle is about a circle of 95 units' radius.
            if (c.spared)
                EXPECT_LT(spared, plain.TurnedArea() - 0.6F * 3.14159F * 95.0F * 95.0F);
            else
                EXPECT_NEAR(spared, plain.TurnedArea(), 1.0F);
        }
    }
}

TEST_F(GlDrawTest, APictureMostlyTransparentShowsItsVisiblePartWhereItLies)
{
    // Only the box around a picture's visible pixels is drawn: that part must land exactly where
    // the whole picture would put it, at any drawn size.
    const struct {
        const char* name;
        float x, y;  // the visible square's corner in the 100-unit picture
    } cases[] = {{"top left", 0, 0}, {"bottom right", 80, 80}, {"middle", 40, 30}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = std::string("part_") + c.name[0] + c.name[1] + ".svg";
        std::ofstream(dir / file) << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
                                  << "<rect x=\"" << c.x << "\" y=\"" << c.y << R"(" width="20" height="20" fill="#00FF00"/></svg>)";
        eng::Engine world;
        auto& back = PlaceIn(world, "Back", 0, 0, 1920, 1080).AddComponent<eng::Image>();
        back.color = {0.0F, 0.0F, 1.0F, 1.0F};
        auto& part = PlaceIn(world, "Part", 400, 200, 800, 600).AddComponent<eng::Image>();
        part.sprite = file;
        SceneRenderer drawing{sdl, dir};
        for (int pass = 0; pass < 2; ++pass) {  // the second knows the picture's visible box
            Clear();
            drawing.Draw(world, Letterbox(kW, kH));
        }
        pixels = ReadBack();
        const float left = 400 + c.x * 8;
        const float top = 200 + c.y * 6;
        struct Probe {
            float x, y;
            Rgb want;
        } const probes[] = {
            {left + 8, top + 8, {0, 255, 0}},       {left + 150, top + 110, {0, 255, 0}},  // inside the square
            {left - 8, top + 60, {0, 0, 255}},      {left + 168, top + 60, {0, 0, 255}},   // just beside it
            {left + 80, top - 8, {0, 0, 255}},      {left + 80, top + 128, {0, 0, 255}},
        };
        for (const Probe& p : probes) {
            if (p.x < 400 || p.x >= 1200 || p.y < 200 || p.y >= 800)
                continue;  // outside the picture: not its to draw
            const Rgb got = At(p.x, p.y);
            EXPECT_NEAR(got.g, p.want.g, 2) << "at " << p.x << "," << p.y;
            EXPECT_NEAR(got.b, p.want.b, 2) << "at " << p.x << "," << p.y;
        }
    }
}

}  // namespace
}  // namespace render
