// The Morvayne wheel's motion: the stop-angle table as it stands, the clockwise stop ease onto it,
// the free spin, and the booster badge.
#include <gtest/gtest.h>

#include "games/morvayne/Roulette.h"

namespace {

TEST(MorvayneStopAngles, EveryDigitHasItsAngleAndNothingElseHasOne)
{
    const struct { const char* digit; float angle; } table[] = {
        {"0", -144}, {"1", -252.6F}, {"2", -180}, {"3", -108}, {"4", -34},
        {"5", -287}, {"6", -216}, {"7", -324}, {"8", -72}, {"9", 0},
    };
    for (const auto& row : table) {
        const auto angle = Morvayne::StopAngle(row.digit);
        ASSERT_TRUE(angle) << row.digit;
        EXPECT_FLOAT_EQ(*angle, row.angle) << row.digit;
    }
    for (const char* text : {"", " ", "10", "07", "a", "-1"}) EXPECT_FALSE(Morvayne::StopAngle(text)) << text;
}

TEST(MorvayneStop, TurnsClockwiseOntoTheDigitInOneSecond)
{
    const struct { float start; const char* digit; float turn; float end; } cases[] = {
        {0, "9", 0, 0},           // already there: no movement
        {350, "7", 674, -324},    // the orientation of 36 degrees, reached clockwise
        {10, "4", 44, -34},
        {200, "1", 452.6F, -252.6F},
        {123, "10", 0, 123},      // no angle: the wheel holds where the free spin left it
    };
    for (const auto& c : cases) {
        const float target = Morvayne::StopTarget(c.start, Morvayne::StopAngle(c.digit));
        EXPECT_NEAR(c.start - target, c.turn, 1e-3) << c.start << " " << c.digit;
        EXPECT_FLOAT_EQ(Morvayne::StopAngleAt(c.start, target, 0, 1), c.start);  // the first frame shows the start
        float last = c.start;
        for (double t = 0.1; t < 1.0; t += 0.1) {
            const float now = Morvayne::StopAngleAt(c.start, target, t, 1);
            EXPECT_LE(now, last) << "never turns back, at " << t;
            last = now;
        }
        EXPECT_NEAR(Morvayne::StopAngleAt(c.start, target, 1.0, 1), c.end, 1e-3) << c.digit;
    }
    // Ease-out cubic: half-way through, seven eighths of the turn are done.
    EXPECT_NEAR(Morvayne::StopAngleAt(350, -324, 0.5, 1), 350 - 674 * 0.875F, 1e-2);
}

TEST(MorvayneFreeSpin, ClockwiseAtThePowerAndSlowedByTheDrag)
{
    EXPECT_FLOAT_EQ(Morvayne::FreeSpinAngle(10, -600, 0, 2), 10 - 1200);
    const float dragged = Morvayne::FreeSpinAngle(10, -600, 0.5F, 2);
    EXPECT_LT(dragged, 10 - 600);  // still turns clockwise well over a turn and a half
    EXPECT_GT(dragged, 10 - 1200); // but less far than without drag
}

TEST(MorvayneBadge, PicturesBoosterTwoOnwardAndHidesWhatItCannotPicture)
{
    const struct { std::optional<std::string> booster; bool shown; std::size_t sprite; } cases[] = {
        {"2", true, 0}, {"3", true, 1}, {"4", true, 2},
        {"5", false, 0},  // beyond the three pictures: hidden, never the last draw's badge
        {"1", false, 0}, {"0", false, 0}, {"-3", false, 0}, {"", false, 0}, {std::nullopt, false, 0},
        {"2.5", false, 0}, {"two", false, 0}, {" 2", false, 0},
    };
    for (const auto& c : cases) {
        const auto badge = Morvayne::BadgeFor(c.booster, 3);
        EXPECT_EQ(badge.shown, c.shown) << c.booster.value_or("<none>");
        if (c.shown) {
            EXPECT_EQ(badge.sprite, c.sprite) << *c.booster;
        }
    }
}

}  // namespace
