#pragma once
// The triple-digit game: a draw of three digits X-Y-Z revealed on three digit wheels, a
// thousand triples (ten hundred blocks behind tabs), a hundred doubles and ten singles, each a
// position "Bet_" + its digits, with range arrows; tickets with two bets a row. It runs on the
// triple-digit family (board, strip, screen controller, request client, ticket) and the common
// framework (docs/games.md); this folder holds its profile and its reveal.

#include "games/common/Game.h"
#include "games/dolvanti/Wheels.h"
#include "games/families/tripledigit/Board.h"
#include "games/families/tripledigit/Screen.h"
#include "games/families/tripledigit/Strip.h"
#include "games/families/tripledigit/Ticket.h"
#include "games/families/tripledigit/Zoom.h"

namespace eng {
class Registry;
}

namespace Dolvanti {

/// The game's values: close at 12 s, result in [2, 3], re-arm 5 s below the draw length, the
/// three countdown labels as m:ss, results "X-Y-Z", whole amounts with an empty `timeid`, cap
/// 5000, cancel of the last touched position, printer mode from the screen.
const Common::GameProfile& Profile();
/// The info panel's values: every row names "Dolvanti".
const Common::InfoPanelProfile& InfoProfile();
/// A result text read as three digits ("5-0-7", "507"); parts are the three digits.
Common::OutcomeCodec TripleOutcome();

class ApiHandler final : public Common::Typed<ApiHandler, Families::TripleDigit::ApiHandler> {
public:
    ApiHandler() : Typed(Dolvanti::Profile()) {}
};

class UIManager final : public Common::Typed<UIManager, Families::TripleDigit::UIManager> {
public:
    UIManager() : Typed(Dolvanti::Profile()) {}
};

class BetManager final : public Common::Typed<BetManager, Families::TripleDigit::BetManager> {
public:
    BetManager() : Typed(Dolvanti::Profile()) {}
};

class BetAmount final : public Families::TripleDigit::BetAmount {};
class ArrowBets final : public Families::TripleDigit::ArrowBets {};
class TriplesTableController final : public Families::TripleDigit::TriplesTableController {};
class ShineStar final : public Families::TripleDigit::ShineStar {};
class DolvantiAnim final : public Families::TripleDigit::DolvantiAnim {};
class TableUIOrderManager final : public Families::TripleDigit::TableUIOrderManager {};
class GameHistoryHandler final : public Families::TripleDigit::GameHistoryHandler {};
class HistoryBase final : public Families::TripleDigit::HistoryBase {};
class ChipsGrand final : public Common::ChipsGrand {};
class ClaimInputManager final : public Common::ClaimInputManager {};
class PlayerData final : public Common::Typed<PlayerData, Common::PlayerData> {};
class SoundManager final : public Common::Typed<SoundManager, Common::SoundManager> {};

class InfoPanel final : public Common::Typed<InfoPanel, Common::InfoPanel> {
public:
    InfoPanel() : Typed(Dolvanti::InfoProfile()) {}
};
class GameHistoryData final : public Common::GameHistoryData {};
class ReportDetailsData final : public Common::ReportDetailsData {};

/// Tickets with two bets a row between rules of 20 dashes.
class BarcodeGenerator_Dolvanti final : public Families::TripleDigit::RowsTicketPrinter {
public:
    static constexpr const char* kTypeName = "BarcodeGenerator_Dolvanti";
    BarcodeGenerator_Dolvanti() { reportTitle = "Dolvanti"; }
};

/// Registers the game's classes as "Dolvanti.<Class>".
void RegisterAll(eng::Registry& registry);

}  // namespace Dolvanti
