/*
 * Supplies the family's info panel defaults and reports a failed balance request on the coin label
 * and in a notice, without calling the balance callback.
 */
#include "games/families/roulette/RouletteFamily.h"

#include "games/common/PlayerData.h"
#include "games/common/UIManager.h"

namespace Families::Roulette {

Common::InfoPanelProfile InfoProfile()
{
    Common::InfoPanelProfile p;
    p.defaultGameId = "laolzgoK";
    return p;
}

void ApiHandler::OnBalanceFailed(const std::function<void(float)>&)
{
    if (Common::PlayerData* player = Common::PlayerData::Instance()) {
        if (eng::Label* label = player->m_Coins.Get()) label->text = "Unavailable";
    }
    ShowBalanceUnavailable();
}

}  // namespace Families::Roulette
