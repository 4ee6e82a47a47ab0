// The chart game's own rules as tables: the two chart tables and their naming, the result
// "XYZ-S" split and read, the reveal's clip, and the ticket's rows of three.

#include <gtest/gtest.h>

#include <cmath>
#include <fmt/format.h>
#include <set>

#include "engine/ClipPlayer.h"
#include "games/families/tripledigit/TripleDigit.h"
#include "games/tazvoren/Tazvoren.h"

namespace {

using namespace Tazvoren;
using Digits = std::optional<std::array<int, 3>>;

// Rows are ten wide and count from 0: row 11 is the elements 110 to 119. The table must reach to
// the end of the row asked for.
std::vector<int> Row(const auto& table, int row)
{
    return {table.begin() + row * 10, table.begin() + row * 10 + 10};
}

// The left table has 120 numbers with three different digits, the right one 100 with a repeated
// digit.
TEST(TazvorenChart, TheTwoTablesHoldEachChartNumberOnceInTheirTellingRows)
{
    EXPECT_EQ(Row(LeftTableNumbers(), 0), (std::vector{128, 129, 120, 130, 140, 123, 124, 125, 126, 127}));
    EXPECT_EQ(Row(LeftTableNumbers(), 11), (std::vector{678, 679, 689, 789, 780, 790, 890, 567, 568, 578}));
    EXPECT_EQ(Row(RightTableNumbers(), 0), (std::vector{100, 110, 166, 112, 113, 114, 115, 116, 117, 118}));
    EXPECT_EQ(Row(RightTableNumbers(), 8), (std::vector{669, 778, 788, 770, 889, 899, 700, 990, 900, 677}));
    EXPECT_EQ(Row(RightTableNumbers(), 9), (std::vector{777, 444, 111, 888, 555, 222, 999, 666, 333, 0}));
    std::set<int> all(LeftTableNumbers().begin(), LeftTableNumbers().end());
    all.insert(RightTableNumbers().begin(), RightTableNumbers().end());
    // A set drops duplicates, so 120 + 100 = 220 entries prove that no number occurs twice within
    // a table or across the two.
    EXPECT_EQ(all.size(), 220U);
    // Padding to three digits matters for the number 0, whose chart form is "000".
    for (const int n : all) EXPECT_TRUE(IsChartNumber(fmt::format("{:03d}", n))) << n;
    // 102 and 210 are refused because the chart writes those digits as 120, and 010 because it
    // writes 100; the others have the wrong length or no digits.
    for (const char* no : {"102", "210", "010", "12", "1234", "abc"}) EXPECT_FALSE(IsChartNumber(no)) << no;
}

// The colour goes by row plus column: an even sum is white on the left and not white on the right.
// Right index 99 is row 9, column 9, sum 18, so it is not white.
TEST(TazvorenChart, PositionsAreNamedByTheChartInOppositeCheckerboards)
{
    const std::tuple<bool, int, const char*, const char*, bool> cases[] = {
        {true, 0, "Bet_128", "128", true},   {true, 1, "Bet_129", "129", false},
        {false, 0, "Bet_100", "100", false}, {false, 9, "Bet_118", "118", true},
        {false, 99, "Bet_000", "000", false},
    };
    for (const auto& [left, index, name, label, white] : cases) {
        const auto cell = left ? LeftCell(index) : RightCell(index);
        ASSERT_TRUE(cell) << index;
        EXPECT_EQ(cell->name, name);
        EXPECT_EQ(cell->label, label);
        EXPECT_EQ(cell->whiteText, white) << name;
    }
    // The first index past each table gives no cell.
    EXPECT_FALSE(LeftCell(120));
    EXPECT_FALSE(RightCell(100));
}

// The triple is the text before the first dash and the single the text up to the next one; a third
// part is dropped. SingleDigitOf takes the first character of the single and gives 0 when that is
// missing or no digit, so its 0 alone does not prove that a 0 was drawn.
TEST(TazvorenResult, AResultSplitsIntoTheChartNumberAndTheSingle)
{
    const std::tuple<const char*, const char*, const char*, int> cases[] = {
        {"123-4", "123", "4", 4}, {"000-0", "000", "0", 0}, {"456", "456", "", 0},
        {"123-4-9", "123", "4", 4}, {"123-45", "123", "45", 4}, {"123-x", "123", "x", 0},
    };
    for (const auto& [drawno, triple, single, digit] : cases) {
        const ResultParts parts = SplitResult(drawno);
        EXPECT_EQ(parts.triple, triple) << drawno;
        EXPECT_EQ(parts.single, single) << drawno;
        EXPECT_EQ(SingleDigitOf(drawno), digit) << drawno;
    }
}

// Two forms are read: a first part of three digits, or three parts of one digit each. "12-3-4"
// fits neither, as its first part has two digits.
TEST(TazvorenResult, ADrawNumberReadsAsThreeDigitsInEitherGamesForm)
{
    const std::pair<const char*, Digits> cases[] = {
        {"123-4", std::array{1, 2, 3}}, {"123", std::array{1, 2, 3}}, {"1-2-3", std::array{1, 2, 3}},
        {"0-0-0", std::array{0, 0, 0}}, {"abc", std::nullopt},        {"", std::nullopt},
        {"12-3", std::nullopt},         {"1234-5", std::nullopt},      {"12-3-4", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(ReadDrawDigits(text), expected) << text;
}

TEST(TazvorenResult, TheCodecTakesAChartNumberAndItsSingle)
{
    const auto outcome = ChartOutcome()("250-7");
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->drawno, "250-7");
    EXPECT_EQ(outcome->parts, (std::vector<std::string>{"250", "7"}));
    // Only the first character of a longer single is kept, and a missing single still takes its
    // place as an empty second part, so index 1 can be read in both cases.
    EXPECT_EQ(ChartOutcome()("123-45")->parts[1], "4");
    EXPECT_EQ(ChartOutcome()("123")->parts, (std::vector<std::string>{"123", ""}));
    for (const char* bad : {"1234-5", "12-3", "abc-1", ""}) EXPECT_FALSE(ChartOutcome()(bad)) << bad;
}

TEST(TazvorenReveal, AClipTurnsEachWheelAnticlockwiseOntoItsDigitLeftToRight)
{
    const std::array<eng::Vec2, 3> at{eng::Vec2{10, 0}, eng::Vec2{20, 0}, eng::Vec2{30, 0}};
    // The wheels start from different angles, so the clip has to begin where each wheel stands.
    const auto clip = ChartClip("578", {-36.0F * 2, 0.0F, 5.0F}, at);
    ASSERT_TRUE(clip);
    ASSERT_EQ(clip->tracks.size(), 3U);
    double previousStop = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        const eng::PartTrack& t = clip->tracks[i];
        const eng::PartKey end = eng::SampleTrack(t, clip->Length());
        // The inner remainder can be negative after an anticlockwise turn; adding 360 and taking
        // it again brings it into 0 to 360.
        const float shown = std::fmod(std::fmod(end.rotation, 360.0F) + 360.0F, 360.0F);
        const float wanted = std::fmod(RestAngle("578"[i] - '0') + 360.0F, 360.0F);
        EXPECT_NEAR(shown, wanted, 0.01) << i;
        // Wheel i makes at least 2 + i full turns: the first, starting at -72, has to end below
        // about -792.
        EXPECT_LT(end.rotation, t.keys.front().rotation - 360.0F * static_cast<float>(2 + i) + 0.01F) << i;
        EXPECT_EQ(end.position.x, at[i].x);
        EXPECT_GT(t.keys.back().time, previousStop);
        previousStop = t.keys.back().time;
    }
    EXPECT_FALSE(ChartClip("102", {}, at));
}

// Sorting is by character, so "112" comes before "4" although it is larger. A cell is the number
// padded to 4 and the amount to 6 characters; the zero stake on "8" takes no cell, and the last
// row is not filled up.
TEST(TazvorenTicket, BetsPrintThreeARowInCharacterOrder)
{
    const auto rows = Families::TripleDigit::BetRows({{"4", 5}, {"112", 10}, {"127", 20}, {"9", 5}, {"8", 0}}, 3);
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0], "112 10    127 20    4   5     ");
    EXPECT_EQ(rows[1], "9   5     ");
}

}  // namespace
