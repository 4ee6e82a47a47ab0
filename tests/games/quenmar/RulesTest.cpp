// Quenmar's own rules without a screen: labels and their matching, the restore reply and its
// rounding, the drawn number, the timer text and the ticket's items.
#include <gtest/gtest.h>

#include "games/common/Text.h"
#include "games/families/roulette/Labels.h"
#include "games/quenmar/Quenmar.h"
#include "games/quenmar/Rules.h"
#include "services/TicketPieces.h"

namespace {

// Calls Quenmar's rule functions directly with plain values, so no engine or server is needed.
// Most tests walk a table of rows, each pairing an input with its expected result. The tests share
// no state and can run in any order. One convention runs through them: double zero is the number
// 37 in a position's values and the text 00 in labels and tickets.
TEST(QuenmarLabels, CoveredNumbersAreJoinedInTheirOrderWithDoubleZeroAsTwoNoughts)
{
    // Values are rounded, not cut: 36.99999 becomes 37 and prints as 00, where cutting would give
    // 36. The order is kept, and a position without values gets the empty label.
    const struct {
        std::vector<float> values;
        const char* label;
    } cases[] = {
        {{17}, "17"}, {{1, 2}, "1-2"}, {{0, 37}, "0-00"}, {{37}, "00"}, {{36.99999f}, "00"}, {{2, 1}, "2-1"},
        {{1, 2, 3, 4, 5, 6}, "1-2-3-4-5-6"}, {{}, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Quenmar::LabelOf(c.values), c.label);
}

TEST(QuenmarLabels, ALabelFindsThePositionWithTheSameNumbersAsAMultiset)
{
    // Order does not count but repeats do: 2-2-1 fits {2, 1, 2}, while 1-1 does not fit {1, 2}.
    // Both 00 and 37 find double zero, yet 07 does not find 7. The empty label matches nothing,
    // not even a position without numbers.
    const struct {
        const char* label;
        std::vector<float> values;
        bool same;
    } cases[] = {
        {"17", {17}, true},         {"00", {37}, true},         {"0-00", {37, 0}, true},   {"1-2", {2, 1}, true},
        {" 1 - 2 -", {1, 2}, true}, {"37", {37}, true},         {"0", {37}, false},        {"1-1", {1, 2}, false},
        {"1-2", {1, 1, 2}, false},  {"17", {17, 18}, false},    {"07", {7}, false},        {"", {}, false},
        {"2-2-1", {2, 1, 2}, true},
    };
    for (const auto& c : cases) EXPECT_EQ(Quenmar::CoversSameNumbers(c.label, c.values), c.same) << c.label;
}

TEST(QuenmarRestoreReply, LabelsSumTheirRowsToCentsAndTheFirstRowNamesTheGlow)
{
    // Amounts in quotes count too, so label 17 gets 5 + 2.5 = 7.5. Under label 4 the bare 7 and
    // the unreadable x add nothing, which leaves 1.125.
    const auto r = Quenmar::ReadBetDataNew(
        R"({"success":true,"data":{"17":[{"sumDrawQty":5,"resultDrawno":"23"},{"sumDrawQty":"2.5","resultDrawno":"9"}],)"
        R"("0-00":[{"sumDrawQty":0.33},{"sumDrawQty":0.33},{"sumDrawQty":0.34}],"skip":{"sumDrawQty":9},)"
        R"("1-2":[{"sumDrawQty":0.004}],"4":[7,{"sumDrawQty":"x"},{"sumDrawQty":1.125}]}})");
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->success);
    EXPECT_TRUE(r->hasMembers);
    EXPECT_EQ(r->glowNumber, std::optional<std::string>("23"));
    // Document order, the member that is no array skipped.
    ASSERT_EQ(r->labels.size(), 4u);
    // 1.125 is an exact tie in binary and goes to the even cent, 1.12. An amount of 0.004 rounds
    // to 0, but its label stays in the list.
    const std::pair<const char*, float> expected[] = {{"17", 7.5f}, {"0-00", 1}, {"1-2", 0}, {"4", 1.12f}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(r->labels[i].label, expected[i].first);
        EXPECT_FLOAT_EQ(r->labels[i].amount, expected[i].second) << expected[i].first;
    }
}

TEST(QuenmarRestoreReply, NothingToRestoreAndRepliesThatAreNoObject)
{
    // The refused reply still reports members, so a caller must check success as well before it
    // restores. The text "true" is not the boolean and reads as a refusal.
    const struct {
        const char* body;
        bool success;
        bool members;
    } cases[] = {
        {R"({"success":true,"data":null})", true, false},
        {R"({"success":true})", true, false},
        {R"({"success":true,"data":{}})", true, false},
        {R"({"success":true,"data":[{"17":[]}]})", true, false},
        {R"({"success":false,"data":{"17":[{"sumDrawQty":5}]}})", false, true},
        {R"({"success":"true","data":{}})", false, false},
    };
    for (const auto& c : cases) {
        const auto r = Quenmar::ReadBetDataNew(c.body);
        ASSERT_TRUE(r) << c.body;
        EXPECT_EQ(r->success, c.success) << c.body;
        EXPECT_EQ(r->hasMembers, c.members) << c.body;
    }
    // Only the first row of the first array member is looked at: an empty one lights nothing.
    const auto first = Quenmar::ReadBetDataNew(R"({"success":true,"data":{"5":"x","1":[{"resultDrawno":""}],"2":[{"resultDrawno":"8"}]}})");
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->glowNumber);
    // Unreadable text gives no result at all, unlike a refusal, which gives a result with success
    // false.
    for (const char* bad : {"", "[]", "not json", R"({"data":)"}) EXPECT_FALSE(Quenmar::ReadBetDataNew(bad)) << bad;
}

