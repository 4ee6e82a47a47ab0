// The wheel family's draw cycle where it differs from the common one: the re-arm at 89 s (and as
// far below a shorter draw's length), the "60" written when the label repeats at zero, and the
// re-arm by a timer reply that lands in a later draw (after a pause, say).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenFixture.h"
#include "games/common/DrawCycle.h"

namespace pellisk_test {
namespace {

struct Hooks final : Common::DrawCycleHooks {
    std::string label = "--";
    std::vector<std::string> writes;  ///< every label write, in order
    int closes = 0;
    int results = 0;
    int zeros = 0;

    bool HasScreenController() const override { return true; }
    std::string TimerText(std::size_t) const override { return label; }
    void SetTimerText(std::size_t, const std::string& text) override
    {
        label = text;
        writes.push_back(text);
    }
    void CloseBets() override { ++closes; }
    void RequestResult() override { ++results; }
    void SetFill(float) override {}
    void Zero() override { ++zeros; }
};

struct Cycle {
    Common::DrawCycle cycle{Pellisk::Profile()};
    Hooks hooks;
    double now = 100;

    void Sync(double secondsLeft, double length = 90)
    {
        cycle.maxTime = length;
        cycle.Synchronise(secondsLeft, now);
    }
    void Frames(int count, double dt = kFrame)
    {
        for (int i = 0; i < count; ++i) {
            now += dt;
            cycle.Tick(now, hooks);
        }
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }
};

TEST(PelliskDrawCycle, EveryDrawOfNinetySecondsClosesAndFetchesOnceAndReArmsInItsFirstSecond)
{
    Cycle c;
    c.Sync(20);
    c.Seconds(20.5);
    EXPECT_EQ(c.hooks.zeros, 1);
    EXPECT_FALSE(c.cycle.noMoreBetsCalled);  // 89.5 s left: re-armed
    for (int draw = 2; draw <= 3; ++draw) {
        c.Seconds(90);
        EXPECT_EQ(c.hooks.closes, draw);
        EXPECT_EQ(c.hooks.results, draw);
        EXPECT_EQ(c.hooks.zeros, draw);
    }
}

TEST(PelliskDrawCycle, AShorterDrawReArmsAsFarBelowItsLengthWhileThatStaysAboveTheClose)
{
    const struct { double length; double threshold; } cases[] = {
        {90, 89}, {120, 89}, {89, 88}, {60, 59}, {30, 29}, {12.5, 11.5},
        {12, 89},  // 11 s would meet the close: the fixed second stays, as the game was built
        {0, 89},   // no length known yet
    };
    for (const auto& k : cases) {
        Cycle c;
        c.cycle.maxTime = k.length;
        EXPECT_DOUBLE_EQ(c.cycle.RearmThreshold(), k.threshold) << k.length;
    }
    // A 60-second draw: the next draw closes its bets and fetches its result again.
    Cycle c;
    c.Sync(20, 60);
    c.Seconds(20.5 + 60);
    EXPECT_EQ(c.hooks.zeros, 2);
    EXPECT_EQ(c.hooks.closes, 2);
    EXPECT_EQ(c.hooks.results, 2);
}

TEST(PelliskDrawCycle, TheLabelThatRepeatsAtZeroIsWrittenSixtyThenTheZeroStepShowsZero)
{
    Cycle c;
    c.Sync(0.3);  // "0" already shows before the clock reaches zero
    c.Frames(1);
    ASSERT_EQ(c.hooks.label, "0");
    c.hooks.writes.clear();
    c.Seconds(0.3);
    EXPECT_EQ(c.hooks.writes, (std::vector<std::string>{"60", "0"}));
    EXPECT_EQ(c.hooks.zeros, 1);
    c.Frames(1);
    EXPECT_EQ(c.hooks.label, "90");
    // Reaching zero from a label that showed "1" writes "0" once: the text changed.
    Cycle d;
    d.Sync(0.55);
    d.Frames(1);
    ASSERT_EQ(d.hooks.label, "1");
    d.hooks.writes.clear();
    d.Frames(1, 0.6);
    EXPECT_EQ(d.hooks.writes, (std::vector<std::string>{"0", "0"}));
}

TEST(PelliskDrawCycle, ATimerReplyOfALaterDrawReArmsOneOfTheSameDrawDoesNot)
{
    // Paused at 2.5 s with bets closed and the result fetched, resumed 40 s later in the next draw.
    Cycle later;
    later.Sync(20);
    later.Seconds(17.5);
    ASSERT_TRUE(later.cycle.noMoreBetsCalled && later.cycle.hasFetchedWinResult);
    later.cycle.Stop();
    later.now += 40;
    later.Sync(47.5);
    later.Seconds(44);
    EXPECT_EQ(later.hooks.closes, 2);
    EXPECT_EQ(later.hooks.results, 2);
    // Within one draw: the server's count may run a little ahead of ours, and nothing re-arms.
    for (const double ahead : {0.0, 0.6}) {
        Cycle same;
        same.Sync(20);
        same.Seconds(10);  // closed at 11 s
        same.Sync(same.cycle.SecondsLeftAt(same.now) + ahead);
        same.Seconds(3);
        EXPECT_EQ(same.hooks.closes, 1) << ahead;
        EXPECT_TRUE(same.cycle.noMoreBetsCalled) << ahead;
    }
}

TEST(PelliskScreen, AtTheCloseUnsentStakesGoBackAndSentOnesStayTakenInBothModes)
{
    for (const bool mobile : {false, true}) {
        Opened f({.mobile = mobile});
        f.Click("Canvas/Board/Bet_5");
        if (mobile) f.Click("Canvas/Commands/BetButton");  // sent: held on the locked board
        f.Click("Canvas/Board/Bet_6");
        f.Input().Type("7");
        f.Step();
        f.Api().GetTimer();
        f.Timer("11");
        for (int d = 0; d < 10; ++d) EXPECT_FLOAT_EQ(f.Position(d).betAmount, 0) << d << (mobile ? " points" : " printer");
        // Points mode locked the board after the send: only the sent 5 was ever placed there.
        EXPECT_EQ(f.Text("Canvas/Header/Balance"), mobile ? "995.00" : "1000.00");
        EXPECT_FALSE(f.Interactable("Canvas/Board/Bet_5"));
    }
}

TEST(PelliskScreen, ResumedIntoALaterDrawTheScreenStillClosesBetsAndFetchesTheResult)
{
    Opened f;
    f.Api().GetTimer();
    f.Timer("12");
    f.StepSeconds(9.5);  // 2.5 s left: closed, result requested
    ASSERT_EQ(f.Count("*/winresult?*"), 1u);
    ASSERT_EQ(f.log.Count("No Autoo Called"), 1u);
    // Resumed: the countdown waits for the timer reply, which comes in the next draw.
    f.engine->SetPaused(true);
    f.engine->SetPaused(false);
    f.StepSeconds(40);
    f.Timer("30");
    f.StepSeconds(19.5);
    EXPECT_EQ(f.log.Count("No Autoo Called"), 2u);
    f.StepSeconds(7);
    EXPECT_EQ(f.Count("*/winresult?*"), 2u);
}

}  // namespace
}  // namespace pellisk_test
