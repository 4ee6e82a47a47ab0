#pragma once
// What a card ticket says, before any page is drawn: the card set of a game, the stakes of one
// ticket, the 8 x 4 grid of codes and stakes in print order, the list of staked cards, and the
// grouped edition's strips (cards of one stake, whole ranks and suits written as "All J" ...,
// at most eight entries a line).
//
// Card codes are rank (J, Q, K, A) then suit (H, S, D, C): "JH", "AC". Stakes are decimal texts
// as the game sent them ("10", "2.5"); nothing cuts them to integers.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace services {

/// The cards a game bets on, in print order: row by row of the grid, left pair first.
struct CardSet {
    std::vector<std::string> codes;
};

/// J, Q, K and A of hearts, spades, diamonds and clubs: JH, JS, JD, JC, QH, ..., AD, AC.
const CardSet& SixteenCards();
/// J, Q and K only: the first twelve of SixteenCards().
const CardSet& TwelveCards();

/// Rows of (code, stake, code, stake); rows a card set does not fill stay empty.
using TicketGrid = std::array<std::array<std::string, 4>, 8>;

struct CardStake {
    std::string card;
    std::string points;
    bool operator==(const CardStake&) const = default;
};

/// The stakes of the ticket at hand, one per card of the set ("0": no stake).
class CardStakes {
public:
    explicit CardStakes(const CardSet& cards);

    /// Sets the stake of `card`; false (and nothing changes) for a card outside the set.
    bool Set(std::string_view card, std::string points);
    /// The stake of `card` ("0" when none or outside the set).
    const std::string& Get(std::string_view card) const;
    /// Every stake back to "0".
    void Reset();
    /// The grid of the codes and the stakes in print order.
    TicketGrid Grid() const;

private:
    const CardSet* m_cards;
    std::vector<std::string> m_points;
};

/// The cells of `grid` whose stake reads as a number above 0, in print order.
std::vector<CardStake> StakedCards(const TicketGrid& grid);

/// One strip of the grouped edition: the cards staked `points`, compressed into entries.
struct StakeStrip {
    std::string points;
    std::size_t quantity = 0;
    std::vector<std::string> entries;
    /// The entries in lines of at most eight, joined by ", ".
    std::vector<std::string> Lines() const;
    bool operator==(const StakeStrip&) const = default;
};

/// The staked cards grouped by stake, from the highest stake to the lowest (stakes equal in value
/// share a strip, shown with the first one's text); within a strip the cards keep print order
/// before compression.
std::vector<StakeStrip> StripsByStake(const std::vector<CardStake>& staked);

/// Replaces each whole group present in `cards` by its name, trying the groups in this order:
/// "All J", "All Q", "All K", "All A" (ranks), then "All H", "All S", "All D", "All C" (suits). A
/// group applies only when all four of its codes are in the list; its codes are removed once each
/// and its name appended at the end.
std::vector<std::string> CompressGroups(std::vector<std::string> cards);

/// `entries` joined by ", " in lines of at most `perLine`.
std::vector<std::string> JoinLines(const std::vector<std::string>& entries, std::size_t perLine = 8);

}  // namespace services
