// The card wheel's motion as pure functions: where each ring eases to after its free spin (the
// outer ring always forward by less than a turn, the inner ring always backward, up to more than
// a whole turn), where it rests, and which badge picture a booster shows.
#include <gtest/gtest.h>

#include "engine/Spin.h"
#include "games/feyvarn16/Roulette.h"

namespace {

using Feyvarn16::InnerStopAngle;
using Feyvarn16::OuterStopAngle;
using Feyvarn16::RestAngle;
using Feyvarn16::RingPlan;

constexpr float kPower = 600;
constexpr double kSpin = 2;

struct Case {
    const char* what;
    float velocity;     ///< + the outer ring, - the inner ring
    float afterSpin;    ///< the ring's angle read back into [0, 360) when the free spin ends
    const char* letter; ///< the stop
    float easeTo;       ///< the end of the ease, measured from `afterSpin`'s turn
    float rest;
};

TEST(Feyvarn16RingMotion, EachRingEasesInItsOwnDirectionOntoItsLettersAngle)
{
    const Case cases[] = {
        {"outer past its stop goes round forward", kPower, 100, "J", 382, 22},
        {"outer short of its stop, no whole turn", kPower, 10, "A", 44.5F, 44.5F},
        {"outer on its stop stays", kPower, 0, "Q", 0, 0},
        {"outer onto the king", kPower, 300, "K", 427.4F, 67.4F},
        {"inner goes backward through more than a turn", -kPower, 300, "H", -67.6F, -67.6F},
        {"inner on its stop stays", -kPower, 0, "C", 0, 0},
        {"inner onto diamonds", -kPower, 10, "D", -22, -22},
        {"inner onto spades from just above it", -kPower, 315.5F, "S", -45, -45},
    };
    for (const Case& c : cases) {
        const std::optional<float> stop = c.velocity > 0 ? OuterStopAngle(c.letter) : InnerStopAngle(c.letter);
        ASSERT_TRUE(stop) << c.what;
        // Started so that the free spin leaves the ring at `afterSpin`.
        const float start = c.afterSpin - c.velocity * static_cast<float>(kSpin);
        const eng::SpinPlan plan = RingPlan(start, c.velocity, kSpin, 1.0, stop);
        const eng::SpinThenEase motion(plan);
        const float turns = 360.0F * std::floor(motion.EaseStart() / 360.0F);  // the spin's whole turns
        EXPECT_NEAR(motion.EaseStart() - turns, c.afterSpin, 1e-2) << c.what;
        EXPECT_NEAR(motion.FinalAngle() - turns, c.easeTo, 1e-2) << c.what;
        EXPECT_NEAR(RestAngle(plan), c.rest, 1e-2) << c.what;
        // Half-way through the ease the ring has come most of the way (OutCubic: 87.5 %).
        const float half = motion.AngleAt(kSpin + 0.5) - turns;
        EXPECT_NEAR(half, c.afterSpin + 0.875F * (c.easeTo - c.afterSpin), 1e-2) << c.what;
    }
}

TEST(Feyvarn16RingMotion, ALetterWithoutAnAngleLeavesTheRingWhereTheSpinLeftIt)
{
    for (const float velocity : {kPower, -kPower}) {
        const eng::SpinPlan plan = RingPlan(37.0F, velocity, kSpin, 1.0, std::nullopt);
        const eng::SpinThenEase motion(plan);
        EXPECT_FLOAT_EQ(motion.FinalAngle(), motion.EaseStart()) << velocity;
        EXPECT_FLOAT_EQ(motion.AngleAt(kSpin + 0.5), motion.EaseStart()) << velocity;
    }
    EXPECT_FALSE(OuterStopAngle("S"));
    EXPECT_FALSE(InnerStopAngle("K"));
    EXPECT_FALSE(OuterStopAngle(""));
}

TEST(Feyvarn16RingMotion, ABoosterAboveOneShowsThePictureOneBelowIt)
{
    const struct {
        std::optional<long long> booster;
        std::optional<std::size_t> badge;
    } cases[] = {
        {std::nullopt, std::nullopt}, {0, std::nullopt}, {1, std::nullopt}, {-3, std::nullopt},
        {2, 1}, {3, 2}, {5, 4}, {6, std::nullopt},  // five pictures: boosters 2 to 5
    };
    for (const auto& c : cases)
        EXPECT_EQ(Feyvarn16::WheelBadge(c.booster, 5), c.badge) << c.booster.value_or(-99);
}

}  // namespace
