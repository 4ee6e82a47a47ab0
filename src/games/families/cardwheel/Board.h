#pragma once
// The card board of the card-wheel games: card positions named "<prefix>_<code>" and group
// buttons that spread the chip over the cards of one suit or one rank (the common group board on
// the eight groups of Groups()).

#include <string>
#include <vector>

#include "games/common/BetManager.h"
#include "games/common/GroupBoard.h"
#include "games/common/Typed.h"
#include "games/families/cardwheel/Cards.h"

namespace Families::CardWheel {

/// A card position or a group button (`isSpecialBet` with one of the eight flags `isAllHearts`
/// ... `isAllAce`, tried in the order hearts, clubs, diamonds, spades, jacks, queens, kings, aces).
class BetAmount : public Common::GroupPosition<&Groups> {};

/// The eight group lists ("allHeartsBets" ...), a restore onto card positions only, and the chip
/// button of `currentBetButton` enlarged with the profile's chip when the screen starts.
class BetManager : public Common::GroupBoard<Common::OpeningChip<Common::BetManager>, BetAmount> {
public:
    using GroupBoard::GroupBoard;

    /// The chosen chip grows to 1.1 over 0.5 s (OutBack), the previous one back to 1 over 0.2 s (InBack).
    void SetBetGlow(eng::SceneObject& button) override;
};

}  // namespace Families::CardWheel
