// The draw cycle on the screen: the timer reply, the countdown on the real clock, the close of
// bets, the result request and the zero step, with the engine's stepped real-time clock.
#include <gtest/gtest.h>

#include "ScreenFixture.h"

namespace brisola_test {
namespace {

struct Opened : ScreenFixture {
    Opened(Options o = {}) : ScreenFixture(o) { Reply("*/api/app/getBalance?*", R"({"balance":1000})"); }
};

TEST(BrisolaDrawCycle, TheTimerReplyDrivesTheLabelAndTheMoments)
{
    const struct { const char* time; const char* label; bool closed; bool requested; } cases[] = {
        {"45.6", "46", false, false},
        {"10.5", "11", true, false},   // bets already closed
        {"8", "8", true, false},       // closes in the first countdown frame
        {"3.5", "4", true, true},      // closes and requests in the same frame
    };
    for (const auto& c : cases) {
        Opened f;
        f.Click("Canvas/Board/Bet_5");
        const auto results = f.Count("*/winresult?*");
        f.Timer(c.time);
        EXPECT_EQ(f.Text("Canvas/Timer/Seconds"), c.label) << c.time;
        EXPECT_EQ(f.Api().cycle.noMoreBetsCalled, c.closed) << c.time;
        EXPECT_EQ(!f.Interactable("Canvas/Board/Bet_5"), c.closed) << c.time;
        EXPECT_EQ(!f.Interactable("Canvas/Commands/BetButton"), c.closed) << c.time;
        EXPECT_FLOAT_EQ(f.Position(5).betAmount, c.closed ? 0.0f : 1.0f) << c.time;
        EXPECT_EQ(f.Count("*/winresult?*") - results, c.requested ? 1u : 0u) << c.time;
        EXPECT_EQ(f.Count("*/tempwinamount?*"), c.requested ? 2u : 1u) << c.time;
        if (c.closed) {
            EXPECT_FLOAT_EQ(f.Player().GetTotalCoins(), 1000);  // never sent: given back
        }
    }
}

TEST(BrisolaDrawCycle, AReplyWithoutTimeChangesNothingNotEvenTheDrawLength)
{
    for (const char* reply : {R"({"totalTimer":90})", R"({"time":"","totalTimer":90})", R"({"time":null,"totalTimer":90})"}) {
        Opened f;
        f.Timer("30");
        f.Api().GetTimer();
        f.Reply("*/gettimer?*", reply);
        EXPECT_DOUBLE_EQ(f.Api().cycle.maxTime, 60) << reply;
    }
    Opened f;
    f.Timer("30");
    f.Api().GetTimer();
    f.Reply("*/gettimer?*", R"({"time":"soon","totalTimer":90})");
    EXPECT_TRUE(f.log.Contains(Log::Level::Error, "❌ Could not parse time as float: soon"));
    EXPECT_DOUBLE_EQ(f.Api().cycle.maxTime, 90);
    f.StepSeconds(1);
    EXPECT_EQ(f.Text("Canvas/Timer/Seconds"), "29");  // the running countdown goes on
    f.Api().GetTimer();
    f.Reply("*/gettimer?*", "not json");
    EXPECT_TRUE(f.log.Contains(Log::Level::Error, "❌ JSON Parse Error: "));
}

TEST(BrisolaDrawCycle, AtZeroTheLabelShowsZeroTheRevealRunsAndTheCountRestartsLocally)
{
    Opened f;
    f.Timer("2");
    const auto nextDraws = f.Count("*/nextdraw?*");
    f.StepSeconds(2.05);
    EXPECT_TRUE(f.log.Contains("🕛 Timer reached ZERO - restarting from 60"));
    EXPECT_TRUE(f.log.Contains(Log::Level::Error, "ROTATION FOR THIS TIME!"));
    EXPECT_EQ(f.Count("*/nextdraw?*"), nextDraws + 1);
    f.Step(2);
    EXPECT_EQ(f.Text("Canvas/Timer/Seconds"), "60");
    EXPECT_FALSE(f.Api().cycle.noMoreBetsCalled);
    EXPECT_FALSE(f.Interactable("Canvas/Board/Bet_1"));  // the reveal runs: controls off
    // The reveal ends 5 s after zero: controls back in printer mode, and a new synchronisation.
    const auto timers = f.Count("*/gettimer?*");
    f.StepSeconds(5.1);
    EXPECT_TRUE(f.Interactable("Canvas/Board/Bet_1"));
    EXPECT_EQ(f.Count("*/gettimer?*"), timers + 1);
    f.Timer("54.2");
    EXPECT_EQ(f.Text("Canvas/Timer/Seconds"), "54");
}

TEST(BrisolaDrawCycle, TheFillShowsTheElapsedPartOfTheDraw)
{
    Opened f;
    f.Timer("45");
    const auto* ring = f.At<eng::Image>("Canvas/Timer/Ring");
    ASSERT_NE(ring, nullptr);
    EXPECT_NEAR(ring->fillAmount, 0.25, 0.01);
}

TEST(BrisolaDrawCycle, PointsModeWithAnUntakenWinSkipsTheReveal)
{
    Opened f({.mobile = true});
    f.Reply("*/tempwinamount?*", R"({"success":true,"winamount":25,"playamount":10})");
    EXPECT_FALSE(f.Ui().isWinValueClaimed);
    EXPECT_EQ(f.Text("Canvas/Totals/WinValue"), "25");
    f.Timer("1");
    f.StepSeconds(1.1);
    EXPECT_TRUE(f.log.Contains(Log::Level::Error, "NO ROTATION FOR THIS TIME!"));
    const auto timers = f.Count("*/gettimer?*");
    f.StepSeconds(6);
    EXPECT_EQ(f.Count("*/gettimer?*"), timers);  // no reveal, so no synchronisation either
}

}  // namespace
}  // namespace brisola_test
