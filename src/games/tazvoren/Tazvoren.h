#pragma once
// The chart game: a draw "XYZ-S" of a chart number XYZ (220 numbers in a left and a right table)
// and a separate single digit S, revealed on three digit wheels; ten single positions beside the
// chart, arrows over its rows and columns, tickets with three bets a row. It runs on the
// triple-digit family (board, strip, screen controller, request client, ticket) and the common
// framework (docs/games.md); this folder holds its result rules, its chart and its reveal.

#include "games/common/Game.h"
#include "games/families/tripledigit/Board.h"
#include "games/families/tripledigit/Screen.h"
#include "games/families/tripledigit/Strip.h"
#include "games/families/tripledigit/Ticket.h"
#include "games/families/tripledigit/Zoom.h"
#include "games/tazvoren/Chart.h"
#include "games/tazvoren/Reveal.h"

namespace eng {
class Registry;
}

namespace Tazvoren {

/// The game's values: the family's close at 12 s, result in [2, 3], re-arm 5 s below the draw
/// length, the countdown as "00:59" with "0:00" at zero, results "XYZ-S", whole lines under `qty`
/// sent after the draw's time id, cap 5000, cancel of the last touched position.
const Common::GameProfile& Profile();
/// The info panel's values: every row names "Tazvoren".
const Common::InfoPanelProfile& InfoProfile();
/// A result "XYZ-S" (or a bare "XYZ") of three digits: parts the chart number and the single.
Common::OutcomeCodec ChartOutcome();

class ApiHandler final : public Common::Typed<ApiHandler, Families::TripleDigit::ApiHandler> {
public:
    ApiHandler() : Typed(Tazvoren::Profile()) {}
    /// The open draw's time id first; the sale goes out only with one.
    void CreateBet(const std::string& totalBet, const std::vector<Common::SimpleDraw>& draws) override;

protected:
    std::optional<Common::DrawOutcome> ReadResult(const std::string& drawno) override;
    /// The chart number on the triple column, the single on the single column.
    void AddToStrip(Families::TripleDigit::GameHistoryHandler& strip, const std::string& drawno) override;
    std::optional<std::array<int, 3>> ResultDigits(std::string_view drawno) const override;
};

class UIManager final : public Common::Typed<UIManager, Families::TripleDigit::UIManager> {
public:
    UIManager() : Typed(Tazvoren::Profile()) { spaceTakesWin = false; }
    /// The family's keys and `m_BetableButtons_Left`, `m_BetableButtons_Right` (the two chart
    /// tables' positions, in index order) and `isSpecialDolvanti` (number them by the chart).
    void Read(const eng::Props& props);
    /// The family's, then the chart positions are named and labelled.
    void Awake() override;
    /// The chart number's position and the single's pulse; a restored result also opens table X.
    void GlowResult(const std::string& drawno, bool restored) override;
    /// Names, labels and label colours of the two tables' positions (the chart, or plain indices).
    void AssignBetButtonSerialNumbers();

    std::vector<eng::Handle<eng::Button>> m_BetableButtons_Left, m_BetableButtons_Right;
    bool isSpecialDolvanti = true;

private:
    std::vector<std::string> m_leftPaths, m_rightPaths;
};

class BetManager final : public Common::Typed<BetManager, Families::TripleDigit::BetManager> {
public:
    BetManager() : Typed(Tazvoren::Profile()) {}
};

class BetAmount final : public Families::TripleDigit::BetAmount {};
class ArrowBets final : public Families::TripleDigit::ArrowBets {};
class TriplesTableController final : public Families::TripleDigit::TriplesTableController {};
class ShineStar final : public Families::TripleDigit::ShineStar {};
/// This game's zoom: controls after 0.3 s, the wheel back 0.3 s after a side table's return (a later
/// zoom leaves that pending), the wheel grown for the reveal in printer mode too.
inline constexpr Families::TripleDigit::ZoomOptions kZoomOptions{
    .controlsDelay = 0.3, .wheelBackDelay = 0.3, .zoomCancelsWheelBack = false, .wheelZoomsInPrinterMode = true};
class DolvantiAnim final : public Families::TripleDigit::DolvantiAnim {
public:
    DolvantiAnim() : Families::TripleDigit::DolvantiAnim(kZoomOptions) {}
};
class TableUIOrderManager final : public Families::TripleDigit::TableUIOrderManager {};
class GameHistoryHandler final : public Families::TripleDigit::GameHistoryHandler {};
class HistoryBase final : public Families::TripleDigit::HistoryBase {};
class ChipsGrand final : public Common::ChipsGrand {};
class ClaimInputManager final : public Common::ClaimInputManager {};
class PlayerData final : public Common::Typed<PlayerData, Common::PlayerData> {};
class SoundManager final : public Common::Typed<SoundManager, Common::SoundManager> {};

class InfoPanel final : public Common::Typed<InfoPanel, Common::InfoPanel> {
public:
    InfoPanel() : Typed(Tazvoren::InfoProfile()) {}
};
class GameHistoryData final : public Common::GameHistoryData {};
class ReportDetailsData final : public Common::ReportDetailsData {};

/// Tickets with three bets a row between rules of 30 dashes; the report titled "Tazvoren".
class BarcodeGenerator_Tazvoren final : public Families::TripleDigit::RowsTicketPrinter {
public:
    static constexpr const char* kTypeName = "BarcodeGenerator_Tazvoren";
    BarcodeGenerator_Tazvoren();
};

/// Registers the game's classes as "Tazvoren.<Class>".
void RegisterAll(eng::Registry& registry);

}  // namespace Tazvoren
