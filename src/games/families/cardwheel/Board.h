#pragma once
// The card board of the card-wheel games: card positions named "<prefix>_<code>" and group
// buttons that spread the chip over the cards of one suit or one rank. A group button's own
// stake (when its list holds the button itself) is shown on its chip label but never charged,
// counted or sent.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "games/common/BetAmount.h"
#include "games/common/BetManager.h"
#include "games/common/Typed.h"
#include "games/families/cardwheel/Cards.h"

namespace eng {
class Props;
}

namespace Families::CardWheel {

/// A card position or a group button (`isSpecialBet` with one of the group flags).
class BetAmount : public Common::BetAmount {
public:
    /// The common keys, `isSpecialBet` and the eight flags `isAllHearts` ... `isAllAce`.
    void Read(const eng::Props& props);
    Common::PositionKind Kind() const override;
    /// The group of the first flag set, in the order hearts, clubs, diamonds, spades, jacks,
    /// queens, kings, aces; nothing for a card position or a group button without a flag.
    std::optional<CardGroup> Group() const;

    bool isSpecialBet = false;
    std::array<bool, 8> groupFlags{};
};

class BetManager : public Common::BetManager {
public:
    explicit BetManager(const Common::GameProfile& profile) : Common::BetManager(profile), m_defaultChip(profile.defaultChip) {}

    /// The common keys, the eight group lists (paths of positions: "allHeartsBets" ...) and
    /// `currentBetButton` (the chip button enlarged when the screen starts).
    void Read(const eng::Props& props);
    void Awake() override;
    /// The profile's chip and its button enlarged.
    void Start() override;

    /// A card takes the chip with its two checks; a group button stakes every member of its
    /// group or none ("Unknown special bet type!" for one without a flag).
    void PlaceChip(Common::BetAmount& position) override;
    std::vector<Common::BetSpot*> GroupMembers(const Common::BetAmount& group) const override;
    /// A restored stake goes onto a card position only, never a group button.
    bool RestoresOnto(const Common::BetSpot& spot, const std::string& drawno) const override;
    /// The chosen chip grows to 1.1 over 0.5 s (OutBack), the previous one back to 1 over 0.2 s (InBack).
    void SetBetGlow(eng::SceneObject& button) override;

    /// The group lists in the order of Groups().
    std::array<std::vector<eng::Handle<BetAmount>>, 8> groupLists;

private:
    std::array<std::vector<std::string>, 8> m_groupPaths;
    std::string m_currentBetButtonPath;
    float m_defaultChip;
};

}  // namespace Families::CardWheel
