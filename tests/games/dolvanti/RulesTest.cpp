// The triple-digit rules as tables: results read into digits, clip names, strip columns,
// restore ids, the arrows' ranges, the ticket's rows, the getBetData reply and the wheels' clips.

#include <gtest/gtest.h>

#include "games/dolvanti/Wheels.h"
#include "games/families/tripledigit/Board.h"
#include "games/families/tripledigit/TripleDigit.h"

namespace {

using namespace Families::TripleDigit;
using Digits = std::optional<std::array<int, 3>>;

TEST(TripleDigitRules, AResultReadsAsThreeDigitsDashedOrWhole)
{
    // Dashed text needs exactly one digit in each of three parts, so 50-7 fails although it holds
    // three digits. If the first part alone has three digits it is taken and the rest ignored, as
    // in 507-1.
    const std::pair<const char*, Digits> cases[] = {
        {"5-0-7", std::array{5, 0, 7}}, {"507", std::array{5, 0, 7}}, {"0-0-7", std::array{0, 0, 7}},
        {"9-9-9", std::array{9, 9, 9}}, {"5-0", std::nullopt},        {"", std::nullopt},
        {"50-7", std::nullopt},         {"5a7", std::nullopt},        {"5-0-77", std::nullopt},
        {"507-1", std::array{5, 0, 7}},  // a first part of three digits
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(ParseTriple(text), expected) << text;
}

TEST(TripleDigitRules, AWinResultNamesTheClipOfItsDigitsWithoutDashes)
{
    // Looser than ParseTriple: the dashes are dropped first and only then must three digits
    // remain. So 50-7 passes here, while 5-0-77 leaves four and 5-0 leaves two.
    EXPECT_EQ(TripleCode("5-0-7"), "507");
    EXPECT_EQ(TripleCode("50-7"), "507");
    EXPECT_EQ(TripleCode("5-0-77"), std::nullopt);
    EXPECT_EQ(TripleCode("5-0"), std::nullopt);
}

TEST(TripleDigitRules, TheStripShowsTheTripleItsLastTwoAndItsLastDigit)
{
    // The parts are cut from the text and not from a number, which is what keeps the leading zeros
    // of 007 and 07.
    const StripEntry e = StripEntryOf("0-0-7");
    EXPECT_EQ(e.triple, "007");
    EXPECT_EQ(e.twoDigits, "07");
    EXPECT_EQ(e.oneDigit, "7");
    // With fewer than two digits the strip shows what there is.
    EXPECT_EQ(StripEntryOf("7").twoDigits, "7");
}

TEST(TripleDigitRules, ARestoredIdFindsOnlyThePositionOfExactlyThoseDigits)
{
    // The digits are compared as text and in full, since 7, 07 and 007 are three different bets.
    // Neither a matching ending nor an equal value is enough, and an empty id or name matches
    // nothing.
    const std::tuple<const char*, const char*, bool> cases[] = {
        {"Bet_07", "07", true},  {"Bet_007", "07", false}, {"Bet_7", "07", false}, {"Bet_7", "7", true},
        {"Bet_507", "507", true}, {"Bet-07", "07", true},   {"Bet_07", "", false},  {"", "07", false},
        {"07", "07", true},
    };
    for (const auto& [name, id, matches] : cases) EXPECT_EQ(RestoreIdMatches(name, id), matches) << name << " / " << id;
}

TEST(TripleDigitRules, TheArrowsOfTheTripleTableFollowTheSelectedBlock)
{
    // With block 3 selected, the all arrow covers 300 to 399. The row arrow with index 4 covers
    // 340 to 349, and the column arrow with index 7 runs from 307 to 397.
    ArrowRange all;
    all.isAllBet = true;
    ArrowRange row;
    row.isRangeDynamic = true;
    row.rangeDynamicIndex = 4;
    ArrowRange column;
    column.isBottomDynamic = true;
    column.bottomDynamicIndex = 7;
    // Steps by ten instead of one, so the unit digit stays at 7 and the column has ten names.
    column.skipByUnitDigit = true;
    ArrowRange wideColumn = column;
    wideColumn.skipByUnitDigit = false;

    // Dereferences the result unchecked, so it is only for arrows and blocks that give a valid
    // range.
    const auto names = [](const ArrowRange& arrow, int block) { return *RangeNames(RangeForBlock(arrow, block)); };
    const auto allNames = names(all, 3);
    ASSERT_EQ(allNames.size(), 100u);
    EXPECT_EQ(allNames.front(), "Bet_300");
    EXPECT_EQ(allNames.back(), "Bet_399");
    EXPECT_EQ(names(row, 3), (std::vector<std::string>{"Bet_340", "Bet_341", "Bet_342", "Bet_343", "Bet_344", "Bet_345",
                                                        "Bet_346", "Bet_347", "Bet_348", "Bet_349"}));
    const auto columnNames = names(column, 3);
    ASSERT_EQ(columnNames.size(), 10u);
    EXPECT_EQ(columnNames[0], "Bet_307");
    EXPECT_EQ(columnNames[1], "Bet_317");
    EXPECT_EQ(columnNames[9], "Bet_397");
    // The same ends without the step by ten: 397 - 307 + 1 = 91 names.
    EXPECT_EQ(names(wideColumn, 3).size(), 91u);

    // Blocks are the hundreds digit, so 10 is out of range. The call reports that through the
    // optional pointer and still returns a usable range, 000 to 009.
    bool invalid = false;
    const ArrowRange bad = RangeForBlock(all, 10, &invalid);
    EXPECT_TRUE(invalid);
    EXPECT_EQ(bad.from, "000");
    EXPECT_EQ(bad.to, "009");
}

TEST(TripleDigitRules, AFixedRangeReachesPositionsOfItsOwnWidthOnly)
{
    // The width of the bounds' text sets the width of the names. Zero written as 0, 00 or 000
    // leads to a single, double or triple position.
    ArrowRange doubles{.from = "00", .to = "09"};
    EXPECT_EQ(RangeNames(doubles)->front(), "Bet_00");
    ArrowRange triples{.from = "000", .to = "009"};
    EXPECT_EQ(RangeNames(triples)->front(), "Bet_000");
    ArrowRange singles{.from = "0", .to = "9"};
    EXPECT_EQ(RangeNames(singles)->back(), "Bet_9");
    ArrowRange column{.from = "03", .to = "93", .skipByUnitDigit = true};
    EXPECT_EQ(*RangeNames(column), (std::vector<std::string>{"Bet_03", "Bet_13", "Bet_23", "Bet_33", "Bet_43", "Bet_53", "Bet_63",
                                                              "Bet_73", "Bet_83", "Bet_93"}));
    // A bound that is not all digits gives no range at all, rather than one read from its leading
    // zero.
    ArrowRange broken{.from = "0x", .to = "09"};
    EXPECT_EQ(RangeNames(broken), std::nullopt);
}

TEST(TripleDigitRules, TicketRowsAreSortedByTheirNumberTextTwoToARow)
{
    // Sorting is by text, so 007 comes before 07 and 7, and 100 falls between 10 and 11. Each cell
    // is ten characters wide: the number padded to three, a space, and the amount padded to six.
    // The last row may hold fewer cells.
    EXPECT_EQ(BetRows({{"007", 30}, {"07", 20}, {"7", 10}}, 2),
              (std::vector<std::string>{"007 30    07  20    ", "7   10    "}));
    EXPECT_EQ(BetRows({{"10", 5}, {"100", 5}, {"11", 5}}, 3), (std::vector<std::string>{"10  5     100 5     11  5     "}));
    // A number with nothing staked on it takes no cell, so no row is left.
    EXPECT_TRUE(BetRows({{"7", 0}}, 2).empty());
}

TEST(TripleDigitRules, TheRestoreReplyKeepsEveryItemWithItsFields)
{
    // The second item tests lenient reading: a null id becomes empty text, a quantity sent as text
    // becomes 3, and the absent fields do not cost the item its place.
    const auto reply = ReadPreviousBetData(
        R"({"success":true,"data":[{"_id":"07","sumDrawQty":20,"resultDrawno":"5-0-7","resultBooster":1},{"_id":null,"sumDrawQty":"3"}]})");
    ASSERT_TRUE(reply);
    EXPECT_TRUE(reply->success);
    EXPECT_TRUE(reply->hasData);
    ASSERT_EQ(reply->data.size(), 2u);
    EXPECT_EQ(reply->data[0].id, "07");
    EXPECT_EQ(reply->data[0].sumDrawQty, 20);
    EXPECT_EQ(reply->data[0].resultDrawno, "5-0-7");
    EXPECT_EQ(reply->data[1].id, "");
    EXPECT_EQ(reply->data[1].sumDrawQty, 3);
    // Success with an empty list is a readable reply without data; a body that is not an object,
    // as below, is no reply at all.
    EXPECT_FALSE(ReadPreviousBetData(R"({"success":true,"data":[]})")->hasData);
    EXPECT_FALSE(ReadPreviousBetData("[1]"));
}

TEST(ThreeWheelClips, EveryTripleHasAClipThatStopsEachWheelOnItsDigit)
{
    for (const char* name : {"000", "507", "999", "384"}) {
        // The numbers passed with the name include a negative one and one above 360; the wheels
        // must still stop on the right digits.
        const auto clip = Dolvanti::ClipFor(name, {12.0F, -200.0F, 700.0F});
        ASSERT_TRUE(clip) << name;
        for (std::size_t i = 0; i < 3; ++i) {
            // Sampled at its full length, where the easing has ended and the wheel rests. Wheel i
            // must show the name's digit i.
            const eng::SpinThenEase spin(clip->plans[i]);
            EXPECT_EQ(Dolvanti::DigitAt(spin.AngleAt(spin.Length())), name[i] - '0') << name << " wheel " << i;
        }
        // The wheels stop one after another, the first digit first; the middle one turns back.
        EXPECT_LT(clip->plans[0].spinSeconds, clip->plans[1].spinSeconds);
        EXPECT_LT(clip->plans[1].spinSeconds, clip->plans[2].spinSeconds);
        EXPECT_LT(clip->plans[1].degreesPerSecond, 0.0F);
    }
    // A name needs exactly three digits to have a clip. A pose name, tested next, needs its
    // leading D as well.
    EXPECT_FALSE(Dolvanti::ClipFor("50", {}));
    EXPECT_FALSE(Dolvanti::ClipFor("5a7", {}));
    EXPECT_EQ(Dolvanti::PoseFor("D999"), (std::array{9, 9, 9}));
    EXPECT_FALSE(Dolvanti::PoseFor("999"));
    // Going from digit to angle and back must return the same digit for all ten.
    for (int d = 0; d < 10; ++d) EXPECT_EQ(Dolvanti::DigitAt(Dolvanti::DigitAngle(d)), d);
}

TEST(TripleDigitDecorations, AGlowRisesFromWhereItStartsThenFallsAndRisesByHalfPeriods)
{
    struct Case {
        double seconds;
        float from;
        float alpha;
    };
    // A period of 0.5 s: a quarter of a second up from the start alpha, then down, then up.
    const Case cases[] = {{0, 0.4F, 0.4F}, {0.125, 0.4F, 0.7F}, {0.25, 0.0F, 1.0F}, {0.375, 0.0F, 0.5F},
                          {0.5, 0.0F, 0.0F}, {0.625, 0.0F, 0.5F}, {1.125, 0.9F, 0.5F}, {10.0, 0.0F, 0.0F}};
    // From 0.4, half of the first rise gives 0.4 + 0.6 * 0.5 = 0.7. The start alpha matters only
    // during that rise: at 1.125 s the glow is halfway up a later one and shows 0.5, although it
    // started from 0.9.
    for (const Case& c : cases) EXPECT_NEAR(GlowAlpha(c.seconds, 0.5, c.from), c.alpha, 1e-4) << c.seconds;
}

TEST(TripleDigitDecorations, NeighbouringStarsTwinkleInOppositePhaseOnAnEasedCurve)
{
    struct Case {
        double seconds;
        bool startHigh;
        float alpha;
    };
    // One swing between 1.0 and 0.2 takes 0.8 s. The ends and midpoints would be the same on a
    // straight line, so only the last row proves the easing: a quarter of the way in, the cosine
    // curve has covered 0.1464, giving about 0.883 where a line would give 0.8.
    const Case cases[] = {{0, true, 1.0F},   {0, false, 0.2F},   {0.4, true, 0.6F}, {0.8, true, 0.2F},
                          {0.8, false, 1.0F}, {1.2, false, 0.6F}, {1.6, true, 1.0F}, {0.2, true, 1.0F - 0.8F * 0.1464466F}};
    for (const Case& c : cases)
        EXPECT_NEAR(TwinkleAlpha(c.seconds, 0.8, 0.2F, 1.0F, c.startHigh), c.alpha, 1e-4) << c.seconds << " " << c.startHigh;
    // Every decoration steps on the same frames: every fourth one.
    EXPECT_TRUE(DecorationFrame(0) && DecorationFrame(4) && DecorationFrame(1000));
    // 999 is 4 * 249 + 3, so it falls between two steps, while 1000 is a multiple of four.
    EXPECT_FALSE(DecorationFrame(1) || DecorationFrame(2) || DecorationFrame(3) || DecorationFrame(999));
}

}  // namespace
