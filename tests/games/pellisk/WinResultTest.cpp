// The win-result reply names the wheel clip and the drawn digit.
#include <gtest/gtest.h>

#include "ScreenFixture.h"

namespace pellisk_test {
namespace {

TEST(PelliskWinResult, TheClipIsTheDigitWithItsBoosterFormAndTheDigitReadsAsAnInteger)
{
    // Only boosters 2 and 4 add a prefix, whether sent as number or text. Other values, unreadable
    // text or no booster at all leave the bare digit as the clip name.
    const struct { const char* data; const char* clip; int digit; } cases[] = {
        {R"({"drawno":"7","booster":2})", "A2X_7", 7},
        {R"({"drawno":"7","booster":4})", "A4X_7", 7},
        {R"({"drawno":"7","booster":"4"})", "A4X_7", 7},  // a booster written as text
        {R"({"drawno":"7","booster":3})", "7", 7},
        {R"({"drawno":"7","booster":1})", "7", 7},
        {R"({"drawno":"0","booster":0})", "0", 0},
        {R"({"drawno":"5"})", "5", 5},
        {R"({"drawno":"5","booster":"two"})", "5", 5},
        {R"({"drawno":"x","booster":2})", "A2X_x", -1},  // no digit: no glow, and no clip of that name
    };
    for (const auto& c : cases) {
        // A new screen for each case, so no clip or digit carries over from the case before.
        Opened f;
        f.Api().FetchWinResult();
        f.Reply("*/winresult?*", std::string(R"({"data":[)") + c.data + "]}");
        EXPECT_EQ(f.Api().targetAnimation, c.clip) << c.data;
        EXPECT_EQ(f.Api().GetWinningNumberValue(), c.digit) << c.data;
    }
}

TEST(PelliskWinResult, AReplyWithoutDataKeepsTheLastClipAndDigit)
{
    Opened f;
    EXPECT_EQ(f.Api().targetAnimation, "0");
    EXPECT_EQ(f.Api().winNUmber, 0);
    f.Api().FetchWinResult();
    // Clip A4X_8 and digit 8 differ from the starting "0" and 0, so the loop below would notice a
    // reset as well as a wrong overwrite. All three replies go to the same screen, one after
    // another.
    f.Reply("*/winresult?*", R"({"data":[{"drawno":"8","booster":4}]})");
    for (const char* reply : {R"({"data":[]})", R"({"data":{}})", "not json"}) {
        f.Api().FetchWinResult();
        f.Reply("*/winresult?*", reply);
        EXPECT_EQ(f.Api().targetAnimation, "A4X_8") << reply;
        EXPECT_EQ(f.Api().winNUmber, 8) << reply;
    }
}

}  // namespace
}  // namespace pellisk_test
