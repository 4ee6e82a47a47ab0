#pragma once
// The lottery board: twelve item cells named "<prefix>_<item>" and thirteen group buttons, each
// staking the chip on every member of its list or on none. Seven groups (the four suit columns,
// the Jack, Queen and King rows) show a line total: the stakes of all their members, shown once
// the group has been staked and refreshed by later clicks on its members.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/Controls.h"
#include "engine/Handle.h"
#include "games/common/BetAmount.h"
#include "games/common/BetManager.h"
#include "games/common/Typed.h"
#include "games/tindravel/Items.h"

namespace eng {
class Props;
}

namespace Tindravel {

/// A cell (its flags name the lines it belongs to) or a group button (`isSpecialBet`; its first
/// flag set names its group).
class BetAmount final : public Common::BetAmount {
public:
    /// The common keys, `isSpecialBet` and the thirteen flags `isBottom1` … `isAll_Bets`.
    void Read(const eng::Props& props);
    Common::PositionKind Kind() const override;
    /// The group of the first flag set, in flag order; nothing for a button without a flag.
    std::optional<ItemGroup> Group() const;

    bool isSpecialBet = false;
    std::array<bool, 13> groupFlags{};
};

class BetManager final : public Common::Typed<BetManager, Common::BetManager> {
public:
    BetManager();

    /// The common keys, the thirteen lists ("allBottom1" … "allBets", paths of positions), the
    /// seven line labels ("m_Bottom1Text" … "m_Left3Text") and `currentBetButton`.
    void Read(const eng::Props& props);
    void Awake() override;
    /// Chip 10 and its button highlighted.
    void Start() override;

    /// A cell takes the chip with its two checks and refreshes its staked lines; a group button
    /// stakes its whole list or nothing ("Unknown special bet type!" for one without a flag).
    void PlaceChip(Common::BetAmount& position) override;
    std::vector<Common::BetSpot*> GroupMembers(const Common::BetAmount& group) const override;

    /// Line `line`'s label: the sum of its members' stakes, empty when not above 0.
    void PrintLineTotal(std::size_t line);
    /// Every line label emptied (the lines stay staked).
    void ClearAllLineTotalText();
    /// The sum of the stakes of line `line`'s members.
    float LineTotal(std::size_t line) const;

    std::array<std::vector<eng::Handle<BetAmount>>, 13> groupLists;
    std::array<eng::Handle<eng::Label>, kLines> lineLabels;
    std::array<bool, kLines> lineClicked{};  ///< the line's group has been staked (never cleared)

private:
    std::array<std::vector<std::string>, 13> m_groupPaths;
    std::array<std::string, kLines> m_linePaths;
    std::string m_currentBetButtonPath;
};

}  // namespace Tindravel
