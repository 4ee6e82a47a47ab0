/*
 * Draws small scenes into a software SDL window and judges the scene renderer by the pixels that
 * come out. The first tests look at what single graphics and controls show; the later ones look at
 * what lets a frame be skipped or redrawn in part, namely the fingerprint and the damage. The
 * renderer remembers the scene from one damage survey to the next, so those tests keep a fixed
 * order: survey, draw whole, change something, survey again, draw only the damage, then compare
 * with a whole draw. The fixture's engine, window and renderer are shared by all steps of a test,
 * which is why some loops hide their objects at the end and others build a fresh engine for each
 * case.
 */
#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/Controls.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "render/SceneRenderer.h"
#include "SoftRenderer.h"
#include "TempDir.h"

namespace render {
namespace {

namespace fs = std::filesystem;

// A quarter-size window: one pixel is four canvas units, so scaling is exercised too.
constexpr int kW = kCanvasWidth / 4;
// With the 1920 x 1080 canvas the tests assume, the window is 480 x 270 pixels.
constexpr int kH = kCanvasHeight / 4;

class SceneRendererTest : public testing::Test {
protected:
    void SetUp() override
    {
        // SDL scales from canvas units to window pixels, so a rect 400 units wide covers 100
        // pixels.
        SDL_RenderSetLogicalSize(soft.renderer, kCanvasWidth, kCanvasHeight);
        fs::create_directories(dir);
        // Blue left half, red right half, 200 x 100.
        std::ofstream(dir / "halves.svg")
            << R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100" viewBox="0 0 200 100">)"
               R"(<rect width="100" height="100" fill="#0000FF"/><rect x="100" width="100" height="100" fill="#FF0000"/></svg>)";
    }

    // An object whose canvas rect is exactly (x, y, w, h), pivot at its centre, in `in` (the
    // fixture's engine unless a test draws a scene of its own).
    eng::SceneObject& Place(const char* name, float x, float y, float w, float h, eng::SceneObject* parent = nullptr)
    {
        return PlaceIn(engine, name, x, y, w, h, parent);
    }

    // With a parent given, x, y, w and h are ignored, because the child takes its size from its
    // anchors; callers pass zeros there.
    static eng::SceneObject& PlaceIn(eng::Engine& in, const char* name, float x, float y, float w, float h,
                                     eng::SceneObject* parent = nullptr)
    {
        eng::SceneObject& o = in.CreateObject(name, parent);
        auto& r = o.Rect();
        r.anchorMin = r.anchorMax = {0.0F, 0.0F};
        if (parent) {
            // Children in these tests fill their parent.
            r.anchorMin = {0.0F, 0.0F};
            // Anchors at opposite corners with a zero size delta make the rect equal to the
            // parent's. A test can narrow it afterwards by moving one anchor.
            r.anchorMax = {1.0F, 1.0F};
            r.sizeDelta = {0.0F, 0.0F};
            return o;
        }
        r.pivot = {0.5F, 0.5F};
        // The pivot is in the middle, so the position is the rect's centre: a box at (400, 400) of
        // 400 x 200 is placed at (600, 500). Turning or scaling it later leaves that centre where
        // it is.
        r.anchoredPosition = {x + w / 2, y + h / 2};
        r.sizeDelta = {w, h};
        return o;
    }

    eng::Image& Box(const char* name, float x, float y, float w, float h, eng::Color color = {1, 0, 0, 1})
    {
        auto& image = Place(name, x, y, w, h).AddComponent<eng::Image>();
        image.color = color;
        return image;
    }

    void Draw() { DrawScene(engine); }

    // Clears to black first, so this is always a whole frame and nothing of the previous one can
    // show. Drawing only the damage must not go through here, since it builds on the frame already
    // in the window.
    void DrawScene(eng::Engine& scene)
    {
        soft.Clear(0, 0, 0);
        renderer.Draw(scene, Letterbox(kW, kH));
    }

    // Pixel at canvas point (x, y).
    test::Rgba At(float x, float y) const { return soft.Pixel(static_cast<int>(x / 4), static_cast<int>(y / 4)); }

    // Brightest red, green or blue value in a canvas rect.
    int Ink(float x, float y, float w, float h) const
    {
        int most = 0;
        // Both loops leave out the far edge: a rect from 400 to 800 reads pixels 100 to 199. The
        // rect has to lie inside the window, as nothing is clipped here.
        for (int py = static_cast<int>(y / 4); py < static_cast<int>((y + h) / 4); ++py)
            for (int px = static_cast<int>(x / 4); px < static_cast<int>((x + w) / 4); ++px) {
                const auto p = soft.Pixel(px, py);
                // Taking the largest channel makes a result of 0 proof that the whole area is
                // black, whatever colour might have been drawn.
                most = std::max({most, p.r, p.g, p.b});
            }
        return most;
    }

    // Row by row from the top, so entry i is the pixel at column i % kW and row i / kW; later
    // tests turn indices back into positions that way. Alpha is dropped, leaving red, green and
    // blue in the low 24 bits.
    std::vector<std::uint32_t> Pixels() const
    {
        std::vector<std::uint32_t> out;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const auto p = soft.Pixel(x, y);
                out.push_back(static_cast<std::uint32_t>(p.r << 16 | p.g << 8 | p.b));
            }
        return out;
    }

