// The Morvayne screen's wheel through whole draws: the win result arms the stop, the spin lands on
// the digit's angle, the label and badge show the draw, and the settle follows; a draw without a
// stop still settles and never stops on the last draw's digit.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "games/morvayne/Morvayne.h"
#include "support/GameScreen.h"

namespace {

using games_test::GameScreen;

constexpr const char* kWheel = "Canvas/Wheel/In";
constexpr const char* kBadge = "Canvas/Wheel/Badge";
constexpr const char* kPreview = "Canvas/Wheel/Preview/Digit";

struct Screen : GameScreen {
    Screen() : GameScreen("Morvayne", Morvayne::RegisterAll, games_test::Options{}) {}
    void Timer(const std::string& time) { GameScreen::Timer(time, 90); }

    float Rotation() { return At(kWheel)->Rect().rotation; }
    std::string Badge() { return At<eng::Image>(kBadge)->sprite; }
    void DrawWith(const std::string& winResult) { DrawToZero(winResult, 90); }
};

TEST(MorvayneWheel, StopsOnTheDrawnDigitShowsItAndItsBoosterThenSettles)
{
    Screen s;
    s.DrawWith(R"({"data":[{"drawno":"7","booster":2}]})");
    const std::size_t timersAtZero = s.Count("*/api/app/gettimer?*");
    s.StepSeconds(1.5);
    EXPECT_NE(s.Rotation(), 324.0F) << "still turning";
    EXPECT_EQ(s.Text(kPreview), "") << "the digit shows once the wheel stands";
    s.StepSeconds(2.0);
    EXPECT_NEAR(s.Rotation(), 324.0F, 1e-3);  // the wheel at -324 degrees
    EXPECT_EQ(s.Text(kPreview), "7");
    EXPECT_TRUE(s.Active(kBadge));
    EXPECT_EQ(s.Badge(), "pictures/morvayne/badge_2x.svg");
    EXPECT_TRUE(s.log.Contains("Booster activated: 2x - Using sprite index: 0"));
    EXPECT_EQ(s.Count("*/api/app/gettimer?*"), timersAtZero + 1);
    // The settle asks for the timer, the next draw and the last results, in this order.
    std::vector<std::string> tail;
    for (const auto& r : s.http.Requests()) tail.push_back(r.url);
    const auto timer = std::find_if(tail.rbegin(), tail.rend(), [](const std::string& u) { return u.find("gettimer") != std::string::npos; });
    ASSERT_NE(timer, tail.rend());
    std::vector<std::string> after(timer.base() - 1, tail.end());
    ASSERT_GE(after.size(), 3u);
    EXPECT_NE(after[1].find("/api/app/nextdraw?"), std::string::npos) << after[1];
    EXPECT_NE(after[2].find("/api/app/lastresults?"), std::string::npos) << after[2];
    EXPECT_TRUE(s.Interactable("Canvas/Board/Bet_7")) << "printer mode reopens betting";
}

TEST(MorvayneWheel, ADrawWithoutAStopSettlesWithoutTurningAndNeverReplaysTheLastDigit)
{
    Screen s;
    s.DrawWith(R"({"data":[{"drawno":"3","booster":0}]})");
    s.StepSeconds(3.5);
    ASSERT_NEAR(s.Rotation(), 108.0F, 1e-3);
    ASSERT_EQ(s.Text(kPreview), "3");

    // The next draw's result request fails: no stop is armed for it.
    const std::size_t timers = s.Count("*/api/app/gettimer?*");
    s.DrawWith("");
    EXPECT_TRUE(s.log.Contains("Stopping point not set. Cannot rotate the wheel."));
    s.StepSeconds(3.5);
    EXPECT_NEAR(s.Rotation(), 108.0F, 1e-3) << "the wheel stays where it stood";
    EXPECT_EQ(s.Text(kPreview), "") << "the last draw's digit is not shown as this draw's";
    // The draw's own synchronisation, then the settle's.
    EXPECT_EQ(s.Count("*/api/app/gettimer?*"), timers + 2) << "the clock is asked for again";
    EXPECT_TRUE(s.Interactable("Canvas/Board/Bet_3")) << "betting comes back";
}

TEST(MorvayneWheel, ABoosterBeyondThePicturesHidesTheBadge)
{
    Screen s;
    s.DrawWith(R"({"data":[{"drawno":"1","booster":"3"}]})");
    s.StepSeconds(3.5);
    ASSERT_TRUE(s.Active(kBadge));
    ASSERT_EQ(s.Badge(), "pictures/morvayne/badge_3x.svg");
    s.DrawWith(R"({"data":[{"drawno":"4","booster":9}]})");
    s.StepSeconds(3.5);
    EXPECT_EQ(s.Text(kPreview), "4");
    EXPECT_FALSE(s.Active(kBadge));
    EXPECT_TRUE(s.log.Contains("Booster value 9 is out of sprite array range. Array length: 3"));
}

TEST(MorvayneWheel, TheFirstResultsPoseTheWheelOnceAndAStopTextWithoutAngleHolds)
{
    Screen s;
    s.Reply("*/api/app/lastresults?*", R"({"success":true,"data":[{"drawno":"3","booster":0},{"drawno":"5","booster":0}]})");
    EXPECT_NEAR(s.Rotation(), 108.0F, 1e-3);

    s.DrawWith(R"({"data":[{"drawno":"10","booster":0}]})");
    s.StepSeconds(2.05);
    const float spun = s.Rotation();
    EXPECT_GT(std::abs(spun - 108.0F), 90.0F) << "the free spin turned the wheel";
    s.StepSeconds(1.5);
    EXPECT_NEAR(s.Rotation(), spun, 1.0F) << "the stop holds where the free spin left it";
    EXPECT_EQ(s.Text(kPreview), "10");
    // The settle's results reply rebuilds the strip and never poses the wheel again.
    s.Reply("*/api/app/lastresults?*", R"({"success":true,"data":[{"drawno":"8","booster":0}]})");
    EXPECT_NEAR(s.Rotation(), spun, 1.0F);
}

TEST(MorvayneScreen, TheChosenChipGrowsAndTheLastOneShrinksBack)
{
    Screen s;
    auto* five = s.At("Canvas/Chips/Bet5");
    auto* ten = s.At("Canvas/Chips/Bet10");
    s.StepSeconds(0.6);
    EXPECT_NEAR(five->Rect().scale.x, 1.1F, 1e-3) << "the default chip stands grown";
    auto* button = s.At<eng::Button>("Canvas/Chips/Bet10");
    ASSERT_NE(button, nullptr);
    button->Click();
    s.StepSeconds(0.1);
    EXPECT_GT(ten->Rect().scale.x, 1.0F);
    s.StepSeconds(0.15);
    EXPECT_NEAR(five->Rect().scale.x, 1.0F, 1e-3) << "back in 0.2 s";
    s.StepSeconds(0.3);
    EXPECT_NEAR(ten->Rect().scale.x, 1.1F, 1e-3) << "grown in 0.5 s";
}

TEST(MorvayneScreen, TypedDigitsAndEnterPlaceNothing)
{
    Screen s;
    s.Timer("60");
    s.Reply("*/api/app/getBalance?*", R"({"balance":"500"})");
    auto& input = eng::Input::Of(*s.engine);
    input.ClearFocus();  // keys go to the screen, not to the claim field
    s.Step();
    input.KeyDown(eng::Key::Digit3);
    input.Text("3");
    input.KeyDown(eng::Key::Enter);
    s.Step(2);
    EXPECT_EQ(s.Text("Canvas/Totals/TotalValue"), "0");
    EXPECT_EQ(s.Count("*/api/app/createbet"), 0u);
}

}  // namespace
