#pragma once
// The horse board: twelve horse positions named "<prefix>_<number>", twelve group buttons that
// stake every horse of their list or none, and four random-bet buttons that put the chip on 2, 4,
// 8 or 10 different horses drawn at random. The chosen chip grows and keeps turning.

#include <random>
#include <string>
#include <vector>

#include "games/common/BetManager.h"
#include "games/common/GroupBoard.h"
#include "games/common/Typed.h"
#include "games/galdrin/Horses.h"

namespace Galdrin {

/// A horse position or a group button (`isSpecialBet` with one of the twelve group flags
/// `isBottom1` … `isTop_Even`, tried in flag order).
class BetAmount final : public Common::GroupPosition<&Groups> {};

/// The twelve group lists ("allBottom1" … "allEven"), a restore onto horse positions only, chip 10
/// with the button of `currentBetButton` highlighted when the screen starts, and the random bets.
class BetManager final : public Common::Typed<BetManager, Common::GroupBoard<Common::OpeningChip<Common::BetManager>, BetAmount>> {
public:
    BetManager();

    /// The chosen chip grows to 1.1 over 0.5 s (OutBack) and turns a full turn every 2 s without
    /// end; the previous one stops and goes back to size 1 and upright over 0.2 s (InBack).
    void SetBetGlow(eng::SceneObject& button) override;

    /// The chip on `count` different horses drawn at random (fewer when fewer horses exist), when
    /// the mirror covers the chip `count` times; the lock of the board does not stop it, the close
    /// of bets does.
    void PlaceRandomBets(int count);
    /// The horse positions of the screen controller's list, in its order (group buttons left out).
    std::vector<Common::BetSpot*> Horses() const;

    std::mt19937 random{std::random_device{}()};
};

}  // namespace Galdrin
