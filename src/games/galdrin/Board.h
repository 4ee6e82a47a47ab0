#pragma once
// The horse board: twelve horse positions named "<prefix>_<number>", twelve group buttons that
// stake every horse of their list or none, and four random-bet buttons that put the chip on 2, 4,
// 8 or 10 different horses drawn at random. The chosen chip grows and keeps turning.

#include <array>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "games/common/BetAmount.h"
#include "games/common/BetManager.h"
#include "games/common/Typed.h"
#include "games/galdrin/Horses.h"

namespace eng {
class Props;
}

namespace Galdrin {

/// A horse position or a group button (`isSpecialBet` with one of the twelve group flags).
class BetAmount final : public Common::BetAmount {
public:
    /// The common keys, `isSpecialBet` and the twelve flags `isBottom1` … `isTop_Even`.
    void Read(const eng::Props& props);
    Common::PositionKind Kind() const override;
    /// The group of the first flag set, in flag order; nothing for a horse or a button without a flag.
    std::optional<HorseGroup> Group() const;

    bool isSpecialBet = false;
    std::array<bool, 12> groupFlags{};
};

class BetManager final : public Common::Typed<BetManager, Common::BetManager> {
public:
    BetManager();

    /// The common keys, the twelve group lists (paths of positions: "allBottom1" … "allEven") and
    /// `currentBetButton` (the chip button highlighted when the screen starts).
    void Read(const eng::Props& props);
    void Awake() override;
    /// Chip 10 and its button highlighted.
    void Start() override;

    /// A horse takes the chip with its two checks; a group button stakes every horse of its list
    /// or none ("Unknown special bet type!" for one without a flag).
    void PlaceChip(Common::BetAmount& position) override;
    std::vector<Common::BetSpot*> GroupMembers(const Common::BetAmount& group) const override;
    /// A restored stake goes onto a horse position only, never a group button.
    bool RestoresOnto(const Common::BetSpot& spot, const std::string& drawno) const override;
    /// The chosen chip grows to 1.1 over 0.5 s (OutBack) and turns a full turn every 2 s without
    /// end; the previous one stops and goes back to size 1 and upright over 0.2 s (InBack).
    void SetBetGlow(eng::SceneObject& button) override;

    /// The chip on `count` different horses drawn at random (fewer when fewer horses exist), when
    /// the mirror covers the chip `count` times; the lock of the board does not stop it.
    void PlaceRandomBets(int count);
    /// The horse positions of the screen controller's list, in its order (group buttons left out).
    std::vector<Common::BetSpot*> Horses() const;

    std::array<std::vector<eng::Handle<BetAmount>>, 12> groupLists;
    std::mt19937 random{std::random_device{}()};

private:
    std::array<std::vector<std::string>, 12> m_groupPaths;
    std::string m_currentBetButtonPath;
};

}  // namespace Galdrin
