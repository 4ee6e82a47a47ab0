/*
 * Holds the state of a draw, its result and the balance, and raises events to subscribers after
 * the fields have changed, so a listener reads the new values. The balance is kept in parts:
 * m_server is the base figure and m_unsent the stake taken by the board since. BeginSale moves
 * m_unsent into m_sale, and SaleAnswered then either subtracts that from m_server or drops it.
 */
#include "games/common/DrawState.h"

#include <algorithm>

namespace Common {

// Ids decide when both sides have one; otherwise both times must match. An identity without times
// never matches this way, so two blank ones are not the same draw.
bool DrawIdentity::Same(const DrawIdentity& other) const
{
    if (!id.empty() && !other.id.empty()) return id == other.id;
    if (timeopen.empty() && timeclose.empty()) return false;
    return timeopen == other.timeopen && timeclose == other.timeclose;
}

void DrawState::Subscribe(std::weak_ptr<const void> alive, Listener listener)
{
    m_subscribers.push_back({std::move(alive), std::move(listener)});
}

void DrawState::Raise(DrawEvent event)
{
    std::erase_if(m_subscribers, [](const Subscriber& s) { return s.alive.expired(); });
    // A listener may subscribe or raise again: it runs on a copy of today's list.
    const std::vector<Subscriber> now = m_subscribers;
    // Expiry is tested again here because an earlier listener in this round may have destroyed a
    // later one's owner.
    for (const Subscriber& s : now)
        if (!s.alive.expired() && s.listener) s.listener(event);
}

void DrawState::CloseBets()
{
    if (m_betsClosed) return;
    m_betsClosed = true;
    ++m_drawsClosed;
    Raise(DrawEvent::BetsClosed);
}

void DrawState::Settled()
{
    m_boardHeld = false;
    Raise(DrawEvent::DrawSettled);
}

void DrawState::OpenBets()
{
    // A draw that was never closed is counted here instead, so close then open adds 1, and open
    // alone adds 1 too.
    if (!m_betsClosed) ++m_drawsClosed;
    m_betsClosed = false;
    Raise(DrawEvent::DrawOpened);
}

void DrawState::BeginResult()
{
    m_outcome.reset();
    m_written.reset();
    m_win = 0;
    m_play = 0;
}

ResultFit DrawState::OfferResult(std::optional<DrawOutcome> outcome, const DrawIdentity& of,
                                 std::optional<DrawOutcome> written)
{
    if (!outcome) {
        if (!written) return ResultFit::Unreadable;
        m_written = std::move(written);
        Raise(DrawEvent::ResultKnown);
        return ResultFit::Unreadable;
    }
    // The previous draw's record again means the server has not decided this draw yet.
    if (of.Known() && of.Same(m_lastTakenOf)) return ResultFit::EarlierDraw;
    if (!of.id.empty() && !m_counted.id.empty() && of.id != m_counted.id) return ResultFit::EarlierDraw;
    m_outcome = outcome;
    m_written = written ? std::move(written) : outcome;
    m_lastKnown = std::move(outcome);
    m_lastTakenOf = of;
    Raise(DrawEvent::ResultKnown);
    return ResultFit::ThisDraw;
}

void DrawState::KnowEarlier(const DrawOutcome& outcome, const DrawIdentity& of)
{
    if (m_lastKnown) return;
    m_lastKnown = outcome;
    m_lastTakenOf = of;
}

void DrawState::SetWin(float win, float play)
{
    m_win = win;
    m_play = play;
}

bool DrawState::ServerBalance(double value, std::uint64_t asked)
{
    // Starting and answering a sale each raise the epoch: a balance asked for at 4 that arrives at
    // 6 is refused, since it can't be told whether it includes that sale's stake.
    if (m_saleOpen || asked != m_saleEpoch) {
        m_balanceWanted = true;
        return false;
    }
    m_server = value;
    m_balanceKnown = true;
    m_balanceWanted = false;
    Raise(DrawEvent::BalanceChanged);
    return true;
}

void DrawState::Seed(double value)
{
    if (m_balanceKnown) return;
    m_server = value;
    m_balanceKnown = true;
    Raise(DrawEvent::BalanceChanged);
}

bool DrawState::Debit(double amount)
{
    if (m_betsClosed || amount > Mirror()) return false;
    m_unsent += amount;
    Raise(DrawEvent::BalanceChanged);
    return true;
}

// With 30 unsent, a refund of 50 gives back 30. A negative amount isn't capped: -10 raises the
// unsent stake to 40.
void DrawState::Refund(double amount)
{
    // A refund of more than the board took (a restored stake, a stake already sent) would show
    // points the server never gave back.
    const double back = amount >= 0 ? std::min(amount, m_unsent) : amount;
    if (back == 0) return;
    m_unsent -= back;
    Raise(DrawEvent::BalanceChanged);
}

void DrawState::Forfeit()
{
    // The stake moves out of m_unsent into a lower m_server, so a later Refund finds nothing to
    // give back.
    if (m_unsent == 0) return;
    m_server -= m_unsent;
    m_unsent = 0;
    Raise(DrawEvent::BalanceChanged);
}

void DrawState::SetBoardTotal(double total)
{
    m_boardTotal = total;
    Raise(DrawEvent::StakesChanged);
}

bool DrawState::BeginSale()
{
    if (m_saleOpen) return false;
    m_sale = m_unsent;
    m_unsent = 0;
    m_saleOpen = true;
    ++m_saleEpoch;
    return true;
}

void DrawState::SaleSent()
{
    if (!m_saleOpen) BeginSale();
    Raise(DrawEvent::SaleSent);
}

void DrawState::SaleAnswered(bool stakeBack)
{
    if (!m_saleOpen) return;
    // The mirror already shows the sale's stake taken; only a sale not made moves it back.
    if (!stakeBack) m_server -= m_sale;
    m_sale = 0;
    m_saleOpen = false;
    ++m_saleEpoch;
    Raise(DrawEvent::SaleAnswered);
    if (stakeBack) Raise(DrawEvent::BalanceChanged);
}

}  // namespace Common
