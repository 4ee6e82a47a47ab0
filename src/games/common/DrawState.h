#pragma once
// The one owner of a game screen's draw: which draw the screen counts down, whether its bets are
// closed, its outcome and win, the balance mirror, the stakes on the board and their total, and
// the sale in flight. Pure logic: the managers (request client, controller, bet book, reveal,
// balance label) change it only through the operations below and redraw when it raises an event,
// so no manager writes another's fields and every game gets the same rules.
//
// The mirror is the server's balance less the stakes on the board the server does not hold yet:
// a placement debits it, a refund gives back at most what was debited and not sent, a send hands
// the stakes to the server, and a balance reply replaces the server's part only when no sale was
// sent or in flight since it was asked for (an older reply would undo a charge it never saw).

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "games/common/Outcome.h"

namespace Common {

/// Which draw a reply speaks of: the server's `_id`, else its open and close times.
struct DrawIdentity {
    std::string id;
    std::string timeopen;
    std::string timeclose;

    /// True when the reply named its draw at all.
    bool Known() const { return !id.empty() || !timeopen.empty() || !timeclose.empty(); }
    /// True when both name the same draw (by id where both have one, else by both times).
    bool Same(const DrawIdentity& other) const;
};

enum class DrawEvent {
    BetsClosed,     ///< no stake may be placed until the next draw opens
    DrawOpened,     ///< a new draw takes bets
    ResultKnown,    ///< this draw's outcome (or that its reply was unreadable) is known
    RevealEnded,    ///< the reveal of this draw came to rest
    DrawSettled,    ///< the settle of this draw ran
    BalanceChanged, ///< the mirror moved
    StakesChanged,  ///< the board's total moved
    SaleSent,       ///< a sale left for the server
    SaleAnswered,   ///< the sale in flight was answered (or found, or given up)
};

/// How a result reply fits the draw that just closed.
enum class ResultFit {
    ThisDraw,     ///< usable as this draw's result
    EarlierDraw,  ///< the record of a draw before: no result for this draw yet
    Unreadable,   ///< the game's codec could not read it
};

class DrawState {
public:
    using Listener = std::function<void(DrawEvent)>;

    /// `listener` hears every event while `alive` has not expired (a behaviour's life token).
    void Subscribe(std::weak_ptr<const void> alive, Listener listener);

    // --- the draw -------------------------------------------------------------------------
    /// The next-draw reply named the draw the screen counts down.
    void SetCounted(DrawIdentity counted) { m_counted = std::move(counted); }
    const DrawIdentity& Counted() const { return m_counted; }
    /// Bets close (once per draw): BetsClosed.
    void CloseBets();
    /// The countdown passed zero and a new draw takes bets: DrawOpened.
    void OpenBets();
    bool BetsClosed() const { return m_betsClosed; }
    /// How many draws have closed since the screen opened (a draw that ended unseen counts at the
    /// next opening): a sale's draw has closed once this moved on from its value at the send.
    std::uint64_t DrawsClosed() const { return m_drawsClosed; }

    // --- outcome and win ------------------------------------------------------------------
    /// The result of this draw is asked for: what an earlier draw left is forgotten.
    void BeginResult();
    /// A result reply: `outcome` (empty when unreadable) of the draw `of`. Taken as this draw's
    /// only when it is not the record of an earlier draw: not the draw of the last result taken,
    /// and the counted draw's where both carry the server's id. ResultKnown on ThisDraw, and on
    /// Unreadable when `written` (the reply's text, unread) is given.
    ResultFit OfferResult(std::optional<DrawOutcome> outcome, const DrawIdentity& of,
                          std::optional<DrawOutcome> written = std::nullopt);
    /// This draw's outcome; empty until a result of this draw was taken.
    const std::optional<DrawOutcome>& Outcome() const { return m_outcome; }
    /// This draw's newest result reply as the server wrote it, read or not (`drawno`, booster):
    /// for a reveal that stages a text its codec refuses. Empty until one came.
    const std::optional<DrawOutcome>& Written() const { return m_written; }
    /// The newest outcome taken of any draw (the rest pose, the strip), never shown as this draw's.
    const std::optional<DrawOutcome>& LastKnown() const { return m_lastKnown; }
    /// True when this draw's result was taken and `of` names another draw (a results list whose
    /// newest entry is older than what the screen already revealed).
    bool Behind(const DrawIdentity& of) const { return m_outcome && m_lastTakenOf.Known() && !of.Same(m_lastTakenOf); }
    /// A replay of the newest result (the reveal benchmark) may take it again as this draw's.
    void ForgetLastResult() { m_lastTakenOf = {}; }
    /// The newest known result at start-up (the rest pose), when none was taken yet.
    void KnowEarlier(const DrawOutcome& outcome, const DrawIdentity& of);
    /// The temporary-win reply: the player's win and play of the last draw.
    void SetWin(float win, float play);
    float Win() const { return m_win; }
    float Play() const { return m_play; }
    /// The reveal came to rest (or the screen has none): RevealEnded, which runs the settle.
    void EndReveal() { Raise(DrawEvent::RevealEnded); }
    /// The settle ran: the board is the player's again. DrawSettled.
    void Settled();

