#pragma once
// The lottery board: twelve item cells named "<prefix>_<item>" and thirteen group buttons, each
// staking the chip on every member of its list or on none. Seven groups (the four suit columns,
// the Jack, Queen and King rows) show a line total: the stakes of all their members, shown once
// the group has been staked and refreshed by every later click, of a cell or a group, that stakes
// one of its members.

#include <array>
#include <string>
#include <vector>

#include "engine/Controls.h"
#include "engine/Handle.h"
#include "games/common/BetManager.h"
#include "games/common/GroupBoard.h"
#include "games/common/Typed.h"
#include "games/families/lottery/LotteryFamily.h"
#include "games/tindravel/Items.h"

namespace eng {
class Props;
}

namespace Tindravel {

/// A cell (its flags name the lines it belongs to) or a group button (`isSpecialBet`; its first
/// flag set of the thirteen `isBottom1` … `isAll_Bets` names its group).
class BetAmount final : public Common::GroupPosition<&Groups> {};

/// The thirteen group lists ("allBottom1" … "allBets"), a restore onto cells only, chip 10 with
/// the button of `currentBetButton` highlighted when the screen starts, and the seven line totals.
class BetManager final : public Common::Typed<BetManager, Common::GroupBoard<Common::OpeningChip<Families::Lottery::BetManager>, BetAmount>> {
public:
    BetManager();

    /// The group board's keys and the seven line labels ("m_Bottom1Text" … "m_Left3Text").
    void Read(const eng::Props& props);
    void Awake() override;

    /// A cell takes the chip with its two checks and refreshes its staked lines; a group button
    /// stakes its whole list or nothing ("Unknown special bet type!" for one without a flag).
    void PlaceChip(Common::BetAmount& position) override;

    /// Line `line`'s label: the sum of its members' stakes, empty when not above 0.
    void PrintLineTotal(std::size_t line);
    /// Every line label emptied (the lines stay staked).
    void ClearAllLineTotalText();
    /// The sum of the stakes of line `line`'s members.
    float LineTotal(std::size_t line) const;
    /// True when one of line `line`'s members is among `cards`.
    bool SharesACard(std::size_t line, const std::vector<Common::BetSpot*>& cards) const;

    std::array<eng::Handle<eng::Label>, kLines> lineLabels;
    std::array<bool, kLines> lineClicked{};  ///< the line's group has been staked (never cleared)

private:
    std::array<std::string, kLines> m_linePaths;
};

}  // namespace Tindravel
