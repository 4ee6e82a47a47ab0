// The animal board's book: chip 10 and the cap of 5000, cancel of the newest entry once until the
// next stake, the group buttons by the numbers in the position names, special positions, and the
// draw numbers sent without leading zeros.
#include <set>

#include <gtest/gtest.h>

#include "Screen.h"

namespace trevasso1_test {
namespace {

// The rule in this table is one underscore followed by an integer, with leading zeros dropped, so
// "Bet_07" gives 7. Zero comes back as no number while -3 passes through, so a value being present
// does not prove that it is an animal on the board.
TEST(Trevasso1Names, APositionNumberIsTheIntegerAfterItsOneUnderscore)
{
    const struct {
        const char* name;
        std::optional<int> number;
    } cases[] = {
        {"Bet_7", 7}, {"Bet_07", 7}, {"Bet_12", 12}, {"Bet_0", std::nullopt}, {"Bet_x", std::nullopt},
        {"Bet", std::nullopt}, {"Bet_1_2", std::nullopt}, {"Bet_-3", -3}, {"Bet_", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(Trevasso1::PositionNumber(c.name), c.number) << c.name;
}

TEST(Trevasso1Board, ChipTenUpToTheCapAndABannerWhenTheMirrorFallsShort)
{
    Screen s;
    s.Coins(10000);
    // Writing betAmount directly skips the charge, which saves 499 clicks. One chip then lands
    // exactly on the cap: 4990 + 10 = 5000.
    s.Position(4).betAmount = 4990;
    s.Place(4);
    EXPECT_EQ(s.Stake(4), 5000.0F) << "the default chip is 10 and 5000 is allowed";
    // 4995 + 10 would be 5005. The chip is refused whole, not cut down to the 5 that would still
    // fit.
    s.Position(5).betAmount = 4995;
    s.Place(5);
    EXPECT_EQ(s.Stake(5), 4995.0F);
    EXPECT_TRUE(s.log.Contains("Bet exceeds 5000 limit!"));
    EXPECT_FALSE(s.Active("Canvas/NotEnoughCoins")) << "the cap shows no banner";

    s.Coins(5);
    s.Place(1);
    EXPECT_EQ(s.Stake(1), 0.0F);
    EXPECT_TRUE(s.Active("Canvas/NotEnoughCoins"));
    s.StepSeconds(2.1);
    EXPECT_FALSE(s.Active("Canvas/NotEnoughCoins"));
}

// Entries belong to positions, not to clicks. Staking 1, 2, 1 leaves two entries, because the
// second chip on 1 joins the entry already there, so 2 stays the newest. The mirror goes 1000 - 30
// = 970, then back up to 980.
TEST(Trevasso1Board, CancelTakesBackTheNewestEntryWholeOnceUntilTheNextStake)
{
    Screen s;
    s.Coins(1000);
    s.Place(1);
    s.Place(2);
    s.Place(1);
    s.Click("Canvas/Groups/PreviousCancelButton");
    EXPECT_EQ(s.Stake(2), 0.0F) << "the newest entry is 2's";
    EXPECT_EQ(s.Stake(1), 20.0F) << "1 keeps both chips";
    EXPECT_EQ(s.Mirror(), 980.0F) << "2's chip is refunded";
    EXPECT_EQ(s.Text("Canvas/Totals/TotalValue"), "20");
    EXPECT_TRUE(s.log.Contains("Cancelled last bet on: Bet_2"));

    s.Click("Canvas/Groups/PreviousCancelButton");
    EXPECT_TRUE(s.log.Contains("Cancel already used this round!"));
    EXPECT_EQ(s.Stake(1), 20.0F);

    s.Place(3);
    s.Click("Canvas/Groups/PreviousCancelButton");
    EXPECT_EQ(s.Stake(3), 0.0F) << "a new stake lets cancel work again";

    // Once the bet set is sent in printer mode the board is empty: nothing to cancel.
    s.Place(3);
    // The stake just placed has made cancel available again, so the refusal below comes from the
    // empty board and not from the once-only rule.
    s.Sell("T1", "30");
    s.Click("Canvas/Groups/PreviousCancelButton");
    EXPECT_TRUE(s.log.Contains("No bets to cancel."));
}

TEST(Trevasso1Board, GroupButtonsStakeTheirAnimalsEachWithItsOwnChecks)
{
    const struct {
        const char* button;
        std::set<int> animals;
    } cases[] = {
        {"UpperLineButton", {1, 2, 3, 4, 5, 6}},
        {"LowerLineButton", {7, 8, 9, 10, 11, 12}},
        {"OddButton", {1, 3, 5, 7, 9, 11}},
        {"EvenButton", {2, 4, 6, 8, 10, 12}},
    };
    // Each row gets a fresh screen, since stakes would otherwise add up where the groups overlap.
    // Six animals at 10 take 60 from 1000.
    for (const auto& c : cases) {
        Screen s;
        s.Coins(1000);
        s.Group(c.button);
        for (int n = 1; n <= 12; ++n) EXPECT_EQ(s.Stake(n), c.animals.count(n) ? 10.0F : 0.0F) << c.button << " " << n;
        EXPECT_EQ(s.Mirror(), 940.0F) << c.button;
    }

    // A mirror for three chips: the first three animals of the line take one, the others refuse.
    Screen s;
    // Each member is checked against what the earlier ones left: 30, 20, 10, then 0 for animals 4
    // to 6, which gives three refusals.
    s.Coins(30);
    s.Group("UpperLineButton");
    for (int n = 1; n <= 6; ++n) EXPECT_EQ(s.Stake(n), n <= 3 ? 10.0F : 0.0F) << n;
    EXPECT_EQ(s.log.Count("Not enough coins!"), 3u);
    EXPECT_TRUE(s.Active("Canvas/NotEnoughCoins"));
}

TEST(Trevasso1Board, AClosedBoardTakesNoStakeFromAGroupButton)
{
    Screen s;
    s.Coins(1000);
    s.Timer("10.5", 60);
    s.Step();
    ASSERT_FALSE(s.Interactable(Screen::Animal(1))) << "bets closed at 11 s";
    // Group buttons stay interactable after the close, as the cycle tests check, so the refusal
    // has to come from the stake itself.
    s.Group("OddButton");
    for (int n = 1; n <= 12; ++n) EXPECT_EQ(s.Stake(n), 0.0F) << n;
    EXPECT_EQ(s.Mirror(), 1000.0F);
}

TEST(Trevasso1Board, TheBetSetSendsPlainNumbersAndASpecialPositionIsChargedSentButNotCountedOrRefunded)
{
    Screen s;
    s.Coins(1000);
    auto& special = dynamic_cast<Trevasso1::BetAmount&>(s.Position(12));
    special.isSpecialBet = true;
    s.Place(7);
    s.Place(12);
    EXPECT_EQ(s.Mirror(), 980.0F) << "both are charged";
    EXPECT_EQ(s.Text("Canvas/Totals/TotalValue"), "10") << "the special stake is not in the shown total";
    s.Click("Canvas/Commands/ClearButton");
    EXPECT_EQ(s.Mirror(), 990.0F) << "Clear refunds the ordinary stake only";

    s.Place(7);
    s.Place(12);
    // The sent total is 10 + 10 = 20, although the screen's total leaves out the special stake.
    s.Click("Canvas/Commands/BetButton");
    const std::string body = s.LastBody("*/api/app/createbet");
    EXPECT_NE(body.find(R"("totalBet":"20")"), std::string::npos) << body;
    // The quotes are part of the search text, so this also checks that numbers travel as JSON
    // strings.
    EXPECT_NE(body.find(R"("drawno":"7")"), std::string::npos) << body;
    EXPECT_NE(body.find(R"("drawno":"12")"), std::string::npos) << body;
}

}  // namespace
}  // namespace trevasso1_test
