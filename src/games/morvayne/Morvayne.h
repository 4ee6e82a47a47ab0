#pragma once
// The Morvayne wheel game: the wheel family's digit game (games/families/pellisk) whose reveal is
// the digit-angle wheel (Roulette.h); no keyboard betting, no win glow, no stake marker, and the
// chosen chip grows (values of its screen). Everything else is the family's (docs/games.md).

#include "games/common/ApiHandler.h"
#include "games/common/BetAmount.h"
#include "games/common/BetManager.h"
#include "games/common/ChipsGrand.h"
#include "games/common/ClaimInputManager.h"
#include "games/common/GameProfile.h"
#include "games/common/InfoPanel.h"
#include "games/common/PlayerData.h"
#include "games/common/SoundManager.h"
#include "games/common/TicketPrinter.h"
#include "games/common/UIManager.h"
#include "games/families/pellisk/WheelFamily.h"
#include "games/morvayne/Roulette.h"

namespace eng {
class Registry;
}

namespace Morvayne {

/// The wheel family's values; the settle asks for the timer, the next draw and the last results
/// in this order.
const Common::GameProfile& Profile();

class ApiHandler final : public Families::Pellisk::ApiHandler {
public:
    ApiHandler() : Families::Pellisk::ApiHandler(Morvayne::Profile()) {}
    static ApiHandler* Instance() { return dynamic_cast<ApiHandler*>(Common::ApiHandler::Instance()); }

    /// The draw's stop is disarmed when its result is asked for, so that a draw whose result never
    /// comes does not stop on the last draw's digit.
    void RequestResult() override;

protected:
    /// The wheel takes the drawn digit and the booster as the server wrote them.
    void OnWinResult(const Common::WinResultReply& reply) override;
};

class UIManager final : public Families::Pellisk::UIManager {
public:
    UIManager() : Families::Pellisk::UIManager(Morvayne::Profile()) {}
    bool HasWinGlow() const override { return false; }
};

class BetManager final : public Families::Pellisk::BetManager {
public:
    BetManager() : Families::Pellisk::BetManager(Morvayne::Profile()) {}
};

class BetAmount final : public Families::Pellisk::BetAmount {};
class ChipsGrand final : public Common::ChipsGrand {};
class ClaimInputManager final : public Common::ClaimInputManager {};
class PlayerData final : public Common::PlayerData {};
class SoundManager final : public Common::SoundManager {};

/// The game's ticket and report printer: the digit ticket page.
class BarcodeGenerator_Morvayne final : public Common::DigitTicketPrinter {
public:
    static constexpr const char* kTypeName = "BarcodeGenerator_Morvayne";
};

class InfoPanel final : public Common::InfoPanel {
public:
    InfoPanel() : Common::InfoPanel(Families::Pellisk::WheelInfoProfile()) {}
};
class GameHistoryData final : public Common::GameHistoryData {};
class ReportDetailsData final : public Common::ReportDetailsData {};

/// Registers the game's classes as "Morvayne.<Class>".
void RegisterAll(eng::Registry& registry);

}  // namespace Morvayne
