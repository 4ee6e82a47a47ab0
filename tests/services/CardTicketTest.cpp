// The card ticket's contents: the grid in print order, the staked cards, and the grouped
// edition's strips with their group compression and line breaking.

#include <gtest/gtest.h>

#include "services/CardTicket.h"

namespace {

using services::CardStakes;
using services::StakeStrip;

// Checks the ticket's data without drawing anything. Stakes set by card code form a grid,
// StakedCards picks the cards with a stake from it, and StripsByStake gathers those into strips
// whose Lines split the entries for printing. This helper runs that chain for the table of cases
// and reports a card the set does not know. The order in which stakes are passed has no influence,
// because the grid fixes it.
std::vector<StakeStrip> Strips(const services::CardSet& set, const std::vector<std::pair<const char*, const char*>>& stakes)
{
    CardStakes s(set);
    for (const auto& [card, points] : stakes)
        EXPECT_TRUE(s.Set(card, points)) << card;
    return services::StripsByStake(services::StakedCards(s.Grid()));
}

TEST(CardTicket, TheGridHoldsEveryCardInPrintOrder)
{
    CardStakes sixteen(services::SixteenCards());
    sixteen.Set("AC", "7");
    const auto grid = sixteen.Grid();
    // A row holds two cards, each a code followed by its stake, and a card without a stake shows
    // "0". Suits run H, S, D, C, so a rank fills two rows and row 3 is the second half of the
    // queens.
    EXPECT_EQ(grid[0], (std::array<std::string, 4>{"JH", "0", "JS", "0"}));
    EXPECT_EQ(grid[3], (std::array<std::string, 4>{"QD", "0", "QC", "0"}));
    EXPECT_EQ(grid[7], (std::array<std::string, 4>{"AD", "0", "AC", "7"}));

    CardStakes twelve(services::TwelveCards());
    EXPECT_FALSE(twelve.Set("AH", "5"));  // not a card of this game
    EXPECT_EQ(twelve.Grid()[5], (std::array<std::string, 4>{"KD", "0", "KC", "0"}));
    // The grid has the same shape for both games. The smaller one fills six rows and leaves the
    // next as empty strings.
    EXPECT_EQ(twelve.Grid()[6], (std::array<std::string, 4>{}));
}

TEST(CardTicket, OnlyStakesAboveZeroAreListedAndEachKeepsItsText)
{
    CardStakes s(services::TwelveCards());
    s.Set("KC", "10");
    s.Set("JH", "2.5");  // a fractional stake stays as sent
    // Zero, a negative number and text that is no number are all dropped, while 0.01 is kept: the
    // limit is strictly above zero.
    s.Set("QH", "0");
    s.Set("QS", "-5");
    s.Set("QD", "abc");
    s.Set("JD", "0.01");
    EXPECT_EQ(services::StakedCards(s.Grid()),
              (std::vector<services::CardStake>{{"JH", "2.5"}, {"JD", "0.01"}, {"KC", "10"}}));
    s.Reset();
    EXPECT_TRUE(services::StakedCards(s.Grid()).empty());
}

TEST(CardTicket, StripsGroupCardsByStakeHighestFirstAndCompressWholeRanksAndSuits)
{
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> stakes;
        std::vector<StakeStrip> strips;
        std::vector<std::vector<std::string>> lines;
    };
    // The number in a strip counts cards, not entries: all sixteen at one stake give 16 with four
    // entries. Whole ranks are taken out first, so in the suit case JH already belongs to "All J"
    // and the remaining hearts stay single. Groups are listed after the single cards.
    const Case cases[] = {
        {"QH 10 over all jacks at 5",
         {{"JH", "5"}, {"JS", "5"}, {"JD", "5"}, {"JC", "5"}, {"QH", "10"}},
         {{"10", 1, {"QH"}}, {"5", 4, {"All J"}}},
         {{"QH"}, {"All J"}}},
        {"three hearts without the ace: no group",
         {{"JH", "5"}, {"QH", "5"}, {"KH", "5"}},
         {{"5", 3, {"JH", "QH", "KH"}}},
         {{"JH, QH, KH"}}},
        {"all sixteen: the ranks take the cards before the suits are tried",
         {{"JH", "1"}, {"JS", "1"}, {"JD", "1"}, {"JC", "1"}, {"QH", "1"}, {"QS", "1"}, {"QD", "1"}, {"QC", "1"},
          {"KH", "1"}, {"KS", "1"}, {"KD", "1"}, {"KC", "1"}, {"AH", "1"}, {"AS", "1"}, {"AD", "1"}, {"AC", "1"}},
         {{"1", 16, {"All J", "All Q", "All K", "All A"}}},
         {{"All J, All Q, All K, All A"}}},
        {"nine singles: eight to a line",
         {{"JH", "2"}, {"JS", "2"}, {"JD", "2"}, {"QH", "2"}, {"QS", "2"}, {"QD", "2"}, {"KH", "2"}, {"KS", "2"},
          {"AD", "2"}},
         {{"2", 9, {"JH", "JS", "JD", "QH", "QS", "QD", "KH", "KS", "AD"}}},
         {{"JH, JS, JD, QH, QS, QD, KH, KS", "AD"}}},
        {"a whole suit after a rank has taken its card",
         {{"JH", "3"}, {"JS", "3"}, {"JD", "3"}, {"JC", "3"}, {"QH", "3"}, {"KH", "3"}, {"AH", "3"}},
         {{"3", 7, {"QH", "KH", "AH", "All J"}}},
         {{"QH, KH, AH, All J"}}},
        {"a whole suit",
         {{"JS", "4"}, {"QS", "4"}, {"KS", "4"}, {"AS", "4"}, {"QC", "4"}},
         {{"4", 5, {"QC", "All S"}}},
         {{"QC, All S"}}},
        {"equal values share a strip, fractions order by value",
         {{"JH", "5"}, {"KC", "5.0"}, {"QS", "5.5"}, {"AD", "10"}},
         {{"10", 1, {"AD"}}, {"5.5", 1, {"QS"}}, {"5", 2, {"JH", "KC"}}},
         {{"AD"}, {"QS"}, {"JH, KC"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto strips = Strips(services::SixteenCards(), c.stakes);
        // Values are compared as numbers: 5 and 5.0 share a strip under the text "5", and 10 ranks
        // above 5.5 although it would sort below it as text.
        EXPECT_EQ(strips, c.strips);
        std::vector<std::vector<std::string>> lines;
        for (const auto& s : strips)
            lines.push_back(s.Lines());
        EXPECT_EQ(lines, c.lines);
    }
}

TEST(CardTicket, LinesHoldAtMostEightEntries)
{
    std::vector<std::string> entries;
    // Seventeen entries are two full lines of eight and one left over, so the last line holds only
    // "16".
    for (int i = 0; i < 17; ++i)
        entries.push_back(std::to_string(i));
    const auto lines = services::JoinLines(entries);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "0, 1, 2, 3, 4, 5, 6, 7");
    EXPECT_EQ(lines[2], "16");
    // No entries give no line at all, not one empty line.
    EXPECT_TRUE(services::JoinLines({}).empty());
}

}  // namespace
