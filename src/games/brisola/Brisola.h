#pragma once
// The Brisola wheel game: a 10-digit wheel on a 60-second draw. Everything but its profile, its
// digit ticket values and its reveal (Wheel.h) is the common framework (docs/games.md).

#include <array>
#include <optional>
#include <vector>

#include "engine/Routine.h"
#include "games/common/ApiHandler.h"
#include "games/common/BetAmount.h"
#include "games/common/BetManager.h"
#include "games/common/ChipsGrand.h"
#include "games/common/ClaimInputManager.h"
#include "games/common/GameHistoryHandler.h"
#include "games/common/GameProfile.h"
#include "games/common/InfoPanel.h"
#include "games/common/PlayerData.h"
#include "games/common/Reveal.h"
#include "games/common/SoundManager.h"
#include "games/common/TicketPrinter.h"
#include "games/common/UIManager.h"
#include "games/brisola/Wheel.h"

namespace eng {
class Registry;
}

namespace Brisola {

/// The game's values: all of them the framework's defaults (close at 11 s, result in (3, 4],
/// re-arm at 59 s, whole seconds on the label, chip 1 selected, 10,000 per position).
const Common::GameProfile& Profile();

using BetData = Common::BetData;

class ApiHandler final : public Common::ApiHandler {
public:
    ApiHandler() : Common::ApiHandler(Brisola::Profile()) {}
    static ApiHandler* Instance() { return dynamic_cast<ApiHandler*>(Common::ApiHandler::Instance()); }

protected:
    /// The wheel's target digit and the centre ball's stop picture of this draw.
    void OnWinResult(const Common::WinResultReply& reply) override;
    void OnReprintItem(const Common::PrintTicketReply::DrawItem& item) override;
};

/// The game's ticket and report printer: the digit ticket page.
class BarcodeGenerator_Brisola final : public Common::DigitTicketPrinter {
public:
    static constexpr const char* kTypeName = "BarcodeGenerator_Brisola";
    static BarcodeGenerator_Brisola* Instance()
    {
        return dynamic_cast<BarcodeGenerator_Brisola*>(Common::TicketPrinter::Instance());
    }
};

class UIManager final : public Common::UIManager {
public:
    UIManager() : Common::UIManager(Brisola::Profile()) {}
    static UIManager* Instance() { return dynamic_cast<UIManager*>(Common::UIManager::Instance()); }
    /// The common start, then the Bet button is widened on windows 900 to 950 pixels high.
    void Start() override;
};

class BetManager final : public Common::BetManager {
public:
    BetManager() : Common::BetManager(Brisola::Profile()) {}
    static BetManager* Instance() { return dynamic_cast<BetManager*>(Common::BetManager::Instance()); }
};

class BetAmount final : public Common::BetAmount {};
class ChipsGrand final : public Common::ChipsGrand {};
class ClaimInputManager final : public Common::ClaimInputManager {};

class PlayerData final : public Common::PlayerData {
public:
    static PlayerData* Instance() { return dynamic_cast<PlayerData*>(Common::PlayerData::Instance()); }
};

class SoundManager final : public Common::SoundManager {
public:
    static SoundManager* Instance() { return dynamic_cast<SoundManager*>(Common::SoundManager::Instance()); }
};

/// The info panel's values: the given game id, "Brisola" in the rows' game column, a claim field
/// that takes the selected ticket id when it holds text.
const Common::InfoPanelProfile& InfoProfile();

class InfoPanel final : public Common::InfoPanel {
public:
    InfoPanel() : Common::InfoPanel(Brisola::InfoProfile()) {}
    static InfoPanel* Instance() { return dynamic_cast<InfoPanel*>(Common::InfoPanel::Instance()); }
};
class GameHistoryData final : public Common::GameHistoryData {};

/// The results strip: the newest digit on the highlighted card, booster pictures from 2 up.
class GameHistoryHandler final : public Common::GameHistoryHandler {
public:
    static GameHistoryHandler* Instance() { return dynamic_cast<GameHistoryHandler*>(Common::GameHistoryHandler::Instance()); }
};
class HistoryBase final : public Common::HistoryBase {};
class HistoryBase_Special final : public Common::HistoryBase_Special {};
class ReportDetailsData final : public Common::ReportDetailsData {};

/// Registers the game's classes as "Brisola.<Class>".
void RegisterAll(eng::Registry& registry);

}  // namespace Brisola
