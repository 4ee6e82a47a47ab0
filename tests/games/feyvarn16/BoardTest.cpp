// The card board: a card's two checks, the group buttons that stake all their cards or none,
// what the create-bet request holds, Rebet, Double, the clears, the right click and the restore.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "Fixture.h"

namespace feyvarn16_test {
namespace {

using nlohmann::json;

TEST(Feyvarn16Board, ACardTakesTheChipUntilTheBalanceOrTheTenThousandCapRefusesIt)
{
    // Each case plays the chip of 5 on KH from a given balance and stake. A null line skips the
    // log check.
    struct Case {
        float coins;
        float stakeBefore;
        bool accepted;
        const char* line;
        bool banner;
    };
    // The two checks are separate: 4.99 cannot pay for 5, while 9996 + 5 = 10,001 breaks the limit
    // with coins to spare. Only the shortage raises the banner.
    const Case cases[] = {
        {100, 0, true, nullptr, false},
        {4.99f, 0, false, "Not enough coins!", true},
        {100, 9995, true, nullptr, false},  // exactly 10,000 is accepted
        {100, 9996, false, "Bet exceeds 10,000 limit!", false},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.Coins(c.coins);
        // Written straight into the position, so the earlier stake costs nothing and the balance
        // moves by the 5 of this placement alone.
        f.Position("KH").betAmount = c.stakeBefore;
        f.Place("KH");
        EXPECT_FLOAT_EQ(f.Position("KH").betAmount, c.stakeBefore + (c.accepted ? 5 : 0)) << c.coins << " " << c.stakeBefore;
        EXPECT_FLOAT_EQ(f.Player().GetTotalCoins(), c.coins - (c.accepted ? 5 : 0));
        if (c.line) {
            EXPECT_TRUE(f.log.Contains(c.line)) << c.line;
        }
        EXPECT_EQ(f.Active("Canvas/NotEnoughCoins"), c.banner);
    }
}

TEST(Feyvarn16Board, AGroupButtonStakesEveryCardOfItsGroupOrNone)
{
    struct Case {
        const char* button;
        float coins;
        std::vector<const char*> staked;
        float coinsAfter;
        const char* line;
        bool banner;
    };
    // Four cards at 5 cost 20: a balance of 100 leaves 80, exactly 20 leaves 0, and 19.99 buys
    // none of the four rather than three of them.
    const Case cases[] = {
        {"AllClubsBet", 100, {"AC", "JC", "QC", "KC"}, 80, "All Clubs bet placed successfully! Current Bet Amount: 5", false},
        {"AllKingsBet", 20, {"KS", "KH", "KD", "KC"}, 0, "All Kings bet placed successfully! Current Bet Amount: 5", false},
        // The hearts list also holds its own button: that stake costs nothing, so 20 covers it.
        {"AllHeartBet", 20, {"AH", "JH", "QH", "KH", "AllHeartBet"}, 0, "All Hearts bet placed successfully!", false},
        {"AllAceBet", 19.99f, {}, 19.99f, "Not enough coins to place All Aces bet!", true},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.Coins(c.coins);
        f.Place(c.button);
        float staked = 0;
        for (const std::string& code : Feyvarn16::CardCodes()) staked += f.Position(code).betAmount;
        // Hearts name five positions but only four card codes, so the expected sum is 20, not 25.
        EXPECT_FLOAT_EQ(staked, 5.0f * static_cast<float>(std::count_if(c.staked.begin(), c.staked.end(),
                                                                              [](const char* p) { return Feyvarn16::IsCardCode(p); })))
            << c.button;
        for (const char* position : c.staked) EXPECT_EQ(f.ChipLabel(position), "5") << c.button << " " << position;
        EXPECT_FLOAT_EQ(f.Player().GetTotalCoins(), c.coinsAfter) << c.button;
        EXPECT_TRUE(f.log.Contains(c.line)) << c.line;
        EXPECT_EQ(f.Active("Canvas/NotEnoughCoins"), c.banner) << c.button;
    }
}

TEST(Feyvarn16Board, GroupsPassTheCapOnTheirCardsAndAChipOfZeroStakesNothing)
{
    Fixture f;
    f.Coins(100);
    // On its own the card would be refused, as 9998 + 5 passes 10,000; the group button stakes it
    // all the same and gives 10,003.
    f.Position("KH").betAmount = 9998;
    f.Place("AllHeartBet");
    EXPECT_FLOAT_EQ(f.Position("KH").betAmount, 10003);
    // With the chip of 0 the button stakes nothing and writes no success line either.
    f.Chip("0");
    f.Place("AllSpadeBet");
    EXPECT_FLOAT_EQ(f.Position("KS").betAmount, 0);
    EXPECT_FALSE(f.log.Contains("All Spades"));
}

TEST(Feyvarn16Board, TheRequestHoldsOnlyCardLinesAndAGroupButtonsOwnStakeIsNeitherSentNorCounted)
{
    Fixture f;
    f.Coins(100);
    f.Place("AllHeartBet");  // AH, JH, QH, KH and the button itself, 5 each
    f.Place("KH");
    // Four hearts at 5 and another 5 on KH make 25; counting the button's own 5 would make it 30.
    EXPECT_EQ(f.Text("Canvas/Total"), "25");
    f.Click("Canvas/Commands/BetButton");
    const json body = json::parse(f.LastBody("*/api/app/createbet"));
    EXPECT_EQ(body["gameId"], "feyvarn16");
    EXPECT_EQ(body["totalBet"], "25");
    json draws = json::array();
    // The list must match in order as well as content. The totals are floats here, but the JSON
    // library compares numbers by value, so 5.0 equals a parsed 5; the labels are text.
    for (const auto& [code, points] : std::vector<std::pair<const char*, float>>{{"AH", 5}, {"JH", 5}, {"QH", 5}, {"KH", 10}})
        draws.push_back({{"drawno", code}, {"drawqty", 1}, {"drawtotal", points}, {"label", points == 10 ? "10" : "5"}});
    EXPECT_EQ(body["draws"], draws);
    // Printer mode: the board is emptied, the stakes stay charged.
    EXPECT_FLOAT_EQ(f.Position("KH").betAmount, 0);
    EXPECT_EQ(f.ChipLabel("AllHeartBet"), "");
    EXPECT_FLOAT_EQ(f.Player().GetTotalCoins(), 75);
}

TEST(Feyvarn16Board, ARebetOntoAStakedCardSendsItTwiceAndRebetChecksOnlyWhatItCharges)
{
    Fixture f;
    f.Coins(100);
    f.Place("AllHeartBet");
    f.Click("Canvas/Commands/BetButton");  // rebet set: four hearts and the button, 20 charged
    f.Reply("*/api/app/createbet", R"({"success":true,"ticketData":{"ticketid":"1"}})");
    f.Place("KH");
    // Exactly the price of the four hearts. Were the button's own 5 or the 5 already on KH counted
    // as well, 20 would fall short.
    f.Coins(20);
    f.Bets().Rebet();
    EXPECT_FLOAT_EQ(f.Player().GetTotalCoins(), 0);
    EXPECT_FLOAT_EQ(f.Position("KH").betAmount, 10);
    EXPECT_EQ(f.ChipLabel("AllHeartBet"), "5");
    f.Click("Canvas/Commands/BetButton");
    const json draws = json::parse(f.LastBody("*/api/app/createbet"))["draws"];
    int kingOfHearts = 0;
    for (const auto& d : draws) kingOfHearts += d["drawno"] == "KH" ? 1 : 0;
    // The board shows one stake of 10, but the request keeps the two placements apart: AH, JH, QH
    // and twice KH, five lines.
    EXPECT_EQ(kingOfHearts, 2);
    EXPECT_EQ(draws.size(), 5u);
}

TEST(Feyvarn16Board, DoubleChargesOnlyCardsAndClearCreditsEveryCardStake)
{
    Fixture f;
    f.Coins(100);
    f.Bets().DoubleBet();  // an empty board: nothing
    EXPECT_FLOAT_EQ(f.Player().GetTotalCoins(), 100);
    f.Place("AllHeartBet");
    // Doubling charges 20 more for the four cards, 80 down to 60. The button's label doubles
    // along, yet it adds neither to the charge nor to the total of 40.
    f.Click("Canvas/Commands/DoubleButton");
    EXPECT_EQ(f.ChipLabel("AllHeartBet"), "10");
    EXPECT_EQ(f.ChipLabel("QH"), "10");
    EXPECT_EQ(f.Text("Canvas/Total"), "40");
    EXPECT_FLOAT_EQ(f.Player().GetTotalCoins(), 60);
    // Credits the 40 on the cards and so returns to 100; a credit for the button's 10 would show
    // as 110.
    f.Click("Canvas/Commands/ClearButton");
    EXPECT_FLOAT_EQ(f.Player().GetTotalCoins(), 100);
    for (const char* position : {"AH", "JH", "QH", "KH", "AllHeartBet"}) EXPECT_EQ(f.ChipLabel(position), "") << position;
}

TEST(Feyvarn16Board, ARightClickClearsOneStakeOnAnOpenBoardOnly)
{
    Fixture f;
    f.Coins(100);
    f.Place("AllHeartBet");
    f.RightClick("AllHeartBet");  // its own stake: gone, and no credit for it
    EXPECT_EQ(f.ChipLabel("AllHeartBet"), "");
    EXPECT_FLOAT_EQ(f.Player().GetTotalCoins(), 80);
    f.RightClick("QH");
    EXPECT_FLOAT_EQ(f.Position("QH").betAmount, 0);
    EXPECT_FLOAT_EQ(f.Player().GetTotalCoins(), 85);
    EXPECT_EQ(f.Text("Canvas/Total"), "15");
    f.RightClick("QS");  // no stake: nothing
    EXPECT_FLOAT_EQ(f.Player().GetTotalCoins(), 85);
    f.Api().CloseBets();  // locked (and emptied): a right click does nothing
    // Set after the close because closing empties the board; without a stake here the check below
    // could not tell a blocked click from an empty card.
    f.Position("KH").betAmount = 5;
    f.RightClick("KH");
    EXPECT_FLOAT_EQ(f.Position("KH").betAmount, 5);
}

TEST(Feyvarn16Board, ARestoreCreditsTheBoardThenPutsTheServersStakesOnTheirCards)
{
    Fixture f(true);  // points mode restores
    f.Coins(100);
    f.Place("QC");
    // QC has cost 5, so the balance stands at 95 when this arrives. Only KH can be restored: XX is
    // no card and AS has a sum of 0.
    f.Reply("*/api/app/previousbets?*",
            R"({"success":true,"data":[{"drawno":"KH","sumDrawQty":15},{"drawno":"XX","sumDrawQty":5},{"drawno":"AS","sumDrawQty":0}]})");
    EXPECT_FLOAT_EQ(f.Position("QC").betAmount, 0);
    EXPECT_FLOAT_EQ(f.Position("KH").betAmount, 15);
    EXPECT_FLOAT_EQ(f.Position("AS").betAmount, 0);
    EXPECT_FLOAT_EQ(f.Player().GetTotalCoins(), 100);  // QC's 5 back; the server charged KH already
    EXPECT_EQ(f.Text("Canvas/Total"), "15");
    EXPECT_FALSE(f.Interactable("Canvas/Board/Card_KH"));
    EXPECT_FALSE(f.Interactable("Canvas/Commands/BetButton"));
}

}  // namespace
}  // namespace feyvarn16_test
