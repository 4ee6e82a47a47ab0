/*
 * Assembles a game from shared card wheel parts: it adapts a common profile, takes the twelve-card
 * rings for its stop angles, and registers its classes under the profile's name.
 */
#include "games/feyvarn12/Feyvarn12.h"

#include "engine/Registry.h"
#include "games/common/RegisterGame.h"

namespace Feyvarn12 {

const Common::GameProfile& Profile()
{
    // Built once, on the first call; later calls return a reference to the same object.
    static const Common::GameProfile profile = [] {
        Common::GameProfile p = Families::CardWheel::TwelveCardProfile(Families::Pellisk::WheelProfile("Feyvarn12"));
        // Cleared last, so no text set by either profile builder remains.
        p.tempWinLogText.clear();
        return p;
    }();
    return profile;
}

const Families::CardWheel::WheelRings& Rings()
{
    static const Families::CardWheel::WheelRings rings = Families::CardWheel::TwelveCardRings();
    return rings;
}

// The optional from StopAngle is passed on unchanged, so callers must handle an empty one.
std::optional<float> OuterStopAngle(std::string_view rank) { return Families::CardWheel::StopAngle(Rings().outer, rank); }
std::optional<float> InnerStopAngle(std::string_view suit) { return Families::CardWheel::StopAngle(Rings().inner, suit); }

void RegisterAll(eng::Registry& registry)
{
    Common::RegisterGameClasses<ApiHandler, UIManager, BetManager, BetAmount, ChipsGrand, ClaimInputManager, PlayerData, SoundManager,
                                 InfoPanel, GameHistoryData, ReportDetailsData, CardTicketPrinter, Roulette, GameHistoryHandler,
                                 HistoryBase, HistoryBase_Special>(registry, Profile().name);
}

}  // namespace Feyvarn12
