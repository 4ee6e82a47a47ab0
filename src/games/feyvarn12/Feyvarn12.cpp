#include "games/feyvarn12/Feyvarn12.h"

#include "engine/Registry.h"
#include "games/common/RegisterGame.h"

namespace Feyvarn12 {

Common::GameProfile CardProfile(std::string name)
{
    Common::GameProfile p = Families::Pellisk::WheelProfile(std::move(name));
    p.outcome = Common::Outcomes::RankSuit();
    p.outcome.failureLine = "⚠️ Invalid drawno format: {}";
    // The end of a reveal: sounds, the board by mode, then the timer, the strip, the win labels, the next draw.
    p.settle = {Common::SettleStep::StopRevealSound, Common::SettleStep::WinOrLose, Common::SettleStep::ModeSettle,
                Common::SettleStep::Resync, Common::SettleStep::LastResults, Common::SettleStep::WinLabels,
                Common::SettleStep::NextDrawTime};
    p.texts.notEnoughCoins = "Not enough coins!";
    p.texts.capExceeded = "Bet exceeds 10,000 limit!";
    p.lines = {Common::LineShape::One};
    p.cancelLast = Common::CancelLast::None;
    p.tempWinLogText.clear();
    return p;
}

const Common::GameProfile& Profile()
{
    static const Common::GameProfile profile = CardProfile("Feyvarn12");
    return profile;
}

const Families::CardWheel::WheelRings& Rings()
{
    // Clockwise from the top the outer ring reads Q J K four times, the inner ring D C H S three
    // times, a letter every 30 degrees; the inner ring's angles count the other way.
    static const Families::CardWheel::WheelRings rings{
        .outer = {{"Q", 0.0F}, {"J", 30.0F}, {"K", 60.0F}},
        .inner = {{"D", 0.0F}, {"S", -30.0F}, {"H", -60.0F}, {"C", -90.0F}},
        .badgeOffset = 1,
        .poseLogIsError = true,
        .resyncWithoutCard = false,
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

}  // namespace Feyvarn12
