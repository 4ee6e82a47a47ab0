// The animal board: the four group buttons click each of their positions with that position's
// own checks, the 5000 cap and its wording, the cancel of the newest entry (also a Rebet's line
// on a staked position), and the numbers the positions are sent under.
#include <gtest/gtest.h>

#include "Fixture.h"
#include "games/families/chasinglight/ChasingLight.h"

namespace trevasso2_test {
namespace {

using Families::ChasingLight::InGroup;
using Families::ChasingLight::NumberGroup;
using Families::ChasingLight::PositionNumber;

TEST(ChasingLightGroups, MembershipOfANumberAndOfAName)
{
    const struct {
        long long n;
        bool upper, lower, odd, even;
    } numbers[] = {
        {1, true, false, true, false},  {6, true, false, false, true},   {7, false, true, true, false},
        {12, false, true, false, true}, {0, false, false, false, true},  {13, false, false, true, false},
        {-3, false, false, false, false},
    };
    for (const auto& c : numbers) {
        EXPECT_EQ(InGroup(NumberGroup::UpperLine, c.n), c.upper) << c.n;
        EXPECT_EQ(InGroup(NumberGroup::LowerLine, c.n), c.lower) << c.n;
        EXPECT_EQ(InGroup(NumberGroup::Odd, c.n), c.odd) << c.n;
        EXPECT_EQ(InGroup(NumberGroup::Even, c.n), c.even) << c.n;
    }
    const struct {
        const char* name;
        std::optional<long long> n;
    } names[] = {{"Animal_7", 7}, {"Animal_07", 7}, {"Bet_0", 0}, {"A_B_3", std::nullopt}, {"Animal7", std::nullopt},
                 {"Animal_", std::nullopt}, {"Animal_x", std::nullopt}};
    for (const auto& c : names) EXPECT_EQ(PositionNumber(c.name), c.n) << c.name;
}

TEST(Trevasso2Board, EachGroupButtonStakesItsPositionsWithTheirOwnChecks)
{
    const struct {
        const char* group;
        float coins;
        std::vector<float> stakes;  // 1 … 12
        int banners;
    } cases[] = {
        {"Odd", 1000, {10, 0, 10, 0, 10, 0, 10, 0, 10, 0, 10, 0}, 0},
        {"Even", 1000, {0, 10, 0, 10, 0, 10, 0, 10, 0, 10, 0, 10}, 0},
        {"LowerLine", 1000, {0, 0, 0, 0, 0, 0, 10, 10, 10, 10, 10, 10}, 0},
        // The balance runs out part-way: the first three are staked, the other three each refused.
        {"UpperLine", 30, {10, 10, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 3},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.Coins(c.coins);
        f.Group(c.group);
        EXPECT_EQ(f.Stakes(), c.stakes) << c.group;
        EXPECT_EQ(f.log.Count("Not enough coins!"), static_cast<std::size_t>(c.banners)) << c.group;
        EXPECT_EQ(f.Active("Canvas/NotEnoughCoins"), c.banners > 0) << c.group;
    }
    // A position at the cap is passed over; the others of the group are staked.
    Fixture f;
    f.Coins(100000);
    f.Chip(5000);
    f.Place(3);
    f.Chip(10);
    f.Group("Odd");
    EXPECT_EQ(f.Stakes(), (std::vector<float>{10, 0, 5000, 0, 10, 0, 10, 0, 10, 0, 10, 0}));
    EXPECT_EQ(f.log.Count("Bet exceeds 5000 limit!"), 1u);
    EXPECT_FALSE(f.log.Contains("10,000"));
}

TEST(Trevasso2Board, TheCapIsFiveThousandAPositionAndTheLastCoinsMaySpend)
{
    {
        Fixture f;
        f.Coins(10000);
        f.Chip(5000);
        f.Place(8);
        EXPECT_FLOAT_EQ(f.Position(8).betAmount, 5000);
        f.Chip(10);
        f.Place(8);
        EXPECT_FLOAT_EQ(f.Position(8).betAmount, 5000);
        EXPECT_TRUE(f.log.Contains("Bet exceeds 5000 limit!"));
        EXPECT_FALSE(f.Active("Canvas/NotEnoughCoins"));
        // Double takes no cap: 5000 becomes 10,000.
        f.Click("Canvas/Commands/DoubleButton");
        EXPECT_FLOAT_EQ(f.Position(8).betAmount, 10000);
        EXPECT_FLOAT_EQ(f.Player().GetTotalCoins(), 0);
    }
    // Coins equal to the chip: accepted, the mirror reaches 0.
    Fixture g;
    g.Coins(50);
    g.Chip(50);
    g.Place(2);
    EXPECT_FLOAT_EQ(g.Position(2).betAmount, 50);
    EXPECT_FLOAT_EQ(g.Player().GetTotalCoins(), 0);
}

TEST(Trevasso2Board, CancelLastTakesBackTheNewestEntryWhole)
{
    Fixture f;
    f.Coins(1000);
    for (int i = 0; i < 3; ++i) f.Place(5);
    f.Place(9);
    f.Click("Canvas/Commands/CancelLastButton");
    EXPECT_FLOAT_EQ(f.Position(9).betAmount, 0);
    EXPECT_TRUE(f.log.Contains("Cancelled last bet on: Animal_9"));
    f.Click("Canvas/Commands/CancelLastButton");
    EXPECT_FLOAT_EQ(f.Position(5).betAmount, 0);
    EXPECT_FLOAT_EQ(f.Player().GetTotalCoins(), 1000);  // the three chips of one entry came back at once
    EXPECT_EQ(f.Text("Canvas/Totals/TotalValue"), "0");
    f.Click("Canvas/Commands/CancelLastButton");
    EXPECT_TRUE(f.log.Contains("No bets to cancel."));

    // A Rebet onto a staked position is a line of its own: cancel-last takes back that line only.
    f.Place(4);
    f.Sell("T1", "10");
    f.Place(4);
    f.Click("Canvas/Commands/RebetButton");
    EXPECT_FLOAT_EQ(f.Position(4).betAmount, 20);
    f.Click("Canvas/Commands/CancelLastButton");
    EXPECT_FLOAT_EQ(f.Position(4).betAmount, 10);
    EXPECT_EQ(f.Bets().book.playerBets.size(), 1u);
    EXPECT_EQ(f.Text("Canvas/Totals/TotalValue"), "10");
}

TEST(Trevasso2Board, PositionsAreSentUnderTheirNumberInPlainDecimal)
{
    struct Spot final : Common::BetSpot {
        std::string name;
        std::string SpotName() const override { return name; }
        bool SpotInteractable() const override { return true; }
        bool SpotActive() const override { return true; }
        void ShowChips(float) override {}
        void RemoveChips() override {}
        void ShowPicture(bool) override {}
    };
    Fixture f;
    const struct {
        const char* name;
        std::optional<std::string> drawno;
    } cases[] = {{"Animal_07", "7"}, {"Animal_12", "12"}, {"Animal_0", std::nullopt}, {"Animal_x", std::nullopt},
                 {"A_B_1", std::nullopt}};
    for (const auto& c : cases) {
        Spot spot;
        spot.name = c.name;
        EXPECT_EQ(f.Bets().DrawNumberOf(spot), c.drawno) << c.name;
    }
    EXPECT_EQ(f.log.Count("Invalid number in bet name: "), 2u);

    // One line per entry: drawqty 1, the stake as total and label; the total text is their sum.
    f.Coins(1000);
    f.Place(3);
    f.Chip(50);
    f.Place(12);
    f.Click("Canvas/Commands/BetButton");
    const std::string body = f.LastBody("*/api/app/createbet");
    EXPECT_NE(body.find(R"("totalBet":"60")"), std::string::npos) << body;
    EXPECT_NE(body.find(R"({"drawno":"3","drawqty":1.0,"drawtotal":10.0,"label":"10"})"), std::string::npos) << body;
    EXPECT_NE(body.find(R"({"drawno":"12","drawqty":1.0,"drawtotal":50.0,"label":"50"})"), std::string::npos) << body;
}

TEST(Trevasso2Board, TheGroupButtonsShutWithTheBoard)
{
    Fixture f;
    f.Timer("11.5", 60);
    EXPECT_TRUE(f.Interactable("Canvas/Groups/OddButton"));
    f.StepSeconds(0.6);
    for (const char* group : {"UpperLine", "LowerLine", "Odd", "Even"})
        EXPECT_FALSE(f.Interactable(std::string("Canvas/Groups/") + group + "Button")) << group;
    EXPECT_FALSE(f.Interactable(std::string(kBoard) + "Animal_1"));
}

}  // namespace
}  // namespace trevasso2_test
