// The screen's own claim-all, cancel-last after a points-mode send, what bets-close does to the
// chips on the board, and the Bet button on short windows.
#include <gtest/gtest.h>

#include "ScreenFixture.h"

namespace brisola_test {
namespace {

// The leading asterisk matches any host and the trailing one the query string. Claim-all carries
// its data in the body, so its pattern ends with the path.
constexpr const char* kAllClaim = "*/api/app/allclaimbet";
constexpr const char* kBalance = "*/api/app/getBalance?*";

// Brings the screen to an open draw with 1000 coins, in printer or points mode. Most tests here
// click a command, look at the request it made or the state it left, then hand in the server's
// reply and check the screen again.
struct Screen : ScreenFixture {
    explicit Screen(Options o = {}) : ScreenFixture(o)
    {
        Reply(kBalance, R"({"balance":1000})");
        // In points mode the screen puts back the bets the server holds. The empty answer makes
        // the tests start from an empty board with its controls on.
        if (o.mobile) Reply("*/previousbets?*", R"({"success":true,"data":[]})");
        Timer("50");
    }
};

// The win labels are reset when the server paid and in no other case. The balance is asked again
// after every outcome in the table except the unreadable reply.
TEST(BrisolaAllClaim, TheScreensButtonShowsTheOutcomeAndResetsTheWinOnlyWhenPaid)
{
    struct Case {
        const char* name;
        platform::HttpResponse reply;
        const char* popup;
        const char* text;
        bool reset;
        bool balance;
    };
    // The paid case has four tickets of 90, 360 in all, but the popup lists three and sums up the
    // rest as "and 1 more". The last two cases differ on purpose: when the answer was lost after
    // sending, the server may have paid, so the text must not say that nothing was claimed.
    const Case cases[] = {
        {"paid", platform::FakeHttp::Ok(R"({"success":true,"message":"4 winning ticket(s) claimed","totalWinAmount":360,)"
                                        R"("claimDetails":[{"ticketid":"0000000011","wonpoints":90},{"ticketid":"0000000012","wonpoints":90},)"
                                        R"({"ticketid":"0000000013","wonpoints":90},{"ticketid":"0000000014","wonpoints":90}]})"),
         "Canvas/WinClaimPopup",
         "4 winning ticket(s) claimed\nTotal win: 360\nTicket 0000000011: 90\nTicket 0000000012: 90\nTicket 0000000013: 90\nand 1 more",
         true, true},
        {"refused", platform::FakeHttp::Ok(R"({"success":false,"message":"No winning tickets to claim"})"), "Canvas/NoWinPopup",
         "No winning tickets to claim", false, true},
        {"unreadable", platform::FakeHttp::Ok(R"({"success":tr)"), "Canvas/NoWinPopup", "Failed to process response.", false, false},
        {"no answer", platform::HttpResponse::Failure("Couldn't connect to server"), "Canvas/NoWinPopup",
         "The server did not answer. No ticket was claimed.", false, true},
        {"answer lost after sending", InDoubt(), "Canvas/NoWinPopup",
         "The server's answer was lost: the tickets may have been claimed. Check the ticket history.", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen f;
        // Both labels start at a value other than "0", so a reset and a label left alone can be
        // told apart.
        f.Ui().m_TotalWinAmount->text = "90";
        f.Ui().m_TotalWinAmount_Popup->text = "90";
        // Taken before the click, so a balance request made at any point up to the reply is
        // counted.
        const auto balances = f.Count(kBalance);
        f.Click("Canvas/Header/AllClaimButton");
        ASSERT_EQ(f.Count(kAllClaim), 1u);
        EXPECT_EQ(f.http.RequestsMatching(kAllClaim).at(0).body, R"({"userId":"user-1","gameId":"wbzegyzA"})");
        f.http.Queue(kAllClaim, c.reply);
        f.Step();
        EXPECT_TRUE(f.Active(c.popup));
        EXPECT_EQ(f.Text(std::string(c.popup) + "/Panel/Text"), c.text);
        EXPECT_EQ(f.Text("Canvas/Totals/WinValue"), c.reset ? "0" : "90");
        EXPECT_EQ(f.Ui().m_TotalWinAmount_Popup->text, c.reset ? "0" : "90");
        EXPECT_EQ(f.Count(kBalance), balances + (c.balance ? 1u : 0u));
        f.StepSeconds(2.1);
        EXPECT_FALSE(f.Active(c.popup)) << "the popup hides after 2 s";
    }
}

// The panel's button sends the same request as the screen's own, and its outcome has to appear in
// the screen's popup although the panel is open.
TEST(BrisolaAllClaim, TheInfoPanelsClaimAllShowsItsOutcomeToo)
{
    Screen f;
    f.Click("Canvas/Header/InfoButton");
    f.Step();
    f.Click("Canvas/InfoPanel/Window/HistoryPage/AllClaimButton");
    f.Reply(kAllClaim, R"({"success":false,"message":"No winning tickets to claim"})");
    EXPECT_TRUE(f.Active("Canvas/NoWinPopup"));
    EXPECT_EQ(f.Text("Canvas/NoWinPopup/Panel/Text"), "No winning tickets to claim");
}

// After a points-mode send the stakes belong to the server, so taking one back locally would make
// the board and the mirror disagree with it. Two stakes of 1 leave 998, and both numbers must
// survive a direct call as well as the disabled button.
TEST(BrisolaCancelLast, APointsModeSendShutsCancelLastUntilTheNextDrawOpens)
{
    Screen f({.mobile = true});
    f.Click("Canvas/Board/Bet_3");
    f.Click("Canvas/Board/Bet_3");
    EXPECT_TRUE(f.Interactable("Canvas/Commands/CancelLastButton"));
    f.Click("Canvas/Commands/BetButton");
    f.Reply("*/api/app/createbet", R"({"success":true,"ticketData":{"ticketid":"9"}})");
    EXPECT_FALSE(f.Interactable("Canvas/Commands/CancelLastButton"));
    // Even asked directly, cancel-last does not take back what the server holds.
    f.Ui().OnCancelLastBetClicked();
    EXPECT_FLOAT_EQ(f.Position(3).betAmount, 2);
    EXPECT_FLOAT_EQ(f.Player().GetTotalCoins(), 998);

    // The time is asked for again so that the reply can shorten the draw to 3 s; stepping 3.2 s
    // then runs just past zero.
    f.Api().GetTimer();
    f.Timer("3");
    f.StepSeconds(3.2);
    EXPECT_TRUE(f.Interactable("Canvas/Commands/CancelLastButton")) << "the next draw opened";

    Screen printer;
    printer.Click("Canvas/Board/Bet_3");
    printer.Click("Canvas/Commands/BetButton");
    EXPECT_TRUE(printer.Interactable("Canvas/Commands/CancelLastButton")) << "printer mode empties the board at the send";
}

// What decides is whether the stake was sent. From 1000 a stake of 5 leaves 995 in every case; the
// close gives the 5 back if the server never got it and keeps it taken otherwise. The board is
// emptied either way.
TEST(BrisolaBetsClose, ChipsNeverSentGoBackAndSentStakesStayTaken)
{
    struct Case {
        const char* name;
        bool mobile;
        bool send;
        float coins;  // the mirror after the close, from 1000 and a stake of 5
    };
    const Case cases[] = {
        {"printer mode, not sent", false, false, 1000},
        {"points mode, not sent", true, false, 1000},
        {"points mode, sent", true, true, 995},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Screen f({.mobile = c.mobile});
        f.Click("Canvas/Chips/Bet5");
        f.Click("Canvas/Board/Bet_8");
        if (c.send) {
            f.Click("Canvas/Commands/BetButton");
            f.Reply("*/api/app/createbet", R"({"success":true,"ticketData":{"ticketid":"9"}})");
        }
        EXPECT_FLOAT_EQ(f.Player().GetTotalCoins(), 995);
        f.Api().GetTimer();
        // At 10.5 s the reply itself already counts as closed, so no further stepping is needed.
        f.Timer("10.5");
        EXPECT_TRUE(f.Api().cycle.noMoreBetsCalled);
        EXPECT_FLOAT_EQ(f.Position(8).betAmount, 0);
        EXPECT_FLOAT_EQ(f.Player().GetTotalCoins(), c.coins);
    }

    // A book the server gave back at start-up is the server's too.
    Screen restored({.mobile = true});
    // The constructor has already answered one such request with an empty list, so a second one is
    // made to bring in the stake of 20.
    restored.Api().FetchPreviousBets();
    restored.Reply("*/previousbets?*", R"({"success":true,"data":[{"drawno":"4","sumDrawQty":20}]})");
    restored.Api().GetTimer();
    restored.Timer("10.5");
    EXPECT_FLOAT_EQ(restored.Position(4).betAmount, 0);
    // Restoring took no coins, so the close must not return any: a refund here would wrongly give
    // 1020.
    EXPECT_FLOAT_EQ(restored.Player().GetTotalCoins(), 1000);
}

TEST(BrisolaLayout, TheBetButtonIsWidenedOnWindows900To950PixelsHigh)
{
    // 899 and 951 lie just outside the range, and 900 and 950 are its inclusive ends.
    const std::pair<int, int> cases[] = {{1600, 899}, {1600, 900}, {1440, 925}, {1600, 950}, {1600, 951}, {1920, 1080}};
    for (const auto& [w, h] : cases) {
        SCOPED_TRACE(h);
        // The size has to be in place before the screen is built. The values are copied with `w =
        // w` because a structured binding cannot be captured by plain name before C++20.
        Common::GameServices().screenSize = [w = w, h = h] { return std::pair{w, h}; };
        Screen f;
        const bool widened = h >= 900 && h <= 950;
        const eng::Vec2 scale = f.At("Canvas/Commands/BetButton")->Rect().scale;
        EXPECT_FLOAT_EQ(scale.x, widened ? 1.2F : 1.0F);
        EXPECT_FLOAT_EQ(scale.y, 1.0F);
        // The wider button grows into free space, never over its neighbour.
        const eng::Rect bet = f.At("Canvas/Commands/BetButton")->WorldRect();
        EXPECT_LE(bet.x + bet.width, f.At("Canvas/Commands/DoubleButton")->WorldRect().x);
        // 240 x 1.2 = 288, measured on the laid-out rectangle, so it shows that the scale really
        // widens the button on the screen.
        EXPECT_NEAR(bet.width, widened ? 288.0F : 240.0F, 0.5F);
        EXPECT_TRUE(f.log.Contains("Screen Resolution: " + std::to_string(w) + "x" + std::to_string(h)));
    }
}

}  // namespace
}  // namespace brisola_test
