#include "games/galdrin/Board.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Tween.h"
#include "games/common/PlayerData.h"
#include "games/common/Text.h"
#include "games/common/UIManager.h"
#include "games/galdrin/Galdrin.h"

namespace Galdrin {

BetManager::BetManager() : Typed(Galdrin::Profile()) {}

void BetManager::SetBetGlow(eng::SceneObject& button)
{
    eng::SceneObject* previous = lastSelectedButton.Get();
    // Its endless turn ends with its choice.
    if (previous && previous != &button) eng::KillTweens(*previous);
    if (eng::SceneObject* before = SetBetGlowTweened(button)) {
        // Back to the nearest upright pose, so its value reads straight again.
        const float upright = 360.0F * std::round(before->Rect().rotation / 360.0F);
        eng::RotateTo(*before, upright, {.seconds = 0.2, .ease = eng::Ease::InBack});
    }
    if (previous != &button) {
        const float from = button.Rect().rotation;
        eng::RotateTo(button, from + 360.0F, {.seconds = 2.0, .ease = eng::Ease::Linear, .loops = eng::Loops::Endless});
    }
}

std::vector<Common::BetSpot*> BetManager::Horses() const
{
    std::vector<Common::BetSpot*> horses;
    const Common::UIManager* ui = Common::UIManager::Instance();
    if (!ui) return horses;
    for (const auto& handle : ui->m_BetableButtons) {
        const eng::Button* button = handle.Get();
        auto* position = button ? button->Object().GetComponent<BetAmount>() : nullptr;
        if (position && !position->isSpecialBet) horses.push_back(position);
    }
    return horses;
}

void BetManager::PlaceRandomBets(int count)
{
    if (count <= 0) return;
    std::vector<Common::BetSpot*> candidates = Horses();
    if (candidates.empty()) {
        Log::Warning("No available betting positions found!");
        return;
    }
    const float chip = book.currentBetAmount;
    if (TotalCoins() < chip * static_cast<float>(count)) {
        Log::Info("Not enough coins to place {} random bets!", count);
        ShowNotEnoughCoins();
        return;
    }
    const auto picks = Common::RandomPicks(std::move(candidates), static_cast<std::size_t>(count), random);
    if (!book.PlaceOnMembers(picks)) return;
    SetTotalBetPlacedValue(GetTotalBetAmount());
    Log::Info("Placed {} random bets successfully!", count);
}

}  // namespace Galdrin
