/*
 * Sets the values in which this game differs from the common framework and registers its classes.
 * The two profiles feed the constructors of the framework types, and the profile's name is also
 * passed along at registration. The overrides add a log check on reprinted digits and a button
 * width that depends on the window height.
 */
#include "games/brisola/Brisola.h"

#include <limits>
#include <random>

#include "engine/Log.h"
#include "engine/Registry.h"
#include "games/common/RegisterGame.h"
#include "games/common/Services.h"
#include "games/common/SoundManager.h"

namespace Brisola {

const Common::GameProfile& Profile()
{
    // Built on the first call and kept until the program ends, so constructors can use the
    // reference whenever they run.
    static const Common::GameProfile profile = [] {
        Common::GameProfile p;
        p.name = "Brisola";
        p.poseFailureLogText = "❌ Failed to parse drawNo into int. Value: {0}";
        return p;
    }();
    return profile;
}

const Common::InfoPanelProfile& InfoProfile()
{
    static const Common::InfoPanelProfile profile = [] {
        Common::InfoPanelProfile p;
        p.defaultGameId = "wbzegyzA";
        p.rowGameName = "Brisola";
        return p;
    }();
    return profile;
}

void ApiHandler::OnReprintItem(const Common::PrintTicketReply::DrawItem& item)
{
    // The size test comes first, so an empty string is never indexed. "7" passes; "07" and "12"
    // are only logged.
    const bool digit = item.drawno.size() == 1 && item.drawno[0] >= '0' && item.drawno[0] <= '9';
    if (!digit) Log::Warning("⚠️ Unknown drawno received: {}", item.drawno);
}

void UIManager::Start()
{
    Common::UIManager::Start();
    const auto size = Common::ScreenSize();
    if (!size) return;
    Log::Info("Screen Resolution: {}x{}", size->first, size->second);
    // On such windows the Bet button's caption needs the extra width.
    if (eng::Button* bet = m_BetButton.Get(); bet && size->second >= 900 && size->second <= 950)
        bet->Object().Rect().scale = {1.2F, 1.0F};
}

void RegisterAll(eng::Registry& registry)
{
    Common::RegisterGameClasses<ApiHandler, UIManager, BetManager, BetAmount, ChipsGrand, ClaimInputManager, PlayerData, SoundManager,
                                 Roulette, BrisolaAnim, BrisolaTitleGlow, StarAnim, InfoPanel, GameHistoryData, ReportDetailsData,
                                 BarcodeGenerator_Brisola, GameHistoryHandler, HistoryBase, HistoryBase_Special>(
        registry, Profile().name);
}

}  // namespace Brisola