    // --- the balance mirror ---------------------------------------------------------------
    /// The stamp a balance request carries; hand it back with its reply.
    std::uint64_t BalanceAsked() const { return m_saleEpoch; }
    /// A balance reply of a request stamped `asked`. False (and nothing changes) when a sale was
    /// handed over or answered since it was asked, or is open: the reply may predate its charge.
    bool ServerBalance(double value, std::uint64_t asked);
    /// True when a balance reply was set aside for a sale and the balance should be asked again.
    bool BalanceWanted() const { return m_balanceWanted; }
    /// Before any reply: the balance the game's label last showed (a reopened screen).
    void Seed(double value);
    /// True once a balance reply was taken (or a balance seeded).
    bool BalanceKnown() const { return m_balanceKnown; }
    /// The balance shown: the server's less the stakes it does not hold yet.
    double Mirror() const { return m_server - m_unsent - m_sale; }
    /// A stake placed: false (nothing changes) when the mirror does not hold it or bets are closed.
    bool Debit(double amount);
    /// A stake the board gives back: at most what was debited and not sent returns to the mirror
    /// (a negative amount debits without a check).
    void Refund(double amount);
    /// Every unsent stake goes back to the mirror (the board empties at the close of bets).
    void ReturnUnsent() { Refund(m_unsent); }
    /// Every unsent stake leaves the board without a refund (the mirror shows the loss until the
    /// server's balance is read again).
    void Forfeit();
    /// The stakes on the board the server does not hold.
    double Unsent() const { return m_unsent; }

    // --- the board ------------------------------------------------------------------------
    /// The board's counted total after any change of its stakes: StakesChanged.
    void SetBoardTotal(double total);
    double BoardTotal() const { return m_boardTotal; }
    /// The board's stakes are the server's for this draw (a sale of them went out, or the server's
    /// bets were restored onto it): the send at the close must not send them again, and where the
    /// mode locks a sold board it takes no stake until the settle.
    void HoldBoard() { m_boardHeld = true; }
    /// The board is the player's again: its sale was not made, or the player rebets.
    void ReleaseBoard() { m_boardHeld = false; }
    bool BoardHeld() const { return m_boardHeld; }

    // --- the sale -------------------------------------------------------------------------
    /// The board is sold: its unsent stakes become the open sale's. False while another sale is
    /// open (one sale at a time: a lost answer must stay traceable).
    bool BeginSale();
    /// The open sale's request left for the server (a sale begun without BeginSale begins here). SaleSent.
    void SaleSent();
    /// The open sale ended: `stakeBack` (nothing was sold: refused, never sent) gives its stake
    /// back; otherwise the server holds it (sold, or it may have been). SaleAnswered.
    void SaleAnswered(bool stakeBack);
    /// True from BeginSale (or SaleSent) until SaleAnswered.
    bool SaleOpen() const { return m_saleOpen; }
    double SaleStake() const { return m_sale; }

private:
    void Raise(DrawEvent event);

    struct Subscriber {
        std::weak_ptr<const void> alive;
        Listener listener;
    };
    std::vector<Subscriber> m_subscribers;

    DrawIdentity m_counted;
    DrawIdentity m_lastTakenOf;  ///< the draw of the last result taken
    bool m_betsClosed = false;
    std::uint64_t m_drawsClosed = 0;
    std::optional<DrawOutcome> m_outcome;
    std::optional<DrawOutcome> m_written;
    std::optional<DrawOutcome> m_lastKnown;
    float m_win = 0;
    float m_play = 0;

    double m_server = 0;    ///< the last balance taken, less what sales since have taken
    double m_unsent = 0;    ///< debited on the board, not handed to a sale
    double m_sale = 0;      ///< handed to the open sale
    bool m_saleOpen = false;
    bool m_balanceKnown = false;
    bool m_balanceWanted = false;
    std::uint64_t m_saleEpoch = 0;  ///< moves when a sale opens and when it ends
    double m_boardTotal = 0;
    bool m_boardHeld = false;
};

}  // namespace Common
