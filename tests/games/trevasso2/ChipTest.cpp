// The chosen chip on the Trevasso2 screen: tinted gold instead of grown, the chip chosen before
// it given back its own colour, and the chip's value the one staked.
#include <gtest/gtest.h>

#include "Fixture.h"

namespace trevasso2_test {
namespace {

const eng::Color kGold = *eng::Color::FromHex("#FED700");

std::string ChipPath(int value) { return "Canvas/Chips/Bet" + std::to_string(value); }

TEST(Trevasso2Chips, TheChosenChipIsTintedGoldAndTheOneBeforeGetsItsOwnColourBack)
{
    Fixture f;
    // Chip 50 wears a colour of its own, which it must get back.
    const eng::Color own{0.5F, 0.6F, 0.7F, 1.0F};
    f.At<eng::Image>(ChipPath(50))->color = own;
    const auto colour = [&f](int value) { return f.At<eng::Image>(ChipPath(value))->color; };
    const auto scale = [&f](int value) { return f.At(ChipPath(value))->Rect().scale; };

    // The opening chip, 10, is the tinted one.
    EXPECT_EQ(colour(10), kGold);
    const struct { int chosen; int before; eng::Color beforeColour; } steps[] = {
        {50, 10, eng::Color::White()},
        {500, 50, own},
        {500, 500, kGold},  // the same chip again stays tinted
        {10, 500, eng::Color::White()},
    };
    for (const auto& s : steps) {
        f.Chip(s.chosen);
        EXPECT_EQ(colour(s.chosen), kGold) << s.chosen;
        EXPECT_EQ(colour(s.before), s.beforeColour) << s.chosen << " after " << s.before;
        EXPECT_EQ(scale(s.chosen), (eng::Vec2{1.0F, 1.0F})) << "no chip grows";
        EXPECT_EQ(f.Bets().currentBetAmount, static_cast<float>(s.chosen));
    }
}

}  // namespace
}  // namespace trevasso2_test
