// The twelve-animal ticket (a grid of six rows, the staked animals two to a line in number order)
// and the results strip of plain cards.
#include <algorithm>

#include <gtest/gtest.h>

#include "Screen.h"

namespace trevasso1_test {
namespace {

// Instance() is dereferenced unchecked, so build a Screen before calling this, as each test here
// does.
Trevasso1::BarcodeGenerator_Trevasso1& Printer() { return *Trevasso1::BarcodeGenerator_Trevasso1::Instance(); }

/// The page's item lines: every text after the column heading that starts with a digit.
std::vector<std::string> ItemLines(const Screen& s)
{
    std::vector<std::string> lines;
    // At least one page must have been printed, because back() on an empty list is undefined. A
    // page without the heading gives no lines.
    const auto texts = s.printer.Pages().back().Texts();
    auto it = std::find(texts.begin(), texts.end(), "Item  Point  Item  Point");
    if (it == texts.end()) return lines;
    for (++it; it != texts.end(); ++it)
        if (!it->empty() && (*it)[0] >= '0' && (*it)[0] <= '9') lines.push_back(*it);
    return lines;
}

TEST(Trevasso1Printer, TheTicketListsTheStakedAnimalsTwoToALineInNumberOrder)
{
    Screen s;
    s.Coins(10000);
    for (int n : {12, 2, 7}) s.Place(n);
    s.Sell("T1", "30");
    ASSERT_EQ(s.printer.Pages().size(), 1u);
    // A pair takes 12 characters, the number padded to 7 and the stake to 5, with two spaces
    // between pairs. An odd animal at the end stands alone without filler.
    EXPECT_EQ(ItemLines(s), (std::vector<std::string>{"2      10     7      10   ", "12     10   "}));
    // The grid keeps fixed places, unlike the printed lines, which close up. A row holds number,
    // stake, number, stake, so 12 is in row (12 - 1) / 2 = 5, cell 2.
    EXPECT_EQ(Printer().ticketItems[5][2], "12");
    EXPECT_EQ(Printer().m_AnimalBetValue, (std::array<int, 12>{})) << "the stakes are zeroed by the print";

    // Animals 2, 7 and 12 were on the first ticket too; they print 10 here and not 20 because that
    // print zeroed them.
    for (int n = 1; n <= 12; ++n) s.Place(n);
    s.Sell("T2", "30");
    const auto lines = ItemLines(s);
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines.front(), "1      10     2      10   ");
    EXPECT_EQ(lines.back(), "11     10     12     10   ");
}

TEST(Trevasso1Printer, OnlyTheTwelveAnimalNumbersReachTheGrid)
{
    Screen s;
    // Keys count only when they are exactly "1" to "12" as text.
    Printer().SetStakes({{"1", 5}, {"12", 7.9}, {"0", 9}, {"13", 9}, {"07", 9}, {"x", 9}});
    const auto& g = Printer().ticketItems;
    EXPECT_EQ(g[0][0], "1");
    EXPECT_EQ(g[0][1], "5");
    EXPECT_EQ(g[3][0], "7");
    EXPECT_EQ(g[3][1], "0") << "\"07\" is not how the book writes 7";
    EXPECT_EQ(g[5][3], "7") << "a stake is truncated";
    int sum = 0;
    for (int v : Printer().m_AnimalBetValue) sum += v;
    // 5 + 7 = 12, so none of the four stakes of 9 was stored anywhere.
    EXPECT_EQ(sum, 12);
}

TEST(Trevasso1Strip, EveryResultIsAPlainCardInReplyOrderWithABadgeOnlyWhereThereIsAPicture)
{
    Screen s;
    s.Reply("*/api/app/lastresults?*",
            R"({"success":true,"data":[{"drawno":"4","booster":0},{"drawno":"11","booster":1},)"
            R"({"drawno":"","booster":2},{"drawno":"9","booster":6}]})");
    s.Step();
    const auto cards = Trevasso1::GameHistoryHandler::Instance()->Cards();
    // The loop below indexes two four-entry arrays by card, so a wrong count has to stop the test
    // here.
    ASSERT_EQ(cards.size(), 4u) << "the newest too, and the one without a number";
    const char* numbers[] = {"4", "11", "", "9"};
    // Of the boosters 0, 1, 2 and 6 only 2 shows a badge, and it does so even on the card without
    // a number.
    const bool badges[] = {false, false, true, false};
    for (std::size_t i = 0; i < cards.size(); ++i) {
        EXPECT_EQ(cards[i]->m_Result.Get()->text, numbers[i]) << i;
        EXPECT_EQ(cards[i]->m_BoosterImage.Get()->Object().ActiveSelf(), badges[i]) << i;
    }

    s.Reply("*/api/app/lastresults?*", R"({"success":true,"data":[]})");
    s.Step();
    EXPECT_EQ(Trevasso1::GameHistoryHandler::Instance()->Cards().size(), 4u) << "an empty reply leaves the strip";
}

}  // namespace
}  // namespace trevasso1_test