TEST(QuenmarOutcome, DrawnNumbersAreZeroToThirtySixAndDoubleZero)
{
    const auto codec = Quenmar::RouletteOutcome();
    // 00 is double zero, but 000 is plain 0, and the clip name loses leading noughts. The text 37
    // is refused although 37 is the rest number of double zero.
    const struct {
        const char* drawno;
        const char* clip;  // nullptr: refused
        int rest;
    } cases[] = {
        {"00", "00", 37}, {"0", "0", 0}, {"07", "7", 7}, {"36", "36", 36}, {" 12 ", "12", 12},
        {"37", nullptr, 0}, {"-1", nullptr, 0}, {"abc", nullptr, 0}, {"", nullptr, 0}, {"000", "0", 0},
    };
    for (const auto& c : cases) {
        const auto outcome = codec(c.drawno);
        if (!c.clip) {
            EXPECT_FALSE(outcome) << c.drawno;
            continue;
        }
        ASSERT_TRUE(outcome) << c.drawno;
        ASSERT_EQ(outcome->parts.size(), 1u);
        EXPECT_EQ(outcome->parts[0], c.clip) << c.drawno;
        EXPECT_EQ(Quenmar::RestNumber(*outcome), c.rest) << c.drawno;
    }
}

TEST(QuenmarTimer, TheLabelRoundsUpToWholeSecondsAndTheTimeMayCarryHours)
{
    const auto& label = Quenmar::Profile().timerLabels.at(0).format;
    // Seconds are rounded up before the split, so 59.01 becomes 60 and shows 01:00. Minutes do not
    // carry into hours: 3600 reads 60:00.
    const std::pair<double, const char*> texts[] = {{59.01, "01:00"}, {0.2, "00:01"}, {0, "00:00"}, {3600, "60:00"}, {25, "00:25"}};
    for (const auto& [t, text] : texts) EXPECT_EQ(label(t), text) << t;
    const auto reading = Quenmar::Profile().timeReading;
    // One unreadable part or a fourth part refuses the whole text, so no partial time comes back.
    const std::pair<const char*, std::optional<double>> times[] = {
        {"00:45", 45}, {"45.5", 45.5}, {" 30 ", 30}, {"1:00:00", 3600}, {"12:xx", std::nullopt}, {"1:2:3:4", std::nullopt},
    };
    for (const auto& [text, seconds] : times) EXPECT_EQ(Common::ReadTimerSeconds(reading, text), seconds) << text;
}

TEST(QuenmarTicket, NumbersSortZeroToThirtySixThenDoubleZeroWithFourDecimalsAtMost)
{
    // The map sorts its keys as text, 10 before 7, so the expected order has to come from
    // TicketItems. The entries with 0 points or an empty number are dropped, and x, no number of
    // the wheel, goes last.
    const std::map<std::string, double> points{{"00", 5}, {"36", 1}, {"0", 2}, {"7", 3.3333333}, {"x", 1}, {"5", 0}, {"", 4}, {"10", 2.5}};
    const std::vector<std::pair<std::string, std::string>> expected{{"0", "2"}, {"7", "3.3333"}, {"10", "2.5"}, {"36", "1"}, {"00", "5"}, {"x", "1"}};
    const auto items = Quenmar::TicketItems(points);
    EXPECT_EQ(items, expected);
    // Two pairs a row; an odd last item stands alone.
    const auto rows = services::PairLines(std::vector(items.begin(), items.begin() + 3), 2);
    EXPECT_EQ(rows, (std::vector<std::string>{"0      2      7      3.3333", "10     2.5  "}));
    const std::pair<double, const char*> tickets[] = {{10, "10"}, {0.5555556, "0.5556"}, {2.71828, "2.7183"}, {0.00004, "0"}, {1234.5, "1234.5"}};
    for (const auto& [value, text] : tickets) EXPECT_EQ(Families::Roulette::TicketPointsText(value), text) << value;
    // Points anywhere but on the ticket keep two decimals.
    const std::pair<double, const char*> texts[] = {{10, "10"}, {3.335, "3.34"}, {0.005, "0.01"}, {2.50, "2.5"}, {1234.567, "1234.57"}};
    for (const auto& [value, text] : texts) EXPECT_EQ(Quenmar::PointsText(value), text) << value;
}

