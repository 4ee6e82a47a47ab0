#pragma once
// The card-wheel screens' controller: the common controller of the game screens (buttons, mode and
// layout, totals, locks, Take, the not-enough banner, the gate at zero) with the card pictures
// the results strip, the ticket rows and the ticket-details popup borrow, the click of every
// the card wheel's settle.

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

    /// The common keys and the eight card pictures `name_A` … `name_K`, `type_S` … `type_C`.
    void Read(const eng::Props& props);
    void Awake() override;

    /// The rank picture of "A", "J", "Q" or "K"; empty for any other text.
    std::string GetCardNameSprite(const std::string& rank) const;
    /// The suit picture of "S", "H", "D" or "C"; empty for any other text.
    std::string GetCardTypeSprite(const std::string& suit) const;

    std::string type_S, type_H, type_D, type_C, name_A, name_J, name_Q, name_K;
    std::map<std::string, std::string, std::less<>> cardNameSprites, cardTypeSprites;

protected:
    /// A wheel that re-synchronises only after a card leaves out the timer, results and next draw
    /// after a draw without one.
    void Settle(Common::SettleStep step) override;
};

}  // namespace Families::CardWheel
