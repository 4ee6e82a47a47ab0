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
    HideLoadingWithMinDelay();
    if (Common::PlayerData* player = Common::PlayerData::Instance()) {
        if (eng::Label* label = player->m_Coins.Get()) label->text = "Unavailable";
    }
    if (Common::UIManager* ui = Common::UIManager::Instance())
        ui->ShowSaleNotice("The balance is unavailable. Please check the connection.", 5.0);
}

}  // namespace Families::Roulette
