#pragma once
// The animal screen's controller: the family's controller (group buttons, print toggle, the
// common buttons, modes, totals and the gate at zero) with the cancel of the day's newest ticket
// and the drawn animal's own sound at the settle.

#include <string>

#include "engine/Controls.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "games/common/Typed.h"
#include "games/families/chasinglight/ChasingLight.h"

namespace eng {
class Props;
}

namespace Trevasso2 {

const Common::GameProfile& Profile();

class UIManager final : public Common::Typed<UIManager, Families::ChasingLight::UIManager> {
public:
    UIManager() : Typed(Trevasso2::Profile()) {}

    /// The family's keys, `m_CancelPreviousTicket`, `m_CancelPopup`, `m_CancelPopupText` and the
    /// popup's `m_CancelConfirmButton` and `m_CancelKeepButton`.
    void Read(const eng::Props& props);
    void Awake() override;
    void Start() override;

    /// Finds the newest ticket of today's history of this game and asks, naming it and its stake,
    /// whether to cancel it; the outcome shows in the cancel popup for 2 s.
    void FetchLastTicket();
    /// The cancel request of ticket `ticketId` for the signed-in user.
    void OnCancelTicketClicked(const std::string& ticketId);

    eng::Handle<eng::Button> m_CancelPreviousTicket;
    eng::Handle<eng::SceneObject> m_CancelPopup;
    eng::Handle<eng::Label> m_CancelPopupText;
    eng::Handle<eng::Button> m_CancelConfirmButton, m_CancelKeepButton;

protected:
    /// The mode's settle step is followed by the drawn animal's sound.
    void Settle(Common::SettleStep step) override;

private:
    eng::Routine LastTicket(std::string url);
    eng::Routine CancelTicket(std::string ticketId, std::string userId);
    void ShowCancelPopup(const std::string& text);
    /// The popup asks about `m_askedTicket` and waits for one of its two buttons.
    void AskToCancel(const std::string& text);
    void ShowChoice(bool asking);
    eng::Routine CloseCancelPopup();

    std::string m_cancelButtonPath, m_popupPath, m_popupTextPath, m_confirmPath, m_keepPath;
    std::string m_askedTicket;  ///< the ticket the popup asks about; empty when it asks nothing
    eng::RoutineHandle m_popupClose;
};

}  // namespace Trevasso2
