// Points mode: a temporary win waits on screen until Take, and only the server's claim of it
// reopens betting.
#include <gtest/gtest.h>

#include "ScreenFixture.h"

namespace brisola_test {
namespace {

// Plays the stage between a win pending on the server and betting being open again. WinWaiting
// brings the screen there, the first test checks that state, and the second presses Take under
// four different answers. Only a readable reply with success true leads on to the count-down, a
// new balance request and open controls; the other three leave the win on display.
constexpr const char* kTake = "Canvas/Commands/TakeButton";
constexpr const char* kTakeClaim = "*/api/app/claimtempamount?*";

struct WinWaiting : ScreenFixture {
    WinWaiting() : ScreenFixture({.mobile = true})
    {
        Reply("*/api/app/getBalance?*", R"({"balance":1000})");
        Timer("50");
        Reply("*/tempwinamount?*", R"({"success":true,"winamount":25,"playamount":10})");
        // The draw's details come in a reply of their own, after the amount: the popup takes its
        // 25 from the reply above and the number 7 and both times from this one.
        Reply("*/getdrawbalance?*", R"({"success":true,"data":{"timeopen":"09:45","timeclose":"09:46","drawno":"7"}})");
    }
};

TEST(BrisolaTake, AWinAtStartUpWaitsForTake)
{
    WinWaiting f;
    EXPECT_TRUE(f.Active(kTake));
    EXPECT_TRUE(f.Interactable(kTake));
    EXPECT_FALSE(f.Interactable("Canvas/Commands/BetButton"));
    EXPECT_FALSE(f.Interactable("Canvas/Board/Bet_3"));
    EXPECT_TRUE(f.Active("Canvas/TakeWinPopup"));
    EXPECT_EQ(f.Text("Canvas/TakeWinPopup/Amount"), "25");
    EXPECT_EQ(f.Text("Canvas/TakeWinPopup/DrawNumber"), "7");
    EXPECT_EQ(f.Text("Canvas/TakeWinPopup/DrawTime"), "09:45 09:46");
}

TEST(BrisolaTake, OnlyTheServersClaimReopensBetting)
{
    struct Case {
        const char* name;
        platform::HttpResponse reply;
        bool taken;
    };
    // The refusal and the broken body arrive as answered requests, so there the body alone
    // decides; the last row fails before any body exists. All three must end alike.
    const Case cases[] = {
        {"taken", platform::FakeHttp::Ok(R"({"success":true,"message":"Win added"})"), true},
        {"refused", platform::FakeHttp::Ok(R"({"success":false,"message":"Nothing to claim"})"), false},
        {"unreadable", platform::FakeHttp::Ok(R"({"succ)"), false},
        {"no answer", platform::HttpResponse::Failure("Couldn't connect to server"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets its own screen, since a taken claim leaves no win waiting for the next
        // row.
        WinWaiting f;
        f.Click(kTake);
        ASSERT_EQ(f.Count(kTakeClaim), 1u);
        // While the claim is on its way nothing is reset and Take cannot claim twice.
        EXPECT_FALSE(f.Interactable(kTake));
        EXPECT_EQ(f.Text("Canvas/Totals/WinValue"), "25");
        EXPECT_FALSE(f.Interactable("Canvas/Commands/BetButton"));
        // Counted just before the claim is answered, so the later comparison sees only balance
        // requests made after that.
        const auto balances = f.Count("*/api/app/getBalance?*");
        f.http.Queue(kTakeClaim, c.reply);
        f.Step();
        EXPECT_EQ(f.Ui().isWinValueClaimed, c.taken);
        // A taken win counts down from what the label showed (25, 17, 11, ..., 0); the popup's shows 0.
        EXPECT_EQ(f.Text("Canvas/Totals/WinValue"), "25");
        // The label changes every 0.08 s, so 0.1 s holds one change, 25 to 17. The whole run has
        // eight changes, 0.64 s, which the second below covers.
        f.StepSeconds(0.1);
        EXPECT_EQ(f.Text("Canvas/Totals/WinValue"), c.taken ? "17" : "25");
        f.StepSeconds(1);
        EXPECT_EQ(f.Text("Canvas/Totals/WinValue"), c.taken ? "0" : "25");
        EXPECT_EQ(f.Text("Canvas/TakeWinPopup/Amount"), c.taken ? "0" : "25");
        EXPECT_EQ(f.Interactable("Canvas/Commands/BetButton"), c.taken);
        EXPECT_EQ(f.Interactable("Canvas/Board/Bet_3"), c.taken);
        // After a failed claim Take must open again: betting is still closed, so without it the
        // player could not go on.
        EXPECT_EQ(f.Interactable(kTake), !c.taken);
        EXPECT_EQ(f.Active("Canvas/TakeWinPopup"), !c.taken);
        // A taken win must cause at least one more balance request, the exact number being left
        // open; a failed claim must cause none.
        EXPECT_EQ(f.Count("*/api/app/getBalance?*") > balances, c.taken);
        EXPECT_EQ(f.Active("Canvas/BetNotAccepted"), !c.taken);
        if (!c.taken) {
            EXPECT_EQ(f.Text("Canvas/BetNotAccepted/Text"), "The win was not taken. Please press Take again.");
        }
    }
}

}  // namespace
}  // namespace brisola_test