TEST(QuenmarTooltip, EachFamilyOfPositionsHasItsTextAndColour)
{
    // The name's prefix picks the family and, for MLBet, the row number does too, so rows stand on
    // both sides of a change: 12 and 13, 24 and 25, 72 and 73. Texts are compared letter by
    // letter, so wording and capitals must match exactly.
    const struct {
        const char* name;
        const char* text;  // nullptr: no tooltip
        const char* colour;
    } cases[] = {
        {"MBet_1", "This is Straight Bet Win Points = Bet x 36", "#E53935"},
        {"MBet_36", "This is Straight Bet Win Points = Bet x 36", "#E53935"},
        {"MLBet_Row_1", "This is Split Bet Win Points bet x 18", "#2979FF"},
        {"MLBet_Row_12", "This is Split Bet Win Points = Bet x 18", "#2979FF"},
        {"MLBet_Row_13", "This is Straight Bet Win Points = Bet x 12", "#E53935"},
        {"MLBet_Row_24", "This is Square Bet Win Points = Bet x 9", "#0103e1"},
        {"MLBet_Row_25", "This is Straight Bet Win Points = Bet x 12", "#E53935"},
        {"MLBet_Row_49", "This is Split Bet Win Points = Bet x 18", "#2979FF"},
        {"MLBet_Row_61", "This is Five Number Bet Win Points = Bet x 7", "#E53935"},
        {"MLBet_Row_72", "This is Line Bet Win points = Bet x 6", "#2979FF"},
        {"H2Bet_Row_12", "This is Split Bet Win Points = Bet x 18", "#2979FF"},
        {"BLBet_Row_1", "This is Street Bet Win Points = Bet x 12", "#E53935"},
        {"Bet_2to12", "This is Dozen Bet Win Points = Bet x 3", "#E53935"},
        {"Bet_2to1(3)", "This is Column Bet Win Points = Bet x 3", "#E53935"},
        {"Bet_19to36", "This is 19 to 36 Bet Win Points = Bet x 2", "#2979FF"},
        {"Bet_Odd", "This is Odd Bet Win Points = Bet x 2", "#2979FF"},
        {"MBet_0", nullptr, nullptr},  {"MBet_37", nullptr, nullptr}, {"MBet_07", nullptr, nullptr},
        {"LBet_00", nullptr, nullptr}, {"MLBet_Row_73", nullptr, nullptr}, {"BLBet_Row_13", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        const auto tip = Quenmar::TooltipOf(c.name);
        if (!c.text) {
            EXPECT_FALSE(tip) << c.name;
            continue;
        }
        ASSERT_TRUE(tip) << c.name;
        EXPECT_EQ(tip->text, c.text) << c.name;
        EXPECT_EQ(tip->colour, c.colour) << c.name;
    }
}

TEST(QuenmarRevealMessages, APaidPrinterDrawIsNeverADemo)
{
    // The demo wording needs printer mode and an unpaid draw together; in points mode the paid
    // flag changes nothing.
    const struct {
        bool printer, paid;
        const char* demo;
        const char* bottom;
    } cases[] = {
        {true, true, "Real Game", "FOR AMUSEMENT ONLY NO CASH VALUE."},
        {true, false, "Demo Game", "This is Demo Game."},
        {false, false, "", "FOR AMUSEMENT ONLY NO CASH VALUE."},
        {false, true, "", "FOR AMUSEMENT ONLY NO CASH VALUE."},
    };
    for (const auto& c : cases) {
        const auto m = Quenmar::RevealMessagesFor(c.printer, c.paid);
        EXPECT_EQ(m.demoGame, c.demo);
        EXPECT_EQ(m.bottom, c.bottom);
    }
}

}  // namespace
