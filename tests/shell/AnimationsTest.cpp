// The splash and the shell's small animations on stepped clocks: when "Login" opens after the
// pop-in, the loader's spin while shown, the picture cycles, the press glow and the two screen
// buttons.

#include <gtest/gtest.h>

#include "ShellWorld.h"
#include "shell/ShellAnimations.h"

namespace {

using shelltest::EmptyScreen;
using shelltest::ShellWorld;
using shelltest::WorldOptions;

// A splash whose pieces are the named children of Canvas; "" keeps a position without a piece.
std::string SplashWith(const std::vector<std::string>& pieces)
{
    std::string list, children;
    for (const auto& piece : pieces) {
        list += std::string(list.empty() ? "" : ",") + "\"" + (piece.empty() ? "" : "Canvas/" + piece) + "\"";
        if (!piece.empty())
            children += std::string(children.empty() ? "" : ",") + R"({"name":")" + piece + R"("})";
    }
    return R"({"objects":[{"name":"Canvas","components":[{"type":"SplashScreen","props":{"objectsToScale":[)" + list +
           R"(]}}],"children":[)" + children + "]}]}";
}

float ScaleOf(const ShellWorld& world, const char* path) { return world.Get(path)->Rect().scale.x; }

TEST(Splash, OpensLoginWhenTheLastPieceHasPoppedInAndSettled)
{
    struct Case {
        const char* what;
        std::vector<std::string> pieces;
        double loginAt;  // seconds after the splash started
    };
    const Case cases[] = {
        {"no pieces", {}, 0.8},
        {"one piece", {"A"}, 0.7 + 0.8},
        {"pieces 0, 1, 2 with 1 empty", {"A", "", "C"}, 0.2 + 0.7 + 0.8},
        {"five pieces", {"A", "B", "C", "D", "E"}, 0.4 + 0.7 + 0.8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WorldOptions options;
        options.screens = {{"Splash", SplashWith(c.pieces)}};
        ShellWorld world(options);
        world.Open("Splash");  // the splash's behaviour has started in the last of these frames
        world.StepFor(c.loginAt - 0.1);
        EXPECT_EQ(world.Screen(), "Splash");
        world.StepFor(0.2);
        EXPECT_EQ(world.Screen(), "Login");
    }
}

TEST(Splash, EachPieceGrowsPastFullSizeOnItsOwnTurnAndSettles)
{
    WorldOptions options;
    options.screens = {{"Splash", SplashWith({"A", "", "C"})}};
    ShellWorld world(options);
    world.Open("Splash");
    EXPECT_FLOAT_EQ(ScaleOf(world, "Canvas/C"), 0.0F);
    world.StepFor(0.18);
    EXPECT_GT(ScaleOf(world, "Canvas/A"), 0.3F);
    EXPECT_FLOAT_EQ(ScaleOf(world, "Canvas/C"), 0.0F);  // position 2 starts at 0.2 s, the gap kept
    world.StepFor(0.06);
    EXPECT_GT(ScaleOf(world, "Canvas/C"), 0.0F);
    world.StepFor(0.46);  // 0.7 s: A has reached 1.1
    EXPECT_NEAR(ScaleOf(world, "Canvas/A"), 1.1F, 0.02F);
    world.StepFor(0.35);  // and settled at 1 within the next 0.3 s
    EXPECT_NEAR(ScaleOf(world, "Canvas/A"), 1.0F, 0.001F);
    world.StepFor(0.2);  // 1.25 s: C reached 1.1 at 0.9 s and settled at 1.2 s
    EXPECT_NEAR(ScaleOf(world, "Canvas/C"), 1.0F, 0.001F);
}

TEST(Splash, TheProgramsOwnSplashOpensLogin)
{
    ShellWorld world;
    world.Open("Splash");
    world.StepFor(3.0);
    EXPECT_EQ(world.Screen(), "Login");
}

constexpr const char* kAnimScreen = R"({"objects":[{"name":"Canvas","components":[
  {"type":"ButtonHighlight","props":{"buttons":["Canvas/B0","Canvas/B1","Canvas/B2","Canvas/B3"],
                                     "glows":["Canvas/G0","Canvas/G1",""]}},
  {"type":"TestClose","props":{"m_CloseButton":"Canvas/Close"}},
  {"type":"SplashController","props":{"startButton":"Canvas/Start","scenceName":"Login"}}],
 "children":[
  {"name":"Spinner","components":[{"type":"Image"},{"type":"Loader"}]},
  {"name":"Lights","components":[{"type":"MainMenuAnim","props":{
     "targetImage1":"Canvas/Lights/L1","targetImage2":"Canvas/Lights/L2",
     "sprites1":["a","b","c"],"sprites2":["only"],"sprites3":["x","y"],"interval":0.2}}],
   "children":[{"name":"L1","components":[{"type":"Image"}]},{"name":"L2","components":[{"type":"Image","props":{"sprite":"before"}}]}]},
  {"name":"Logo","components":[{"type":"Image"},{"type":"HalvrethLogoAnim","props":{"m_BackgroundFrames":["f0","f1","f2"]}}]},
  {"name":"B0","components":[{"type":"Button"}]},{"name":"B1","components":[{"type":"Button"}]},
  {"name":"B2","components":[{"type":"Button"}]},{"name":"B3","components":[{"type":"Button"}]},
  {"name":"G0","active":true},{"name":"G1","active":true},
  {"name":"Close","components":[{"type":"Button"}]},{"name":"Start","components":[{"type":"Button"}]}]}]})";

