// The draw cycle on the screen: the blink on crossing 15 s and 10 s, the close at 10 s even while
// a win waits to be taken, the countdown taken from the server again after the reveal, the demo
// label of a paid draw, and a balance that cannot be fetched.
#include <gtest/gtest.h>

#include "Fixture.h"

namespace quenmar_test {
namespace {

TEST(QuenmarCycle, TheBlinkStartsAndStopsWhenTheCountdownCrossesFifteenAndTenSeconds)
{
    Fixture f;
    f.Reply("*/api/app/getBalance?*", R"({"balance":100})");
    // Frames of 0.7 s never land on 15.0 or 10.0 exactly.
    f.Timer("16.1");
    f.engine->StepFrames(1, 0.7);  // 15.4
    EXPECT_FALSE(f.Ui().TimerBlinking());
    f.engine->StepFrames(1, 0.7);  // 14.7
    EXPECT_TRUE(f.Ui().TimerBlinking());
    f.engine->StepFrames(6, 0.7);  // 10.5
    EXPECT_TRUE(f.Ui().TimerBlinking());
    f.engine->StepFrames(1, 0.7);  // 9.8
    EXPECT_FALSE(f.Ui().TimerBlinking());
    EXPECT_FALSE(f.Active("Canvas/TimerGlow"));
}

TEST(QuenmarCycle, BetsCloseAtTenSecondsEvenWhileAWinWaitsAndTakeDoesNotReopenThem)
{
    Fixture f(false);
    f.Reply("*/api/app/getBalance?*", R"({"balance":100})");
    f.Reply("*/api/app/getBetDataNew?*", R"({"success":true,"data":null})");
    f.Timer("13");
    // A win of an earlier draw waits to be taken: Take is offered, the board is locked.
    f.Reply("*/api/app/tempwinamount?*", R"({"success":true,"winamount":40,"playamount":10})");
    ASSERT_TRUE(f.Interactable("Canvas/Commands/TakeButton"));
    // Say the controls were open again with a stake on the board (a settle reopens them).
    f.Ui().SetButtonInteractable(true);
    f.Chip(5);
    f.Place("MBet_3");
    ASSERT_FLOAT_EQ(f.Position("MBet_3").betAmount, 5);
    f.StepSeconds(3.2);  // 9.8 s left
    EXPECT_TRUE(f.Api().cycle.noMoreBetsCalled);
    EXPECT_FLOAT_EQ(f.Position("MBet_3").betAmount, 0);
    EXPECT_FALSE(f.Interactable("Canvas/Board/MBet_3"));
    EXPECT_FALSE(f.Interactable("Canvas/Commands/BetButton"));
    EXPECT_EQ(f.Ui().BottomMessage(), "Bet Time Over.");
    // Take at 6 s takes the win, and the board stays shut for the rest of the draw.
    f.StepSeconds(3.8);
    f.Click("Canvas/Commands/TakeButton");
    f.Reply("*/api/app/claimtempamount?*", R"({"success":true,"message":"taken"})");
    EXPECT_TRUE(f.Ui().isWinValueClaimed);
    EXPECT_FALSE(f.Interactable("Canvas/Board/MBet_3"));
    EXPECT_FALSE(f.Interactable("Canvas/Commands/BetButton"));
}

TEST(QuenmarCycle, TheCountdownIsTakenFromTheServerAgainAtTheEndOfEachReveal)
{
    Fixture f;
    f.Reply("*/api/app/getBalance?*", R"({"balance":100})");
    f.Timer("5");
    ASSERT_EQ(f.Count("*/api/app/gettimer?*"), 1u);
    f.StepSeconds(5.1);
    // This screen has no wheel: the settle follows the zero at once.
    EXPECT_EQ(f.Count("*/api/app/gettimer?*"), 2u);
    f.Timer("52.5");
    EXPECT_NEAR(f.Api().cycle.currentTime, 52.5, 0.05);
    f.StepSeconds(1);
    EXPECT_EQ(f.Count("*/api/app/gettimer?*"), 2u);  // once per draw, not per frame
}

TEST(QuenmarCycle, APaidPrinterDrawIsRevealedAsARealGame)
{
    Fixture f;
    f.Reply("*/api/app/getBalance?*", R"({"balance":100})");
    f.Timer("30");
    f.Chip(5);
    f.Place("MBet_17");
    f.Click("Canvas/Commands/BetButton");
    f.Reply("*/api/app/createbet", R"({"success":true,"ticketData":{"ticketid":"4711"}})");
    f.StepSeconds(21);  // the bets closed and emptied the board
    ASSERT_FLOAT_EQ(f.Bets().GetTotalBetAmount(), 0);
    f.Ui().BlackMessageBoxCheck();
    EXPECT_EQ(f.Text("Canvas/DemoGame"), "Real Game");
    EXPECT_EQ(f.Ui().BottomMessage(), "FOR AMUSEMENT ONLY NO CASH VALUE.");
    // The next draw, with nothing sold, is a demo.
    f.StepSeconds(10);
    f.Ui().BlackMessageBoxCheck();
    EXPECT_EQ(f.Text("Canvas/DemoGame"), "Demo Game");
    EXPECT_EQ(f.Ui().BottomMessage(), "This is Demo Game.");
}

TEST(QuenmarCycle, ABalanceThatCannotBeFetchedHidesTheLoaderAndSaysItIsUnavailable)
{
    Fixture f;
    ASSERT_TRUE(f.Active("Canvas/Loader"));
    f.Fail("*/api/app/getBalance?*");
    EXPECT_FALSE(f.Active("Canvas/Loader"));
    EXPECT_EQ(f.Text("Canvas/Balance"), "Unavailable");
    EXPECT_TRUE(f.Active("Canvas/BetNotAccepted"));
    // A readable balance is read with a decimal point whatever the device's number format.
    f.Player().SetPlayerBalance(false);
    f.Reply("*/api/app/getBalance?*", R"({"balance":"1234.5"})");
    EXPECT_EQ(f.Text("Canvas/Balance"), "1234.50");
}

}  // namespace
}  // namespace quenmar_test

