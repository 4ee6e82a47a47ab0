#include "games/dolvanti/Dolvanti.h"

#include "engine/Registry.h"
#include "games/common/RegisterGame.h"
#include "games/families/tripledigit/TripleDigit.h"

namespace Dolvanti {

Common::OutcomeCodec TripleOutcome()
{
    Common::OutcomeCodec codec;
    codec.read = [](std::string_view text) -> std::optional<Common::DrawOutcome> {
        const auto digits = Families::TripleDigit::ParseTriple(text);
        if (!digits) return std::nullopt;
        Common::DrawOutcome o;
        o.drawno = std::string(text);
        for (const int d : *digits) o.parts.push_back(std::to_string(d));
        return o;
    };
    codec.failureLine = "Unexpected triple format: {}";
    return codec;
}

const Common::GameProfile& Profile()
{
    static const Common::GameProfile profile = [] {
        using Common::StartupStep;
        using Common::SettleStep;
        Common::GameProfile p;
        p.name = "Dolvanti";
        p.betsCloseAt = 12;
        p.resultWindow = {.low = 2, .high = 3, .lowInclusive = true};
        p.rearmAt = 5;
        p.rearmBelowDrawLength = true;
        const auto clock = Common::TimerLabel::Of(Common::TimerFormat::MinutesSecondsFloor, "0:00");
        p.timerLabels = {clock, clock, clock};
        // The timer blinks over the last seconds before the close.
        p.moments = {{"TimerBlink", {.low = 12, .high = 15, .lowInclusive = false}}};
        p.timeReading = Common::TimeReading::MinutesSeconds;
        p.zeroLogText = "";
        p.paths.lastResultsWithGameId = "/api/app/lastresults?adminId={0}&gameId={1}&limit=5";
        p.paths.previousBets = "/api/app/getBetData?userId={0}&gameId={1}";
        p.printerMode = Common::PrinterModeSource::ScreenValue;
        p.startup = {StartupStep::Balance, StartupStep::LastResults, StartupStep::Timer, StartupStep::PreviousBets,
                     StartupStep::TempWin};
        p.createBet.withTimeId = true;
        p.modes.printer = {.clearsOnSend = true, .reopensAtSettle = true, .printsTickets = true, .betLabel = "Print"};
        p.modes.points = {.locksOnBet = true, .takesWins = true, .takePopupOnWin = true, .holdsRevealForUntakenWin = true,
                          .restoresBets = true, .takeCountdownSeconds = 0, .betLabel = "Bet"};
        p.outcome = TripleOutcome();
        p.settle = {SettleStep::StopRevealSound, SettleStep::WinGlow, SettleStep::WinOrLose, SettleStep::ModeSettle,
                    SettleStep::Resync, SettleStep::WinLabels, SettleStep::LastResults};
        p.perPositionCap = 5000;
        p.defaultChip = 1;
        p.holdToBet = false;
        p.lines = {Common::LineShape::Integer};
        p.cancelLast = Common::CancelLast::LastPosition;
        p.cancelOncePerStake = true;  // a second cancel waits for the next chip
        p.texts.notEnoughCoins = "Not enough coins!";
        p.texts.capExceeded = "Bet limit exceeded! Maximum per bet: 5000.";
        return p;
    }();
    return profile;
}

const Common::InfoPanelProfile& InfoProfile()
{
    static const Common::InfoPanelProfile profile = [] {
        Common::InfoPanelProfile p;
        p.defaultGameId = "dolvanti";
        p.rowGameName = "Dolvanti";
        return p;
    }();
    return profile;
}

void UIManager::OnPositionClicked()
{
    Typed::OnPositionClicked();
    HideRevealCentre();
}

void UIManager::HideRevealCentre()
{
    if (TorveskDolvantiController* wheels = TorveskDolvantiController::Instance()) wheels->DisableCenterAnim();
}

void RegisterAll(eng::Registry& registry)
{
    Common::RegisterGameClasses<ApiHandler, UIManager, BetManager, BetAmount, ArrowBets, TriplesTableController, ShineStar, DolvantiAnim, TableUIOrderManager,
                                 GameHistoryHandler, HistoryBase, ChipsGrand, ClaimInputManager, PlayerData, SoundManager,
                                 InfoPanel, GameHistoryData, ReportDetailsData, BarcodeGenerator_Dolvanti,
                                 TorveskDolvantiController>(registry, Profile().name);
}

}  // namespace Dolvanti
