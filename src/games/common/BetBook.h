#pragma once
// The bet book of a game screen: the stakes of the current draw, a stack of placements for
// cancel-last, the last sent book for Rebet, and the rules that move points between the stakes
// and the balance mirror. Pure logic over two small interfaces: the positions (BetSpot) and the
// screen around the book (BetBookHost); the game's behaviours implement both.

#include <algorithm>
#include <cstddef>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "games/common/BetLines.h"
#include "games/common/GameProfile.h"
#include "games/common/Records.h"

namespace Common {

/// One bet position as the book sees it. `betAmount` is the position's stake; the book keeps it.
class BetSpot {
public:
    virtual ~BetSpot() = default;
    /// The position's object name ("Bet_7"); the text after its one "_" is the draw number sent.
    virtual std::string SpotName() const = 0;
    virtual bool SpotInteractable() const = 0;
    virtual bool SpotActive() const = 0;
    /// The chip label shows `stake` (created when missing).
    virtual void ShowChips(float stake) = 0;
    /// The chip label is removed (nothing when there is none).
    virtual void RemoveChips() = 0;
    /// The position's picture: staked or not.
    virtual void ShowPicture(bool staked) = 0;
    /// What the position is to the book.
    virtual PositionKind Kind() const { return PositionKind::Ordinary; }
    /// Whether its stake is charged, counted and sent (its kind's rules unless a game says otherwise).
    virtual KindRules Rules() const { return RulesOf(Kind()); }

    float betAmount = 0;  ///< the stake of the current draw, 0 when none
};

/// One line of a book: a position and the points it holds.
struct BetData {
    BetSpot* bet = nullptr;  ///< positions live as long as the screen that owns the book
    float amount = 0;
};

/// The screen around the book: balance mirror, labels, sounds and the create-bet request.
class BetBookHost {
public:
    virtual ~BetBookHost() = default;
    // Balance mirror (PlayerData): every change is saved.
    virtual float TotalCoins() const = 0;
    virtual void AddCoins(float amount) = 0;
    virtual bool SubtractCoins(float amount) = 0;
    // Screen controller and sounds.
    virtual void SetTotalBetPlacedValue(float total) = 0;
    virtual void ShowNotEnoughCoins() = 0;
    /// A chip was refused because it would take its position over the cap (after the log line).
    virtual void ShowCapReached() {}
    virtual void StartBetGlow(double interval) = 0;
    virtual void StopBetWinGlow() = 0;
    virtual void SetRebetInteractable(bool value) = 0;
    virtual void PlayButtonClickSound() = 0;
    // Requests and mode.
    virtual void CreateBet(const std::string& totalBet, const std::vector<SimpleDraw>& draws) = 0;
    /// True when the board is emptied (no refund) once a bet is sent (the mode's rule).
    virtual bool ClearsOnSend() const = 0;
    /// The board was emptied: `unsentBack` gives every stake never sent back to the mirror (the
    /// close of bets); otherwise what the clear did not refund leaves the mirror.
    virtual void BoardCleared(bool unsentBack) { static_cast<void>(unsentBack); }
    /// True while bets of this draw are closed: the book then refuses every operation that stakes.
    virtual bool BetsClosed() const { return false; }
    // How positions are named: a game with other names overrides these two.
    /// The draw number a position's stake is sent under, or nothing (the line is then not sent).
    virtual std::optional<std::string> DrawNumberOf(const BetSpot& spot) const;
    /// True when a restored entry of `drawno` belongs on `spot`.
    virtual bool RestoresOnto(const BetSpot& spot, const std::string& drawno) const;
};

/// `count` distinct entries of `candidates` (all of them when there are fewer), each drawn
/// uniformly from those not yet taken, in the order drawn: the positions of a random bet.
template <class T, class Generator>
std::vector<T> RandomPicks(std::vector<T> candidates, std::size_t count, Generator& generator)
{
    std::vector<T> picks;
    const std::size_t k = std::min(count, candidates.size());
    for (std::size_t i = 0; i < k; ++i) {
        std::uniform_int_distribution<std::size_t> index(0, candidates.size() - 1);
        const auto taken = candidates.begin() + static_cast<std::ptrdiff_t>(index(generator));
        picks.push_back(*taken);
        candidates.erase(taken);
    }
    return picks;
}

class BetBook {
public:
    BetBook(const GameProfile& profile, BetBookHost& host);

