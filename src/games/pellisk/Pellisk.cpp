/*
 * Turns a win-result reply into what the reveal needs: the winning digit and the name of the wheel
 * clip, which the wheel controller reads from targetAnimation when it plays, so the reply must be
 * handled before the reveal starts.
 */
#include "games/pellisk/Pellisk.h"

#include <limits>

#include "engine/Log.h"
#include "engine/Registry.h"
#include "games/common/RegisterGame.h"
#include "games/common/Text.h"
#include "platform/Json.h"

namespace Pellisk {

const Common::GameProfile& Profile()
{
    static const Common::GameProfile profile = [] {
        Common::GameProfile p = Families::Pellisk::WheelProfile("Pellisk");
        p.lastResultsUrlLogText = "Fetching last draw results from: {0}";
        p.lastResultsMissingIdsText = "❌ Missing admin_id or game_id in {0}";
        p.poseLogText = "Initial history draw: {0}";
        return p;
    }();
    return profile;
}

std::string ClipNameFor(std::string_view drawno, std::optional<long long> booster)
{
    // For drawno "5", booster 2 gives "A2X_5" and booster 4 gives "A4X_5"; no booster, or another
    // value such as 3, gives plain "5".
    if (booster == 2) return "A2X_" + std::string(drawno);
    if (booster == 4) return "A4X_" + std::string(drawno);
    return std::string(drawno);
}

void ApiHandler::OnWinResult(const Common::WinResultReply& reply)
{
    const auto digit = platform::json::ParseInteger(reply.drawno);
    // The range is checked before the cast, so text like "3000000000" becomes -1 instead of a
    // wrapped int.
    winNUmber = digit && *digit >= std::numeric_limits<int>::min() && *digit <= std::numeric_limits<int>::max()
                    ? static_cast<int>(*digit)
                    : -1;
    // The booster is read as text: a server may send 4 or "4".
    const auto booster = reply.boosterText ? platform::json::ParseInteger(*reply.boosterText) : std::nullopt;
    // Built from the reply's text, not from winNUmber, so a -1 there never ends up in a clip name.
    targetAnimation = ClipNameFor(reply.drawno, booster);
    Log::Error("🎯 Winning Number: {}", winNUmber);
    Log::Error("🎯 Bosster: {}", booster.value_or(0));
}

void RegisterAll(eng::Registry& registry)
{
    Common::RegisterGameClasses<ApiHandler, UIManager, BetManager, BetAmount, ChipsGrand, ClaimInputManager, PlayerData, SoundManager,
                                 TorveskWheelController, InfoPanel, GameHistoryData, ReportDetailsData, BarcodeGenerator_Pellisk,
                                 GameHistoryHandler, HistoryBase, HistoryBase_Special>(
        registry, Profile().name);
}

}  // namespace Pellisk
