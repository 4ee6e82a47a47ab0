// The draw cycle's thresholds, driven by a fake real-time clock: each case synchronises the
// countdown at some seconds left and steps frames of 1/60 s of real time.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "games/common/DrawCycle.h"

namespace {

struct RecordingHooks final : Common::DrawCycleHooks {
    bool controller = true;
    std::string label = "--";
    int closes = 0;
    int results = 0;
    int zeros = 0;
    float fill = -1;
    std::vector<std::string> events;
    double now = 0;

    bool HasScreenController() const override { return controller; }
    std::string TimerText(std::size_t) const override { return label; }
    void SetTimerText(std::size_t, const std::string& text) override { label = text; }
    void CloseBets() override { ++closes; events.push_back("close@" + std::to_string(now)); }
    void RequestResult() override { ++results; events.push_back("result"); }
    void SetFill(float amount) override { fill = amount; }
    void Zero() override { ++zeros; events.push_back("zero:" + label); }
    void OnMoment(const std::string& name) override { events.push_back(name); }
};

/// Hooks that keep every countdown label apart.
struct LabelHooks final : Common::DrawCycleHooks {
    std::vector<std::string> labels = std::vector<std::string>(2);
    float fill = -1;
    bool HasScreenController() const override { return true; }
    std::string TimerText(std::size_t i) const override { return labels.at(i); }
    void SetTimerText(std::size_t i, const std::string& text) override { labels.at(i) = text; }
    void CloseBets() override {}
    void RequestResult() override {}
    void SetFill(float amount) override { fill = amount; }
    void Zero() override {}
};

struct Fixture {
    Common::GameProfile profile{};
    Common::DrawCycle cycle{profile};
    RecordingHooks hooks;
    double now = 100.0;  // real time since process start; the screen opened long after start

