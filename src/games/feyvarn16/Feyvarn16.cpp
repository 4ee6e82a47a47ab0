#include "games/feyvarn16/Feyvarn16.h"

#include "engine/Registry.h"
#include "games/common/RegisterGame.h"

namespace Feyvarn16 {

const Common::GameProfile& Profile()
{
    static const Common::GameProfile profile = [] {
        Common::GameProfile p;
        p.name = "Feyvarn16";
        p.betsCloseAt = 11;
        p.resultWindow = {3, 4};
        p.rearmAt = 89;
        p.timerLabels = {Common::TimerLabel::Of(Common::TimerFormat::RoundedSeconds),
                         Common::TimerLabel::Of(Common::TimerFormat::MinutesSecondsCeil)};
        p.timeReading = Common::TimeReading::Seconds;
        p.outcome = Common::Outcomes::RankSuit();
        p.outcome.failureLine = "⚠️ Invalid drawno format: {}";
        p.modes.printer = {.clearsOnSend = true, .reopensAtSettle = true, .printsTickets = true, .betLabel = "Print"};
        p.modes.points = {.locksOnBet = true, .takesWins = true, .takePopupOnWin = true, .holdsRevealForUntakenWin = true,
                          .restoresBets = true, .betLabel = "Bet"};
        // The end of a reveal: sounds, the board by mode, then the timer, the strip, the win labels, the next draw.
        p.settle = {Common::SettleStep::StopRevealSound, Common::SettleStep::WinOrLose, Common::SettleStep::ModeSettle,
                    Common::SettleStep::Resync, Common::SettleStep::LastResults, Common::SettleStep::WinLabels,
                    Common::SettleStep::NextDrawTime};
        p.perPositionCap = 10000;
        p.defaultChip = 5;
        p.betClicks = true;
        p.commandClicks = true;
        p.holdToBet = false;
        p.lines = {Common::LineShape::One};
        p.cancelLast = Common::CancelLast::None;
        return p;
    }();
    return profile;
}

const Common::InfoPanelProfile& InfoProfile()
{
    static const Common::InfoPanelProfile profile = Families::Roulette::InfoProfile();
    return profile;
}

// --- the wheel -----------------------------------------------------------------------------------

const Families::CardWheel::WheelRings& Rings()
{
    // Where each letter stands under the pointer. The steps are not even (the ring pictures were
    // laid out by hand) and the rings count in opposite directions; these values, not 22.5-degree
    // steps, are where the rings stop.
    static const Families::CardWheel::WheelRings rings{
        .outer = {{"Q", 0.0F}, {"J", 22.0F}, {"A", 44.5F}, {"K", 67.4F}},
        .inner = {{"C", 0.0F}, {"D", -22.0F}, {"S", -45.0F}, {"H", -67.6F}},
    };
    return rings;
}

std::optional<float> OuterStopAngle(std::string_view rank) { return Families::CardWheel::StopAngle(Rings().outer, rank); }
std::optional<float> InnerStopAngle(std::string_view suit) { return Families::CardWheel::StopAngle(Rings().inner, suit); }

void RegisterAll(eng::Registry& registry)
{
    Common::RegisterGameClasses<ApiHandler, UIManager, BetManager, BetAmount, ChipsGrand, ClaimInputManager, PlayerData, SoundManager,
                                 InfoPanel, GameHistoryData, ReportDetailsData, CardTicketPrinter, Roulette, GameHistoryHandler,
                                 HistoryBase, HistoryBase_Special>(registry, Profile().name);
}

}  // namespace Feyvarn16
