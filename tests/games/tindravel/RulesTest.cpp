// The lottery's pure rules: the timer text read only as "mm:ss" and shown as "hh:mm:ss", the time
// id of a nextdrawnew reply, the results grid flattened and put in date order, the reveal's
// schedule of pictures and holds, the booster text and the ticket's staked items.
#include <gtest/gtest.h>

#include <algorithm>

#include <numeric>
#include <tuple>

#include "games/families/lottery/Rules.h"
#include "games/tindravel/Items.h"
#include "games/tindravel/Printer.h"
#include "games/tindravel/WinAnimation.h"

namespace {

namespace L = Families::Lottery;

// Reading is strict and showing is lenient: any text that is not exactly mm:ss gives no value,
// while any number of seconds gets a clock text.
TEST(LotteryRules, TheTimerIsReadOnlyAsTwoDigitMinutesAndSeconds)
{
    EXPECT_EQ(L::ReadMinutesSeconds("14:59"), 899.0);
    // Zero is a valid time and must stay distinct from a refused text, which has no value at all.
    EXPECT_EQ(L::ReadMinutesSeconds("00:00"), 0.0);
    // The refusals cover a missing digit, a third part, minutes and seconds of 60, no colon, a
    // letter and a leading space.
    for (const char* refused : {"5:00", "1:02:03", "60:00", "14:60", "45", "", "1a:00", " 14:59"})
        EXPECT_FALSE(L::ReadMinutesSeconds(refused)) << refused;
    // Fractions are cut, so 2.7 shows two seconds, and negative times show zero. Hours start again
    // after 24: 90000 seconds are 25 hours and read 01:00:00.
    const std::pair<double, const char*> shown[] = {{899, "00:14:59"}, {2.7, "00:00:02"}, {3725.9, "01:02:05"},
                                                    {0, "00:00:00"}, {-3, "00:00:00"}, {90000, "01:00:00"}};
    for (const auto& [t, text] : shown) EXPECT_EQ(L::HoursClock(t), text) << t;
}

// Two kinds of failure are kept apart: readable JSON without a usable id gives an empty text, and
// a body that is no JSON gives no value.
TEST(LotteryRules, TheTimeIdIsTheFirstDrawsIdOrNothing)
{
    // The key has to be nextrdraw with exactly this spelling, hold a list, and carry _id in its
    // first entry. Each of the other cases breaks one of these.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"nextrdraw":[{"_id":"d-42"},{"_id":"d-43"}]})", "d-42"},
        {R"({"nextrdraw":[]})", ""},
        {R"({"nextrdraw":{"_id":"d-42"}})", ""},
        {R"({"nextdraw":[{"_id":"d-42"}]})", ""},
        {R"({"nextrdraw":[{"id":"d-42"}]})", ""},
    };
    for (const auto& [body, id] : cases) {
        const auto read = L::ReadTimeId(body);
        ASSERT_TRUE(read) << body;
        EXPECT_EQ(*read, id) << body;
    }
    EXPECT_FALSE(L::ReadTimeId("not json"));
}

// The reply is a list of lists. Null rows and cells without a number are dropped, and the rest are
// joined and sorted by date, so 5, 2, 9, 7 becomes 9, 2, 7, 5.
TEST(LotteryRules, TheGridIsFlattenedAndSortedByDateOldestFirst)
{
    const auto grid = L::ReadGrid(R"({"success":true,"data":[
        [{"drawno":"5","date":"2026-03-05 12:03:00","timeopen":"12:03","timeclose":"PM","booster":3},
         {"drawno":"","date":"2026-03-05 12:02:00"},
         {"drawno":"2","date":"2026-03-05 12:01:00"}],
        null,
        [{"drawno":"9","date":"2026-03-04 23:59:00"}, {"drawno":"7","date":"2026-03-05 12:01:00"}]]})");
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->outcome, L::Grid::Outcome::Cells);
    std::vector<std::string> order;
    for (const auto& c : grid->cells) order.push_back(c.drawno);
    // Same date: the order of the flattened reply stays.
    EXPECT_EQ(order, (std::vector<std::string>{"9", "2", "7", "5"}));
    // The last cell is number 5, the only one sent with a booster, so the value has moved along
    // with its cell in the sorting.
    EXPECT_EQ(grid->cells.back().booster, 3);

    // NoHistory means a reply that is refused or has no rows, even if the refused one carries
    // data. NoValid means that rows came but none of their cells had a number.
    const std::pair<const char*, L::Grid::Outcome> empty[] = {
        {R"({"success":false,"data":[[{"drawno":"1","date":"2026-03-05"}]]})", L::Grid::Outcome::NoHistory},
        {R"({"success":true,"data":[]})", L::Grid::Outcome::NoHistory},
        {R"({"success":true})", L::Grid::Outcome::NoHistory},
        {R"({"success":true,"data":[[{"drawno":""}],[]]})", L::Grid::Outcome::NoValid},
    };
    for (const auto& [body, outcome] : empty) {
        const auto read = L::ReadGrid(body);
        ASSERT_TRUE(read) << body;
        EXPECT_EQ(read->outcome, outcome) << body;
    }
    // One date that cannot be read refuses the whole reply, since the cell would have no place in
    // the order.
    EXPECT_FALSE(L::ReadGrid(R"({"success":true,"data":[[{"drawno":"1","date":"yesterday"}]]})"));
}

