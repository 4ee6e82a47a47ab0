// The horse board: a click's two checks and the cap, the group buttons that stake every horse of
// their list or none, the random bets (distinct horses, never a group button, refused below the
// chip times their count, usable while the board is locked but not once bets close), the send as
// one line per horse, and the points-mode restore onto horses only.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>

#include "Fixture.h"

namespace galdrin_test {
namespace {

TEST(GaldrinBoard, AHorseTakesTheChipWithinTheMirrorAndTheCap)
{
    // No chip is chosen, so a click stakes 10. With 9,995 already on the horse the sum would be
    // 10,005 and is refused, while 9,990 lands exactly on the cap. A case with a null line expects
    // no particular message.
    struct Case {
        float coins;
        float staked;
        bool placed;
        const char* line;
    } cases[] = {
        {100, 0, true, nullptr},
        {5, 0, false, "Not enough coins!"},
        {100, 9995, false, "Bet exceeds 10,000 limit!"},
        {100, 9990, true, nullptr},  // exactly 10,000 is allowed
    };
    for (const Case& c : cases) {
        Fixture f;
        f.Coins(c.coins);
        // The earlier stake is written straight into the position and costs the mirror nothing, so
        // only the click's own 10 may be missing from the coins afterwards.
        f.At(4).betAmount = c.staked;
        // Cleared so that a refusal found below can only come from this click.
        f.log.Clear();
        f.Horse(4);
        EXPECT_EQ(f.At(4).betAmount, c.staked + (c.placed ? 10.0F : 0.0F)) << c.coins << " " << c.staked;
        EXPECT_EQ(f.Player().GetTotalCoins(), c.coins - (c.placed ? 10.0F : 0.0F));
        if (c.line) {
            EXPECT_TRUE(f.log.Contains(c.line)) << c.line;
        }
        if (c.placed) {
            EXPECT_EQ(f.ChipLabel(f.At(4)), c.staked > 0 ? "10000" : "10");
        }
    }
}

// Six red horses at 10 each need 60. With 50 coins five of them could be paid for, yet none is
// staked, the popup shows and the coins stay whole.
TEST(GaldrinBoard, AGroupStakesAllItsHorsesOrNone)
{
    const std::set<int> red{1, 3, 6, 8, 9, 11};
    for (const float coins : {50.0F, 60.0F}) {
        Fixture f;
        f.Coins(coins);
        f.Group("AllRedBet");
        const bool placed = coins >= 60;
        for (int n = 1; n <= 12; ++n)
            EXPECT_EQ(f.At(n).betAmount, placed && red.count(n) ? 10.0F : 0.0F) << coins << " horse " << n;
        EXPECT_EQ(f.Player().GetTotalCoins(), placed ? 0.0F : coins);
        EXPECT_EQ(f.Active("Canvas/NotEnoughCoins"), !placed);
        EXPECT_EQ(f.Text("Canvas/Totals/TotalValue"), placed ? "60" : "0");
    }
}

TEST(GaldrinBoard, EveryGroupButtonCoversItsHorses)
{
    // A range is three neighbouring numbers, so Range_4 is 10 to 12. A column takes every fourth
    // number, so Column_1 is 1, 5 and 9.
    const std::pair<const char*, std::set<int>> cases[] = {
        {"AllBlackBet", {2, 4, 5, 7, 10, 12}}, {"AllOddBet", {1, 3, 5, 7, 9, 11}}, {"AllEvenBet", {2, 4, 6, 8, 10, 12}},
        {"Range_1", {1, 2, 3}}, {"Range_4", {10, 11, 12}},    {"Column_1", {1, 5, 9}},  {"Column_4", {4, 8, 12}},
    };
    for (const auto& [button, horses] : cases) {
        // A new screen for each button keeps the stakes of the case before out of the count.
        Fixture f;
        f.Coins(1000);
        f.Group(button);
        for (int n = 1; n <= 12; ++n) EXPECT_EQ(f.At(n).betAmount, horses.count(n) ? 10.0F : 0.0F) << button << " horse " << n;
    }
}

TEST(GaldrinBoard, RandomBetsPickDifferentHorsesAndNeedTheChipForEachOfThem)
{
    // At 10 a horse, Random4 needs 40 and is refused with 35 coins, Random2 needs 20 and passes,
    // and Random10 may spend its 100 to the last coin.
    struct Case {
        const char* button;
        float coins;
        int placed;
    } cases[] = {{"Random4", 35, 0}, {"Random2", 35, 2}, {"Random10", 100, 10}, {"Random8", 1000, 8}};
    for (const Case& c : cases) {
        Fixture f;
        f.Coins(c.coins);
        f.log.Clear();
        f.Click(std::string("Canvas/RandomBets/") + c.button);
        int staked = 0;
        for (int n = 1; n <= 12; ++n) {
            const float stake = f.At(n).betAmount;
            // A horse picked twice would hold 20, so allowing only 0 or 10 proves that the picks
            // are distinct.
            EXPECT_TRUE(stake == 0 || stake == 10) << c.button << " horse " << n;
            staked += stake > 0 ? 1 : 0;
        }
        EXPECT_EQ(staked, c.placed) << c.button;
        EXPECT_EQ(f.AtGroup("AllRedBet").betAmount, 0.0F);
        EXPECT_EQ(f.Player().GetTotalCoins(), c.coins - 10.0F * static_cast<float>(c.placed));
        // Random4 is the only refused case, which is why its count is written out in the message.
        const std::string line = c.placed == 0 ? "Not enough coins to place 4 random bets!"
                                               : "Placed " + std::to_string(c.placed) + " random bets successfully!";
        EXPECT_TRUE(f.log.Contains(line)) << line;
    }
}

TEST(GaldrinBoard, RandomBetsPlaceOnALockedBoardButNotOnceBetsClose)
{
    for (const bool closed : {false, true}) {
        Fixture f;
        f.Timer("20", 60);
        // From 20 s, 9.5 s of steps leave 10.5 s, just under the closing point; the open case
        // stays at 20 s.
        if (closed) f.StepSeconds(9.5);  // bets close at 11 s
        ASSERT_EQ(f.Api().cycle.noMoreBetsCalled, closed);
        f.Coins(100);
        // The board is locked by hand in both cases, so the only difference left between them is
        // whether bets have closed.
        f.Ui().SetButtonInteractable(false);
        ASSERT_FALSE(f.Interactable("Canvas/Board/Horse_1"));
        f.Click("Canvas/RandomBets/Random2");
        EXPECT_EQ(f.Bets().GetTotalBetAmount(), closed ? 0.0F : 20.0F) << closed;
        EXPECT_EQ(f.Player().GetTotalCoins(), closed ? 100.0F : 80.0F) << closed;
    }
}

TEST(GaldrinBoard, TheSendHasOneLinePerHorseAndTheGroupButtonsNone)
{
    // Horse 3 is clicked twice for 20. Horse 11 gets 10 from its click and 10 more from Range_4,
    // which also puts 10 on horses 10 and 12, so the total is 60.
    Fixture f;
    f.Coins(1000);
    f.Chip(10);
    f.Horse(3);
    f.Horse(3);
    f.Horse(11);
    f.Group("Range_4");
    f.Click("Canvas/Commands/BetButton");
    const std::string sent = f.LastBody("*/api/app/createbet");
    // Amounts go out as plain decimals, the way the labels write them.
    EXPECT_NE(sent.find(R"({"drawno":"3","drawqty":1,"drawtotal":20,"label":"20"})"), std::string::npos) << sent;
    // The text was checked before parsing because a parsed number no longer shows whether it was
    // written as 20 or 20.0.
    const auto body = nlohmann::json::parse(sent);
    EXPECT_EQ(body["totalBet"], "60");
    std::vector<std::tuple<std::string, double, double, std::string>> lines;
    for (const auto& d : body["draws"]) lines.emplace_back(d["drawno"], d["drawqty"], d["drawtotal"], d["label"]);
    using Line = std::tuple<std::string, double, double, std::string>;
    // Lines come in the order the horses were first staked, not by number: 11 stands before 10
    // because it was clicked before the group.
    EXPECT_EQ(lines, (std::vector<Line>{{"3", 1, 20, "20"}, {"11", 1, 20, "20"}, {"10", 1, 10, "10"}, {"12", 1, 10, "10"}}));
    // Printer mode: the board is empty, and Rebet can put the sent stakes back.
    EXPECT_EQ(f.Bets().GetTotalBetAmount(), 0.0F);
    // Rebet charges the mirror again for the same stakes, so 60 is gone for the ticket sent and
    // another 60 for the stakes put back.
    f.Click("Canvas/Commands/RebetButton");
    EXPECT_EQ(f.At(3).betAmount, 20.0F);
    EXPECT_EQ(f.At(11).betAmount, 20.0F);
    EXPECT_EQ(f.Player().GetTotalCoins(), 1000.0F - 60.0F - 60.0F);
}

TEST(GaldrinBoard, APointsModeRestorePutsTheServersStakesOnHorsesOnly)
{
    Fixture f(true);
    f.Coins(100);
    // Only horse 7 can take a stake here: there is no horse 13, and horse 4 has a sum of 0. The
    // restored 50 is not taken from the mirror, which stays at 100, and the board is locked
    // afterwards.
    f.Reply("*/api/app/previousbets?*",
            R"({"success":true,"data":[{"drawno":"7","sumDrawQty":50},{"drawno":"13","sumDrawQty":5},{"drawno":"4","sumDrawQty":0}]})");
    EXPECT_EQ(f.At(7).betAmount, 50.0F);
    EXPECT_EQ(f.At(4).betAmount, 0.0F);
    EXPECT_EQ(f.Player().GetTotalCoins(), 100.0F);
    EXPECT_FALSE(f.Interactable("Canvas/Board/Horse_7"));
}

TEST(GaldrinBoard, RightClickAndClearRefundTheStakes)
{
    Fixture f;
    f.Coins(100);
    f.Horse(2);
    f.Horse(2);
    f.Horse(2);
    // One right click gives back the whole stake of 30, not just the last chip.
    f.RightClick("Horse_2");
    EXPECT_EQ(f.At(2).betAmount, 0.0F);
    EXPECT_EQ(f.Player().GetTotalCoins(), 100.0F);
    EXPECT_EQ(f.ChipLabel(f.At(2)), "");
    f.RightClick("Horse_5");  // nothing staked: nothing happens
    EXPECT_EQ(f.Player().GetTotalCoins(), 100.0F);
    // Clear takes every stake back and the total reads 0 again.
    f.Horse(6);
    // Column_1 adds 30 on horses 1, 5 and 9 to the 10 on horse 6, which makes the 40 read below.
    f.Group("Column_1");
    ASSERT_EQ(f.Text("Canvas/Totals/TotalValue"), "40");
    f.Click("Canvas/Commands/ClearButton");
    EXPECT_EQ(f.Text("Canvas/Totals/TotalValue"), "0");
    EXPECT_EQ(f.ChipLabel(f.At(6)), "");
    EXPECT_EQ(f.Player().GetTotalCoins(), 100.0F);
}

}  // namespace
}  // namespace galdrin_test
