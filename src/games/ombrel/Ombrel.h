#pragma once
// The number lottery: one of the numbers 1 to 12 drawn every few minutes on the lottery server's
// clock, sold through the open draw's time id with each number sent as a JSON number; twelve
// positions Bet1 … Bet12 in four colours, no group bets; no reveal: at zero the draw settles at
// once; two parallel strips of the last 17 draws (their times, their numbers with a booster icon),
// both cells tinted with the number's colour; tickets of twelve numbers in whole points. It runs
// on the common framework and the lottery family (docs/games.md).

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Controls.h"
#include "engine/Handle.h"
#include "games/common/Game.h"
#include "games/families/lottery/LotteryFamily.h"
#include "games/families/lottery/Panels.h"
#include "games/families/lottery/Statement.h"

namespace eng {
class Props;
class Registry;
}  // namespace eng

namespace Ombrel {

/// The game's values: the lottery family's with the countdown as "mm:ss" (fraction dropped, "0"
/// at zero), the zero step at 0, re-arm at a fixed 120 s, 17 last results, the temporary win asked
/// with the result in both modes, numbers "1" … "12" sent as JSON numbers, chip 10, 10,000 a box,
/// the settle at zero without a reveal, printer mode from the build kind.
const Common::GameProfile& Profile();
/// The info panel's values: every row names "OMBREL".
const Common::InfoPanelProfile& InfoProfile();

/// The tint of a drawn number written exactly "1" … "12" ("#76af76", "#cb2081", "#bd9334",
/// "#8f76ff" by number mod 4); nothing (white) for any other text.
std::optional<std::string> NumberColour(std::string_view drawno);
/// The position number of a name "Bet" + a whole number ("Bet7" → "7"); nothing otherwise.
std::optional<std::string> PositionNumber(std::string_view name);

class ApiHandler final : public Common::Typed<ApiHandler, Families::Lottery::ApiHandler> {
public:
    ApiHandler() : Typed(Ombrel::Profile()) {}

    /// `time` as "m:s" when `format` says "minutes", else as seconds; `maxTime` follows
    /// `totalTimer` even when `time` does not read.
    void ProcessTimeResponse(std::string_view body) override;
    /// Only the next draw's times (no current-draw request).
    void FetchNextDrawTime() override;
    /// The common last-results reply, into both strips.
    void ProcessGameHistory(std::string_view body) override;
    /// The win result and the temporary win, in both modes.
    void RequestResult() override;
    /// The common close, and no ticket cancelled until the draw is settled.
    void CloseBets() override;
};

/// The screen controller on the lottery family's, with the panels under this screen's keys
/// (`m_AdvanceDrawPanel`, `m_CancelTicketPanel`, `m_ReprintTicketPanel`, `m_AccountPanel`,
/// `m_ResultPanel`, each with its open and close button).
class UIManager final : public Common::Typed<UIManager, Families::Lottery::UIManager> {
public:
    UIManager() : Typed(Ombrel::Profile()) {}

    /// The family's keys and `cancelTicketButton` (the cancel panel's Cancel button).
    void Read(const eng::Props& props);
    void Awake() override;
    /// The family's start; the Reprint button only in printer mode.
    void Start() override;
    /// The cancel panel's Cancel button on or off (nothing without one).
    void SetCancelInteractable(bool on);

    eng::Handle<eng::Button> cancelTicketButton, m_ReprintTicketButton;
    static const PanelButtons kOmbrelPanels[5];

protected:
    std::span<const PanelButtons> PanelKeys() const override { return kOmbrelPanels; }
    /// Each step as common; once the draw is settled tickets can be cancelled again.
    void Settle(Common::SettleStep step) override;

private:
    std::string m_cancelPath, m_reprintPath;
};

class BetManager final : public Common::Typed<BetManager, Families::Lottery::BetManager> {
public:
    BetManager() : Typed(Ombrel::Profile()) {}

    /// The number after "Bet" of the position's name.
    std::optional<std::string> DrawNumberOf(const Common::BetSpot& spot) const override;
    /// A restored number belongs on the position named exactly "Bet" + the number's text.
    bool RestoresOnto(const Common::BetSpot& spot, const std::string& drawno) const override;
    /// The family's sale, logged as an advance or a normal one first.
    void CreateBet(const std::string& totalBet, const std::vector<Common::SimpleDraw>& draws) override;
};

/// One cell of the time strip: `m_Time` (default child "Time") and `m_Background` (the cell's own
/// image when not named), tinted with the drawn number's colour.
class HistoryBase_Time final : public eng::Behaviour {
public:
    static constexpr const char* kTypeName = "HistoryBase_Time";
    void Read(const eng::Props& props);
    void Awake() override;
    /// The time as received; the background takes the colour of `drawno` (not of the time).
    void SetTime(const std::string& timeValue, const std::string& drawno);

