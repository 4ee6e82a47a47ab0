#pragma once
// The sixteen-card game: a 90-second draw of one card (rank A, J, Q, K by suit S, H, D, C)
// revealed on the card-wheel family's two-ring wheel, sixteen card positions and eight group
// buttons, tickets through the shared 16-card generator. It runs on the roulette family's request
// client and the common framework (docs/games.md); this folder holds its profile, its wheel's
// stop angles and its thin classes.

#include <string>

#include "games/common/Game.h"
#include "games/families/cardwheel/Board.h"
#include "games/families/cardwheel/CardApi.h"
#include "games/families/cardwheel/CardPrinter.h"
#include "games/families/cardwheel/CardScreen.h"
#include "games/families/cardwheel/CardStrip.h"
#include "games/families/roulette/RouletteFamily.h"
#include "games/feyvarn16/Cards.h"
#include "games/feyvarn16/Roulette.h"

namespace eng {
class Registry;
}  // namespace eng

namespace Feyvarn16 {

/// The game's values: close at 11 s, result in (3, 4], re-arm at 89 s, the countdown in whole
/// seconds (a second label in mm:ss where the screen has one), card codes split into rank and
/// suit, chip 5, 10,000 a card, printer mode off the mobile build.
const Common::GameProfile& Profile();
/// The info panel's values: the family's, each row naming its own game id.
const Common::InfoPanelProfile& InfoProfile();

/// The roulette family's request client with the card wheel's additions.
class ApiHandler final
    : public Common::Typed<ApiHandler, Families::CardWheel::CardApiHandler<Families::Roulette::ApiHandler>> {
public:
    ApiHandler() : Typed(Feyvarn16::Profile(), &IsCardCode) {}
};

class UIManager final : public Common::Typed<UIManager, Families::CardWheel::UIManager> {
public:
    UIManager() : Typed(Feyvarn16::Profile()) {}
};

class BetManager final : public Common::Typed<BetManager, Families::CardWheel::BetManager> {
public:
    BetManager() : Typed(Feyvarn16::Profile()) {}
};
class BetAmount final : public Families::CardWheel::BetAmount {};

/// The printer on the shared 16-card generator; the report is its 16-card report.
class CardTicketPrinter final
    : public Common::Typed<CardTicketPrinter,
                           Families::CardWheel::CardTicketPrinterOn<Corvane::BarcodeGenerator,
                                                                    &Corvane::BarcodeGenerator::PrintReportSummary_Card16>> {};

using Families::CardWheel::CardHistory;
class HistoryBase final : public CardHistory<Common::HistoryBase> {};
class HistoryBase_Special final : public CardHistory<Common::HistoryBase_Special> {};
class GameHistoryHandler final : public Common::Typed<GameHistoryHandler, Families::CardWheel::GameHistoryHandler> {};
class GameHistoryData final : public Families::CardWheel::GameHistoryData {};

class ChipsGrand final : public Common::ChipsGrand {};
class ClaimInputManager final : public Common::ClaimInputManager {};

class PlayerData final : public Common::Typed<PlayerData, Common::PlayerData> {};
class SoundManager final : public Common::Typed<SoundManager, Common::SoundManager> {};

class InfoPanel final : public Common::Typed<InfoPanel, Common::InfoPanel> {
public:
    InfoPanel() : Typed(Feyvarn16::InfoProfile()) {}
};
class ReportDetailsData final : public Common::ReportDetailsData {};

/// Registers the game's classes as "Feyvarn16.<Class>".
void RegisterAll(eng::Registry& registry);

}  // namespace Feyvarn16