WorldOptions AnimOptions()
{
    WorldOptions options;
    options.screens = {{"Anim", kAnimScreen}};
    return options;
}

TEST(ShellAnimations, TheLoaderSpinsOnlyWhileShownAndTurnsAgainWhenShownAgain)
{
    ShellWorld world(AnimOptions());
    world.Open("Anim");
    eng::SceneObject& spinner = *world.Get("Canvas/Spinner");
    world.StepFor(0.5);
    EXPECT_NEAR(spinner.Rect().rotation, -180.0F, 8.0F);
    world.StepFor(0.75);  // a turn takes 1 s and the next one starts over from the start
    EXPECT_NEAR(spinner.Rect().rotation, -90.0F, 8.0F);
    spinner.SetActive(false);
    world.StepFor(0.1);
    const float stopped = spinner.Rect().rotation;
    world.StepFor(0.5);
    EXPECT_FLOAT_EQ(spinner.Rect().rotation, stopped);
    spinner.SetActive(true);
    world.StepFor(0.5);
    EXPECT_NEAR(spinner.Rect().rotation, stopped - 180.0F, 10.0F);
}

TEST(ShellAnimations, PictureCyclesStepAtTheirIntervalAndRestartWhenShownAgain)
{
    ShellWorld world(AnimOptions());
    world.Open("Anim");
    auto sprite = [&](const char* path) { return world.Get<eng::Image>(path)->sprite; };
    // Picture times from the start: 0 a, 0.2 b, 0.4 c, 0.6 a.
    const std::pair<double, const char*> steps[] = {{0.1, "a"}, {0.2, "b"}, {0.2, "c"}, {0.2, "a"}, {0.2, "b"}};
    for (const auto& [wait, expected] : steps) {
        world.StepFor(wait);
        EXPECT_EQ(sprite("Canvas/Lights/L1"), expected);
        EXPECT_EQ(sprite("Canvas/Lights/L2"), "only");  // one picture: shown, then nothing changes
    }
    world.Get("Canvas/Lights")->SetActive(false);
    world.StepFor(0.5);
    world.Get("Canvas/Lights")->SetActive(true);
    world.StepFor(0.1);
    EXPECT_EQ(sprite("Canvas/Lights/L1"), "a");
    world.StepFor(0.2);
    EXPECT_EQ(sprite("Canvas/Lights/L1"), "b");

    // The logo's frames: 20 a second on the object's own image, for its whole life.
    world.StepFor(0.01);
    const std::string first = sprite("Canvas/Logo");
    world.StepFor(0.05);
    EXPECT_NE(sprite("Canvas/Logo"), first);
    world.StepFor(0.10);
    EXPECT_EQ(sprite("Canvas/Logo"), first);
}

TEST(ShellAnimations, APressedButtonGlowsForATenthOfASecond)
{
    ShellWorld world(AnimOptions());
    world.Open("Anim");
    EXPECT_FALSE(world.Shown("Canvas/G0"));  // every glow starts hidden
    EXPECT_FALSE(world.Shown("Canvas/G1"));
    world.Click("Canvas/B0");
    EXPECT_TRUE(world.Shown("Canvas/G0"));
    world.StepFor(0.05);
    world.Click("Canvas/B1");  // a second press cuts the first glow short
    EXPECT_FALSE(world.Shown("Canvas/G0"));
    EXPECT_TRUE(world.Shown("Canvas/G1"));
    world.StepFor(0.08);
    EXPECT_TRUE(world.Shown("Canvas/G1"));
    world.StepFor(0.05);
    EXPECT_FALSE(world.Shown("Canvas/G1"));
    for (const char* noGlow : {"Canvas/B2", "Canvas/B3"}) {  // an empty glow entry, no entry
        world.Click(noGlow);
        world.Frame();
        EXPECT_FALSE(world.Shown("Canvas/G0"));
        EXPECT_FALSE(world.Shown("Canvas/G1"));
    }
}

TEST(ShellAnimations, TheCloseButtonOpensTheLobbyAndTheStartButtonItsScreen)
{
    for (const auto& [button, screen] : {std::pair{"Canvas/Close", "MainMenu"}, std::pair{"Canvas/Start", "Login"}}) {
        ShellWorld world(AnimOptions());
        world.Open("Anim");
        world.Click(button);
        world.Frame();
        EXPECT_EQ(world.Screen(), screen);
    }
}

}  // namespace
