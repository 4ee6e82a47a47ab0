// Chips by mouse and keyboard, the commands, the send and its body, and the bet that fails.
#include <gtest/gtest.h>

#include "ScreenFixture.h"

namespace brisola_test {
namespace {

// Puts the screen into a state where betting works: the balance request is answered, the draw has
// 50 s left and no input field holds the keyboard. The tests then click or press keys, and compare
// the book (`Position(n).betAmount`), the local coin mirror and the requests recorded by `http`. A
// stake leaves the mirror when it is placed, before any request is sent, so the two are checked
// side by side.
struct Betting : ScreenFixture {
    explicit Betting(Options o = {}, const char* balance = "1000") : ScreenFixture(o)
    {
        // The balance is pasted into the JSON as bare text, so it must be a valid JSON number;
        // "100" gives a player who can run out of coins within a few clicks.
        Reply("*/api/app/getBalance?*", std::string(R"({"balance":)") + balance + "}");
        // Bets close near the end of a draw, so 50 s leaves room for the longest stepping done
        // here, a little over 5 s in the failed-bet cases.
        Timer("50");
        // The keyboard bets once the claim field, focused for scans, has given the focus up.
        if (auto* field = At<eng::InputField>("Canvas/Claim/Field")) field->DeactivateInputField();
        Step();
    }
    // Gives an empty string when nothing was sent, so a missing request shows up as a failed
    // comparison instead of calling `back()` on an empty list.
    std::string LastCreateBetBody() const
    {
        const auto sent = http.RequestsMatching("*/api/app/createbet");
        return sent.empty() ? std::string{} : sent.back().body;
    }
};

// The chip of 10 is used four times: twice on 7 by mouse, once on 0 by keypad and once on 4 by the
// digit row. That makes 20 + 10 + 10 = 40, and 1000 - 40 = 960. The lines of the body follow the
// order in which the positions were first bet, 7, 0, 4, and not their numeric order.
TEST(BrisolaBets, MouseAndKeyboardPlaceChipsAndBetSendsOneRequestInKeyOrder)
{
    Betting f;
    f.Click("Canvas/Chips/Bet10");
    EXPECT_FLOAT_EQ(f.Bets().currentBetAmount, 10);
    EXPECT_FLOAT_EQ(f.At("Canvas/Chips/Bet10")->Rect().scale.x, 1.1F);
    f.Click("Canvas/Board/Bet_7");
    f.Click("Canvas/Board/Bet_7");
    // Keys at a person's pace: each is held back for the scanner's burst gap, then bets.
    f.Input().Press(eng::Key::Keypad0);
    // Two digits in quick succession would look like the start of a scanned ticket id, so the
    // pause has to outlast the burst gap before the next key is pressed.
    f.StepSeconds(0.2);
    f.Input().Press(eng::Key::Digit4);
    f.StepSeconds(0.2);
    EXPECT_FLOAT_EQ(f.Position(7).betAmount, 20);
    EXPECT_FLOAT_EQ(f.Position(0).betAmount, 10);
    EXPECT_FLOAT_EQ(f.Position(4).betAmount, 10);
    EXPECT_EQ(f.Text("Canvas/Totals/TotalValue"), "40");
    EXPECT_EQ(f.Text("Canvas/Header/Balance"), "960.00");
    EXPECT_EQ(f.Text("Canvas/Board/Bet_7/Chips/ChipLabel/Value"), "20");
    f.Input().Press(eng::Key::Enter);
    f.Step();
    // The whole body is compared as text, which pins the field order and the number formats as
    // well: `totalBet` and `label` are strings, `drawtotal` is a number. The two clicks on 7 are
    // merged into one line of 20, whose `drawqty` is still 1.0.
    EXPECT_EQ(f.LastCreateBetBody(),
              R"({"userId":"user-1","adminId":"admin-1","gameId":"wbzegyzA","totalBet":"40","draws":[)"
              R"({"drawno":"7","drawqty":1.0,"drawtotal":20.0,"label":"20"},)"
              R"({"drawno":"0","drawqty":1.0,"drawtotal":10.0,"label":"10"},)"
              R"({"drawno":"4","drawqty":1.0,"drawtotal":10.0,"label":"10"}]})");
    EXPECT_EQ(f.http.RequestsMatching("*/api/app/createbet").back().contentType, "application/json");
    // Printer mode: the board is emptied without refund, Rebet is enabled.
    EXPECT_FLOAT_EQ(f.Position(7).betAmount, 0);
    // The mirror stays at 960 although the board is now empty. Emptying after a send must not take
    // the path of the Clear button, which gives the stakes back.
    EXPECT_FLOAT_EQ(f.Player().GetTotalCoins(), 960);
    EXPECT_TRUE(f.Interactable("Canvas/Commands/RebetButton"));
    // The URL and body are logged at Error level on an ordinary send too, so the level here does
    // not stand for a failure.
    EXPECT_TRUE(f.log.Contains(Log::Level::Error, "CreateBet POST URL: http://server.test/api/app/createbet | BODY: {"));
}

// The focus alone decides where digits go. The same key is tried typed, held and, once the focus
// is cleared, pressed again, and the last press is the one that bets.
TEST(BrisolaBets, DigitsAndEnterTypedIntoAFocusedFieldNeverBet)
{
    Betting f;
    // The field is created on the spot and is not handed to the screen's controller, so the bets
    // must be held back by the focus and not by knowledge of one particular field.
    auto& fieldObject = f.engine->CreateObject("ClaimField");
    auto& field = fieldObject.AddComponent<eng::InputField>();
    f.Step();
    f.Input().Focus(&field);
    f.Input().Type("1234567890\n");
    f.Step(3);
    for (int d = 0; d < 10; ++d) EXPECT_FLOAT_EQ(f.Position(d).betAmount, 0) << d;
    // The newline acts as Enter: it is not stored in the text, and it sends no bet either.
    EXPECT_EQ(field.Text(), "1234567890");
    EXPECT_EQ(f.Count("*/api/app/createbet"), 0u);
    // Holding a digit while the field has the focus does not repeat either.
    f.Input().KeyDown(eng::Key::Digit3);
    // One second is well past the point where a held digit starts to repeat, so a hold that
    // ignored the focus would show up as a stake.
    f.StepSeconds(1);
    f.Input().KeyUp(eng::Key::Digit3);
    f.Step();
    EXPECT_FLOAT_EQ(f.Position(3).betAmount, 0);
    // Without the focus the same keys bet.
    f.Input().ClearFocus();
    f.Input().Press(eng::Key::Digit3);
    f.Step(3);
    // No chip was chosen in this test, so the stake of 1 is the amount the screen starts with.
    EXPECT_FLOAT_EQ(f.Position(3).betAmount, 1);
}

// Three phases are checked: one bet once the burst gap has passed, silence until the repeat delay
// is over, then steady repeats until the key is released.
TEST(BrisolaBets, HoldingADigitRepeatsAfterHalfASecond)
{
    Betting f;
    f.Input().KeyDown(eng::Key::Digit3);
    f.Step(3);  // past the scanner's burst gap
    EXPECT_FLOAT_EQ(f.Position(3).betAmount, 1);
    f.StepSeconds(0.45);
    EXPECT_FLOAT_EQ(f.Position(3).betAmount, 1);
    f.StepSeconds(0.55);  // 1 s held: repeats from about 0.6 s, every 0.1 s
    // Repeats at 0.6, 0.7, 0.8, 0.9 and 1.0 s on top of the first bet would give 1 + 5 = 6. The
    // range down to 4 allows for repeats that fall on frame boundaries.
    EXPECT_GE(f.Position(3).betAmount, 4);
    EXPECT_LE(f.Position(3).betAmount, 6);
    f.Input().KeyUp(eng::Key::Digit3);
    f.Step();
    // The stake is read after the release because the exact number of repeats is not fixed; what
    // matters is that a further second adds nothing.
    const float after = f.Position(3).betAmount;
    f.StepSeconds(1);
    EXPECT_FLOAT_EQ(f.Position(3).betAmount, after);
}

TEST(BrisolaBets, ADisabledPositionStopsTheHoldWithItsWarning)
{
    Betting f;
    f.Input().KeyDown(eng::Key::Digit2);
    f.Step(3);
    // The buttons are disabled after the first bet but before the first repeat, so the stake must
    // stay at 1 while the key is still held down.
    f.Ui().SetButtonInteractable(false);
    f.StepSeconds(1);
    EXPECT_FLOAT_EQ(f.Position(2).betAmount, 1);
    EXPECT_TRUE(f.log.Contains(Log::Level::Warning, "🚫 Bet button 2 is not interactable! Stopping continuous betting."));
    // -1 stands for no held key. The hold is dropped altogether, although the key has not been
    // released.
    EXPECT_EQ(f.Bets().keys.currentHoldKey, -1);
}

// Enter is refused for two different reasons: first the book is empty, then there is a stake but
// the controls are off. The second half needs the click on 1, or the empty book alone would
// explain the missing request.
TEST(BrisolaBets, EnterWhileBetIsDisabledOrWithAnEmptyBook)
{
    Betting f;
    // The win is set to zero with the play value passed back as it was, and the label is then
    // filled by hand. The "25" is therefore a stale text, and its change to "0" shows that Enter
    // reset it.
    f.Api().draw.SetWin(0, f.Api().draw.Play());
    auto* win = f.At<eng::Label>("Canvas/Totals/WinValue");
    win->text = "25";
    f.Input().Press(eng::Key::KeypadEnter);
    f.Step();
    EXPECT_EQ(win->text, "0");  // an empty book only resets the win labels
    EXPECT_EQ(f.Count("*/api/app/createbet"), 0u);
    f.Click("Canvas/Board/Bet_1");
    f.Ui().SetButtonInteractable(false);
    f.Input().Press(eng::Key::Enter);
    f.Step();
    EXPECT_EQ(f.Count("*/api/app/createbet"), 0u);
}

// Follows 100 coins through the commands. Stakes of 50 and 10 leave 40, too little to double 60.
// Taking back the 10 leaves 50 staked and 50 in hand, which doubles to 100 and 0. Clear then
// returns all 100.
TEST(BrisolaBets, DoubleRebetClearAndCancelLast)
{
    Betting f({}, "100");
    f.Click("Canvas/Chips/Bet50");
    f.Click("Canvas/Board/Bet_6");
    f.Click("Canvas/Chips/Bet10");
    f.Click("Canvas/Board/Bet_6");
    EXPECT_FLOAT_EQ(f.Player().GetTotalCoins(), 40);
    f.Click("Canvas/Commands/DoubleButton");  // book 60 > mirror 40: banner, nothing changes
    EXPECT_TRUE(f.Active("Canvas/NotEnoughCoins"));
    EXPECT_FLOAT_EQ(f.Position(6).betAmount, 60);
    f.StepSeconds(2.1);
    EXPECT_FALSE(f.Active("Canvas/NotEnoughCoins"));
    f.Click("Canvas/Commands/CancelLastButton");
    EXPECT_FLOAT_EQ(f.Position(6).betAmount, 50);
    EXPECT_FLOAT_EQ(f.Player().GetTotalCoins(), 50);
    // This is the boundary: the extra 50 equals the coins left, and that is enough. A strict
    // comparison the other way round would refuse it.
    f.Click("Canvas/Commands/DoubleButton");
    EXPECT_FLOAT_EQ(f.Position(6).betAmount, 100);
    EXPECT_FLOAT_EQ(f.Player().GetTotalCoins(), 0);
    f.Click("Canvas/Commands/ClearButton");
    EXPECT_FLOAT_EQ(f.Player().GetTotalCoins(), 100);
    EXPECT_EQ(f.Text("Canvas/Totals/TotalValue"), "0");  // the board is empty, and so is its total
    // The chip label is gone from the object tree, not merely hidden, so the lookup gives null.
    EXPECT_EQ(f.At("Canvas/Board/Bet_6/Chips/ChipLabel"), nullptr);
    // Clear leaves the chosen chip alone: this click still stakes 10, and that is the amount Rebet
    // brings back below.
    f.Click("Canvas/Board/Bet_6");
    f.Click("Canvas/Commands/BetButton");
    f.Click("Canvas/Commands/RebetButton");
    EXPECT_FLOAT_EQ(f.Position(6).betAmount, 10);
    // Rebet is used up by one click and stays off afterwards.
    EXPECT_FALSE(f.Interactable("Canvas/Commands/RebetButton"));
}

TEST(BrisolaBets, RightClickClearsOnePosition)
{
    Betting f;
    f.Click("Canvas/Board/Bet_8");
    f.Click("Canvas/Board/Bet_8");
    // The click is aimed at the middle of the button in world coordinates because it has to carry
    // the right button.
    const auto r = f.At("Canvas/Board/Bet_8")->WorldRect();
    f.Input().Click(r.Center(), eng::PointerButton::Right);
    f.Step();
    EXPECT_FLOAT_EQ(f.Position(8).betAmount, 0);
    // Both clicks of 1 are undone together, so the mirror goes from 998 back to 1000 and not to
    // 999.
    EXPECT_FLOAT_EQ(f.Player().GetTotalCoins(), 1000);
    EXPECT_TRUE(f.log.Contains("Bet cleared via right-click"));
}

// A bet counts as accepted when the reply carries a ticket id; the "no ticket id" case has an OK
// status and still fails. A failure shows its notice for 3 s, or for 5 s when the server gave a
// reason, and asks for the balance again. An accepted bet asks for the printout instead.
TEST(BrisolaCreateBet, AFailedOrTicketlessBetSaysSoAndFetchesTheBalance)
{
    constexpr const char* kPlain = "Bet not accepted. Please try again.";
    const struct { const char* name; platform::HttpResponse reply; bool accepted; const char* notice; double shownFor; } cases[] = {
        {"server error", platform::HttpResponse::FromStatus(500, R"({"success":false})"), false, kPlain, 3.0},
        {"refused", platform::FakeHttp::Ok(R"({"success":false,"message":"Bets are closed"})"), false,
         "Bet not accepted: Bets are closed", 5.0},
        {"error status with a reason", platform::HttpResponse::FromStatus(400, R"({"message":"Insufficient balance"})"),
         false, "Bet not accepted: Insufficient balance", 5.0},
        {"no ticket id", platform::FakeHttp::Ok(R"({"ticketData":{"playpoints":1}})"), false, kPlain, 3.0},
        {"ticket", platform::FakeHttp::Ok(R"({"success":true,"ticketData":{"ticketid":"4711","playpoints":1}})"), true, "", 0},
    };
    for (const auto& c : cases) {
        // A new screen for each case keeps a notice, its timer and the request counts from leaking
        // into the next one.
        Betting f;
        f.Click("Canvas/Board/Bet_2");
        f.Click("Canvas/Commands/BetButton");
        // Counted after the send and before its reply, so the balance requests of the start-up are
        // left out of the comparison.
        const auto balances = f.Count("*/getBalance?*");
        f.http.Queue("*/api/app/createbet", c.reply);
        f.Step();
        EXPECT_EQ(f.Active("Canvas/BetNotAccepted"), !c.accepted) << c.name;
        EXPECT_EQ(f.Count("*/getBalance?*"), balances + (c.accepted ? 0u : 1u)) << c.name;
        EXPECT_EQ(f.Count("*/api/app/printticket?*"), c.accepted ? 1u : 0u) << c.name;
        if (!c.accepted) {
            EXPECT_EQ(f.Text("Canvas/BetNotAccepted/Text"), c.notice) << c.name;
            f.Reply("*/getBalance?*", R"({"balance":1000})");
            EXPECT_EQ(f.Text("Canvas/Header/Balance"), "1000.00") << c.name;  // the server's balance wins
            // The checks lie on both sides of the end: for 3 s the notice must be up at about 2.8
            // s and gone at about 3.1 s.
            f.StepSeconds(c.shownFor - 0.2);
            EXPECT_TRUE(f.Active("Canvas/BetNotAccepted")) << c.name;
            f.StepSeconds(0.3);
            EXPECT_FALSE(f.Active("Canvas/BetNotAccepted")) << c.name;
        } else {
            EXPECT_EQ(f.http.RequestsMatching("*/printticket?*").back().url,
                      "http://server.test/api/app/printticket?ticketid=4711&id=user-1");
        }
    }
}

TEST(BrisolaCreateBet, TheTicketValuesComeFromTheSentBodyTruncated)
{
    Betting f;
    // The amount is set directly to get a fraction. 12.75 must reach the ticket as 12, cut off and
    // not rounded to 13.
    f.Bets().currentBetAmount = 12.75f;
    f.Position(4).OnBetButtonClicked();
    f.Bets().currentBetAmount = 5;
    f.Position(0).OnBetButtonClicked();
    f.Click("Canvas/Commands/BetButton");
    f.Reply("*/api/app/createbet", R"({"success":true})");  // no ticket id: the grid is still filled
    EXPECT_EQ(f.Printer().m_BetValue[4], 12);
    EXPECT_EQ(f.Printer().m_BetValue[0], 5);
    EXPECT_TRUE(f.log.Contains(Log::Level::Warning, "⚠️ Ticket ID not found in response."));
}

TEST(BrisolaCreateBet, ARebetLineAddsToTheEarlierStakeOnTheTicketAndEachTicketStartsEmpty)
{
    Betting f;
    f.Click("Canvas/Chips/Bet5");
    f.Click("Canvas/Board/Bet_3");
    f.Click("Canvas/Board/Bet_8");
    f.Click("Canvas/Commands/BetButton");
    f.Reply("*/api/app/createbet", R"({"success":true,"ticketData":{"ticketid":"T1"}})");
    EXPECT_EQ(f.Printer().m_BetValue[8], 5);
    f.Click("Canvas/Chips/Bet10");
    f.Click("Canvas/Board/Bet_3");
    f.Click("Canvas/Commands/RebetButton");  // 3 gets a second line of 5, 8 one of 5
    f.Click("Canvas/Commands/BetButton");
    f.Reply("*/api/app/createbet", R"({"success":true,"ticketData":{"ticketid":"T2"}})");
    // The sent book holds two lines for 3, of 10 and 5, and the ticket adds them up to 15.
    // Overwriting instead of adding would leave just one of the two stakes, while 8 has a single
    // line and stays at 5.
    EXPECT_EQ(f.Printer().m_BetValue[3], 15);
    EXPECT_EQ(f.Printer().m_BetValue[8], 5);
    f.Click("Canvas/Board/Bet_1");
    f.Click("Canvas/Commands/BetButton");
    f.Reply("*/api/app/createbet", R"({"success":true,"ticketData":{"ticketid":"T3"}})");
    EXPECT_EQ(f.Printer().m_BetValue[1], 10);
    EXPECT_EQ(f.Printer().m_BetValue[3], 0);  // the last ticket holds only its own stakes
}

TEST(BrisolaCreateBet, PointsModeKeepsTheBookAndLocksTheControls)
{
    Betting f({.mobile = true});
    // An empty list from the server leaves nothing to restore, so the board starts free and
    // unlocked.
    f.Reply("*/previousbets?*", R"({"success":true,"data":[]})");
    f.Click("Canvas/Board/Bet_9");
    f.Click("Canvas/Commands/BetButton");
    EXPECT_EQ(f.Count("*/api/app/createbet"), 1u);
    // Unlike printer mode, the stake stays on the board after the send. The controls are already
    // locked at this point, before the server has answered, so the same book cannot be sent twice.
    EXPECT_FLOAT_EQ(f.Position(9).betAmount, 1);
    EXPECT_FALSE(f.Interactable("Canvas/Board/Bet_9"));
    EXPECT_FALSE(f.Interactable("Canvas/Commands/BetButton"));
    f.Reply("*/api/app/createbet", R"({"success":true,"ticketData":{"ticketid":"9"}})");
    EXPECT_EQ(f.Count("*/printticket?*"), 0u);  // points mode does not print
    EXPECT_FALSE(f.Active("Canvas/BetNotAccepted"));
}

TEST(BrisolaRestore, PointsModePutsTheServersStakesBackWithoutTakingPoints)
{
    Betting f({.mobile = true});
    f.Click("Canvas/Board/Bet_1");  // an unsent stake is returned before the restore
    // The stakes of 20 and 5 appear on the board and in the total of 25, but the mirror stays at
    // 1000. The line with "x" has no position to go to, so its 3 is skipped without spoiling the
    // others.
    f.Reply("*/previousbets?*",
            R"({"success":true,"data":[{"drawno":"4","sumDrawQty":20},{"drawno":"0","sumDrawQty":5},{"drawno":"x","sumDrawQty":3}]})");
    EXPECT_FLOAT_EQ(f.Position(4).betAmount, 20);
    EXPECT_FLOAT_EQ(f.Position(0).betAmount, 5);
    EXPECT_FLOAT_EQ(f.Position(1).betAmount, 0);
    EXPECT_FLOAT_EQ(f.Player().GetTotalCoins(), 1000);
    EXPECT_EQ(f.Text("Canvas/Totals/TotalValue"), "25");
    // The restored book is already held by the server, so the board is locked just as it is after
    // a send.
    EXPECT_FALSE(f.Interactable("Canvas/Board/Bet_4"));
    EXPECT_TRUE(f.log.Contains(Log::Level::Error, "DrawNo: 4 | Qty: 20"));
}

}  // namespace
}  // namespace brisola_test
