// How a win shows after the reveal: the winning position blinks with the pointer until the next
// spin or a click on the board, and the win label counts down at Take.
#include <gtest/gtest.h>

#include "ScreenFixture.h"

namespace brisola_test {
namespace {

constexpr const char* kNoStake = "pictures/button_secondary.svg";
constexpr const char* kStake = "pictures/button_primary.svg";

struct Opened : ScreenFixture {
    explicit Opened(Options o = {}) : ScreenFixture(o) { Reply("*/api/app/getBalance?*", R"({"balance":1000})"); }

    /// One draw from 5 s before zero to the end of its reveal, landing on `digit`.
    void Reveal(const std::string& digit)
    {
        Timer("5");
        StepSeconds(1.5);
        Reply("*/winresult?*", R"({"data":[{"drawno":")" + digit + R"(","booster":0}]})");
        for (int i = 0; i < 600 && !Wheel().isSpinning; ++i) Step();
        for (int i = 0; i < 600 && Wheel().Playing(); ++i) Step();
    }
    std::string Picture(int digit) const { return At<eng::Image>("Canvas/Board/Bet_" + std::to_string(digit))->sprite; }
    bool Highlighted() const { return Active("Canvas/Wheel/RedPin") && !Active("Canvas/Wheel/DefaultPin"); }
};

TEST(BrisolaWinBlink, TheDrawnDigitsPositionBlinksWithThePointer)
{
    for (const int digit : {0, 1, 7}) {
        SCOPED_TRACE(digit);
        Opened f;
        f.Reveal(std::to_string(digit));
        ASSERT_TRUE(f.Ui().isWinSpriteChanged);
        EXPECT_TRUE(f.log.Contains("Winning Number For Glowww: " + std::to_string(digit)));
        // Two states, 0.2 s each, starting with the highlighted pointer on the no-stake picture.
        EXPECT_TRUE(f.Highlighted());
        EXPECT_EQ(f.Picture(digit), kNoStake);
        f.StepSeconds(0.21);
        EXPECT_FALSE(f.Highlighted());
        EXPECT_EQ(f.Picture(digit), kStake);
        f.StepSeconds(0.2);
        EXPECT_TRUE(f.Highlighted());
        EXPECT_EQ(f.Picture(digit), kNoStake);
        for (int other = 0; other <= 9; ++other) {
            if (other != digit) {
                EXPECT_EQ(f.Picture(other), kNoStake) << other;
            }
        }
    }
}

TEST(BrisolaWinBlink, AClickOnTheBoardStopsIt)
{
    Opened f;
    f.Reveal("4");
    ASSERT_TRUE(f.Ui().isWinSpriteChanged);
    f.StepSeconds(0.21);  // the winning position shows the stake picture now
    f.Click("Canvas/Board/Bet_6");
    EXPECT_FALSE(f.Ui().isWinSpriteChanged);
    EXPECT_FALSE(f.Highlighted());
    EXPECT_TRUE(f.Active("Canvas/Wheel/DefaultPin"));
    EXPECT_EQ(f.Picture(4), kNoStake);
    EXPECT_EQ(f.Picture(6), kStake);
    f.StepSeconds(1);
    EXPECT_EQ(f.Picture(4), kNoStake);  // the blink is really gone
}

TEST(BrisolaWinBlink, TheNextSpinStopsIt)
{
    Opened f;
    f.Reveal("4");
    ASSERT_TRUE(f.Ui().isWinSpriteChanged);
    f.Timer("5");
    f.StepSeconds(1.5);
    f.Reply("*/winresult?*", R"({"data":[{"drawno":"9","booster":0}]})");
    for (int i = 0; i < 600 && !f.Wheel().isSpinning; ++i) f.Step();
    EXPECT_FALSE(f.Ui().isWinSpriteChanged);
    f.StepSeconds(1);
    EXPECT_EQ(f.Picture(4), kNoStake);
    EXPECT_FALSE(f.Highlighted());
}

TEST(BrisolaWinBlink, StoppingGivesEveryPositionThePictureOfItsOwnStake)
{
    Opened f;
    f.Click("Canvas/Board/Bet_3");
    f.Click("Canvas/Board/Bet_8");
    ASSERT_EQ(f.Picture(3), kStake);
    f.Ui().StartSpriteChange(2);  // Bet_3
    f.Step();
    EXPECT_EQ(f.Picture(3), kNoStake);
    f.Ui().StopSpriteChange();
    EXPECT_EQ(f.Picture(3), kStake);
    EXPECT_EQ(f.Picture(8), kStake);
    EXPECT_EQ(f.Picture(5), kNoStake);
    f.StepSeconds(0.5);
    EXPECT_EQ(f.Picture(3), kStake);
}

TEST(BrisolaWinCount, TheValuesDecayByTwoThirdsRoundedHalfToEven)
{
    using V = std::vector<long long>;
    const struct { float target; bool down; V values; } cases[] = {
        {100, true, {100, 67, 44, 30, 20, 13, 9, 6, 4, 3, 2, 1, 0}},
        {25, true, {25, 17, 11, 7, 5, 3, 2, 1, 0}},
        {10, true, {10, 7, 4, 3, 2, 1, 0}},
        {10, false, {0, 1, 2, 3, 4, 7, 10}},
        {2.5F, true, {2, 1, 0}},  // the target itself rounds half to even
        {0.4F, true, {0}},
    };
    for (const auto& c : cases) EXPECT_EQ(Common::UIManager::WinCountValues(c.target, c.down), c.values) << c.target;
}

TEST(BrisolaWinCount, TheLabelCountsAValueEvery80Milliseconds)
{
    Opened f;
    f.At<eng::Label>("Canvas/TakeWinPopup/Amount")->text = "25";
    f.Ui().AnimateWinAmount(25, true);
    std::vector<std::string> shown{f.Text("Canvas/Totals/WinValue")};
    for (int i = 0; i < 60; ++i) {
        f.Step();
        if (shown.back() != f.Text("Canvas/Totals/WinValue")) shown.push_back(f.Text("Canvas/Totals/WinValue"));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"25", "17", "11", "7", "5", "3", "2", "1", "0"}));
    EXPECT_EQ(f.Text("Canvas/TakeWinPopup/Amount"), "25");  // not counted

    // A new count replaces the running one; counting up ends on the rounded target.
    f.Ui().AnimateWinAmount(100, true);
    f.StepSeconds(0.2);
    f.Ui().AnimateWinAmount(10.4F, false);
    EXPECT_EQ(f.Text("Canvas/Totals/WinValue"), "0");
    f.StepSeconds(1);
    EXPECT_EQ(f.Text("Canvas/Totals/WinValue"), "10");
}

}  // namespace
}  // namespace brisola_test