// The schedule runs through all twelve pictures four times, 48 steps of 0.1 seconds or 4.8 in all,
// then once more from the first picture to the target.
TEST(LotteryRules, TheRevealSlowsOverItsLastThreePictures)
{
    // For target 3 the last run holds 0.1, 0.15, 0.2 and 0.25, which makes 0.7 and a total of 5.5.
    // Targets 0 and 2 have too few pictures in that run and do not slow down.
    struct Case {
        int target;
        std::vector<double> finalHolds;
        double total;
    } cases[] = {
        {11, {0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.1, 0.15, 0.2, 0.25}, 6.3},
        {2, {0.1, 0.1, 0.1}, 5.1},
        {3, {0.1, 0.15, 0.2, 0.25}, 5.5},
        {0, {0.1}, 4.9},
    };
    for (const Case& c : cases) {
        const auto steps = Tindravel::CycleSchedule(12, c.target, 0.1, 4);
        // The length is checked first because the loops below read the steps by index.
        ASSERT_EQ(steps.size(), 48 + c.finalHolds.size()) << c.target;
        for (std::size_t i = 0; i < 48; ++i) EXPECT_EQ(steps[i].first, static_cast<int>(i % 12));
        for (std::size_t i = 0; i < c.finalHolds.size(); ++i) {
            EXPECT_EQ(steps[48 + i].first, static_cast<int>(i));
            // The holds are sums of decimal fractions, so they are compared within a tiny margin
            // and not for exact equality.
            EXPECT_NEAR(steps[48 + i].second, c.finalHolds[i], 1e-9) << c.target << " step " << i;
        }
        const double total = std::accumulate(steps.begin(), steps.end(), 0.0, [](double s, const auto& p) { return s + p.second; });
        EXPECT_NEAR(total, c.total, 1e-9) << c.target;
        EXPECT_EQ(steps.back().first, c.target);
    }
}

// Covers the small helpers around items 1 to 12. Stakes are stored from index 0, so index 2 is
// item 3 and index 11 is item 12, and items with no stake are left off the ticket.
TEST(LotteryRules, BoosterTextAndTicketItems)
{
    EXPECT_EQ(Tindravel::BoosterText(2), "2x");
    EXPECT_EQ(Tindravel::BoosterText(1.5), "1.5x");
    EXPECT_EQ(Tindravel::BoosterText(1), "");
    // A booster shows only when it is above 1; 0 gives the same empty text as 1.
    EXPECT_EQ(Tindravel::BoosterText(0), "");
    std::array<int, 12> stakes{};
    stakes[2] = 10;
    stakes[11] = 25;
    const auto items = Tindravel::StakedItems(stakes);
    ASSERT_EQ(items.size(), 2U);
    EXPECT_EQ(items[0], (std::pair<std::string, std::string>{"3", "10"}));
    EXPECT_EQ(items[1], (std::pair<std::string, std::string>{"12", "25"}));
    EXPECT_EQ(Tindravel::ItemOf("12"), 12);
    EXPECT_FALSE(Tindravel::ItemOf("13"));
    // A leading zero is refused although 3 itself is a valid item, so each item has just one
    // accepted spelling.
    EXPECT_FALSE(Tindravel::ItemOf("03"));
}

}  // namespace

