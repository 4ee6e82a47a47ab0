#pragma once
// The twelve-card games' shared values (Feyvarn12 and the games printed on other tickets): the
// card codes on the wheel family's draw cycle and the rings of three ranks and four suits.

#include "games/common/GameProfile.h"
#include "games/families/cardwheel/CardWheel.h"

namespace Families::CardWheel {

/// `base` (the wheel family's profile of the game) for a card: card codes split into rank and
/// suit ("⚠️ Invalid drawno format: "), the card wheel's settle (sounds, board, timer, strip, win
/// labels, next draw), the bet book's refusals "Not enough coins!" and "Bet exceeds 10,000
/// limit!", one line per stake, no cancel-last.
Common::GameProfile TwelveCardProfile(Common::GameProfile base);

/// The rings: outer Q 0, J 30, K 60 (none for "A"); inner D 0, S -30, H -60, C -90; badge n - 1
/// for booster n; the pose logged at error level; no timer, results or next draw after a draw
/// without a card.
WheelRings TwelveCardRings();

}  // namespace Families::CardWheel
