#include "games/families/cardwheel/TwelveCards.h"

namespace Families::CardWheel {

Common::GameProfile TwelveCardProfile(Common::GameProfile base)
{
    Common::GameProfile p = std::move(base);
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
    return p;
}

WheelRings TwelveCardRings()
{
    // Clockwise from the top the outer ring reads Q J K four times, the inner ring D C H S three
    // times, a letter every 30 degrees; the inner ring's angles count the other way.
    return {
        .outer = {{"Q", 0.0F}, {"J", 30.0F}, {"K", 60.0F}},
        .inner = {{"D", 0.0F}, {"S", -30.0F}, {"H", -60.0F}, {"C", -90.0F}},
        .badgeOffset = 1,
        .poseLogIsError = true,
        .resyncWithoutCard = false,
    };
}

}  // namespace Families::CardWheel
