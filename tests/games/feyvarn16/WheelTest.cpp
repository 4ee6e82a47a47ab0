// The card screen's wheel through whole draws: the win result's card turns the two rings in
// opposite directions onto its rank and suit, the hub then shows the card and its booster badge,
// the sound runs for the spin, and the settle follows; a draw without a result leaves the rings
// and the hub as they stood; only the first results reply poses the rings.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "games/feyvarn16/Feyvarn16.h"
#include "support/CardWheel.h"
#include "support/GameScreen.h"

namespace {

using games_test::GameScreen;

using namespace games_test::cardwheel;

struct Screen : GameScreen {
    Screen() : GameScreen("Feyvarn16", Feyvarn16::RegisterAll, games_test::Options{}) {}

    /// The rings' turn on screen (clockwise), in [0, 360).
    float Outer() { return Turn(At(kOut)->Rect().rotation); }
    float Inner() { return Turn(At(kIn)->Rect().rotation); }
    std::string Picture(const char* path) { return At<eng::Image>(path)->sprite; }
    void DrawWith(const std::string& winResult) { DrawToZero(winResult, 90); }
    std::size_t Calls(const std::string& call)
    {
        const auto& calls = audio.Calls();
        return static_cast<std::size_t>(std::count(calls.begin(), calls.end(), call));
    }
};

TEST(Feyvarn16Wheel, TheRingsStopOnTheDrawnRankAndSuitAndTheHubShowsTheCardThenTheSettle)
{
    Screen s;
    s.audio.ClearCalls();
    s.DrawWith(R"({"data":[{"drawno":"KH","booster":3}]})");
    EXPECT_EQ(s.Calls("PlayEffect sounds/card_wheel.wav"), 1u);
    s.StepSeconds(1.0);
    const float outer = s.Outer();
    const float inner = s.Inner();
    s.StepSeconds(0.1);
    // Counter-clockwise on the screen is the outer ring's forward: its rotation falls.
    EXPECT_GT(Turn(outer - s.Outer()), 30.0F) << "the outer ring turns anticlockwise";
    EXPECT_GT(Turn(s.Inner() - inner), 30.0F) << "the inner ring turns clockwise";
    EXPECT_FALSE(s.Active(kCardName)) << "no card while the rings turn";
    EXPECT_EQ(s.Count("*/api/app/lastresults?*"), 1u) << "no settle yet";

    s.StepSeconds(2.0);
    EXPECT_NEAR(s.Outer(), Turn(-67.4F), 1e-2) << "the king under the pointer";
    EXPECT_NEAR(s.Inner(), 67.6F, 1e-2) << "hearts under the pointer";
    EXPECT_TRUE(s.log.Contains("Outer wheel stopped at: K"));
    EXPECT_TRUE(s.log.Contains("Inner wheel stopped at: H"));
    ASSERT_TRUE(s.Active(kCardName));
    ASSERT_TRUE(s.Active(kCardType));
    EXPECT_EQ(s.Picture(kCardName), "pictures/feyvarn16/rank_K.svg");
    EXPECT_EQ(s.Picture(kCardType), "pictures/feyvarn16/suit_H.svg");
    ASSERT_TRUE(s.Active(kBadge));
    EXPECT_EQ(s.Picture(kBadge), "pictures/feyvarn16/badge_3x.svg");
    EXPECT_GE(s.Calls("StopEffects"), 1u) << "the spin's sound ends with it";
    auto* wheel = Feyvarn16::Roulette::Instance();
    ASSERT_NE(wheel, nullptr);
    EXPECT_TRUE(wheel->OutterStop.empty());
    EXPECT_TRUE(wheel->InnerStop.empty());
    EXPECT_FALSE(wheel->isSpinning);
    // The settle: the timer, the last results and the next draw again; printer mode reopens the board.
    EXPECT_EQ(s.Count("*/api/app/lastresults?*"), 2u);
    EXPECT_TRUE(s.Interactable("Canvas/Board/Card_KH"));
    EXPECT_TRUE(s.Interactable("Canvas/Commands/BetButton"));
}

TEST(Feyvarn16Wheel, ASecondRotateDuringTheSpinIsIgnoredAndTheSpinEndsOnce)
{
    Screen s;
    s.DrawWith(R"({"data":[{"drawno":"AS","booster":1}]})");
    s.StepSeconds(0.5);
    Feyvarn16::Roulette::Instance()->Rotate();
    s.StepSeconds(3.0);
    EXPECT_EQ(s.log.Count("Outer wheel stopped at: A"), 1u);
    EXPECT_NEAR(s.Outer(), Turn(-44.5F), 1e-2);
    EXPECT_NEAR(s.Inner(), 45.0F, 1e-2);
    EXPECT_FALSE(s.Active(kBadge)) << "booster 1 shows no badge";
    EXPECT_EQ(s.Count("*/api/app/lastresults?*"), 2u) << "one settle";
}

TEST(Feyvarn16Wheel, ADrawWithoutAResultLeavesTheRingsAndShowsNoCardButStillSettles)
{
    Screen s;
    s.DrawWith(R"({"data":[{"drawno":"QD","booster":2}]})");
    s.StepSeconds(3.5);
    ASSERT_NEAR(s.Outer(), 0.0F, 1e-2);
    ASSERT_NEAR(s.Inner(), 22.0F, 1e-2);
    ASSERT_TRUE(s.Active(kCardName));

    for (const char* reply : {"", R"({"data":[{"drawno":"K","booster":2}]})", R"({"data":[]})"}) {
        const std::size_t results = s.Count("*/api/app/lastresults?*");
        s.log.Clear();
        s.DrawWith(reply);
        EXPECT_TRUE(s.log.Contains("Stopping points not set. Cannot rotate the wheels.")) << reply;
        s.StepSeconds(3.5);
        EXPECT_NEAR(s.Outer(), 0.0F, 1e-2) << reply;
        EXPECT_NEAR(s.Inner(), 22.0F, 1e-2) << reply;
        EXPECT_FALSE(s.Active(kCardName)) << "the last draw's card is not shown as this one's: " << reply;
        EXPECT_FALSE(s.Active(kBadge)) << reply;
        EXPECT_EQ(s.Count("*/api/app/lastresults?*"), results + 1) << "the settle still runs: " << reply;
        EXPECT_TRUE(s.Interactable("Canvas/Board/Card_QD")) << "betting comes back: " << reply;
    }
}

TEST(Feyvarn16Wheel, OnlyTheFirstResultsReplyPosesTheRings)
{
    Screen s;
    s.Reply("*/api/app/lastresults?*", R"({"success":true,"data":[{"drawno":"JS","booster":0},{"drawno":"KC","booster":0}]})");
    EXPECT_NEAR(s.Outer(), Turn(-22.0F), 1e-2);
    EXPECT_NEAR(s.Inner(), 45.0F, 1e-2);
    EXPECT_TRUE(s.log.Contains("Wheel angles set - Outer: J, Inner: S"));
    EXPECT_FALSE(s.Active(kCardName)) << "a pose shows no card";

    Feyvarn16::Roulette::Instance()->SetWheelAngle("K", "H");
    EXPECT_NEAR(s.Outer(), Turn(-22.0F), 1e-2) << "posed once per screen";
    EXPECT_NEAR(s.Inner(), 45.0F, 1e-2);
}

}  // namespace