    void Sync(double secondsLeft, double drawLength = 60)
    {
        cycle.maxTime = drawLength;
        cycle.Synchronise(secondsLeft, now);
    }
    void Frame(double dt = 1.0 / 60)
    {
        now += dt;
        hooks.now = now;
        cycle.Tick(now, hooks);
    }
    void FrameAtSameTime() { cycle.Tick(now, hooks); }
};

TEST(DrawCycle, ATimerWithoutAUsableDrawLengthReachesZeroOnceAndWaitsForTheNextSync)
{
    for (const double length : {0.0, -60.0, std::nan("")}) {
        SCOPED_TRACE(length);
        Fixture f;
        f.Sync(2, length);
        for (int i = 0; i < 600; ++i) f.Frame();
        EXPECT_EQ(f.hooks.zeros, 1) << "zero once, not in every frame";
        EXPECT_FALSE(f.cycle.Running());
        f.Sync(5, 60);
        for (int i = 0; i < 6 * 60; ++i) f.Frame();
        EXPECT_EQ(f.hooks.zeros, 2) << "the next reply starts the count again";
        EXPECT_TRUE(f.cycle.Running());
    }
}

TEST(DrawCycle, AReplyOfTheDrawJustAtZeroCountsOnToTheNextDrawsZero)
{
    // The reply comes 50 ms after the zero step (or on a fresh or stopped count) and says how many
    // seconds are left; the next zero must come once, where the reply's own draw count puts it.
    enum class Before { Zero, Nothing, Stop };
    const struct {
        const char* name;
        Before before;
        double zeroAt;
        double secondsLeft;
        double nextZeroIn;  // real seconds from the reply to the next zero step
    } cases[] = {
        {"reads 0 just after zero", Before::Zero, 0, 0, 60},
        {"ending draw's last instant", Before::Zero, 0, 0.02, 60.02},
        {"half a second behind", Before::Zero, 0, 0.5, 60.5},
        {"early zero, 1.9 s of the same draw", Before::Zero, 2, 1.9, 59.9},
        {"the next draw", Before::Zero, 0, 59.5, 59.5},
        {"the next draw after an early zero", Before::Zero, 2, 59.5, 57.5},
        {"first sync on a fresh screen", Before::Nothing, 0, 0.02, 0.02},
        {"first sync after a pause", Before::Stop, 0, 0.02, 0.02},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        f.profile.zeroAt = c.zeroAt;
        if (c.before != Before::Nothing) {
            f.Sync(c.zeroAt + 0.5);
            for (int i = 0; i < 40 && f.hooks.zeros == 0; ++i) f.Frame();
            ASSERT_EQ(f.hooks.zeros, 1);
            for (int i = 0; i < 3; ++i) f.Frame();
            if (c.before == Before::Stop) f.cycle.Stop();
        }
        const int zeros = f.hooks.zeros;
        const int closes = f.hooks.closes;
        const double replyAt = f.now;
        f.Sync(c.secondsLeft);
        f.FrameAtSameTime();
        while (f.hooks.zeros == zeros && f.now < replyAt + 62) f.Frame();
        EXPECT_NEAR(f.now - replyAt, c.nextZeroIn, 1.0 / 60) << "one zero, at the reply's draw end";
        EXPECT_EQ(f.hooks.zeros, zeros + 1);
        EXPECT_EQ(f.hooks.closes, closes + 1) << "bets close once before that zero";
    }
}

TEST(DrawCycle, ThresholdsAtTheirExactSecondsLeft)
{
    const struct { double secondsLeft; int closes; int results; } cases[] = {
        {11.01, 0, 0},  // still open
        {11.0, 1, 0},   // exactly 11 closes
        {8.0, 1, 0},    // a screen opened at 8 s closes in its first frame
        {4.0, 1, 1},    // exactly 4 requests the result
        {3.5, 1, 1},    // opened at 3.5 s: close and result in the same frame
        {3.0, 1, 0},    // exactly 3 does not request
        {59.5, 0, 0},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.Sync(c.secondsLeft);
        f.FrameAtSameTime();
        EXPECT_EQ(f.hooks.closes, c.closes) << c.secondsLeft;
        EXPECT_EQ(f.hooks.results, c.results) << c.secondsLeft;
    }
}

TEST(DrawCycle, LabelRoundsHalvesAwayAndFillShowsTheElapsedPart)
{
    const struct { double secondsLeft; const char* label; bool closed; float fill; } cases[] = {
        {45.6, "46", false, static_cast<float>((60 - 45.6) / 60)},
        {10.5, "11", true, static_cast<float>((60 - 10.5) / 60)},
        {60.0, "60", false, 0.0f},
        {75.0, "75", false, 0.0f},  // more than the draw length: the fill stays empty
    };
    for (const auto& c : cases) {
        Fixture f;
        f.Sync(c.secondsLeft);
        f.FrameAtSameTime();
        EXPECT_EQ(f.hooks.label, c.label) << c.secondsLeft;
        EXPECT_EQ(f.hooks.closes == 1, c.closed) << c.secondsLeft;
        EXPECT_FLOAT_EQ(f.hooks.fill, c.fill) << c.secondsLeft;
    }
}

TEST(DrawCycle, TheFillMovesOnlyInTheFramesWhereItsLabelChanges)
{
    // Three and a half seconds of frames, across a re-synchronisation to another draw length.
    Fixture f;
    f.Sync(45.6);
    f.FrameAtSameTime();
    int labelSteps = 0;
    int fillSteps = 0;
    for (int frame = 0; frame < 210; ++frame) {
        if (frame == 120)
            f.Sync(f.cycle.currentTime, 90);  // same seconds left, a longer draw: the fill must follow
        const std::string label = f.hooks.label;
        const float fill = f.hooks.fill;
        f.Frame();
        const bool labelMoved = f.hooks.label != label;
        const bool fillMoved = f.hooks.fill != fill;
        labelSteps += labelMoved;
        fillSteps += fillMoved;
        if (frame != 120)
            EXPECT_EQ(fillMoved, labelMoved) << "frame " << frame << " label " << f.hooks.label;
        else
            EXPECT_TRUE(fillMoved) << "a new draw length shows at once";
        EXPECT_NEAR(f.hooks.fill, (f.cycle.maxTime - f.cycle.currentTime) / f.cycle.maxTime, 1.0 / 60)
            << "the fill never lags its label by more than a second";
    }
    EXPECT_EQ(labelSteps, 4);  // 46 to 42
    EXPECT_EQ(fillSteps, 5);   // and once for the new draw length
}

TEST(DrawCycle, OneFullDrawFiresEachMomentOnceAndRestartsFromTheDrawLength)
{
    Fixture f;
    f.Sync(20);
    for (int i = 0; i < 20 * 60 + 20; ++i) f.Frame();
    EXPECT_EQ(f.hooks.closes, 1);
    EXPECT_EQ(f.hooks.results, 1);
    ASSERT_EQ(f.hooks.zeros, 1);
    EXPECT_EQ(f.hooks.events.back(), "zero:0");  // the label shows "0" when the zero step runs
    EXPECT_EQ(f.hooks.label, "60");              // then counts down locally from the draw length
    EXPECT_FALSE(f.cycle.noMoreBetsCalled);      // re-armed by the frames with 59 s or more left
    EXPECT_FALSE(f.cycle.hasFetchedWinResult);
    // The next draw closes and requests again.
    for (int i = 0; i < 60 * 60; ++i) f.Frame();
    EXPECT_EQ(f.hooks.closes, 2);
    EXPECT_EQ(f.hooks.results, 2);
    EXPECT_EQ(f.hooks.zeros, 2);
}

TEST(DrawCycle, ADrawShorterThan59SecondsNeverReArms)
{
    Fixture f;
    f.Sync(20, 30);
    for (int i = 0; i < (20 + 30 + 30) * 60 + 10; ++i) f.Frame();
    EXPECT_EQ(f.hooks.zeros, 3);
    EXPECT_EQ(f.hooks.closes, 1);
    EXPECT_EQ(f.hooks.results, 1);
    // A timer reply with 59 s or more left re-arms the marks.
    f.Sync(59.5, 60);
    f.Frame();
    for (int i = 0; i < 60 * 60; ++i) f.Frame();
    EXPECT_EQ(f.hooks.closes, 2);
    EXPECT_EQ(f.hooks.results, 2);
}

TEST(DrawCycle, AFrameGapOverTheResultWindowSkipsTheRequest)
{
    Fixture f;
    f.Sync(5);
    f.Frame();
    f.Frame(2.5);  // from 4.98 to 2.48 s left in one frame
    EXPECT_EQ(f.hooks.results, 0);
    EXPECT_EQ(f.hooks.closes, 1);
}

TEST(DrawCycle, CountsOnTheRealClockWhateverTheFrameRate)
{
    Fixture f;
    f.Sync(30);
    for (int i = 0; i < 10; ++i) f.Frame(0.5);  // slow frames: 5 s of real time
    EXPECT_DOUBLE_EQ(f.cycle.currentTime, 25.0);
    EXPECT_EQ(f.hooks.label, "25");
}

TEST(DrawCycle, WithoutTheScreenControllerNoLabelAndNoZeroStepButTheRestartHappens)
{
    Fixture f;
    f.hooks.controller = false;
    f.Sync(0.01);
    f.Frame();
    EXPECT_EQ(f.hooks.label, "--");
    EXPECT_EQ(f.hooks.zeros, 0);
    EXPECT_DOUBLE_EQ(f.cycle.serverStartTime, 60);
}

TEST(DrawCycle, StoppedCountdownWaitsForTheNextSynchronisation)
{
    Fixture f;
    f.Sync(30);
    f.Frame();
    f.cycle.Stop();
    const std::string label = f.hooks.label;
    for (int i = 0; i < 120; ++i) f.Frame();
    EXPECT_EQ(f.hooks.label, label);
    f.Sync(12);
    f.Frame();
    EXPECT_EQ(f.hooks.label, "12");
}

TEST(DrawCycle, ProfileValuesOfOtherGamesMoveTheMoments)
{
    // A 90-second game closing at 10 s, requesting in [2, 3] and re-arming 5 s below the draw length.
    Fixture f;
    f.profile.betsCloseAt = 10;
    f.profile.resultWindow = {2, 3, true};
    f.profile.rearmAt = 5;
    f.profile.rearmBelowDrawLength = true;
    f.profile.timerLabels = {Common::TimerLabel::Of(Common::TimerFormat::MinutesSecondsFloor, "0:00")};
    f.profile.zeroLogText = "🕛 Timer reached ZERO - restarting round";
    Log::Capture log;
    f.Sync(10.5, 90);
    f.FrameAtSameTime();
    EXPECT_EQ(f.hooks.closes, 0);
    EXPECT_EQ(f.hooks.label, "00:10");
    for (int i = 0; i < 31; ++i) f.Frame();
    EXPECT_EQ(f.hooks.closes, 1);
    f.Sync(2.0, 90);
    f.FrameAtSameTime();
    EXPECT_EQ(f.hooks.results, 1);
    for (int i = 0; i < 2 * 60 + 5; ++i) f.Frame();
    EXPECT_EQ(f.hooks.events.back(), "zero:0:00");
    EXPECT_EQ(log.Count("🕛 Timer reached ZERO - restarting round"), 1u);
    EXPECT_FALSE(log.Contains("restarting from 60"));
    for (int i = 0; i < 60; ++i) f.Frame();
    EXPECT_FALSE(f.cycle.noMoreBetsCalled);  // 89 s left >= 90 - 5
}

TEST(DrawCycle, AnEarlyZeroRestartsTheCountTwoSecondsBeforeTheDraw)
{
    Fixture f;
    f.profile.zeroAt = 2;
    f.Sync(2.5, 90);
    for (int i = 0; i < 29; ++i) f.Frame();
    EXPECT_EQ(f.hooks.zeros, 0);
    for (int i = 0; i < 2; ++i) f.Frame();  // 2.0 s left: zero once, then 90 s from the full length
    EXPECT_EQ(f.hooks.zeros, 1);
    f.Frame();
    EXPECT_NEAR(f.cycle.currentTime, 90 - 1.0 / 60, 1e-6);
}

TEST(DrawCycle, ExtraMomentsRunOncePerDrawAndReArm)
{
    Fixture f;
    f.profile.moments = {{"rowSync", {29, 30}}, {"blink15", {15, 15, true}}};
    f.Sync(30.5);
    for (int i = 0; i < 60; ++i) f.Frame();  // through (29, 30]
    f.Sync(15);                              // exactly 15.0 in one frame, twice
    f.FrameAtSameTime();
    f.FrameAtSameTime();
    const auto count = [&](const std::string& name) { return std::count(f.hooks.events.begin(), f.hooks.events.end(), name); };
    EXPECT_EQ(count("rowSync"), 1);
    EXPECT_EQ(count("blink15"), 1);
    f.Sync(59.5);  // the re-arm second: the next draw has its moments again
    f.FrameAtSameTime();
    f.Sync(29.5);
    f.FrameAtSameTime();
    EXPECT_EQ(count("rowSync"), 2);
}

TEST(DrawCycle, EveryLabelHasItsFormatAndZeroTextAndTheFillMayShrink)
{
    Common::GameProfile profile;
    profile.timerLabels = {Common::TimerLabel::Of(Common::TimerFormat::RoundedSeconds),
                           {[](double t) { return "T-" + std::to_string(static_cast<int>(t)); }, "closed", {}}};
    profile.fill = Common::FillDirection::Shrinks;
    Common::DrawCycle cycle{profile};
    LabelHooks hooks;
    cycle.maxTime = 60;
    cycle.Synchronise(45.6, 0);
    cycle.Tick(0, hooks);
    EXPECT_EQ(hooks.labels[0], "46");
    EXPECT_EQ(hooks.labels[1], "T-45");
    EXPECT_FLOAT_EQ(hooks.fill, static_cast<float>(45.6 / 60));
    cycle.Tick(46, hooks);
    EXPECT_EQ(hooks.labels[0], "0");
    EXPECT_EQ(hooks.labels[1], "closed");
    EXPECT_FLOAT_EQ(hooks.fill, 0.0f);
}

}  // namespace
