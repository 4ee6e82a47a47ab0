// The number lottery's own rules: how a timer reply's `time` is read by its `format`, the colour
// of a drawn number, and the number a position's name gives.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "games/families/lottery/Rules.h"
#include "games/ombrel/Ombrel.h"

namespace {

TEST(OmbrelTimer, TheTimeIsReadByItsFormat)
{
    struct Case {
        const char* time;
        const char* format;
        // An empty optional means the text gave no time at all, which differs from 0.0, the value
        // "-3" is raised to.
        std::optional<double> seconds;
    };
    // With "minutes" in either case the text is m * 60 + s, so "4:05" gives 4 * 60 + 5 = 245.
    // Under the other formats tried here it must be a plain number: "45.5" passes and "2:30" does
    // not.
    const Case cases[] = {
        {"2:30", "minutes", 150.0}, {"2:30", "Minutes", 150.0}, {"4:05", "MINUTES", 245.0},
        {"0:90", "minutes", 90.0},  // the seconds part is not bounded
        {"150", "minutes", 150.0},  // not two parts: read as seconds
        {"1:2:3", "minutes", std::nullopt}, {"a:30", "minutes", std::nullopt},
        {"2:30", "seconds", std::nullopt}, {"2:30", "", std::nullopt},
        {"45.5", "", 45.5}, {"-3", "", 0.0}, {"", "minutes", std::nullopt},
        {"99999999999:00", "minutes", std::nullopt},  // beyond any draw: neither form reads
    };
    for (const Case& c : cases)
        EXPECT_EQ(Families::Lottery::SecondsOfTimer(c.time, c.format), c.seconds) << c.time << " / " << c.format;
}

TEST(OmbrelTimer, TheReplyKeepsItsFormatAndLength)
{
    const auto timer = Families::Lottery::ReadFormattedTimer(R"({"time":"4:05","totalTimer":300,"format":"minutes"})");
    ASSERT_TRUE(timer);
    EXPECT_EQ(timer->time, "4:05");
    EXPECT_EQ(timer->totalTimer, 300.0);
    EXPECT_EQ(timer->format, "minutes");
    // A length that is not a number and a missing format fall back to 0 and "", and the reply
    // still counts as read.
    const auto bare = Families::Lottery::ReadFormattedTimer(R"({"time":"12","totalTimer":"x"})");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->format, "");
    EXPECT_EQ(bare->totalTimer, 0.0);
    // This is valid JSON but an array, not an object, so there is no timer to return.
    EXPECT_FALSE(Families::Lottery::ReadFormattedTimer("[1]"));
}

TEST(OmbrelColours, EachNumberHasTheColourOfItsColumnAndAnythingElseNone)
{
    // The colours repeat every four numbers, so 1, 5 and 9 share one. The lookup goes by exact
    // text: "07" and " 7" get no colour although they would read as 7.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"1", "#76af76"}, {"5", "#76af76"}, {"9", "#76af76"},  {"2", "#cb2081"},  {"6", "#cb2081"},
        {"10", "#cb2081"}, {"3", "#bd9334"}, {"11", "#bd9334"}, {"4", "#8f76ff"}, {"12", "#8f76ff"},
        {"07", std::nullopt}, {" 7", std::nullopt}, {"13", std::nullopt}, {"0", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& [drawno, colour] : cases) EXPECT_EQ(Ombrel::NumberColour(drawno), colour) << drawno;
}

TEST(OmbrelBoard, APositionsNumberIsTheWholeNumberAfterBet)
{
    // The digits are read as a number and written back, so "Bet07" gives "7" without its zero, a
    // form the colour lookup accepts. No digits, or a character other than a digit after "Bet",
    // gives nothing.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"Bet7", "7"}, {"Bet12", "12"}, {"Bet07", "7"}, {"Bet", std::nullopt}, {"Betx", std::nullopt},
        {"Bet_7", std::nullopt}, {"Card7", std::nullopt},
    };
    for (const auto& [name, number] : cases) EXPECT_EQ(Ombrel::PositionNumber(name), number) << name;
}

}  // namespace
