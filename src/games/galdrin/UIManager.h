#pragma once
// The race screen's controller: the common controller of the game screens (buttons, mode and
// layout, totals, locks, Take, the not-enough banner, the gate at zero) with the four random-bet
// buttons, a second close button and the booster popup that
// shows a won, boosted draw's bonus for a few seconds.

#include <string>

#include "engine/Controls.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "games/common/Typed.h"
#include "games/common/UIManager.h"

namespace eng {
class Props;
}

namespace Galdrin {

const Common::GameProfile& Profile();

class UIManager final : public Common::Typed<UIManager, Common::UIManager> {
public:
    UIManager() : Typed(Galdrin::Profile()) {}

    /// The common keys, `m_2BetButton` … `m_10BetButton`, `m_BoosterPopUp`,
    /// `m_BoosterPopUpText` and `m_BoosterPopUpDuration` (seconds, 3 unless the screen says).
    void Read(const eng::Props& props);
    void Awake() override;
    /// The common start, the extra buttons bound, the booster popup and the race view hidden.
    void Start() override;

    /// The bonus of a boosted draw (booster 2 or more) while this draw's win is above 0:
    /// "BONUS\n{booster}X\nAmount - {win}" for `m_BoosterPopUpDuration` seconds, with its sound; a
    /// newer popup starts the count again.
    void ShowBoosterPopUp(int booster);
    /// The popup's text of `booster` and `win`.
    static std::string BoosterText(int booster, float win);

    eng::Handle<eng::Button> m_2BetButton, m_4BetButton, m_8BetButton, m_10BetButton;
    eng::Handle<eng::SceneObject> m_BoosterPopUp;
    eng::Handle<eng::Label> m_BoosterPopUpText;
    double m_BoosterPopUpDuration = 3;

private:
    eng::Routine BoosterPopUp(double seconds);

    Common::BoundPaths m_ownPaths;
    eng::RoutineHandle m_boosterRoutine;
};

}  // namespace Galdrin
