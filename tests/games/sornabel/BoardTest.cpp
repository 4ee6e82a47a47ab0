// The fruit board: a number takes the chip with the cap and the balance check, a side bet stakes
// every number of its group or none (members uncapped), the sale sends number lines only, and a
// restore lands on number positions.
#include <gtest/gtest.h>

#include "Fixture.h"

namespace sornabel_test {
namespace {

// Places one chip on number 5 per case and reads the stake back. The cap is inclusive: 9990 + 10 =
// 10000 is accepted, while 9995 + 10 = 10005 is refused and leaves 9995. With 9 coins a chip of 10
// is refused too. A null line means the log is not checked.
TEST(SornabelBoard, ANumberTakesTheChipUnderTheCapAndTheBalance)
{
    struct Case {
        float coins, staked;
        int chip;
        float after;  ///< the number's stake after the click
        const char* line;
    };
    const Case cases[] = {
        {1000, 0, 10, 10, nullptr},
        {9, 0, 10, 0, "Not enough coins!"},
        {100000, 9995, 10, 9995, "Bet exceeds 10,000 limit!"},
        {100000, 9990, 10, 10000, nullptr},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.Coins(c.coins);
        // An earlier stake is written twice, into the bet manager and onto the spot, so that both
        // agree before the click. The comma operator keeps both writes under the one if.
        if (c.staked > 0) f.Bets().AddBets(f.Spot("5"), c.staked), f.Spot("5").betAmount = c.staked;
        f.Chip(c.chip);
        f.Place("5");
        EXPECT_EQ(f.Spot("5").betAmount, c.after) << c.coins << " " << c.staked;
        if (c.line) {
            EXPECT_TRUE(f.log.Contains(c.line)) << c.line;
        }
    }
}

// 40 coins pay for exactly four corners at 10 each; 35 would cover three of them, yet none is
// staked. Checking all twelve numbers also catches a stake that lands outside the group.
TEST(SornabelBoard, ASideBetStakesAllItsNumbersOrNone)
{
    struct Case {
        const char* button;
        float coins;
        std::vector<const char*> staked;  ///< every number then holding 10
        const char* line;
    };
    const Case cases[] = {
        {"CornersBet", 40, {"1", "4", "9", "12"}, nullptr},
        {"CornersBet", 35, {}, "Not enough coins to place All Hearts bet!"},
        {"AllRedBet", 60, {"1", "3", "6", "8", "9", "11"}, "All Red bet placed successfully! Current Bet Amount: 10"},
        {"AllEvenBet", 60, {"2", "4", "6", "8", "10", "12"}, "All Even bet placed successfully! Current Bet Amount: 10"},
        {"Column2Bet", 30, {"2", "6", "10"}, "All Hearts bet placed successfully! Current Bet Amount: 10"},
        {"Row3Bet", 40, {"9", "10", "11", "12"}, nullptr},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.Coins(c.coins);
        f.Chip(10);
        f.Place(c.button);
        for (int n = 1; n <= 12; ++n) {
            const std::string number = std::to_string(n);
            // The search compares each const char* with a std::string, so the text is matched, not
            // the pointer.
            const bool in = std::find(c.staked.begin(), c.staked.end(), number) != c.staked.end();
            EXPECT_EQ(f.Spot(number).betAmount, in ? 10.0F : 0.0F) << c.button << " " << number;
        }
        // A refused bet has an empty list, so the expected balance is then the untouched 35.
        EXPECT_EQ(f.Player().GetTotalCoins(), c.coins - 10.0F * static_cast<float>(c.staked.size())) << c.button;
        if (c.line) {
            EXPECT_TRUE(f.log.Contains(c.line)) << c.line;
        }
    }
}

TEST(SornabelBoard, TheCornersSideBetLogsNoSuccessLine)
{
    Fixture f;
    f.Coins(100);
    f.Chip(10);
    f.Place("CornersBet");
    // Proves the bet was placed; otherwise the missing line could just mean a refusal.
    ASSERT_EQ(f.Spot("12").betAmount, 10.0F);
    EXPECT_FALSE(f.log.Contains("bet placed successfully"));
}

TEST(SornabelBoard, ASideBetPassesANumbersCapAndTheSaleSendsNumberLinesOnly)
{
    Fixture f;
    f.Coins(100000);
    f.Bets().AddBets(f.Spot("1"), 9995);
    f.Spot("1").betAmount = 9995;
    f.Chip(10);
    f.Place("CornersBet");
    EXPECT_EQ(f.Spot("1").betAmount, 10005.0F) << "members are not capped";
    f.Click("Canvas/Commands/BetButton");
    const std::string body = f.LastBody("*/api/app/createbet");
    // 10005 on number 1 plus 10 on each of 4, 9 and 12 makes 10035.
    EXPECT_NE(body.find(R"("totalBet":"10035")"), std::string::npos) << body;
    // The closing quote is part of the search, so "12" cannot pass for "1".
    for (const char* n : {"1", "4", "9", "12"}) EXPECT_NE(body.find(std::string(R"("drawno":")") + n + R"(")"), std::string::npos) << n;
    EXPECT_EQ(body.find("CornersBet"), std::string::npos) << body;
}

TEST(SornabelBoard, ARestoreLandsOnTheNumberItNames)
{
    Fixture f(true);
    f.Reply("*/api/app/previousbets?*", R"({"success":true,"data":[{"drawno":"3","sumDrawQty":20},{"drawno":"12","sumDrawQty":5},{"drawno":"AllRedBet","sumDrawQty":7}]})");
    EXPECT_EQ(f.Spot("3").betAmount, 20.0F);
    EXPECT_EQ(f.Spot("12").betAmount, 5.0F);
    EXPECT_EQ(f.Spot("AllRedBet").betAmount, 0.0F);
    // 20 + 5: the 7 sent for the side bet is dropped, not spread over its numbers.
    EXPECT_EQ(f.Bets().GetTotalBetAmount(), 25.0F);
}

}  // namespace
}  // namespace sornabel_test