namespace {

// The win matters only with status 1: the last case has 9 points but an unknown status, and stays
// unknown.
TEST(LotteryPanelRules, AListedTicketsStateAndADaysResultTime)
{
    const std::tuple<int, int, const char*> states[] = {
        {0, 0, "Upcoming"}, {1, 250, "You Won"}, {1, 0, "You Loss"}, {3, 0, "Canceled"}, {2, 0, "Unknown"}, {-1, 9, "Unknown"}};
    for (const auto& [status, win, text] : states) EXPECT_EQ(L::TicketResultState(status, win), text) << status << " " << win;

    const std::pair<L::DayResult, const char*> times[] = {
        {{"10:15:00", "10:30:00", "", "1", 0}, "10:15 10:30:00"}, {{"", "10:30:00", "", "1", 0}, "--:--"}};
    for (const auto& [result, text] : times) EXPECT_EQ(*L::DayResultTime(result), text);
    // An empty opening time gets the mark, but one that is too short to cut gives no text at all.
    EXPECT_FALSE(L::DayResultTime({"10:1", "x", "", "1", 0})) << "shorter than five characters";
    // These shared rules return no value for a booster of 1, where the game's own BoosterText
    // returns an empty string.
    EXPECT_EQ(L::BoosterText(1), std::nullopt);
    EXPECT_EQ(L::BoosterText(5), "5x");
}

// A field of the wrong type makes the draws or the account unreadable as a whole. The ticket list
// is milder: data that is no list counts as an empty one.
TEST(LotteryPanelRules, RepliesThatBreakTheirShapeAreRefusedWhole)
{
    EXPECT_FALSE(L::ReadAdvanceDraws(R"({"draws":[{"_id":"a","timestatus":"open"}]})"));
    EXPECT_FALSE(L::ReadAccount(R"({"success":true,"data":{"playpoints":"many"}})"));
    EXPECT_TRUE(L::ReadTicketList(R"({"data":"none"})")->tickets.empty());
    const auto draws = L::ReadAdvanceDraws(R"({"draws":[{"_id":"a","timeopen":"10:00","timeclose":"AM","timestatus":2}]})");
    ASSERT_TRUE(draws);
    ASSERT_EQ(draws->size(), 1U);
    // Status 2 cannot be picked either, and such a draw is still listed with its time.
    EXPECT_FALSE((*draws)[0].selectable);
    EXPECT_EQ((*draws)[0].drawTime, "10:00 AM");
}

// The counter-sale page ends with the net of -150; the -175 beside it belongs to the other page.
TEST(TindravelPrinter, TheCounterSalePageCarriesTheOutstandingAmount)
{
    const Families::Lottery::StatementPrint page{false, "2025-01-01", "2025-01-02", "500", "650", "-150", "25", "-175"};
    const auto lines = Tindravel::StatementLines(page);
    ASSERT_EQ(lines.size(), 8U);
    EXPECT_EQ(lines[0], (std::pair<std::string, bool>{"Tindravel: ", true}));
    EXPECT_EQ(lines[2].first, "2025-01-01 TO 2025-01-02");
    EXPECT_EQ(lines[7], (std::pair<std::string, bool>{"OutStanding :  -150", true}));
}

// The title and bonus arguments count only on the net-to-pay page. The counter-sale page gets the
// same values in the last case and keeps its own heading.
TEST(TindravelPrinter, OnlyTheNetToPayPageFollowsTheGameNameAndCarriesTheRetailerBonus)
{
    struct Case {
        bool netToPay;
        struct {
            bool isPravonne;
            std::string retailerBonus;
        } title;
        const char* first;
        const char* bonus;  ///< the retailer-bonus line, or "" on a page without one
    };
    // The first case has no bonus, and the page still prints the line with nothing after the
    // colon. The two pages also differ in the space before the colon of the heading.
    const Case cases[] = {
        {true, {false, ""}, "Tindravel : ", "Retailer Bonus : "},
        {true, {true, "12"}, "Pravonne : ", "Retailer Bonus : 12"},
        {false, {true, "12"}, "Tindravel: ", ""},
    };
    for (const Case& c : cases) {
        const Families::Lottery::StatementPrint page{c.netToPay, "a", "b", "500", "650", "-150", "25", "-175"};
        const auto lines = Tindravel::StatementLines(page, c.title.isPravonne, c.title.retailerBonus);
        EXPECT_EQ(lines[0], (std::pair<std::string, bool>{c.first, true})) << c.first;
        const bool hasBonus = std::any_of(lines.begin(), lines.end(), [&c](const auto& l) { return l.first == c.bonus; });
        EXPECT_EQ(hasBonus, *c.bonus != 0) << c.bonus;
    }
}

}  // namespace
