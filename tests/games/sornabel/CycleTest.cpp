// The fruit screen's request client: the win result becomes the three reels' stops (what cannot be
// read keeps the last stop), the first results reply holding a result poses the reels once, the
// top bar shows the date, the user, the game id and the next draw, and the timer reply is logged.
#include <gtest/gtest.h>

#include "Fixture.h"
#include "engine/Controls.h"

namespace sornabel_test {
namespace {

// The fruit and number stops are zero-based, the booster is the value itself. The defaulted
// comparison lets a case check all three at once.
struct Stops {
    int fruit, number, booster;
    bool operator==(const Stops&) const = default;
};

Stops StopsOf(const Fixture& f) { return {f.Reels().m_NumberSpriteValue, f.Reels().m_NumberValue, f.Reels().m_BoosterStopValue}; }

// Each field is read on its own. The stop is drawno minus 1, also off the board: 12 gives 11, 0
// gives -1 and 13 gives 12. An unreadable booster leaves 2 while drawno 9 still sets 8, and an
// unreadable drawno leaves 4 while booster 4 is taken.
TEST(SornabelCycle, TheWinResultSetsTheStopsAndWhatCannotBeReadKeepsItsStop)
{
    struct Case {
        const char* reply;
        Stops expected;
        const char* line;  ///< a line the reply must log
    };
    // Every case starts from the stops (4, 4, 2) of "5" with booster 2.
    const Case cases[] = {
        {R"({"data":[{"drawno":"12","booster":3}]})", {11, 11, 3}, "Resultt : 12"},
        {R"({"data":[{"drawno":"12","booster":"3"}]})", {11, 11, 3}, "Bosster : 3"},
        {R"({"data":[{"drawno":"0","booster":1}]})", {-1, -1, 1}, "Resultt : 0"},
        {R"({"data":[{"drawno":"13","booster":21}]})", {12, 12, 21}, "Bosster : 21"},
        {R"({"data":[{"drawno":"9"}]})", {8, 8, 2}, "❌ Failed to parse booster: "},
        {R"({"data":[{"drawno":"9","booster":"x2"}]})", {8, 8, 2}, "❌ Failed to parse booster: x2"},
        {R"({"data":[{"drawno":"A","booster":4}]})", {4, 4, 4}, "❌ Failed to parse drawno: A"},
        {R"({"data":[]})", {4, 4, 2}, "⚠️ No data found in win result."},
        {R"({"data":)", {4, 4, 2}, "❌ Error parsing win result JSON: "},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.Api().ProcessWinResult(R"({"data":[{"drawno":"5","booster":2}]})");
        // The parentheses keep the macro from splitting the braces at their commas.
        ASSERT_EQ(StopsOf(f), (Stops{4, 4, 2}));
        // Cleared so that the first result's lines cannot satisfy the checks below.
        f.log.Clear();
        f.Api().ProcessWinResult(c.reply);
        EXPECT_EQ(StopsOf(f), c.expected) << c.reply;
        EXPECT_TRUE(f.log.Contains(c.line)) << c.reply;
        EXPECT_FALSE(f.log.Contains("🎯 Winning Number")) << "the wheel games' line is not this game's";
    }
}

TEST(SornabelCycle, TheFirstResultsReplyWithAResultPosesTheReelsOnceAndNoLaterOne)
{
    Fixture f;
    f.Reply("*/api/app/lastresults?*",
            R"({"success":true,"data":[{"drawno":"7","booster":3,"timeopen":"10:00","timeclose":"10:01"},{"drawno":"2","booster":0}]})");
    // Draw 7 is index 6, so the padding is -(35 + 6) * 152 = -6232. The booster reel has its own
    // table of stops, where 3 stands at -6535.
    EXPECT_EQ(f.Padding(kReel1), NumberStop(6));
    EXPECT_EQ(f.Padding(kReel2), NumberStop(6));
    EXPECT_EQ(f.Padding(kReel3), -6535);
    EXPECT_EQ(f.Text("Canvas/Preview/Number"), "7");
    EXPECT_TRUE(f.log.Contains("🎯 First draw processed - DrawNo: 7, DrawIndex: 6"));
    EXPECT_TRUE(f.log.Contains("🎯 First booster processed - Booster: 3, BoosterIndex: 3"));
    EXPECT_TRUE(f.Api().hasProcessedFirstDraw);

    // Draw 9 would move the number reels to -(35 + 8) * 152 = -6536, so an unchanged padding shows
    // that the second reply posed nothing.
    f.Api().FetchLastDrawResults();
    f.Reply("*/api/app/lastresults?*", R"({"success":true,"data":[{"drawno":"9","booster":2}]})");
    EXPECT_EQ(f.Padding(kReel2), NumberStop(6)) << "the reels are posed once per screen";
    EXPECT_EQ(f.Text("Canvas/Preview/Number"), "7");
}

// Only the newest entry counts for the pose: with its drawno empty the reels stay at rest, the
// older 4 is not used instead, and the flag is set all the same. The later 9 then finds the one
// chance used up.
TEST(SornabelCycle, AFirstReplyWhoseNewestResultIsEmptyPosesNothingEverAndStillFillsTheStrip)
{
    Fixture f;
    const int rest = f.Padding(kReel2);
    f.Reply("*/api/app/lastresults?*", R"({"success":true,"data":[{"drawno":"","booster":2},{"drawno":"4","booster":0}]})");
    EXPECT_EQ(f.Padding(kReel2), rest);
    EXPECT_TRUE(f.Api().hasProcessedFirstDraw);
    const auto* strip = Sornabel::GameHistoryHandler::Instance();
    ASSERT_EQ(strip->Cards().size(), 1u) << "no newest card, the older result still shown";
    f.Api().FetchLastDrawResults();
    f.Reply("*/api/app/lastresults?*", R"({"success":true,"data":[{"drawno":"9","booster":2}]})");
    EXPECT_EQ(f.Padding(kReel2), rest) << "no later reply poses the reels";
}

TEST(SornabelCycle, TheTopBarShowsTodayTheUserTheGameIdAndTheNextDraw)
{
    {
        Fixture nameless;
        EXPECT_EQ(nameless.Text("Canvas/Header/User"), "") << "no name stored: an empty label";
    }
    // Opened by hand, because the name must be in the store before the screen loads.
    Fixture f(false, false);
    f.store.SetString("username", "counter7");
    eng::DatePicker::SetTodaySource([] { return eng::DatePicker::Date{std::chrono::year{2026}, std::chrono::month{3}, std::chrono::day{4}}; });
    f.Open();
    // The source is static and would carry over into later tests, so it is cleared as soon as
    // Open() has filled the date label.
    eng::DatePicker::SetTodaySource({});
    EXPECT_EQ(f.Text("Canvas/Header/Date"), "04-03-2026");
    EXPECT_EQ(f.Text("Canvas/Header/User"), "counter7");
    EXPECT_EQ(f.Text("Canvas/Header/GameId"), "sornabel");
    EXPECT_EQ(f.Text("Canvas/Commands/GameId"), "sornabel");
    // Both labels join timeopen and timeclose with a space, here a time and its PM mark.
    f.Reply("*/api/app/nextdraw?*", R"({"data":[{"timeopen":"10:30","timeclose":"PM"}]})");
    EXPECT_EQ(f.Text("Canvas/Timer/NextDraw"), "10:30 PM");
    EXPECT_EQ(f.Text("Canvas/Header/NextDraw"), "10:30 PM");
}

TEST(SornabelCycle, TheTimerReplyIsLoggedBeforeItsTimeIsRead)
{
    Fixture f;
    f.Timer("40", 90);
    // The expected text stops before the closing brace, so other fields may follow totalTimer.
    EXPECT_TRUE(f.log.Contains(R"(Timer API Raw Response: {"time":"40","totalTimer":90)"));
    EXPECT_EQ(f.Text("Canvas/Timer/Seconds"), "40");
}

}  // namespace
}  // namespace sornabel_test
