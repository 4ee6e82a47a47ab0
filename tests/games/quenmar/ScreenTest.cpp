// The program's own Quenmar screen: the ring of the chosen chip, and the right click that gives a
// staked position's whole stake back (an empty or locked position ignores it).
#include <gtest/gtest.h>

#include "games/quenmar/Quenmar.h"
#include "support/GameScreen.h"

namespace quenmar_test {
namespace {

// Drives the whole screen through clicks and server replies, then checks what shows: texts, glows,
// log lines and the body sent. Screen opens the game with a balance of 1000, and its helpers turn
// a position's name into a path under Canvas/Table. A click on a position stakes the chip chosen
// last, so the order of clicks matters. Each test builds its own Screen, so no stake carries over.
constexpr const char* kTotal = "Canvas/Totals/TotalValue";
constexpr const char* kBalance = "Canvas/Header/Balance";
constexpr const char* kBetGlow = "Canvas/Commands/BetOkGlow";

struct Screen : games_test::GameScreen {
    Screen() : GameScreen("Quenmar", [](eng::Registry& r) { Quenmar::RegisterAll(r); }, {})
    {
        Reply("*/api/app/getBalance?*", R"({"balance":1000})");
        Timer("50", 60);
    }
    void Place(const std::string& position) { Click("Canvas/Table/" + position); }
    void RightClick(const std::string& position)
    {
        auto* button = At<eng::Button>("Canvas/Table/" + position);
        // A failed ASSERT leaves only this helper, not the test that called it, so the test goes
        // on after a missing button.
        ASSERT_NE(button, nullptr) << position;
        Input().Click(button->Object().WorldRect().Center(), eng::PointerButton::Right);
        Step();
    }
    // The component is dereferenced unchecked, so the position must exist and carry a BetAmount.
    float Stake(const std::string& position) const { return At<Quenmar::BetAmount>("Canvas/Table/" + position)->betAmount; }
    bool HasChipLabel(const std::string& position) const
    {
        return At<Quenmar::BetAmount>("Canvas/Table/" + position)->currentChips.Get() != nullptr;
    }
};

TEST(QuenmarScreen, OnlyTheChosenChipWearsItsRing)
{
    Screen s;
    const struct {
        const char* chip;
        const char* ring;
    } choices[] = {
        {"Low/Bet5", "Low/Bet5/Glow_2"},
        {"High/Bet1000", "High/Bet1000/Glow_7"},
        {"High/Bet1000", "High/Bet1000/Glow_7"},  // chosen again: its ring stays
        {"Low/Bet1", "Low/Bet1/Glow_1"},
    };
    const char* rings[] = {"Low/Bet1/Glow_1", "Low/Bet5/Glow_2", "High/Bet1000/Glow_7"};
    // Bet1 wears its ring before any click: it is the chip chosen at the start.
    ASSERT_TRUE(s.Active("Canvas/Chips/Low/Bet1/Glow_1"));
    for (const auto& c : choices) {
        s.Click(std::string("Canvas/Chips/") + c.chip);
        // Each click checks all three rings, so a ring left on from the chip before would fail
        // too.
        for (const char* ring : rings)
            EXPECT_EQ(s.Active(std::string("Canvas/Chips/") + ring), std::string(ring) == c.ring) << c.chip << ": " << ring;
    }
}

TEST(QuenmarScreen, ARightClickOnAStakedPositionGivesItsWholeStakeBackAndAnEmptyOneIgnoresIt)
{
    Screen s;
    s.Click("Canvas/Chips/Low/Bet10");
    s.Place("MBet_7");
    s.Place("MBet_7");
    s.Click("Canvas/Chips/Low/Bet5");
    s.Place("H1Bet_Row_6");
    ASSERT_EQ(s.Text(kTotal), "25");
    ASSERT_TRUE(s.Active(kBetGlow));

    // Two chips of 10 and one of 5 make 25; giving back the whole 20 leaves 5 staked and a balance
    // of 1000 - 5 = 995.
    s.RightClick("MBet_7");
    EXPECT_EQ(s.Stake("MBet_7"), 0);
    EXPECT_FALSE(s.HasChipLabel("MBet_7"));
    EXPECT_EQ(s.Text(kTotal), "5");
    EXPECT_EQ(s.Text(kBalance), "995.00");
    EXPECT_TRUE(s.log.Contains("Cleared bet for MBet_7. Total remaining bets: 5"));
    EXPECT_TRUE(s.Active(kBetGlow)) << "a stake is still on the board";
    // Only the split is sent now.
    s.Click("Canvas/Commands/BetButton");
    EXPECT_NE(s.LastBody("*/api/app/createbet").find(R"("totalBet":"5")"), std::string::npos);
}

TEST(QuenmarScreen, ClearingTheLastStakeByRightClickPutsTheBetGlowOutAndAnEmptyPositionChangesNothing)
{
    Screen s;
    s.Click("Canvas/Chips/Low/Bet10");
    s.Place("Bet_Odd");
    s.RightClick("Bet_Odd");
    s.StepSeconds(0.5);  // nothing lights the glow again
    EXPECT_EQ(s.Stake("Bet_Odd"), 0);
    EXPECT_EQ(s.Text(kTotal), "0");
    EXPECT_EQ(s.Text(kBalance), "1000.00");
    EXPECT_FALSE(s.Active(kBetGlow));

    s.Place("MBet_3");  // the glow is on again; a click on an empty position must not put it out
    s.RightClick("MBet_4");
    EXPECT_TRUE(s.Active(kBetGlow));
    // MBet_3 cost 10 of the 1000, and the empty MBet_4 gives nothing back.
    EXPECT_EQ(s.Text(kBalance), "990.00");
    EXPECT_FALSE(s.log.Contains("Cleared bet for MBet_4"));
}

TEST(QuenmarScreen, ARightClickLeavesASentStakeOnTheLockedBoard)
{
    Screen s;
    s.Click("Canvas/Chips/Low/Bet10");
    s.Place("MBet_7");
    s.Click("Canvas/Commands/BetButton");
    s.Reply("*/api/app/createbet", R"({"success":true,"ticketData":{"ticketid":"4711"}})");
    s.RightClick("MBet_7");
    // A refund here would return 10 coins for a stake the server has already accepted, so both the
    // stake and the balance of 990 must stay.
    EXPECT_EQ(s.Stake("MBet_7"), 10);
    EXPECT_EQ(s.Text(kBalance), "990.00");
    EXPECT_FALSE(s.log.Contains("Cleared bet for"));
}

}  // namespace
}  // namespace quenmar_test