    fs::path dir = test::ScratchDir("scene_renderer");
    eng::Engine engine;
    test::SoftRenderer soft{kW, kH};
    // Built from the window and the directory above it, so it has to be declared after both.
    SceneRenderer renderer{soft.renderer, dir};
};

TEST_F(SceneRendererTest, ImagesFillTheirRectInTheirColour)
{
    // The box spans 400 to 800 across. The probes at 380 and 820 lie 20 units, or five pixels,
    // beyond its edges, clear of any rounding.
    Box("Red", 400, 400, 400, 200);
    Box("Hidden", 1200, 400, 200, 200).Object().SetActive(false);
    Box("Disabled", 1200, 700, 200, 200).enabled = false;
    Draw();
    EXPECT_EQ(At(600, 500).r, 255);
    EXPECT_EQ(At(380, 500).r, 0);
    EXPECT_EQ(At(820, 500).r, 0);
    EXPECT_EQ(Ink(1200, 400, 200, 200), 0) << "inactive objects are not drawn";
    EXPECT_EQ(Ink(1200, 700, 200, 200), 0) << "disabled graphics are not drawn";
}

TEST_F(SceneRendererTest, LaterObjectsAndChildrenDrawOnTop)
{
    Box("Under", 400, 400, 400, 400, {1, 0, 0, 1});
    auto& over = Box("Over", 600, 400, 400, 400, {0, 1, 0, 1});
    // Blue at half opacity over full green gives about 128 of each. Red must stay at 0, which
    // shows that the green box covered the one under it completely.
    Place("Child", 0, 0, 0, 0, &over.Object()).AddComponent<eng::Image>().color = {0, 0, 1, 0.5F};
    Draw();
    EXPECT_EQ(At(500, 600).r, 255);
    const auto mixed = At(700, 600);  // half blue over green
    EXPECT_EQ(mixed.r, 0);
    EXPECT_NEAR(mixed.g, 128, 3);
    EXPECT_NEAR(mixed.b, 128, 3);
}

struct FillCase {
    const char* name;
    eng::FillMethod method;
    eng::FillOrigin origin;
    float amount;
    eng::Vec2 filled;  // canvas points in the box (400, 400, 400, 400)
    eng::Vec2 empty;
};

TEST_F(SceneRendererTest, FillAmountShowsOnlyTheFilledPart)
{
    // The box spans 400 to 800 both ways with its centre at (600, 600). A quarter from the right
    // fills 700 to 800, so 780 is lit and 600 is not. A quarter ring from the top runs clockwise
    // over the upper right, where (700, 500) lies; three quarters leave only the upper left with
    // (500, 500) empty.
    const FillCase cases[] = {
        {"bar", eng::FillMethod::Horizontal, eng::FillOrigin::Left, 0.5F, {500, 600}, {700, 600}},
        {"bar from right", eng::FillMethod::Horizontal, eng::FillOrigin::Right, 0.25F, {780, 600}, {600, 600}},
        {"column", eng::FillMethod::Vertical, eng::FillOrigin::Bottom, 0.5F, {600, 750}, {600, 450}},
        {"ring", eng::FillMethod::Radial360, eng::FillOrigin::Top, 0.25F, {700, 500}, {500, 500}},
        {"ring three quarters", eng::FillMethod::Radial360, eng::FillOrigin::Top, 0.75F, {500, 700}, {500, 500}},
    };
    for (const auto& c : cases) {
        // A new engine for each case, so that the previous fill cannot light up a point expected
        // to be empty.
        eng::Engine fresh;
        auto& o = PlaceIn(fresh, "Fill", 400, 400, 400, 400);
        auto& image = o.AddComponent<eng::Image>();
        image.color = {1, 1, 1, 1};
        image.fillMethod = c.method;
        image.fillOrigin = c.origin;
        image.SetFillAmount(c.amount);
        DrawScene(fresh);
        EXPECT_EQ(At(c.filled.x, c.filled.y).r, 255) << c.name;
        EXPECT_EQ(At(c.empty.x, c.empty.y).r, 0) << c.name;
    }
}

TEST_F(SceneRendererTest, RotationTurnsAboutThePivot)
{
    auto& bar = Box("Bar", 560, 500, 800, 80, {1, 1, 1, 1});  // centred on (960, 540)
    // Standing upright, the bar is 80 wide and reaches from y = 140 to y = 940, so the points 300
    // units above and below its centre are covered.
    bar.Object().Rect().rotation = 90.0F;
    Draw();
    EXPECT_EQ(At(960, 240).r, 255) << "the bar now stands upright through its centre";
    EXPECT_EQ(At(960, 840).r, 255);
    EXPECT_EQ(At(1260, 540).r, 0) << "nothing left where its right end was";

    bar.Object().Rect().rotation = 30.0F;  // positive turns clockwise on screen: the right end dips
    Draw();
    // The point 300 units along the bar from (960, 540) is 300 x cos 30 = 260 to the right and 300
    // x sin 30 = 150 down, hence (1220, 690). Its mirror image at y = 390 would be lit if the turn
    // went the other way.
    EXPECT_EQ(At(1220, 690).r, 255);
    EXPECT_EQ(At(1220, 390).r, 0);
    EXPECT_EQ(At(700, 390).r, 255);
}

TEST_F(SceneRendererTest, PicturesAreDrawnStretchedOrFitted)
{
    auto& stretched = Box("Stretched", 200, 200, 400, 400, {1, 1, 1, 1});
    stretched.sprite = "halves.svg";
    auto& fitted = Box("Fitted", 1000, 200, 400, 400, {1, 1, 1, 1});
    fitted.sprite = "halves.svg";
    fitted.preserveAspect = true;
    Draw();
    EXPECT_EQ(At(250, 220).b, 255) << "stretched: blue reaches the top";
    EXPECT_EQ(At(550, 580).r, 255);
    // Fitted into 400 x 400, the 2:1 picture is 400 x 200 and runs from y = 300 to y = 500. The
    // check stops at 290, a little short of its edge.
    EXPECT_EQ(Ink(1000, 200, 400, 90), 0) << "fitted: a 2:1 picture leaves the top band empty";
    EXPECT_EQ(At(1050, 400).b, 255);
    EXPECT_EQ(At(1350, 400).r, 255);
}

TEST_F(SceneRendererTest, ControlsThatAreNotInteractableAreDimmedWithTheirContents)
{
    auto& on = Box("On", 200, 200, 400, 200, {1, 1, 1, 1});
    on.Object().AddComponent<eng::Button>();
    auto& off = Box("Off", 1000, 200, 400, 200, {1, 1, 1, 1});
    off.Object().AddComponent<eng::Button>().interactable = false;
    auto& inner = Place("Inner", 0, 0, 0, 0, &off.Object()).AddComponent<eng::Image>();
    inner.color = {1, 1, 1, 1};
    // The child then spans 1000 to 1200, so the point at x = 1300 shows the button alone and the
    // one at x = 1100 shows the child over it.
    inner.Object().Rect().anchorMax = {0.5F, 1.0F};  // the left half of the button
    Draw();
    EXPECT_EQ(At(400, 300).r, 255);
    const int dimmed = At(1300, 300).r;
    // White is darkened by the brightness factor and then blended over black at the dimmed
    // opacity, which multiplies the two factors.
    EXPECT_NEAR(dimmed, 255.0F * kDimmedBrightness * kDimmedOpacity, 3.0F);
    // With p for the dimmed parent's value and o for the opacity, the child adds its own p to the
    // (1 - o) x p left of its parent, so it comes out brighter than the parent and still below
    // full white.
    EXPECT_GT(At(1100, 300).r, dimmed) << "the child is dimmed too, but drawn over its dimmed parent";
    EXPECT_LT(At(1100, 300).r, 255);
}

TEST_F(SceneRendererTest, LabelsFollowTheirAlignment)
{
    const std::pair<eng::HAlign, bool> cases[] = {{eng::HAlign::Left, true}, {eng::HAlign::Right, false}};
    for (auto [align, inkOnLeft] : cases) {
        eng::Engine fresh;
        auto& o = PlaceIn(fresh, "Text", 160, 200, 1600, 200);
        auto& label = o.AddComponent<eng::Label>();
        label.text = "WWWW";
        label.fontSize = 80;
        label.alignH = align;
        label.alignV = eng::VAlign::Middle;
        DrawScene(fresh);
        // The rect spans 160 to 1760. These two strips of 500 units at its ends are far enough
        // apart for the short text to reach only one of them.
        const int left = Ink(160, 200, 500, 200);
        const int right = Ink(1260, 200, 500, 200);
        EXPECT_EQ(left > 200, inkOnLeft) << static_cast<int>(align);
        EXPECT_EQ(right > 200, !inkOnLeft) << static_cast<int>(align);
        // Text of size 80 centred in a height of 200 leaves roughly 60 units above it, so the top
        // 40 must stay black.
        EXPECT_EQ(Ink(160, 200, 1600, 40), 0) << "middle alignment leaves the top of the rect empty";
    }
}

// A server's text of any length is drawn in the time of what its rect shows: a draw-time label
// given 300 KB, wrapped or on one line, costs a frame like any other and shows the text's start.
TEST_F(SceneRendererTest, AHugeTextDrawsInTheTimeOfWhatItsRectShows)
{
    // Wrapping and a single line are both tried, since a text can be too long downwards or
    // sideways. The nine-character piece is repeated until the text holds 300,006 characters.
    for (const bool wrap : {true, false}) {
        SCOPED_TRACE(wrap ? "wrapped" : "one line");
        eng::Engine fresh;
        auto& label = PlaceIn(fresh, "DrawTime", 160, 200, 600, 120).AddComponent<eng::Label>();
        label.fontSize = 40;
        label.wrap = wrap;
        while (label.text.size() < 300'000) label.text += "10:00 PM ";
        // Only the drawing is timed; building the long string is done by now. The limit of a
        // second is loose on purpose of the check: it has to catch work that grows with the whole
        // text, not small differences between machines.
        const auto started = std::chrono::steady_clock::now();
        DrawScene(fresh);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        EXPECT_LT(seconds, 1.0) << "a frame of one label";
        EXPECT_GT(Ink(160, 200, 600, 60), 200) << "its first line is drawn";
    }
}

TEST_F(SceneRendererTest, MaskedFieldsShowOnlyTheMask)
{
    // Draws one field in an otherwise empty scene and returns the whole window, so two results
    // differ only through the text and the mask.
    const auto render = [&](const char* text, bool masked) {
        eng::Engine fresh;
        auto& o = PlaceIn(fresh, "Field", 560, 490, 800, 100);
        auto& field = o.AddComponent<eng::InputField>();
        field.masked = masked;
        field.SetTextWithoutNotify(text);
        DrawScene(fresh);
        return Pixels();
    };
    const auto secret = render("pa55", true);
    // Four characters must give exactly the picture of four typed asterisks. The comparison after
    // it keeps this honest: if fields drew no text at all, the two pictures here would match as
    // well.
    EXPECT_EQ(secret, render("****", false)) << "a masked field must look like its mask";
    EXPECT_NE(secret, render("pa55", false));
}

TEST_F(SceneRendererTest, PlaceholderIsFainterThanText)
{
    const auto brightest = [&](const char* text) {
        eng::Engine fresh;
        auto& o = PlaceIn(fresh, "Field", 560, 490, 800, 100);
        auto& field = o.AddComponent<eng::InputField>();
        field.placeholder = "Ticket number";
        field.SetTextWithoutNotify(text);
        DrawScene(fresh);
        return Ink(560, 490, 800, 100);
    };
    // The typed text and the placeholder are the same words, so the same glyphs are compared and
    // only the strength of the colour can differ: about half, within 20 levels.
    const int typed = brightest("Ticket number");
    const int placeholder = brightest("");
    EXPECT_GT(typed, 200);
    EXPECT_NEAR(placeholder, typed / 2, 20);
}

TEST_F(SceneRendererTest, AFocusedFieldShowsABlinkingCaret)
{
    auto& o = Place("Field", 560, 490, 800, 100);
    auto& field = o.AddComponent<eng::InputField>();
    // Focus makes the caret appear; the field has no text or placeholder, so light inside the rim
    // can come only from the caret.
    eng::Input::Of(engine).Focus(&field);
    ASSERT_TRUE(field.IsFocused());
    Draw();  // real time 0: the caret is on
    // The strip starts 8 units inside the field on the left and the top and ends 8 short of the
    // bottom. The rim would otherwise count as light and hide the caret's going out.
    const int on = Ink(568, 498, 52, 84);  // inside the focus rim
    // Only time moves on here; the field and its focus stay as they were, so the change in the
    // next frame is the blink alone.
    engine.StepFor(0.6);  // half a blink later it is off
    Draw();
    const int off = Ink(568, 498, 52, 84);
    EXPECT_GT(on, 200);
    EXPECT_EQ(off, 0);
}

TEST_F(SceneRendererTest, AFocusedFieldShowsItsFocusOnItsPictureOrAsATealRim)
{
    // The object's sprite stays the plain picture throughout. The second file, of the same name
    // with _focus added, is never assigned by the test, so the renderer has to find it by itself.
    // It has the colour of the rim, so one expected teal serves both cases.
    std::ofstream(dir / "well.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="10"><rect width="40" height="10" fill="#2B3B66"/></svg>)";
    std::ofstream(dir / "well_focus.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="10"><rect width="40" height="10" fill="#1FB5A8"/></svg>)";
    const test::Rgba teal{0x1F, 0xB5, 0xA8, 255};
    const struct {
        const char* name;
        const char* picture;  // none: a field without a picture
        test::Rgba unfocused;
    } cases[] = {
        {"picture with a focus variant", "well.svg", {0x2B, 0x3B, 0x66, 255}},
        {"no picture", nullptr, {0, 0, 0, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& o = Place(c.name, 560, 490, 800, 100);
        if (c.picture)
            o.AddComponent<eng::Image>().sprite = c.picture;
        auto& field = o.AddComponent<eng::InputField>();
        // At x = 1358 this reads pixel column 339, the last one of a field that ends at 1360.
        const auto edge = [&] { return At(560 + 800 - 2, 490 + 50); };  // the right edge, clear of text and caret
        const auto near = [](test::Rgba a, test::Rgba b) {
            return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3;
        };
        Draw();
        EXPECT_TRUE(near(edge(), c.unfocused));
        eng::Input::Of(engine).Focus(&field);
        Draw();
        const auto focused = edge();
        EXPECT_TRUE(near(focused, teal)) << focused.r << "," << focused.g << "," << focused.b;
        eng::Input::Of(engine).ClearFocus();
        Draw();
        EXPECT_TRUE(near(edge(), c.unfocused)) << "focus leaves with the field";
        // The next case puts its field on the same rect, where this one would still be drawn
        // beneath it.
        o.SetActive(false);
    }
}

}  // namespace
}  // namespace render

namespace render {
namespace {

// Every change that alters the picture must alter the fingerprint, or the screen would go stale.
TEST_F(SceneRendererTest, FingerprintChangesWithEverythingDrawn)
{
    auto& image = Box("Box", 100, 100, 300, 300);
    auto& child = Place("Caption", 0, 0, 0, 0, &image.Object());
    auto& label = child.AddComponent<eng::Label>();
    label.text = "12";
    auto& fieldObject = Place("Field", 600, 100, 400, 80);
    auto& field = fieldObject.AddComponent<eng::InputField>();
    auto& button = Place("Button", 600, 300, 200, 80).AddComponent<eng::Button>();
    const Viewport view = Letterbox(kW, kH);

    // The changes pile up, so their order matters: the label is altered before its object is
    // hidden, and the field gets the focus before the time step that makes its caret blink. The
    // button has no image, yet locking it must still alter the fingerprint.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"colour", [&] { image.color.g = 0.5F; }},
        {"alpha", [&] { image.color.a = 0.5F; }},
        {"sprite", [&] { image.sprite = "halves.svg"; }},
        {"fill amount", [&] { image.fillMethod = eng::FillMethod::Radial360; image.SetFillAmount(0.4F); }},
        {"position", [&] { image.Object().Rect().anchoredPosition.x += 1.0F; }},
        {"rotation", [&] { image.Object().Rect().rotation = 3.0F; }},
        {"scale", [&] { image.Object().Rect().scale = {1.1F, 1.1F}; }},
        {"label text", [&] { label.text = "11"; }},
        {"label colour", [&] { label.color = {0, 1, 0, 1}; }},
        {"font size", [&] { label.fontSize = 30; }},
        {"child hidden", [&] { child.SetActive(false); }},
        {"field text", [&] { field.SetTextWithoutNotify("4"); }},
        {"field focus", [&] { eng::Input::Of(engine).Focus(&field); }},
        {"caret blink", [&] { engine.StepFor(0.6); }},
        {"button locked", [&] { button.interactable = false; }},
        {"new object", [&] { Box("Late", 0, 0, 10, 10); }},
    };
    std::uint64_t before = renderer.Fingerprint(engine, view);
    // Asking twice also shows that computing a fingerprint does not itself change what the next
    // one will be.
    EXPECT_EQ(renderer.Fingerprint(engine, view), before) << "same scene, same fingerprint";
    for (const auto& [name, change] : changes) {
        change();
        const std::uint64_t after = renderer.Fingerprint(engine, view);
        EXPECT_NE(after, before) << name;
        // Each change is measured against the step before it. Measured against the first scene,
        // one early difference would hide every later change that had no effect.
        before = after;
    }
    EXPECT_NE(renderer.Fingerprint(engine, Letterbox(kW * 2, kH)), before) << "window size";
}

TEST_F(SceneRendererTest, AFillMovingLessThanAPixelDrawsAndFingerprintsTheSameFrame)
{
    // 300 canvas units at a quarter scale: 75 pixels a side, 300 pixels of edge for a radial fill.
    auto& ring = Box("Ring", 100, 100, 300, 300);
    ring.fillMethod = eng::FillMethod::Radial360;
    ring.SetFillAmount(0.4F);
    const Viewport view = Letterbox(kW, kH);
    const std::uint64_t print = renderer.Fingerprint(engine, view);
    Draw();
    const auto pixels = Pixels();

    // An amount of 0.4 is 120 of the 300 edge pixels. A shift of 0.3 / 300 gives 120.3 or 119.7,
    // which still counts as 120; a shift of 1 / 300 gives 121 and 0.45 gives 135, and both must
    // show.
    const struct {
        float amount;
        bool same;
    } cases[] = {{0.4F + 0.3F / 300.0F, true}, {0.4F - 0.3F / 300.0F, true}, {0.4F + 1.0F / 300.0F, false}, {0.45F, false}};
    for (const auto& c : cases) {
        ring.SetFillAmount(c.amount);
        // Fingerprint and pixels are held to the same answer. If the fingerprint stayed while the
        // pixels moved, the screen would go stale; if it changed while the pixels stayed, a frame
        // would be drawn for nothing.
        EXPECT_EQ(renderer.Fingerprint(engine, view) == print, c.same) << c.amount;
        Draw();
        EXPECT_EQ(Pixels() == pixels, c.same) << c.amount;
    }
}

TEST_F(SceneRendererTest, DrawingOnlyTheDamageGivesTheFrameAWholeDrawWould)
{
    Box("Back", 0, 0, 1920, 1080, {0.1F, 0.2F, 0.3F, 1.0F});
    auto& wheel = Box("Wheel", 200, 200, 400, 400);
    wheel.sprite = "halves.svg";
    auto& caption = Place("Caption", 1200, 100, 300, 80).AddComponent<eng::Label>();
    caption.text = "10";
    // Half transparent, so drawing it again over its own old pixels, without first restoring what
    // lies below, would come out stronger than in a whole draw.
    auto& popup = Box("Popup", 1000, 600, 500, 300, {0.0F, 1.0F, 0.0F, 0.5F});
    // A child drawn far outside its parent's rect.
    auto& holder = Box("Holder", 100, 700, 100, 100, {0.0F, 0.0F, 1.0F, 1.0F});
    eng::SceneObject& far = engine.CreateObject("Far", &holder.Object());
    far.Rect().anchorMin = far.Rect().anchorMax = {0.0F, 0.0F};
    far.Rect().pivot = {0.0F, 0.0F};
    // Counted from the holder's corner at (100, 700), this puts the child at (1000, 900), far from
    // the holder's own 100 x 100 box. Damage taken from the parent's rect alone would miss it.
    far.Rect().anchoredPosition = {900.0F, 200.0F};
    far.Rect().sizeDelta = {120.0F, 80.0F};
    auto& farImage = far.AddComponent<eng::Image>();
    const Viewport view = Letterbox(kW, kH);
    EXPECT_TRUE(renderer.TakeDamage(engine, view).all) << "the first frame is drawn whole";
    Draw();
    // Each survey becomes the basis of the next, so a second one without a change in between finds
    // nothing.
    EXPECT_TRUE(renderer.TakeDamage(engine, view).rects.empty()) << "nothing changed, nothing to draw";

    const std::pair<const char*, std::function<void()>> changes[] = {
        {"turn", [&] { wheel.Object().Rect().rotation = 30.0F; }},
        {"move", [&] { wheel.Object().Rect().anchoredPosition.x += 90.0F; }},
        {"text", [&] { caption.text = "9"; }},
        {"hide", [&] { popup.Object().SetActive(false); }},
        {"show", [&] { popup.Object().SetActive(true); }},
        {"recolour", [&] { popup.color = {0.0F, 0.0F, 1.0F, 0.5F}; }},
        {"new", [&] { Box("Late", 50, 900, 60, 60); }},
        {"child beyond its parent", [&] { farImage.color = {1.0F, 1.0F, 0.0F, 1.0F}; }},
    };
    for (const auto& [name, change] : changes) {
        change();
        // The survey comes after the change and before the drawing. It must cover where an object
        // was as well as where it is now, or a moved or hidden one would leave its old picture
        // behind.
        const auto damage = renderer.TakeDamage(engine, view);
        ASSERT_FALSE(damage.all) << name;
        ASSERT_FALSE(damage.rects.empty()) << name;
        float area = 0.0F;
        for (const auto& r : damage.rects)
            area += r.width * r.height;
        // The limit is 0.35 x 1920 x 1080 = 725,760 square units. Overlapping rects count twice in
        // the sum, so the check is on the strict side.
        EXPECT_LT(area, 0.35F * kCanvasWidth * kCanvasHeight) << name << ": only around what changed";
        renderer.DrawOnly(engine, view, damage.rects);  // over the frame on show
        const auto partial = Pixels();
        // The whole draw is the reference, and it also leaves a correct frame in the window for
        // the next change to build on.
        Draw();
        EXPECT_EQ(partial, Pixels()) << name;
    }
    Box("Cover", 0, 0, 1920, 1080);
    EXPECT_TRUE(renderer.TakeDamage(engine, view).all) << "a change over most of the canvas draws it whole";
    EXPECT_TRUE(renderer.TakeDamage(engine, Letterbox(kW * 2, kH)).all) << "another window size";
}

TEST_F(SceneRendererTest, ASmallChangePokingOutOfALargeOneKeepsItsOwnRect)
{
    Box("Back", 0, 0, 1920, 1080, {0.1F, 0.2F, 0.3F, 1.0F});
    // The large box spans 400 to 1000 by 300 to 900 and the small one 960 to 1060 by 240 to 340,
    // so they share a corner of 40 x 40 units.
    auto& large = Box("Large", 400, 300, 600, 600, {0.0F, 0.0F, 1.0F, 1.0F});
    auto& small = Box("Small", 960, 240, 100, 100, {1.0F, 1.0F, 0.0F, 0.5F});  // translucent, over the corner
    const Viewport view = Letterbox(kW, kH);
    renderer.TakeDamage(engine, view);
    Draw();
    large.color = {0.0F, 1.0F, 0.0F, 1.0F};
    small.color = {1.0F, 0.0F, 1.0F, 0.5F};
    const auto damage = renderer.TakeDamage(engine, view);
    ASSERT_FALSE(damage.all);
    float area = 0.0F;
    for (const auto& r : damage.rects)
        area += r.width * r.height;
    // Kept apart, with 4 units of margin on each side, the rects come to 608 x 608 + 108 x 108 =
    // 381,328. The limit is about 423,900, and one box around both would be 446,224.
    EXPECT_LT(area, 0.95F * 668 * 668) << "not the box around both (668 x 668 with the margins)";
    renderer.DrawOnly(engine, view, damage.rects);
    const auto partial = Pixels();
    Draw();
    EXPECT_EQ(partial, Pixels()) << "their overlap, drawn twice, is blended once";
}

TEST_F(SceneRendererTest, ATurnedRoundPictureShowsAllOfItsEdge)
{
    // A plain disc looks the same at any turn: drawn turned, none of its rim may be cut away.
    std::ofstream(dir / "plain_disc.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
                                             R"(<circle cx="50" cy="50" r="46" fill="#FFFFFF"/></svg>)";
    auto& disc = Box("Disc", 400, 200, 600, 600, {1, 1, 1, 1});
    disc.sprite = "plain_disc.svg";
    // The unturned disc is the measure for the turned ones.
    Draw();
    // Its ink, which a turn may shift by a pixel but a rim cut away one pixel thick lowers by 3 %.
    const auto ink = [&] {
        double sum = 0;
        // The disc is white on black, so one channel, here blue, is enough to measure it.
        for (std::uint32_t p : Pixels())
            sum += static_cast<double>(p & 0xFFu);
        return sum;
    };
    const double straight = ink();
    ASSERT_GT(straight, 0.0);
    for (float turn : {30.0F, 90.0F, 180.0F}) {
        SCOPED_TRACE(turn);
        disc.Object().Rect().rotation = turn;
        Draw();
        // The radius is 46 x 6 = 276 units, or 69 pixels. Losing a rim one pixel thick takes about
        // 2 / 69, nearly 3 %, well over the 1 % allowed here.
        EXPECT_NEAR(ink() / straight, 1.0, 0.01);
    }
}

TEST_F(SceneRendererTest, OnlyAnOpaqueCoverSparesDrawingTheDamageOnBlack)
{
    // What lies under a moving box: an opaque background, a translucent one (the black below it
    // shows through), one that covers only part of the canvas, or nothing.
    const struct {
        const char* name;
        eng::Rect back;
        eng::Color color;
    } cases[] = {
        {"opaque", {0, 0, 1920, 1080}, {0.1F, 0.2F, 0.3F, 1.0F}},
        {"translucent", {0, 0, 1920, 1080}, {0.1F, 0.8F, 0.3F, 0.5F}},
        {"partial", {0, 0, 700, 1080}, {0.1F, 0.2F, 0.3F, 1.0F}},
        {"none", {0, 0, 0, 0}, {0, 0, 0, 0}},
    };
    const Viewport view = Letterbox(kW, kH);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Background and box are created anew for each case, the background first so that the box
        // is drawn over it.
        auto& back = Box("Back", c.back.x, c.back.y, c.back.width, c.back.height, c.color);
        auto& box = Box("Moving", 600, 400, 200, 200, {1, 1, 1, 1});
        // The result is not needed: this survey takes in the new objects and the hiding of the old
        // ones, so that the next survey reports only the box's movement.
        renderer.TakeDamage(engine, view);
        Draw();
        for (int step = 0; step < 3; ++step) {
            // The box starts across the right edge of the partial background at x = 700. Its left
            // side goes from 600 to 660, 720 and 780, so the damage lies first partly on the cover
            // and later beyond it.
            box.Object().Rect().anchoredPosition.x += 60.0F;
            const auto damage = renderer.TakeDamage(engine, view);
            ASSERT_FALSE(damage.all);
            renderer.DrawOnly(engine, view, damage.rects);
            const auto partial = Pixels();
            Draw();
            EXPECT_EQ(partial, Pixels()) << "step " << step;
        }
        // The fixture's engine keeps its objects, and an opaque background left over would show
        // through the cases without full cover.
        back.Object().SetActive(false);
        box.Object().SetActive(false);
    }
}

TEST_F(SceneRendererTest, ARoundPictureTurningDamagesOnlyItsCircle)
{
    // A disc with a mark near its rim, so a turn shows; transparent outside the circle.
    std::ofstream(dir / "disc.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
                                       R"(<circle cx="50" cy="50" r="50" fill="#0000FF"/><rect x="44" y="2" width="12" height="20" fill="#FFFFFF"/></svg>)";
    Box("Back", 0, 0, 1920, 1080, {0.1F, 0.2F, 0.3F, 1.0F});
    const Viewport view = Letterbox(kW, kH);
    // A wheel, and one stretched to an ellipse: each turned stays inside the box of its ellipse.
    const eng::Rect cases[] = {{400, 200, 400, 400}, {1000, 300, 600, 300}};
    // Half the width and height of the box around the ellipse in `at`, turned by `degrees`.
    const auto ellipseBox = [](const eng::Rect& at, float degrees) {
        // An ellipse with half axes a and b, turned by t, reaches hypot(a cos t, b sin t) sideways
        // and hypot(a sin t, b cos t) up and down. For 600 x 300 at 90 degrees that is 150 and
        // 300, the two sides exchanged.
        const float t = degrees * 3.14159265F / 180.0F;
        const float a = at.width / 2;
        const float b = at.height / 2;
        return std::pair{std::hypot(a * std::cos(t), b * std::sin(t)), std::hypot(a * std::sin(t), b * std::cos(t))};
    };
    for (const eng::Rect& at : cases) {
        auto& wheel = Box("Wheel", at.x, at.y, at.width, at.height, {1, 1, 1, 1});
        wheel.sprite = "disc.svg";
        renderer.TakeDamage(engine, view);
        Draw();
        // The angle on show before each step. It starts at the unturned picture just drawn.
        float before = 0.0F;
        for (float turn : {30.0F, 45.0F, 90.0F, 135.0F}) {
            SCOPED_TRACE(testing::Message() << at.width << "x" << at.height << " turned " << turn);
            wheel.Object().Rect().rotation = turn;
            const auto damage = renderer.TakeDamage(engine, view);
            ASSERT_FALSE(damage.all);
            ASSERT_FALSE(damage.rects.empty());
            // The damage has to cover the old position and the new one, so the larger reach counts
            // each way. For 600 x 300 turned from 0 to 30 degrees the sideways reaches are 300 and
            // about 270, which allows 320 with the margin.
            const auto [bx, by] = ellipseBox(at, before);
            const auto [nx, ny] = ellipseBox(at, turn);
            // The damage margin and a few window pixels of rounding and filtering (4 units each).
            const float ex = std::max(bx, nx) + 20.0F;
            const float ey = std::max(by, ny) + 20.0F;
            const float cx = at.x + at.width / 2;
            const float cy = at.y + at.height / 2;
            for (const auto& r : damage.rects) {
                EXPECT_GE(r.x, cx - ex);
                EXPECT_GE(r.y, cy - ey);
                EXPECT_LE(r.x + r.width, cx + ex);
                EXPECT_LE(r.y + r.height, cy + ey);
            }
            before = turn;
            renderer.DrawOnly(engine, view, damage.rects);
            const auto partial = Pixels();
            Draw();
            // Outside its damage the frame on show must already be the new one. (Inside, the
            // software renderer samples a clipped turned copy a shade differently at its edges.)
            const auto whole = Pixels();
            // Counts the pixels that differ although no damage rect touches them. An entry stands
            // for a square of 4 x 4 canvas units, and it counts as damaged as soon as any part of
            // that square overlaps a rect.
            std::size_t stale = 0;
            for (std::size_t i = 0; i < whole.size(); ++i) {
                const float x = static_cast<float>(i % kW) * 4;
                const float y = static_cast<float>(i / kW) * 4;
                const bool damaged = std::any_of(damage.rects.begin(), damage.rects.end(), [&](const eng::Rect& r) {
                    return x + 4 > r.x && x < r.x + r.width && y + 4 > r.y && y < r.y + r.height;
                });
                stale += !damaged && whole[i] != partial[i];
            }
            EXPECT_EQ(stale, 0u) << "pixels of the picture left outside its damage";
        }
        wheel.Object().SetActive(false);
    }
}

TEST_F(SceneRendererTest, WhatLiesUnderATurningWheelIsDrawnAsAWholeDrawWouldShowIt)
{
    // Under the opaque middle of a turning wheel the background is left undrawn (the wheel covers
    // it); wherever the wheel lets anything through, the damage must still match a whole draw.
    std::ofstream(dir / "stripes.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="1920" height="1080">)"
                                          R"(<rect width="1920" height="1080" fill="#203040"/>)"
                                          R"(<path d="M0 0h8v1080h-8zM16 0h8v1080h-8zM40 0h16v1080h-16z" fill="#E0C080"/>)"
                                          R"(<rect x="560" y="150" width="560" height="540" fill="#60A0E0"/></svg>)";
    std::ofstream(dir / "wheel.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
                                        R"(<circle cx="50" cy="50" r="49" fill="#0000FF"/><path d="M50 50L44 4h12z" fill="#FFFFFF"/>)"
                                        R"(<circle cx="50" cy="50" r="30" fill="#FFFFFF" fill-opacity="0.3"/></svg>)";
    // The stroke of 18 around radius 40 covers radii 31 to 49. Everything inside that is open, so
    // the background there must be drawn although the wheel's box covers it.
    std::ofstream(dir / "ring.svg") << R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
                                       R"(<circle cx="50" cy="50" r="40" fill="none" stroke="#00FF00" stroke-width="18"/>)"
                                       R"(<rect x="46" y="2" width="8" height="20" fill="#FFFFFF"/></svg>)";
    const Viewport view = Letterbox(kW, kH);
    const struct {
        const char* name;
        const char* background;  // a picture, "" for a plain colour, nullptr for none
        const char* wheel;
        float alpha;
        bool dimmed;
        bool rim;  // a still ring over the wheel's edge
    } cases[] = {
        {"opaque wheel over a picture", "stripes.svg", "wheel.svg", 1.0F, false, false},
        {"opaque wheel over a colour", "", "wheel.svg", 1.0F, false, false},
        {"opaque wheel over nothing", nullptr, "wheel.svg", 1.0F, false, false},
        {"faded wheel", "stripes.svg", "wheel.svg", 0.6F, false, false},
        {"dimmed wheel", "stripes.svg", "wheel.svg", 1.0F, true, false},
        {"ring open in the middle", "stripes.svg", "ring.svg", 1.0F, false, false},
        {"opaque wheel inside a still rim", "stripes.svg", "wheel.svg", 1.0F, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eng::SceneObject* back = nullptr;
        if (c.background) {
            auto& image = Box("Back", 0, 0, 1920, 1080, {0.3F, 0.2F, 0.1F, 1.0F});
            if (*c.background) {
                image.sprite = c.background;
                // White leaves the picture's own colours unchanged; the brown tint is meant for
                // the plain background only.
                image.color = {1, 1, 1, 1};
            }
            back = &image.Object();
        }
        // Between the background and the wheel: a translucent pane over part of the wheel.
        auto& pane = Box("Pane", 700, 300, 300, 600, {1.0F, 0.0F, 0.0F, 0.4F});
        // Created after the pane and so drawn over it. The pane reaches down to y = 900 and the
        // wheel's box only to 680, so one part of the pane can be hidden while another stays in
        // view.
        auto& wheel = Box("Wheel", 600, 200, 480, 480, {1, 1, 1, c.alpha});
        wheel.sprite = c.wheel;
        if (c.dimmed)
            wheel.Object().AddComponent<eng::Button>().interactable = false;
        eng::SceneObject* rim = nullptr;
        if (c.rim) {
            // Centred on the wheel at (840, 440). At 5.6 units to one of the picture's, its band
            // covers radii of about 174 to 274, which takes in the wheel's edge at about 235.
            auto& ring = Box("Rim", 560, 160, 560, 560, {1, 1, 1, 1});
            ring.sprite = "ring.svg";
            rim = &ring.Object();
        }
        // Sets the starting point for the turns below; its result also includes the objects hidden
        // after the previous case and is not used.
        renderer.TakeDamage(engine, view);
        Draw();
        for (float turn : {20.0F, 45.0F, 100.0F, 190.0F}) {
            SCOPED_TRACE(turn);
            wheel.Object().Rect().rotation = turn;
            const auto damage = renderer.TakeDamage(engine, view);
            ASSERT_FALSE(damage.all);
            renderer.DrawOnly(engine, view, damage.rects);
            const auto partial = Pixels();
            Draw();
            // Every pixel has to match exactly, so background wrongly left out at any
            // half-transparent spot or edge of the wheel would show here.
            EXPECT_EQ(partial, Pixels());
        }
        // All objects of the case are hidden again; otherwise an old background would lie under
        // the case that has none.
        if (back)
            back->SetActive(false);
        pane.Object().SetActive(false);
        wheel.Object().SetActive(false);
        if (rim)
            rim->SetActive(false);
    }
}

TEST_F(SceneRendererTest, TheLargestTurningPictureIsOneSeenAtANewAngleSurveyAfterSurvey)
{
    // What the frame-cost benchmark sets a reveal against: a wheel turning, not a picture posed
    // once at another angle, nor one that only moves.
    const Viewport view = Letterbox(kW, kH);
    const struct {
        const char* name;
        std::vector<float> angles;  // of the large picture, survey by survey (the small one turns always)
        bool moves;                 // the large one slides instead
        float want;
    } cases[] = {
        {"turning", {0, 3, 6, 9, 12}, false, 600},
        {"posed once", {0, 40, 40, 40, 40}, false, 120},
        {"posed twice", {0, 40, 80, 80, 80}, false, 120},
        {"sliding", {0, 0, 0, 0, 0}, true, 120},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Engine scene;
        auto& large = PlaceIn(scene, "Large", 100, 100, 600, 400).AddComponent<eng::Image>();
        auto& small = PlaceIn(scene, "Small", 1200, 100, 120, 80).AddComponent<eng::Image>();
        // A renderer of its own for each case, because the answer depends on the surveys it has
        // seen. Nothing is drawn: the surveys alone supply the angles.
        SceneRenderer surveying{soft.renderer, dir};
        for (std::size_t i = 0; i < c.angles.size(); ++i) {
            large.Object().Rect().rotation = c.angles[i];
            if (c.moves)
                large.Object().Rect().anchoredPosition.x += 10.0F;
            // A new angle at every survey after the first, so there is always a turning picture to
            // report when the large one does not qualify.
            small.Object().Rect().rotation = 5.0F * static_cast<float>(i);
            surveying.TakeDamage(scene, view);
        }
        EXPECT_FLOAT_EQ(surveying.LargestTurning(), c.want);
    }
}

TEST_F(SceneRendererTest, ARingLosesNoneOfItsInkWithoutItsEmptyMiddle)
{
    // The same ring twice, once with a faint speck in its middle, which makes the middle count as
    // not empty. Its thin inner line lies just outside the empty middle: a middle left out too
    // far would take its ink away. (The software renderer blends triangles a shade stronger than
    // copies, so only a loss of ink is a fault here.)
    const char* ring = R"(<circle cx="50" cy="50" r="38" fill="none" stroke="#F2B33D" stroke-width="8"/>)"
                       R"(<circle cx="50" cy="50" r="31" fill="none" stroke="#FFFFFF" stroke-width="2"/>)";
    const char* head = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)";
    std::ofstream(dir / "ring.svg") << head << ring << "</svg>";
    // The two pictures differ only in this speck. At one hundredth opacity it adds almost no
    // light, and it lies outside both bands of radii measured below.
    std::ofstream(dir / "ring_speck.svg") << head << ring << R"(<rect x="49" y="49" width="2" height="2" fill="#000" fill-opacity="0.01"/></svg>)";
    auto& back = Box("Back", 0, 0, 1920, 1080, {1, 1, 1, 1});
    back.sprite = "halves.svg";
    auto& picture = Box("Ring", 500, 200, 600, 600, {1, 1, 1, 1});
    // Hidden for one frame to get the background alone, which is then subtracted from every later
    // frame.
    picture.Object().SetActive(false);
    Draw();
    const auto background = Pixels();
    picture.Object().SetActive(true);
    // Ink of the drawn frame against the background alone, between two radii (units of the svg)
    // about the ring's centre, in the window's pixels.
    const auto ink = [&](float scaleX, float scaleY, float from, float to) {
        const auto now = Pixels();
        double sum = 0;
        for (std::size_t i = 0; i < now.size(); ++i) {
            // Takes the centre of the pixel, hence the 2, relative to the ring's centre at (800,
            // 500), and divides by the 6 units each svg unit covers and by the scale. Column 257
            // gives (1030 - 800) / 6 = 38.3 at full size. Dividing by each scale separately turns
            // a stretched ring back into a circle, so the radii hold for both scales.
            const float dx = (static_cast<float>(i % kW) * 4 + 2 - 800) / (6.0F * scaleX);
            const float dy = (static_cast<float>(i / kW) * 4 + 2 - 500) / (6.0F * scaleY);
            const float r = std::hypot(dx, dy);
            if (r < from || r > to)
                continue;
            for (int shift : {0, 8, 16})
                sum += std::abs(static_cast<int>((now[i] >> shift) & 0xFFu) - static_cast<int>((background[i] >> shift) & 0xFFu));
        }
        return sum;
    };
    // The second scale stretches the two directions differently, so the empty middle becomes an
    // ellipse and has to be left out as one.
    for (const eng::Vec2 scale : {eng::Vec2{1.0F, 1.0F}, eng::Vec2{0.7F, 1.2F}}) {
        SCOPED_TRACE(scale.x);
        picture.Object().Rect().scale = scale;
        // The first band holds the thin line, which covers radii 30 to 32, and the second the
        // broad ring from 34 to 42. Measured together, a loss in the thin line could vanish in the
        // larger amount of the other.
        for (const auto& [from, to] : {std::pair{27.0F, 34.0F}, std::pair{34.0F, 44.0F}}) {
            SCOPED_TRACE(from);
            picture.sprite = "ring_speck.svg";
            Draw();
            const double whole = ink(scale.x, scale.y, from, to);
            ASSERT_GT(whole, 0.0);
            // Only the sprite changes, on the same object, so position, scale and background are
            // the same in both measurements.
            picture.sprite = "ring.svg";
            Draw();
            EXPECT_GT(ink(scale.x, scale.y, from, to) / whole, 0.97);
        }
    }
}

TEST_F(SceneRendererTest, AnIdleSceneKeepsItsFingerprintAsTimePasses)
{
    Box("Box", 100, 100, 300, 300);
    const Viewport view = Letterbox(kW, kH);
    const std::uint64_t first = renderer.Fingerprint(engine, view);
    // Nothing in this scene depends on time. With a focused field even 0.6 seconds must alter the
    // fingerprint; here two seconds must not, or an idle screen would be redrawn for nothing.
    engine.StepFor(2.0);
    EXPECT_EQ(renderer.Fingerprint(engine, view), first);
}

}  // namespace
}  // namespace render
