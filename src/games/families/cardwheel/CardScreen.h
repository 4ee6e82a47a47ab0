#pragma once
// The card-wheel screens' controller: the common controller of the game screens (buttons, mode and
// layout, totals, locks, Take, the not-enough banner, the gate at zero) with the card pictures
// the results strip, the ticket rows and the ticket-details popup borrow, the click of every
// command button, and the glow behind the screen's Claim All while a win waits to be taken.

#include <map>
#include <string>

#include "engine/Handle.h"
#include "engine/Routine.h"
#include "games/common/Typed.h"
#include "games/common/UIManager.h"

namespace eng {
class Props;
}

namespace Families::CardWheel {

class UIManager : public Common::Typed<UIManager, Common::UIManager> {
public:
    explicit UIManager(const Common::GameProfile& profile) : Typed(profile) {}

    /// The common keys, the eight card pictures `name_A` … `name_K`, `type_S` … `type_C`,
    /// `homeClaimGlow` (path, optional) and `blinkInterval`.
    void Read(const eng::Props& props);
    void Awake() override;

    void OnRebetButtonClicked() override;
    void OnClearButtonClicked() override;
    void OnTakeButtonClicked() override;
    /// Ends the home-claim glow, then claims all as the screen's other Claim All does.
    void OnAllClaimHomeButtonClciked() override;

    /// The rank picture of "A", "J", "Q" or "K"; empty for any other text.
    std::string GetCardNameSprite(const std::string& rank) const;
    /// The suit picture of "S", "H", "D" or "C"; empty for any other text.
    std::string GetCardTypeSprite(const std::string& suit) const;

    /// The home-claim glow blinks every `blinkInterval` while a win waits to be taken.
    void GlowHomeClaim();
    /// Called when bets close: the glow stops (and hides).
    void StopGlowHomeClaim();
    bool HomeClaimGlowing() const { return homeClaimGlowBlink; }

    std::string type_S, type_H, type_D, type_C, name_A, name_J, name_Q, name_K;
    std::map<std::string, std::string, std::less<>> cardNameSprites, cardTypeSprites;
    eng::Handle<eng::SceneObject> homeClaimGlow;
    double blinkInterval = 0.3;
    bool homeClaimGlowBlink = false;

protected:
    /// The win labels' step also starts the home-claim glow when a win now waits for Take; a
    /// wheel that re-synchronises only after a card leaves out the timer, results and next draw
    /// after a draw without one.
    void Settle(Common::SettleStep step) override;

private:
    eng::Routine HomeClaimBlink();

    std::string m_homeClaimGlowPath;
    eng::RoutineHandle m_homeClaimBlink;
};

}  // namespace Families::CardWheel
