// The three reels: the move's padding curve and the booster table, a whole draw onto its stops with
// the preview, the glow and the settle's requests, a reel without a stop, and points mode with a
// win waiting.
#include <gtest/gtest.h>

#include "Fixture.h"

namespace sornabel_test {
namespace {

TEST(SornabelReels, AMoveEasesOutAndSnapsOntoItsStop)
{
    struct Case {
        int start, target;
        double t;
        int expected;
    };
    const Case cases[] = {
        {0, -6000, 0.0, 0},
        {0, -6000, 0.5, -5625},   // 1 - 0.5^4 of the way
        {0, -6000, 1.0, -6000},
        {0, -6000, 0.9, -6000},   // 0.6 units short: on the stop
        {0, -6000, 0.85, -5997},  // 3 units short: still moving
        {-5320, -5472, 0.25, -5424},
    };
    for (const Case& c : cases) EXPECT_EQ(Sornabel::ReelPadding(c.start, c.target, c.t), c.expected) << c.t;
}

TEST(SornabelReels, TheBoosterTableAndItsPreviewPictures)
{
    const auto& stops = Sornabel::BoosterStops();
    ASSERT_EQ(stops.size(), 21u);
    EXPECT_EQ(stops[0], -6080);
    EXPECT_EQ(stops[1], -6080);
    EXPECT_EQ(stops[2], -6382);
    EXPECT_EQ(stops[3], -6535);
    EXPECT_EQ(stops[20], -9133);
    struct Case {
        int booster;
        std::size_t count, picture;
    };
    const Case cases[] = {{0, 21, 0}, {1, 21, 0}, {2, 21, 1}, {20, 21, 19}, {20, 20, 0}, {-3, 21, 0}, {25, 21, 0}};
    for (const Case& c : cases) EXPECT_EQ(Sornabel::BoosterPicture(c.booster, c.count), c.picture) << c.booster;
}

TEST(SornabelReels, ADrawRunsTheReelsOntoItsStopsThenPreviewsGlowsAndSettles)
{
    Fixture f;
    f.DrawToZero(R"({"data":[{"drawno":"12","booster":3}]})", 90);
    const std::size_t timers = f.Count("*/api/app/gettimer?*");
    const std::size_t results = f.Count("*/api/app/lastresults?*");
    const std::size_t nextDraws = f.Count("*/api/app/nextdraw?*");
    EXPECT_TRUE(f.log.Contains("Play Anim!"));
    f.StepSeconds(1.0);
    EXPECT_NE(f.Padding(kReel2), NumberStop(11)) << "still moving";
    EXPECT_EQ(f.Text("Canvas/Preview/Number"), "") << "the preview waits for the last reel";
    f.StepSeconds(2.2);
    EXPECT_EQ(f.Padding(kReel1), NumberStop(11));
    EXPECT_EQ(f.Padding(kReel2), NumberStop(11));
    EXPECT_EQ(f.Padding(kReel3), -6535);
    EXPECT_TRUE(f.log.Contains("Group 3 layout animation completed"));
    EXPECT_EQ(f.Text("Canvas/Preview/Number"), "12");
    EXPECT_EQ(f.At<eng::Image>("Canvas/Preview/Fruit")->sprite, "pictures/sornabel/fruit_12.svg");
    EXPECT_EQ(f.At<eng::Image>("Canvas/Preview/Booster")->sprite, "pictures/sornabel/badge_3x.svg");
    // The settle: the timer and the last results, never the next draw or the draw balance.
    EXPECT_EQ(f.Count("*/api/app/gettimer?*"), timers + 1);
    EXPECT_EQ(f.Count("*/api/app/lastresults?*"), results + 1);
    EXPECT_EQ(f.Count("*/api/app/nextdraw?*"), nextDraws);
    EXPECT_EQ(f.Count("*/api/app/getdrawbalance?*"), 0u);
    EXPECT_TRUE(f.Interactable("Canvas/Board/Number_3")) << "betting reopens";
    // The centre glow blinks every half second.
    const bool glow = f.Active("Canvas/Cabinet/Glow");
    f.StepSeconds(0.5);
    EXPECT_NE(f.Active("Canvas/Cabinet/Glow"), glow);
    f.StepSeconds(0.5);
    EXPECT_EQ(f.Active("Canvas/Cabinet/Glow"), glow);
}

TEST(SornabelReels, AReelWithoutAStopStandsStillAndTheDrawIsSettledAllTheSame)
{
    Fixture f;
    f.DrawToZero(R"({"data":[{"drawno":"4","booster":21}]})", 90);
    const std::size_t timers = f.Count("*/api/app/gettimer?*");
    const int rest = f.Padding(kReel3);
    f.StepSeconds(3.2);
    EXPECT_EQ(f.Padding(kReel3), rest) << "booster 21 has no stop";
    EXPECT_EQ(f.Padding(kReel2), NumberStop(3));
    EXPECT_TRUE(f.log.Contains("⚠️ 1 of the 3 reels had no stop for this draw."));
    EXPECT_EQ(f.Count("*/api/app/gettimer?*"), timers + 1);
    EXPECT_TRUE(f.Interactable("Canvas/Board/Number_3"));
}

TEST(SornabelReels, PointsModeWinOpensBettingWithTakeAndNoPopupThenHoldsTheNextReveal)
{
    Fixture f(true);
    // No win is left from before: the start-up's temporary win is 0.
    f.Reply("*/api/app/tempwinamount?*", R"({"success":true,"winamount":0,"playamount":0})");
    f.DrawToZero(R"({"data":[{"drawno":"5","booster":1}]})", 90);
    // The temporary win asked for at 4 s.
    f.Reply("*/api/app/tempwinamount?*", R"({"success":true,"winamount":40,"playamount":10})");
    f.StepSeconds(3.2);
    EXPECT_TRUE(f.Interactable("Canvas/Commands/TakeButton"));
    EXPECT_TRUE(f.Interactable("Canvas/Board/Number_3"));
    EXPECT_FALSE(f.Active("Canvas/TakeWinPopup")) << "no take popup on this screen";
    f.log.Clear();
    f.DrawToZero(R"({"data":[{"drawno":"6","booster":1}]})", 90);
    EXPECT_TRUE(f.log.Contains("NO ROTATION FOR THIS TIME!"));
    EXPECT_FALSE(f.log.Contains("Play Anim!"));
}

TEST(SornabelReels, KeysNeitherBetNorPressBet)
{
    Fixture f;
    f.Coins(1000);
    f.Input().Type("5");
    f.Input().Press(eng::Key::Enter);
    f.Step(2);
    EXPECT_EQ(f.Bets().GetTotalBetAmount(), 0.0F);
    f.Place("5");
    f.Input().Press(eng::Key::Enter);
    f.Step(2);
    EXPECT_EQ(f.Count("*/api/app/createbet"), 0u);
}

}  // namespace
}  // namespace sornabel_test
