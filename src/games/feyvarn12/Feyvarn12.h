#pragma once
// The twelve-card game: a 90-second draw of one card (rank J, Q, K by suit S, H, D, C) revealed on
// the card-wheel family's two-ring wheel, twelve card positions and the suit and rank group
// buttons, tickets through the shared 12-card generator. It runs on the wheel family's draw cycle
// and request client (games/families/pellisk) with the card wheel's additions
// (games/families/cardwheel); this folder holds its profile, its wheel's stop angles and its thin
// classes (docs/games.md).

#include <optional>
#include <string_view>

#include "games/common/Game.h"
#include "games/families/cardwheel/Board.h"
#include "games/families/cardwheel/CardApi.h"
#include "games/families/cardwheel/CardPrinter.h"
#include "games/families/cardwheel/CardScreen.h"
#include "games/families/cardwheel/CardStrip.h"
#include "games/families/cardwheel/CardWheel.h"
#include "games/families/cardwheel/TwelveCards.h"
#include "games/families/pellisk/WheelFamily.h"

namespace eng {
class Registry;
}  // namespace eng

namespace Feyvarn12 {

/// The twelve-card values on the wheel family's profile, with no line before each temporary-win
/// request.
const Common::GameProfile& Profile();

/// The outer ring's angle with `rank` ("J", "Q", "K"; none for "A") under the pointer.
std::optional<float> OuterStopAngle(std::string_view rank);
/// The inner ring's angle with `suit` ("S", "H", "D", "C") under the pointer.
std::optional<float> InnerStopAngle(std::string_view suit);
/// The family's twelve-card rings as they stand.
const Families::CardWheel::WheelRings& Rings();

/// The wheel family's request client with the card wheel's additions; the reprint knows twelve cards.
class ApiHandler final
    : public Common::Typed<ApiHandler, Families::CardWheel::CardApiHandler<Families::Pellisk::ApiHandler>> {
public:
    ApiHandler() : Typed(Feyvarn12::Profile(), &Families::CardWheel::IsTwelveCardCode) {}
};

class UIManager final : public Common::Typed<UIManager, Families::CardWheel::UIManager> {
public:
    UIManager() : Typed(Feyvarn12::Profile()) {}
};

class BetManager final : public Common::Typed<BetManager, Families::CardWheel::BetManager> {
public:
    BetManager() : Typed(Feyvarn12::Profile()) {}
};
class BetAmount final : public Families::CardWheel::BetAmount {};

class Roulette final : public Common::Typed<Roulette, Families::CardWheel::Roulette> {
public:
    Roulette() : Typed(Feyvarn12::Rings()) {}
};

/// The printer on the shared 12-card generator; the report is its 12-card report.
class CardTicketPrinter final
    : public Common::Typed<CardTicketPrinter,
                           Families::CardWheel::CardTicketPrinterOn<Corvane::BarcodeGenerator_Feyvarn12,
                                                                    &Corvane::BarcodeGenerator_Feyvarn12::PrintReportSummary>> {};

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
    InfoPanel() : Typed(Families::Pellisk::WheelInfoProfile()) {}
};
class ReportDetailsData final : public Common::ReportDetailsData {};

/// Registers the game's classes as "Feyvarn12.<Class>".
void RegisterAll(eng::Registry& registry);

}  // namespace Feyvarn12
