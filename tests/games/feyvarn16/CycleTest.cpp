// The card screen's draw cycle and replies: the close at 11 s, the result asked in (3, 4], the
// re-arm at 89 s, the countdown texts, the drawn card as the wheel's stops, the ticket-details
// pictures, and pause and resume.
#include <gtest/gtest.h>

#include "Fixture.h"

namespace feyvarn16_test {
namespace {

TEST(Feyvarn16Cycle, BetsCloseAtElevenSecondsAndTheResultIsAskedInTheFourthSecond)
{
    struct Case {
        const char* time;
        bool closed;
        bool resultAsked;
    };
    // The close includes 11, and the asking window excludes 3 but includes 4: 11.05 changes
    // nothing, 4.2 is closed but asks nothing yet, 4 asks, and 3 is already too late.
    const Case cases[] = {
        {"11.05", false, false}, {"11", true, false}, {"4.2", true, false}, {"4", true, true}, {"3", true, false},
    };
    for (const Case& c : cases) {
        // A new screen for each time, because the close leaves a mark behind and the request
        // counts below are totals since the start.
        Fixture f;
        f.Coins(100);
        f.Place("KH");
        f.Timer(c.time, 90);
        EXPECT_EQ(f.Api().cycle.noMoreBetsCalled, c.closed) << c.time;
        EXPECT_EQ(f.Interactable("Canvas/Board/Card_KH"), !c.closed) << c.time;
        // Stakes never sent go back to the mirror when the bets close.
        EXPECT_FLOAT_EQ(f.Player().GetTotalCoins(), c.closed ? 100 : 95) << c.time;
        EXPECT_EQ(f.Count("*/api/app/winresult?*"), c.resultAsked ? 1u : 0u) << c.time;
        EXPECT_EQ(f.Count("*/api/app/tempwinamount?*"), c.resultAsked ? 2u : 1u) << c.time;  // one at start
    }
}

TEST(Feyvarn16Cycle, TheMarksReArmAtEightyNineSeconds)
{
    Fixture f;
    f.Timer("10", 90);
    ASSERT_TRUE(f.Api().cycle.noMoreBetsCalled);
    f.Api().GetTimer();
    // Just under the limit the mark must hold; at exactly 89 it clears, ready for the next draw.
    f.Timer("88.9", 90);
    EXPECT_TRUE(f.Api().cycle.noMoreBetsCalled);
    f.Api().GetTimer();
    f.Timer("89", 90);
    EXPECT_FALSE(f.Api().cycle.noMoreBetsCalled);
    EXPECT_FALSE(f.Api().cycle.hasFetchedWinResult);
}

TEST(Feyvarn16Cycle, TheCountdownShowsWholeSecondsRoundedHalfAwayAndRestartsAtNinetyAfterZero)
{
    struct Case {
        const char* time;
        const char* text;
        const char* clock;
    };
    // The two labels round differently. The first goes to the nearest second with the half going
    // up: 10.5 gives 11 and 45.4 gives 45. The clock rounds up, so 45.4 reads 00:46 and 0.4 still
    // reads 00:01.
    const Case cases[] = {{"10.5", "11", "00:11"}, {"45.4", "45", "00:46"}, {"0.4", "0", "00:01"}};
    for (const Case& c : cases) {
        Fixture f;
        f.Timer(c.time, 90);
        EXPECT_EQ(f.Text("Canvas/Timer"), c.text) << c.time;
        EXPECT_EQ(f.Text("Canvas/Timer2"), c.clock) << c.time;
    }
    Fixture f;
    f.Timer("0.1", 90);
    // The frame of the zero asks for the next draw (the first ask was at start).
    for (int frame = 0; frame < 20 && f.Count("*/api/app/nextdraw?*") < 2; ++frame) f.Step();
    // The loop gives up after 20 frames, so a request that never comes fails here instead of
    // hanging the test.
    ASSERT_GE(f.Count("*/api/app/nextdraw?*"), 2u);
    EXPECT_EQ(f.Text("Canvas/Timer"), "0");
    f.Step();
    EXPECT_EQ(f.Text("Canvas/Timer"), "90");
}

TEST(Feyvarn16Cycle, TheDrawnCardGivesTheWheelItsStopsAndAShortCodeNone)
{
    struct Case {
        const char* reply;
        const char* rank;
        const char* suit;
        const char* booster;
        const char* line;
    };
    // The booster ends up as text whether it arrives as the number 3 or the string "1". A short
    // code is dropped as a whole: its booster of 2 is not kept either.
    const Case cases[] = {
        {R"({"success":true,"data":[{"drawno":"KH","booster":3}]})", "K", "H", "3", "Win Result - Card Name: K, Card Type: H"},
        {R"({"success":true,"data":[{"drawno":"AS","booster":"1"}]})", "A", "S", "1", "Win Result - Card Name: A, Card Type: S"},
        {R"({"success":true,"data":[{"drawno":"K","booster":2}]})", "", "", "", "⚠️ Invalid drawno format: K"},
        {R"({"success":true,"data":[]})", "", "", "", "⚠️ No data found in win result."},
    };
    for (const Case& c : cases) {
        Fixture f;
        // Four seconds left is what sends the result request, which has to exist before it can be
        // answered.
        f.Timer("4", 90);
        f.Reply("*/api/app/winresult?*", c.reply);
        EXPECT_EQ(f.Wheel().OutterStop, c.rank) << c.reply;
        EXPECT_EQ(f.Wheel().InnerStop, c.suit) << c.reply;
        EXPECT_EQ(f.Wheel().m_BoosterValue, c.booster) << c.reply;
        EXPECT_TRUE(f.log.Contains(c.line)) << c.line;
    }
}

TEST(Feyvarn16Cycle, TicketDetailsShowTheRankAndSuitPicturesOfTheResult)
{
    struct Case {
        const char* drawno;
        const char* rank;
        const char* suit;
        const char* warning;
    };
    // Rank and suit are looked up separately, so 1S still shows its spade and KX its king. A code
    // of one letter shows neither, even though K is a known rank.
    const Case cases[] = {
        {"QS", "cards/Q.svg", "cards/S.svg", nullptr},
        {"1S", "", "cards/S.svg", "Unsupported card name: 1"},
        {"KX", "cards/K.svg", "", "Unsupported card type: X"},
        {"K", "", "", "Invalid card result: K"},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.Api().FetchTicketDetails("T-9");
        f.Reply("*/api/app/ticketdetails?*", std::string(R"({"success":true,"data":{"ticketId":"T-9","playPoints":"10","winPoints":"0","drawno":")") +
                                                 c.drawno + R"(","booster":2}})");
        // The expected paths are those the fixture gives the UI manager; an empty one means that
        // no picture was set.
        EXPECT_EQ(f.At<eng::Image>("Canvas/Details/Rank")->sprite, c.rank) << c.drawno;
        EXPECT_EQ(f.At<eng::Image>("Canvas/Details/Suit")->sprite, c.suit) << c.drawno;
        if (c.warning) {
            EXPECT_TRUE(f.log.Contains(c.warning)) << c.warning;
        }
    }
}

TEST(Feyvarn16Cycle, PauseDropsTheStakesAndResumeHidesTheWheelCardAndFetchesAgain)
{
    Fixture f;
    f.Coins(100);
    f.Place("KH");
    f.Api().OnApplicationPause(true);
    EXPECT_FLOAT_EQ(f.Position("KH").betAmount, 0);
    // 100 - 5 and no credit: a pause drops the stake, whereas the close at 11 seconds returns it.
    EXPECT_FLOAT_EQ(f.Player().GetTotalCoins(), 95);
    // The wheel shows the last draw's card (its pictures are hidden when the screen starts).
    f.At("Canvas/WheelCard/Rank")->SetActive(true);
    f.At("Canvas/WheelCard/Suit")->SetActive(true);
    const auto timers = f.Count("*/api/app/gettimer?*");
    f.Api().OnApplicationPause(false);
    f.Step();
    EXPECT_FALSE(f.Active("Canvas/WheelCard/Rank"));
    EXPECT_FALSE(f.Active("Canvas/WheelCard/Suit"));
    EXPECT_EQ(f.Count("*/api/app/gettimer?*"), timers + 1);
}

}  // namespace
}  // namespace feyvarn16_test
