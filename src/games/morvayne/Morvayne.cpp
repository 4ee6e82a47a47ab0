#include "games/morvayne/Morvayne.h"

#include "engine/Log.h"
#include "engine/Registry.h"
#include "games/common/RegisterGame.h"

namespace Morvayne {

const Common::GameProfile& Profile()
{
    static const Common::GameProfile profile = [] {
        Common::GameProfile p = Families::Pellisk::WheelProfile("Morvayne");
        p.settle = {Common::SettleStep::StopRevealSound, Common::SettleStep::WinOrLose, Common::SettleStep::ModeSettle,
                    Common::SettleStep::Resync,          Common::SettleStep::NextDrawTime, Common::SettleStep::LastResults,
                    Common::SettleStep::WinLabels};
        return p;
    }();
    return profile;
}

void ApiHandler::RequestResult()
{
    if (auto* wheel = dynamic_cast<Roulette*>(Common::Reveal::Instance())) {
        wheel->InnerStop.clear();
        wheel->m_BoosterValue.reset();
    }
    Common::ApiHandler::RequestResult();
}

void ApiHandler::OnWinResult(const Common::WinResultReply& reply)
{
    auto* wheel = dynamic_cast<Roulette*>(Common::Reveal::Instance());
    if (!wheel) return;
    wheel->InnerStop = reply.drawno;
    wheel->m_BoosterValue = reply.boosterText;
    Log::Error("BOOSTER: {}", reply.boosterText.value_or(""));
}

void RegisterAll(eng::Registry& registry)
{
    Common::RegisterGameClasses<ApiHandler, UIManager, BetManager, BetAmount, ChipsGrand, ClaimInputManager, PlayerData, SoundManager,
                                 Roulette, InfoPanel, GameHistoryData, ReportDetailsData, BarcodeGenerator_Morvayne>(
        registry, Profile().name);
}

}  // namespace Morvayne