    eng::Handle<eng::Label> m_Time;
    eng::Handle<eng::Image> m_Background;

private:
    std::string m_timePath, m_backgroundPath;
};

/// One cell of the result strip: `m_Result` (default "Result"), `m_Background` (the cell's own
/// image when not named) and `m_Booster` (default "Booster", optional).
class HistoryBase_Result final : public eng::Behaviour {
public:
    static constexpr const char* kTypeName = "HistoryBase_Result";
    void Read(const eng::Props& props);
    void Awake() override;
    /// The number as received, its colour, then the booster icon: icon `booster` of `icons`
    /// (counting from 1) for a booster of 2 or more that has one, else the icon hidden.
    void SetResult(const std::string& drawno, const std::vector<std::string>& icons, int booster);

    eng::Handle<eng::Label> m_Result;
    eng::Handle<eng::Image> m_Background, m_Booster;

private:
    std::string m_resultPath, m_backgroundPath, m_boosterPath;
};

/// The two strips: the time cells under `m_HistoryBaseParent_Time`, the result cells under
/// `m_HistoryBaseParent_Result`, cell k of both the same draw, in the server's order.
class GameHistoryHandler final : public Common::Typed<GameHistoryHandler, Common::GameHistoryHandler> {
public:
    /// The two containers, the two cell templates (`timeTemplate`, `resultTemplate`) and
    /// `boosterIcons` (icon k shows booster k, counting from 1).
    void Read(const eng::Props& props);
    void Awake() override;
    /// A successful reply with a `data` list empties both strips and adds a cell to each for every
    /// draw with a time and a number; any other reply leaves them as they are.
    bool ShowResults(const Common::DrawResultResponse& reply) override;
    /// Every cell of both strips removed.
    void ClearBoth();
    /// One cell appended to each strip (nothing when a template or container is missing).
    void AddCells(const std::string& time, const std::string& drawno, int booster);

    eng::Handle<eng::SceneObject> m_HistoryBaseParent_Time, m_HistoryBaseParent_Result, timeTemplate, resultTemplate;
    std::vector<std::string> boosterIcons;
    float cellSpacing = 6;

private:
    /// A copy of `templ` after the cells of this refill in `parent`, active.
    eng::SceneObject* AppendCell(const eng::SceneObject& templ, eng::SceneObject& parent, float& nextX);

    std::string m_timeParentPath, m_resultParentPath, m_timeTemplatePath, m_resultTemplatePath;
    float m_timeX = 0, m_resultX = 0;
};

/// The ticket printer: the digit games' page with the twelve numbers, each staked number with
/// its points cut to whole points, two to a line.
class PrintTicket_Ombrel final : public Common::Typed<PrintTicket_Ombrel, Families::Lottery::StatementTicketPrinter> {
public:
    static constexpr const char* kTypeName = "PrintTicket_Ombrel";

    /// The common keys and `reportLeftOffset`.
    void Read(const eng::Props& props);
    void Start() override;
    /// The grid {1, points, 2, points} … {11, points, 12, points} from `m_BetValues`.
    void UpdateTicketItems() override;
    /// Zeroes the twelve values, then each "1" … "12" takes its whole points; others are logged
    /// ("Unhandled drawno: {0}") and left off.
    void SetStakes(const std::map<std::string, double>& stakes) override;

    /// Points on the numbers 1 … 12 (m_BetValue1 … m_BetValue12); kept after a print, so the
    /// print button prints the last ticket again.
    std::array<int, 12> m_BetValues{};
    /// The report page: the labelled layout titled ": Ombrel".
    services::LabelledReport report{.gameTitle = ": Ombrel"};

protected:
    /// Both statement pages start "Ombrel : ".
    Families::Lottery::StatementTitles Titles() const override;
    services::TicketPrinter::TicketPage ItemsPage() const override;
    services::TicketPrinter::ReportPage ReportLayout() const override;
};

class BetAmount final : public Common::BetAmount {};
class ChipsGrand final : public Common::ChipsGrand {};
class ClaimInputManager final : public Common::ClaimInputManager {};
class PlayerData final : public Common::Typed<PlayerData, Common::PlayerData> {};
class SoundManager final : public Common::Typed<SoundManager, Common::SoundManager> {};
class InfoPanel final : public Common::Typed<InfoPanel, Common::InfoPanel> {
public:
    InfoPanel() : Typed(Ombrel::InfoProfile()) {}
};
class GameHistoryData final : public Common::GameHistoryData {};
class ReportDetailsData final : public Common::ReportDetailsData {};
/// The lottery family's panels, each asking for the fixed game id "ombrel" (a screen value).
class AdvanceDraw final : public Families::Lottery::AdvanceDraw {};
class AdvanceDrawItem final : public Families::Lottery::AdvanceDrawItem {};
class CancelTicket final : public Families::Lottery::CancelTicket {};
class CancelTicketData final : public Families::Lottery::CancelTicketData {};
class ReprintTicket final : public Families::Lottery::ReprintTicket {};
class ReprintTicketData final : public Families::Lottery::ReprintTicketData {};
class AccountPanel final : public Families::Lottery::AccountPanel {};
/// One day of the statement.
class HistoryData final : public Families::Lottery::AccountData {
public:
    static constexpr const char* kTypeName = "HistoryData";
};
class GameResult final : public Families::Lottery::GameResult {};
class GameResultItem final : public Families::Lottery::GameResultItem {};

/// Registers the game's classes as "Ombrel.<Class>".
void RegisterAll(eng::Registry& registry);

}  // namespace Ombrel
