#pragma once
// The fruit board: twelve number positions named "<prefix>_<n>" (n from 1 to 12, sent as
// written) and twelve side-bet buttons, each spreading the chip over the numbers of its group
// (all of them or none). A side-bet button's own stake, when its group lists it, shows on its
// chip label but is never charged, counted or sent.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/Handle.h"
#include "games/common/BetAmount.h"
#include "games/common/Typed.h"
#include "games/families/pellisk/WheelFamily.h"

namespace eng {
class Props;
}

namespace Sornabel {

/// One of the twelve side bets, in the order their flags decide.
struct SideBet {
    const char* flag;     ///< the button's flag ("isBottom1")
    const char* list;     ///< the book's group list key ("allBottom1")
    const char* handler;  ///< the handler's name, as the log names it
    const char* title;    ///< the name in its log lines ("All Red")
    bool logsSuccess;     ///< whether a placed side bet logs its success line
};
const std::array<SideBet, 12>& SideBets();

/// A number position or a side-bet button (`isSpecialBet` with one of the twelve flags).
class BetAmount final : public Common::BetAmount {
public:
    /// The common keys, `isSpecialBet` and the twelve flags `isBottom1` … `isTop_Even`.
    void Read(const eng::Props& props);
    Common::PositionKind Kind() const override;
    /// The index in SideBets() of the first flag set; nothing for a number position or a
    /// side-bet button without a flag.
    std::optional<std::size_t> SideBetIndex() const;

    bool isSpecialBet = false;
    std::array<bool, 12> flags{};
};

class BetManager final : public Common::Typed<BetManager, Families::Pellisk::BetManager> {
public:
    BetManager();

    /// The family's keys and the twelve group lists (paths of positions: "allBottom1" … "allEven").
    void Read(const eng::Props& props);
    void Awake() override;

    /// A number takes the chip with the click's two checks; a side-bet button stakes every
    /// member of its group or none ("Unknown special bet type!" for one without a flag).
    void PlaceChip(Common::BetAmount& position) override;
    std::vector<Common::BetSpot*> GroupMembers(const Common::BetAmount& group) const override;
    /// A restored stake goes onto a number position only, never a side-bet button.
    bool RestoresOnto(const Common::BetSpot& spot, const std::string& drawno) const override;
    /// The chosen chip grows to 1.1 over 0.5 s (OutBack), the previous one back to 1 over 0.2 s (InBack).
    void SetBetGlow(eng::SceneObject& button) override;

    /// The group lists in the order of SideBets().
    std::array<std::vector<eng::Handle<BetAmount>>, 12> groupLists;

private:
    std::array<std::vector<std::string>, 12> m_groupPaths;
};

}  // namespace Sornabel
