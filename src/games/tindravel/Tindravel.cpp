#include "games/tindravel/Tindravel.h"

#include "engine/Log.h"
#include "engine/Registry.h"
#include "games/common/RegisterGame.h"
#include "platform/Json.h"

namespace Tindravel {

const Common::GameProfile& Profile()
{
    static const Common::GameProfile profile = [] {
        Common::GameProfile p;
        p.name = "Tindravel";
        Families::Lottery::ApplyLotteryValues(p);
        std::vector<std::string> items;
        for (int n = 1; n <= kItems; ++n) items.push_back(std::to_string(n));
        p.outcome = Common::Outcomes::OneOf(std::move(items));
        p.outcome.failureLine = "❌ Error parsing win result JSON: no item numbered {}";
        p.modes.printer.betLabel = "Buy(F6)";
        p.modes.points.betLabel = "Bet";
        // The end of a reveal: its sound stops, the win or lose sound, the board by mode, the
        // timer and the grid asked again, the win labels.
        p.settle = {Common::SettleStep::StopRevealSound, Common::SettleStep::WinOrLose, Common::SettleStep::ModeSettle,
                    Common::SettleStep::Resync,          Common::SettleStep::LastResults, Common::SettleStep::WinLabels};
        p.perPositionCap = 10000;
        p.defaultChip = 10;
        p.betClicks = true;
        p.holdToBet = false;
        return p;
    }();
    return profile;
}

const Common::InfoPanelProfile& InfoProfile()
{
    static const Common::InfoPanelProfile profile{.defaultGameId = "tindravel", .rowGameName = {}};
    return profile;
}

void ApiHandler::CloseBets()
{
    Typed::CloseBets();
    if (BetManager* bets = BetManager::Instance()) bets->ClearAllLineTotalText();
}

void ApiHandler::OnWinResult(const Common::WinResultReply& reply)
{
    const std::string text = reply.boosterText.value_or("");
    const auto booster = platform::json::ParseNumber(text);
    if (!booster) {
        Log::Warning("Invalid booster value: {}", text);
        return;
    }
    if (WinAnimation* reveal = WinAnimation::Instance()) reveal->m_BossterValue = *booster;
}

void UIManager::OnBetButtonClicked()
{
    Typed::OnBetButtonClicked();
    if (BetManager* bets = BetManager::Instance()) bets->ClearAllLineTotalText();
}

void UIManager::OnClearButtonClicked()
{
    if (BetManager* bets = BetManager::Instance()) bets->ClearAllLineTotalText();
    Typed::OnClearButtonClicked();
}

void RegisterAll(eng::Registry& registry)
{
    Common::RegisterGameClasses<ApiHandler, UIManager, BetManager, BetAmount, ChipsGrand, ClaimInputManager, PlayerData, SoundManager,
                                 InfoPanel, GameHistoryData, ReportDetailsData, BarcodeGenerator_Sornabel, WinAnimation,
                                 GameHistoryHandler, HistoryBase, Loading, AdvanceDraw, AdvanceDrawItem, CancelTicket, CancelTicketData,
                                 ReprintTicket, ReprintTicketData, ViewBetRow, AccountPanel, AccountData, GameResult, GameResultItem>(
        registry, Profile().name);
}

}  // namespace Tindravel
