// The animal screen's draw: the countdown as mm:ss and "0" at zero, bets closing at 11 s and the
// result asked for in (2, 3], a timer reply in minutes refused, the result read as the light's
// stop, and the clock asked again at the end of every reveal that plays.
#include <gtest/gtest.h>

#include "Fixture.h"

namespace trevasso2_test {
namespace {

constexpr const char* kWinResult = "*/api/app/winresult?*";

std::string Win(const std::string& drawno, int booster = 1)
{
    return R"({"data":[{"drawno":")" + drawno + R"(","booster":)" + std::to_string(booster) + "}]}";
}

TEST(Trevasso2Cycle, TheCountdownReadsMinutesAndSecondsAndZeroAsZero)
{
    const struct {
        const char* time;
        const char* shown;
    } cases[] = {{"59.5", "00:59"}, {"60", "01:00"}, {"0.4", "00:00"}, {"125.9", "02:05"}};
    for (const auto& c : cases) {
        Fixture f;
        f.Timer(c.time, 60);
        EXPECT_EQ(f.Text("Canvas/Timer/Seconds"), c.shown) << c.time;
    }
    // The frame of zero shows "0"; the local restart then counts from the draw length.
    Fixture f;
    f.Timer("0.02", 60);
    f.Step(2);
    EXPECT_TRUE(f.log.Contains("🕛 Timer reached ZERO"));
    f.Step();
    EXPECT_EQ(f.Text("Canvas/Timer/Seconds"), "00:59");
}

TEST(Trevasso2Cycle, BetsCloseAtElevenAndTheResultIsAskedBetweenThreeAndTwo)
{
    Fixture f;
    f.Coins(1000);
    f.Place(4);
    f.Timer("11.03", 60);
    EXPECT_TRUE(f.Interactable("Canvas/Commands/BetButton"));
    f.Step(2);  // 11.0 s left
    EXPECT_FALSE(f.Interactable("Canvas/Commands/BetButton"));
    EXPECT_FLOAT_EQ(f.Position(4).betAmount, 0);
    EXPECT_TRUE(f.log.Contains("No Autoo Called"));

    f.Api().GetTimer();
    f.Timer("3.02", 60);
    EXPECT_EQ(f.Count(kWinResult), 0u);
    f.Step(2);  // 3.0 s left
    EXPECT_EQ(f.Count(kWinResult), 1u);
    EXPECT_EQ(f.Count("*/api/app/tempwinamount?*"), 2u);  // start-up and now
    f.StepSeconds(1.5);
    EXPECT_EQ(f.Count(kWinResult), 1u);

    // A jump over the whole window asks for no result in that draw.
    Fixture g;
    g.Timer("3.5", 60);
    g.Api().GetTimer();
    g.Timer("1.9", 60);
    g.Step(3);
    EXPECT_EQ(g.Count(kWinResult), 0u);
}

TEST(Trevasso2Cycle, ATimerInMinutesIsRefusedAndTheCountGoesOn)
{
    Fixture f;
    f.Timer("40", 60);
    f.Api().GetTimer();
    f.Timer("00:45", 90);
    EXPECT_TRUE(f.log.Contains("❌ Could not parse time as float: 00:45"));
    EXPECT_DOUBLE_EQ(f.Api().cycle.maxTime, 90);
    EXPECT_EQ(f.Text("Canvas/Timer/Seconds"), "00:39");
    EXPECT_TRUE(f.log.Contains("Timer API Raw Response: "));
}

TEST(Trevasso2Cycle, TheWinResultNamesTheLightsStop)
{
    const struct {
        const char* drawno;
        long long target;
        bool read;
    } cases[] = {{"07", 7, true}, {"12", 12, true}, {"13", 13, true}, {"7a", 5, false}, {"", 5, false}};
    for (const auto& c : cases) {
        Fixture f;
        f.Reveal().targetIndex = 5;
        f.Api().FetchWinResult();
        f.Reply(kWinResult, Win(c.drawno));
        EXPECT_EQ(f.Reveal().targetIndex, c.target) << c.drawno;
        EXPECT_EQ(f.log.Contains("🎯 Assigned Draw Number to objectIndex: "), c.read) << c.drawno;
    }
    Fixture f;
    f.Api().FetchWinResult();
    f.Reply(kWinResult, Win("7a"));
    EXPECT_TRUE(f.log.Contains("❌ Failed to parse draw number: 7a"));
}

TEST(Trevasso2Cycle, TheClockIsAskedAgainOnceTheRevealEnds)
{
    Fixture f;
    const std::size_t before = f.Count("*/api/app/gettimer?*");
    f.DrawToZero(Win("2"), 60);
    const std::size_t atZero = f.Count("*/api/app/gettimer?*");
    // The light: a lap of twelve pulses and two more onto the sparrow (0.3 s each).
    f.StepSeconds(4.1);
    EXPECT_EQ(f.Count("*/api/app/gettimer?*"), atZero);
    f.StepSeconds(0.3);
    EXPECT_EQ(f.Count("*/api/app/gettimer?*"), atZero + 1);
    EXPECT_GT(atZero, before);
    EXPECT_EQ(f.Count("*/api/app/lastresults?*"), 2u);
    EXPECT_EQ(f.Count("*/api/app/nextdraw?*"), 3u);  // start-up, zero, the reveal's end
}

}  // namespace
}  // namespace trevasso2_test
