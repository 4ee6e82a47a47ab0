#pragma once
// The card screen's controller on the common one, with the card pictures that the results strip
// and the ticket-details popup show.

#include <map>
#include <string>

#include "games/common/Typed.h"
#include "games/common/UIManager.h"

namespace eng {
class Props;
}

namespace Feyvarn16 {

class UIManager final : public Common::Typed<UIManager, Common::UIManager> {
public:
    UIManager();

    /// The common keys and the eight card pictures `name_A` ... `name_K`, `type_S` ... `type_C`.
    void Read(const eng::Props& props);
    /// The rank picture of a rank letter ("" when it has none).
    std::string GetCardNameSprite(const std::string& rank) const;
    /// The suit picture of a suit letter ("" when it has none).
    std::string GetCardTypeSprite(const std::string& suit) const;
    /// Bets close: the home-claim glow stops.
    void StopGlowHomeClaim() {}

    std::map<std::string, std::string> cardNameSprites, cardTypeSprites;
};

}  // namespace Feyvarn16
