/*
 * Supplies the table of twelve side bets behind the board's group buttons, together with the
 * profile and the chip animation that tie the shared board classes to this game.
 */
#include "games/sornabel/Board.h"

#include "games/sornabel/Sornabel.h"

namespace Sornabel {

// The table is built on the first call and shared by reference, so a caller may keep it. Order
// carries meaning, as flags are tried from the top: a button with both isLeft4 and isTop_Red would
// count as isLeft4.
const std::array<SideBet, 12>& SideBets()
{
    // The eight row and column groups share one wording; the last of them logs no success.
    static const std::array<SideBet, 12> bets{{
        {"isBottom1", "allBottom1", "AllHeartButtonsClicked", "All Hearts", true},
        {"isBottom2", "allBottom2", "AllClubsButtonsClicked", "All Hearts", true},
        {"isBottom3", "allBottom3", "AllDiamondsButtonsClicked", "All Hearts", true},
        {"isBottom4", "allBottom4", "AllSpadesButtonsClicked", "All Hearts", true},
        {"isLeft1", "allLeft1", "AllJacksButtonsClicked", "All Hearts", true},
        {"isLeft2", "allLeft2", "AllQueensButtonsClicked", "All Hearts", true},
        {"isLeft3", "allLeft3", "AllKingsButtonsClicked", "All Hearts", true},
        {"isLeft4", "allLeft4", "AllAcesButtonsClicked", "All Hearts", false},
        {"isTop_Red", "allRed", "AllRedButtonsClicked", "All Red", true},
        {"isTop_Black", "allBlack", "AllBlackButtonClicked", "All Black", true},
        {"isTop_Odd", "allOdd", "AllOddButtonClicked", "All Odd", true},
        {"isTop_Even", "allEven", "AllEvenButtonClicked", "All Even", true},
    }};
    return bets;
}

BetManager::BetManager() : Typed(Sornabel::Profile()) {}

void BetManager::SetBetGlow(eng::SceneObject& button) { Families::Pellisk::GrowChip(lastSelectedButton, button); }

}  // namespace Sornabel
