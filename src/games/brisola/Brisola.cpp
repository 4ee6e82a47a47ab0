#include "games/brisola/Brisola.h"

#include <random>

#include "engine/Log.h"
#include "engine/Registry.h"
#include "games/common/SoundManager.h"

namespace Brisola {

const Common::GameProfile& Profile()
{
    static const Common::GameProfile profile = [] {
        Common::GameProfile p;
        p.name = "Brisola";
        return p;
    }();
    return profile;
}

void ApiHandler::OnWinResult(const Common::WinResultReply& reply)
{
    // A booster draw stops the centre ball on one of three pictures, chosen with equal chance.
    int index = 0;
    if (reply.boosterIsOne) {
        static std::mt19937 random{std::random_device{}()};
        constexpr int kStops[] = {5, 10, 15};
        index = kStops[std::uniform_int_distribution<int>(0, 2)(random)];
    }
    Log::Info("randomValues = {}", index);
    validStopIndices = {index};
}

void ApiHandler::OnTicketBody(const Common::CreateBetBody& body)
{
    for (const Common::SimpleDraw& draw : body.draws) {
        if (draw.drawno.size() != 1 || draw.drawno[0] < '0' || draw.drawno[0] > '9') continue;
        m_BetValue[static_cast<std::size_t>(draw.drawno[0] - '0')] = static_cast<long long>(draw.drawtotal);
    }
}

void ApiHandler::OnReprintItem(const Common::PrintTicketReply::DrawItem& item)
{
    if (item.drawno.size() == 1 && item.drawno[0] >= '0' && item.drawno[0] <= '9')
        m_BetValue[static_cast<std::size_t>(item.drawno[0] - '0')] = item.drawtotal;
    else
        Log::Warning("⚠️ Unknown drawno received: {}", item.drawno);
}

void UIManager::StartReveal()
{
    if (isSpinning) return;
    StartRoutine(Reveal());
}

eng::Routine UIManager::Reveal()
{
    if (isWinSpriteChanged) StopSpriteChange();
    SetButtonInteractable(false);
    if (auto* sound = Common::SoundManager::Instance()) sound->PlayWheelRotateSound();
    isSpinning = true;
    co_await eng::WaitSeconds(3.0);
    if (const auto* api = Common::ApiHandler::Instance()) Log::Info("Target Reward After Spin: {}", api->TargetReward);
    co_await eng::WaitSeconds(2.0);
    isSpinning = false;
    OnRevealEnd();
}

void RegisterAll(eng::Registry& registry)
{
    registry.Register<ApiHandler>("Brisola.ApiHandler");
    registry.Register<UIManager>("Brisola.UIManager");
    registry.Register<BetManager>("Brisola.BetManager");
    registry.Register<BetAmount>("Brisola.BetAmount");
    registry.Register<ChipsGrand>("Brisola.ChipsGrand");
    registry.Register<PlayerData>("Brisola.PlayerData");
    registry.Register<SoundManager>("Brisola.SoundManager");
}

}  // namespace Brisola
