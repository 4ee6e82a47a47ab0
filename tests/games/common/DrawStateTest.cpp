// The owner of a draw: the mirror is the server's balance less the stakes it does not hold, a
// result is this draw's only when it is not an earlier draw's record, and closed bets take no stake.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "games/common/DrawState.h"

namespace {

using Common::DrawEvent;
using Common::DrawIdentity;
using Common::DrawOutcome;
using Common::DrawState;
using Common::ResultFit;

/// One step of a counter's morning, applied to the owner.
struct Step {
    // BalanceAskedBefore is a balance reply whose request went out earlier than the steps just
    // before it; Balance is one asked for and answered at the same moment.
    enum Kind { Balance, BalanceAskedBefore, Place, Refund, Close, BeginSale, Sent, Sold, NotSold, Forfeit } kind;
    double amount = 0;
};

struct MirrorCase {
    const char* name;
    std::vector<Step> steps;
    double mirror;
};

// Replays the steps on a fresh DrawState and returns the mirror they leave. The return values of
// the calls are ignored, so a refused step shows up just as a mirror that did not move.
double MirrorAfter(const std::vector<Step>& steps)
{
    DrawState draw;
    // Taken up front so that BalanceAskedBefore has a stamp of this DrawState even where no
    // BeginSale step came before it.
    std::uint64_t stamp = draw.BalanceAsked();
    for (const Step& s : steps) {
        switch (s.kind) {
        // The stamp is drawn at the moment of the reply, so nothing can have happened between the
        // request and its answer.
        case Step::Balance: draw.ServerBalance(s.amount, draw.BalanceAsked()); break;
        case Step::BalanceAskedBefore: draw.ServerBalance(s.amount, stamp); break;
        case Step::Place: draw.Debit(s.amount); break;
        case Step::Refund: draw.Refund(s.amount); break;
        // The order matters: bets close, the unsent stakes go back, and bets open again so that a
        // later Place step is not refused for closed bets.
        case Step::Close: draw.CloseBets(), draw.ReturnUnsent(), draw.OpenBets(); break;
        // The stamp is drawn before the sale begins. A later BalanceAskedBefore thus carries a
        // figure the server may have read before it charged the stake.
        case Step::BeginSale: stamp = draw.BalanceAsked(), draw.BeginSale(); break;
        case Step::Sent: draw.SaleSent(); break;
        // The argument says whether the stake comes back: false keeps it taken, true returns it to
        // the mirror.
        case Step::Sold: draw.SaleAnswered(false); break;
        case Step::NotSold: draw.SaleAnswered(true); break;
        case Step::Forfeit: draw.Forfeit(); break;
        }
    }
    return draw.Mirror();
}

TEST(DrawState, TheMirrorIsTheServersBalanceLessWhatItDoesNotHold)
{
    // Each row starts from a server balance and works out one figure. For the refund row, 10025
    // less 5 is 10020, and a refund of 20 gives back just those 5, so the mirror is 10025 and not
    // 10040. In the row with two sales, 10000 falls to 9990 and then 9980; the reply of 9990 is
    // set aside and the refused second sale returns its 10.
    const MirrorCase cases[] = {
        {"unsent chips go back at the close", {{Step::Balance, 9800}, {Step::Place, 50}, {Step::Close}}, 9800},
        {"a balance read while chips lie on the board does not add them twice",
         {{Step::Balance, 11500}, {Step::Place, 100}, {Step::Balance, 11500}, {Step::Close}}, 11500},
        {"a refund gives back no more than the board took",
         {{Step::Balance, 10025}, {Step::Place, 5}, {Step::Refund, 20}}, 10025},
        {"restored stakes are the server's: nothing comes back at the close", {{Step::Balance, 10025}, {Step::Close}}, 10025},
        {"a sold stake stays taken", {{Step::Balance, 10000}, {Step::Place, 10}, {Step::BeginSale}, {Step::Sent}, {Step::Sold}, {Step::Close}}, 9990},
        {"a refused sale gives its stake back at once",
         {{Step::Balance, 10000}, {Step::Place, 10}, {Step::BeginSale}, {Step::Sent}, {Step::NotSold}}, 10000},
        {"a balance read before the sale was charged does not undo it",
         {{Step::Balance, 10000}, {Step::Place, 10}, {Step::BeginSale}, {Step::Sent}, {Step::BalanceAskedBefore, 10000}, {Step::Sold}}, 9990},
        {"a balance asked while a sale was open is set aside after its answer",
         {{Step::Balance, 10000}, {Step::Place, 10}, {Step::BeginSale}, {Step::Sent}, {Step::Sold}, {Step::Place, 10},
          {Step::BeginSale}, {Step::BalanceAskedBefore, 9990}, {Step::NotSold}}, 9990},
        {"a later balance replaces what the server holds", {{Step::Balance, 10000}, {Step::Place, 10}, {Step::BeginSale}, {Step::Sold}, {Step::Balance, 9990}}, 9990},
        {"chips dropped without a refund show the loss until the balance is read",
         {{Step::Balance, 10000}, {Step::Place, 30}, {Step::Forfeit}, {Step::Close}}, 9970},
        {"the server's balance after a forfeit is taken as it is",
         {{Step::Balance, 10000}, {Step::Place, 30}, {Step::Forfeit}, {Step::Balance, 10000}}, 10000},
    };
    for (const MirrorCase& c : cases) EXPECT_DOUBLE_EQ(MirrorAfter(c.steps), c.mirror) << c.name;
}

TEST(DrawState, ClosedBetsTakeNoStakeAndOneSaleIsOpenAtATime)
{
    DrawState draw;
    draw.ServerBalance(100, draw.BalanceAsked());
    // The balance is 100, so 101 is refused and must leave the mirror whole; the debit of 40 that
    // follows then brings it to 60.
    EXPECT_FALSE(draw.Debit(101)) << "more than the mirror holds";
    EXPECT_TRUE(draw.Debit(40));
    draw.CloseBets();
    // 60 points are still there, so it is the closed bets and not the balance that refuse this
    // stake.
    EXPECT_FALSE(draw.Debit(1));
    EXPECT_DOUBLE_EQ(draw.Mirror(), 60);
    draw.OpenBets();
    EXPECT_TRUE(draw.BeginSale());
    EXPECT_FALSE(draw.BeginSale()) << "a second sale while the first is open";
    EXPECT_FALSE(draw.ServerBalance(100, draw.BalanceAsked())) << "no balance is taken while a sale is open";
    // The balance turned away during the sale is remembered as wanted, so the caller knows to ask
    // again once the sale is answered.
    EXPECT_TRUE(draw.BalanceWanted());
    draw.SaleAnswered(false);
    // 60 is the 100 less the sold 40. Taking it also clears the wish for a balance, as the next
    // check shows.
    EXPECT_TRUE(draw.ServerBalance(60, draw.BalanceAsked()));
    EXPECT_FALSE(draw.BalanceWanted());
}

TEST(DrawState, AResultBelongsToItsDraw)
{
    const DrawOutcome seven{"7", {"7"}, 7, std::nullopt};
    const DrawOutcome three{"3", {"3"}, 3, std::nullopt};
    // The ids are empty here, so the opening times are what tells the two draws apart.
    const DrawIdentity previous{"", "10:30", "AM"};
    const DrawIdentity current{"", "10:31", "AM"};

    DrawState draw;
    // Without this the record offered first below would have nothing to be recognised against.
    draw.KnowEarlier(seven, previous);
    draw.BeginResult();
    EXPECT_EQ(draw.OfferResult(seven, previous), ResultFit::EarlierDraw) << "the record of the draw before, again";
    EXPECT_FALSE(draw.Outcome());
    // An unreadable reply does not use up the request: the readable one offered next is still
    // taken.
    EXPECT_EQ(draw.OfferResult(std::nullopt, current), ResultFit::Unreadable);
    EXPECT_EQ(draw.OfferResult(three, current), ResultFit::ThisDraw);
    ASSERT_TRUE(draw.Outcome());
    EXPECT_EQ(draw.Outcome()->drawno, "3");

    // The server's id, where both replies carry it, names the counted draw.
    draw.SetCounted({"g-42", "", ""});
    draw.BeginResult();
    EXPECT_FALSE(draw.Outcome()) << "a new result request forgets the last draw's";
    // The time 10:32 is new, yet the record is refused: the id g-41 differs from the counted g-42,
    // and the id decides.
    EXPECT_EQ(draw.OfferResult(seven, {"g-41", "10:32", "AM"}), ResultFit::EarlierDraw);
    EXPECT_EQ(draw.OfferResult(seven, {"g-42", "10:33", "AM"}), ResultFit::ThisDraw);
    // A reply that names no draw cannot be told apart: it is taken.
    draw.BeginResult();
    EXPECT_EQ(draw.OfferResult(three, {}), ResultFit::ThisDraw);
}

TEST(DrawState, AReplyAsWrittenIsKeptForTheRevealReadOrNotButNeverAnEarlierDrawsRecord)
{
    const DrawOutcome seven{"7", {"7"}, 7, std::nullopt};
    const DrawIdentity previous{"", "10:30", "AM"};
    const DrawIdentity current{"", "10:31", "AM"};
    DrawOutcome ten;
    ten.drawno = "10";
    ten.boosterText = "3";

    DrawState draw;
    int known = 0;
    // The subscription lasts as long as this pointer, so it has to stay in scope for the events to
    // be counted.
    auto alive = std::make_shared<int>(0);
    draw.Subscribe(alive, [&known](DrawEvent event) { known += event == DrawEvent::ResultKnown ? 1 : 0; });
    draw.KnowEarlier(seven, previous);
    draw.BeginResult();
    // The third argument is the reply as written, handed over apart from the outcome that was read
    // from it.
    EXPECT_EQ(draw.OfferResult(seven, previous, seven), ResultFit::EarlierDraw);
    EXPECT_FALSE(draw.Written()) << "the draw before's record is not this draw's reply";
    EXPECT_EQ(draw.OfferResult(std::nullopt, current, ten), ResultFit::Unreadable);
    // The count is a total, so it also shows that the earlier draw's record raised no ResultKnown.
    EXPECT_EQ(known, 1) << "a reply the codec refused is still known, with no outcome";
    EXPECT_FALSE(draw.Outcome());
    ASSERT_TRUE(draw.Written());
    EXPECT_EQ(draw.Written()->drawno, "10");
    EXPECT_EQ(draw.Written()->boosterText, "3");
    draw.BeginResult();
    EXPECT_FALSE(draw.Written()) << "a new result request forgets the last reply";
    EXPECT_EQ(draw.OfferResult(seven, current), ResultFit::ThisDraw);
    // This offer passes no third argument, so the outcome itself stands in for the written reply.
    EXPECT_EQ(draw.Written(), seven) << "a taken outcome is the reply as written when none is given";
}

TEST(DrawState, ASoldBoardStaysTheServersAcrossTheZeroUntilItsDrawSettles)
{
    DrawState draw;
    draw.HoldBoard();
    draw.CloseBets();
    draw.OpenBets();  // the zero comes before the reveal, and the settle after it
    EXPECT_TRUE(draw.BoardHeld());
    std::vector<DrawEvent> heard;
    auto alive = std::make_shared<int>(0);
    // The check inside the listener runs during Settled, which proves that the board is released
    // before the event goes out and not after it.
    draw.Subscribe(alive, [&](DrawEvent e) {
        heard.push_back(e);
        EXPECT_FALSE(draw.BoardHeld()) << "listeners of the settle see the board released";
    });
    draw.Settled();
    // Comparing the whole list also proves that the listener ran; otherwise the check inside it
    // could pass by never being reached.
    EXPECT_EQ(heard, std::vector<DrawEvent>{DrawEvent::DrawSettled});
    draw.HoldBoard();
    draw.ReleaseBoard();  // a sale not made
    EXPECT_FALSE(draw.BoardHeld());
}

TEST(DrawState, ListenersHearEventsWhileTheyLive)
{
    DrawState draw;
    std::vector<DrawEvent> heard;
    auto alive = std::make_shared<int>(0);
    draw.Subscribe(alive, [&heard](DrawEvent e) { heard.push_back(e); });
    draw.SetBoardTotal(20);
    draw.CloseBets();
    draw.CloseBets();  // once per draw
    // Dropping the last owner ends the subscription without an unsubscribe call, so OpenBets below
    // adds nothing to the list.
    alive.reset();
    draw.OpenBets();
    // Two events for three calls while the listener lived: the second CloseBets raised none.
    EXPECT_EQ(heard, (std::vector<DrawEvent>{DrawEvent::StakesChanged, DrawEvent::BetsClosed}));
}

}  // namespace
