// The win-result reply: the wheel's target and the centre ball's stop index.
#include <gtest/gtest.h>

#include "ScreenFixture.h"

namespace brisola_test {
namespace {

// Feeds win-result replies to a screen and reads back the wheel's target and the ball's stop list.
// Each table row gets a fresh fixture, so the 1 and the empty list expected after unusable data
// are starting values, not leftovers of the row before.
TEST(BrisolaWinResult, TargetAndStopIndex)
{
    const struct { const char* reply; int target; std::vector<int> stops; } cases[] = {
        {R"({"data":[{"drawno":"7","booster":0}]})", 7, {0}},
        {R"({"data":[{"drawno":"3","booster":2}]})", 3, {0}},
        {R"({"data":[{"drawno":"9"}]})", 9, {0}},
        {R"({"data":[{"drawno":"x","booster":0}]})", 1, {0}},  // target keeps its value
        {R"({"data":[]})", 1, {}},                             // nothing changes
    };
    for (const auto& c : cases) {
        ScreenFixture f;
        f.Api().ProcessWinResult(c.reply);
        EXPECT_EQ(f.Wheel().TargetReward, c.target) << c.reply;
        EXPECT_EQ(f.Ball().validStopIndices, c.stops) << c.reply;
    }
    ScreenFixture f;
    // Forty replies reach one screen: the list must still hold a single index, so each reply
    // replaces the last one's, and whichever of the three is chosen passes.
    for (int i = 0; i < 40; ++i) {
        f.Api().ProcessWinResult(R"({"data":[{"drawno":"5","booster":1}]})");
        ASSERT_EQ(f.Ball().validStopIndices.size(), 1u);
        const int index = f.Ball().validStopIndices[0];
        EXPECT_TRUE(index == 5 || index == 10 || index == 15) << index;
    }
}

}  // namespace
}  // namespace brisola_test