namespace quenmar_test {
namespace {

TEST(QuenmarCycle, TheWheelIsPosedOnceOnTheFirstUsableResultAndTheDrawnNumberNamesTheClip)
{
    const struct {
        const char* results;
        const char* pose;  // nullptr: no pose
    } cases[] = {
        {R"([{"drawno":"00"},{"drawno":"5"}])", "Wheel Set No: 37"},
        {R"([{"drawno":"x"},{"drawno":""},{"drawno":"12"}])", "Wheel Set No: 12"},
        {R"([{"drawno":"x"}])", nullptr},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.Reply("*/api/app/lastresults?*", std::string(R"({"success":true,"data":)") + c.results + "}");
        EXPECT_EQ(f.log.Contains(Log::Level::Info, "Wheel Set No: "), c.pose != nullptr) << c.results;
        if (c.pose) {
            EXPECT_TRUE(f.log.Contains(Log::Level::Info, c.pose)) << c.results;
        }
        EXPECT_EQ(f.Api().isInitallyPreviewSet, c.pose != nullptr) << c.results;
    }
    Fixture f;
    f.Reply("*/api/app/getBalance?*", R"({"balance":100})");
    f.Timer("4.5");
    f.StepSeconds(0.6);
    const std::pair<const char*, const char*> draws[] = {{"07", "7"}, {"00", "00"}, {"abc", nullptr}, {"37", nullptr}};
    for (const auto& [drawno, clip] : draws) {
        f.Api().draw.BeginResult();
        f.Api().ProcessWinResult(std::string(R"({"data":[{"drawno":")") + drawno + R"("}]})");
        if (!clip) {
            EXPECT_FALSE(f.Api().draw.Outcome()) << drawno;
            continue;
        }
        ASSERT_TRUE(f.Api().draw.Outcome()) << drawno;
        EXPECT_EQ(f.Api().draw.Outcome()->parts.at(0), clip);
    }
    EXPECT_TRUE(f.log.Contains(Log::Level::Error, "❌ Failed to parse drawno to int. Value: abc"));
}

}  // namespace
}  // namespace quenmar_test