    // Chip selection.
    void SetCurrentBet(float value);
    float currentBetAmount = 1;

    // A position's own operations.
    /// The position's click: both checks, then the placement. A position that is not charged
    /// (a group member that is itself a group) gets its stake without the mirror's check or debit.
    void OnBetButtonClicked(BetSpot& spot);
    /// A group position's click: one chip on each member, each with its own checks. False when
    /// bets are closed (nothing placed).
    bool PlaceOnMembers(const std::vector<BetSpot*>& members);
    /// A group position's click that stakes all its members or none: the click's checks against
    /// the group's own stake, then one chip on every member when the mirror covers the charged
    /// ones (members' caps are not applied); `name` ("All Hearts") names the group in the log.
    /// The click sound follows whatever the group did, unless the chip is not above 0. Without
    /// `logSuccess` a placed group logs no success line.
    void PlaceOnGroup(const BetSpot& group, const std::vector<BetSpot*>& members, const std::string& name,
                      bool logSuccess = true);
    /// Chip label and total label follow the position's stake.
    void SetCurrentBetAmountOnChips(BetSpot& spot);
    void UpdateButtonSprite(BetSpot& spot);
    /// A stake of `amount` restored onto the position: its line (added where it has none) and its
    /// stake become `amount`, its labels follow.
    void RestoreStake(BetSpot& spot, float amount);
    /// The stake loses `amount`; the mirror gains it when `addCoins`.
    void BackBetAmount(BetSpot& spot, float amount, bool addCoins);
    /// A staked position's right click: its whole stake back to the mirror, all its lines and
    /// placement records gone, its label removed; an empty position ignores it.
    void OnRightClickClearBet(BetSpot& spot);

    // The book's operations.
    void AddBets(BetSpot& spot, float amount);
    /// Takes back what the profile's cancel-last policy names.
    void CancelLastBet();
    void ClearAllBetAndReturnCoins();
    void ClearPlayerBetsAndNoReturnCoins();
    /// Bets close: the board is emptied; stakes the server never took (never sent, not restored
    /// from the server) go back to the mirror, the sent ones stay taken. The total shows 0.
    void ClearAtBetsClose();
    void Rebet();
    void DoubleBet();
    /// The counted stakes (special positions are charged and sent but not counted).
    float GetTotalBetAmount() const;
    std::string TotalBetToString() const;
    /// The send: the book becomes one create-bet request, each sent position as the profile's
    /// lines; the board is emptied when the mode says so.
    void CheckPlayerPlacedBets();
    void AddPlayerPrevBet();
    void StoreRebet();
    /// Puts the server's stakes of this draw on the positions (`board` in the screen's order).
    void RebuildPreviousBets(const std::vector<PreviousBetData>& previousBets, const std::vector<BetSpot*>& board);

    /// The draw number of a position: the text after its one "_", or nothing.
    static std::optional<std::string> DrawNumberOf(const std::string& positionName);

    std::vector<BetData> playerBets;        ///< the book
    std::vector<BetData> playerPlacedBets;  ///< a copy taken while sending and before a restore
    std::vector<BetData> playerRebetsBets;  ///< the book as last sent
    std::vector<BetData> betOrderStack;     ///< one record per placement, newest last

private:
    /// True (after its log line) while bets are closed: the stake asked for is not placed.
    bool RefusedWhileClosed() const;
    BetData* FindLine(const BetSpot& spot);
    /// Removes every line of `spot` and its placement records; returns the points they held.
    float RemoveLines(const BetSpot& spot);
    /// Refunds and removes `spot`'s lines and its placement records.
    void TakeBackPosition(BetSpot& spot);
    /// Refunds and removes the book's newest line, whole.
    void TakeBackLastEntry();

    const GameProfile* m_profile;
    BetBookHost* m_host;
    bool m_cancelUsed = false;  ///< cancel-last ran since the last stake was added
    /// Per position, the part of its stake the server holds (sent by this book or restored).
    std::vector<BetData> m_held;
};

}  // namespace Common
