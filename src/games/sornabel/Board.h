#pragma once
// The fruit board: twelve number positions named "<prefix>_<n>" (n from 1 to 12, sent as
// written) and twelve side-bet buttons, each spreading the chip over the numbers of its group
// (all of them or none). A side-bet button's own stake, when its group lists it, shows on its
// chip label but is never charged, counted or sent.

#include <array>

#include "games/common/GroupBoard.h"
#include "games/common/Typed.h"
#include "games/families/pellisk/WheelFamily.h"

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

/// A number position or a side-bet button (`isSpecialBet` with one of the twelve flags
/// `isBottom1` … `isTop_Even`, tried in the order of SideBets()).
class BetAmount final : public Common::GroupPosition<&SideBets> {};

/// The family's board with the twelve group lists ("allBottom1" … "allEven"): each side bet stakes
/// every number of its group or none, and a restore goes onto number positions only.
class BetManager final : public Common::Typed<BetManager, Common::GroupBoard<Families::Pellisk::BetManager, BetAmount>> {
public:
    BetManager();

    /// The chosen chip grows to 1.1 over 0.5 s (OutBack), the previous one back to 1 over 0.2 s (InBack).
    void SetBetGlow(eng::SceneObject& button) override;
};

}  // namespace Sornabel
