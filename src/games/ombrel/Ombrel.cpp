/*
 * Configures and runs a twelve-number draw game that settles at zero without a reveal, mostly by
 * adjusting the shared Common and lottery family classes. Profile holds the game's values. The API
 * handler turns timer replies into a countdown and, when bets close, disables the cancel button
 * that the screen controller enables again on settling. Result replies reach GameHistoryHandler,
 * which refills two parallel strips, one of times and one of numbers, from cloned template cells
 * tinted by NumberColour. PrintTicket_Ombrel keeps the stakes in m_BetValues and derives the
 * ticket lines from them.
 */
#include "games/ombrel/Ombrel.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "games/common/RegisterGame.h"
#include "games/common/Text.h"
#include "games/families/chasinglight/ChasingLight.h"
#include "platform/Json.h"
#include "platform/Url.h"
#include "services/DigitTicket.h"

namespace Ombrel {

namespace {
// Sets both the outcomes in the profile and the numbers that get a colour. The ticket's twelve
// items come from the chasing-light family and do not follow it.
constexpr int kNumbers = 12;
}  // namespace

const Common::GameProfile& Profile()
{
    // Built once, on the first call, and shared by reference from then on.
    static const Common::GameProfile profile = [] {
        Common::GameProfile p;
        p.name = "Ombrel";
        // The family's values go in first, so that the assignments below have the last word.
        Families::Lottery::ApplyLotteryValues(p);
        // No "Draw Closed" overlay; the zero step at 0 with "0" on the clock; the marks re-arm
        // only while 120 s or more are left (the draws run several minutes).
        p.moments.clear();
        p.zeroAt = 0;
        p.rearmAt = 120;
        p.timerLabels = {Common::TimerLabel::Of(Common::TimerFormat::MinutesSecondsFloor, "0")};
        p.paths.lastResultsWithGameId = "/api/app/lastresults?adminId={0}&gameId={1}&limit=17";
        p.printerMode = Common::PrinterModeSource::NotMobile;
        p.startup = {Common::StartupStep::Balance, Common::StartupStep::ShowLoader, Common::StartupStep::NextDrawTime,
                     Common::StartupStep::LastResults, Common::StartupStep::Timer, Common::StartupStep::DeviceCheck,
                     Common::StartupStep::PreviousBets, Common::StartupStep::TempWin};
        p.modes.points.restoresBets = true;
        // There is no reveal to hold back: the draw is settled at zero in both modes.
        p.modes.points.holdsRevealForUntakenWin = false;
        std::vector<std::string> numbers;
        for (int n = 1; n <= kNumbers; ++n) numbers.push_back(std::to_string(n));
        // The texts are "1" to "12" without leading zeros, the same form NumberColour compares
        // with.
        p.outcome = Common::Outcomes::OneOf(std::move(numbers));
        p.settle = {Common::SettleStep::WinOrLose, Common::SettleStep::ModeSettle, Common::SettleStep::Resync,
                    Common::SettleStep::LastResults, Common::SettleStep::WinLabels};
        p.lines.numericDrawno = true;
        // The cap and the message below state the same figure and have to change together.
        p.perPositionCap = 10000;
        p.texts.capExceeded = "Bet exceeds 10,000 limit per box!";
        p.defaultChip = 10;
        p.deviceIdLogText = "Local Device ID: {0}";
        p.betClickLogText = "Bet Button Clicked Print the Ticket";
        p.timeIdReplyLogText = "GetTimeId RAW Response: {0}";
        p.timeIdLogText = "Time ID (_id): {0}";
        p.previousBetsUrlLogText = "📥 Fetching previous bets from: {0}";
        p.tempWinUrlLogText = "📥 Fetching temp win amount from: {0}";
        p.ticketFetch.saleUrl = "📥 Fetching ticket details from: {0}";
        // A copy of the sale text, so it has to come after that assignment.
        p.ticketFetch.reprintUrl = p.ticketFetch.saleUrl;
        p.ticketFetch.rawReplyOnReprint = false;
        p.ticketFetch.reprintDrawData = "🔢 Draw Data:";
        p.ticketFetch.reprintItem = "➡️ Draw No: {0}, Total: {1}";
        p.ticketFetch.reprintKeepsZeroTotals = true;
        p.betClicks = true;
        p.emptyBetArmsRebet = true;
        p.holdToBet = false;
        p.zeroLogText = "🕛 Timer reached ZERO";
        return p;
    }();
    return profile;
}

const Common::InfoPanelProfile& InfoProfile()
{
    static const Common::InfoPanelProfile profile{
        .defaultGameId = "ombrel", .rowGameName = "OMBREL", .missingPrinterText = "PrintTicket_Ombrel not found!"};
    return profile;
}

std::optional<std::string> NumberColour(std::string_view drawno)
{
    static constexpr std::array<const char*, 4> kColours{"#8f76ff", "#76af76", "#cb2081", "#bd9334"};
    // The remainder picks the colour, so the colours repeat every four numbers: 1, 5 and 9 take
    // entry 1, while 4, 8 and 12 wrap to entry 0. The text must match exactly, so "01" and "13"
    // have no colour.
    for (int n = 1; n <= kNumbers; ++n)
        if (drawno == std::to_string(n)) return std::string(kColours[static_cast<std::size_t>(n % 4)]);
    return std::nullopt;
}

std::optional<std::string> PositionNumber(std::string_view name)
{
    // A bare "Bet" has no number after the prefix and is turned down here. "Bet7" passes and gives
    // "7".
    if (name.size() <= 3 || name.substr(0, 3) != "Bet") return std::nullopt;
    const auto number = platform::json::ParseInteger(name.substr(3));
    if (!number) return std::nullopt;
    return std::to_string(*number);
}

// --- ApiHandler -------------------------------------------------------------------------------

void ApiHandler::ProcessTimeResponse(std::string_view body)
{
    Log::Error("Timer Response: {}", body);
    const auto reply = Families::Lottery::ReadFormattedTimer(body);
    if (!reply) {
        Log::Error("❌ JSON Parse Error: {}", reply.error());
        return;
    }
    // A reply without a time starts no countdown and leaves maxTime as it was.
    if (reply->time.empty()) return;
    // Stored before the time is parsed, so a reply with an unreadable time still updates maxTime,
    // though no countdown starts from it.
    cycle.maxTime = reply->totalTimer;
    Log::Info("Total Timer {} MaxTime : {}", Common::PlainNumber(reply->totalTimer),
              Common::PlainNumber(cycle.maxTime));
    const auto seconds = Families::Lottery::SecondsOfTimer(reply->time, reply->format);
    if (!seconds) {
        Log::Error("❌ Could not parse time: {}", reply->time);
        return;
    }
    StartCountdown(*seconds);
}

void ApiHandler::FetchNextDrawTime()
{
    // The path's placeholders take the game id first and the admin id second, so the order of the
    // list matters.
    Run(Requests().GetRequest(platform::Url::Format(Requests().Root(), Families::Lottery::kNextDrawPath, {m_gameId, Common::RequestClient::AdminId()}),
                   [this](std::string_view body) { ProcessNextGameTime(body); }));
}

void ApiHandler::ProcessGameHistory(std::string_view body) { Common::ApiHandler::ProcessGameHistory(body); }

// The qualified name calls the common handler directly, without virtual dispatch, so the call
// cannot come back to this override.
void ApiHandler::RequestResult() { Common::ApiHandler::RequestResult(); }

void ApiHandler::OnWinResult(const Common::WinResultReply& reply)
{
    // Nothing on the screen changes here; the reply is just logged.
    Log::Info("Win Result Data: {}", reply.dataText);
    Log::Info("Winning Draw No: {}", reply.drawno);
}

void ApiHandler::CloseBets()
{
    Typed::CloseBets();
    // The button stays disabled until UIManager::Settle turns it on again. There may be no
    // controller, hence the test.
    if (UIManager* ui = UIManager::Instance()) ui->SetCancelInteractable(false);
}

// --- the screen controller --------------------------------------------------------------------

const UIManager::PanelButtons UIManager::kOmbrelPanels[5] = {
    {"m_AdvanceDrawPanel", "m_AdvanceDrawButton", {"m_AdvanceDrawCloseButton", nullptr}},
    {"m_CancelTicketPanel", "m_CancelTicketButton", {"m_CancelTicketCloseButton", nullptr}},
    {"m_ReprintTicketPanel", "m_ReprintTicketButton", {"m_ReprintTicketCloseButton", nullptr}},
    {"m_AccountPanel", "m_AccountButton", {"m_AccountCloseButton", nullptr}},
    {"m_ResultPanel", "m_ResultButton", {"m_ResultCloseButton", nullptr}},
};

void UIManager::Read(const eng::Props& props)
{
    Typed::Read(props);
    m_cancelPath = props.Get<std::string>("cancelTicketButton", "");
    m_reprintPath = props.Get<std::string>("m_ReprintTicketButton", "");
}

void UIManager::Awake()
{
    Typed::Awake();
    // Each pair ties a path to the handle it fills. An empty path leaves its handle unset, which
    // Start and SetCancelInteractable allow for by testing Get.
    for (auto [path, handle] : {std::pair{&m_cancelPath, &cancelTicketButton}, {&m_reprintPath, &m_ReprintTicketButton}})
        if (!path->empty()) *handle = eng::Handle<eng::Button>(Find<eng::Button>(*path));
}

void UIManager::Start()
{
    Typed::Start();
    // A reprint prints, so the button is there only where tickets are printed.
    if (eng::Button* reprint = m_ReprintTicketButton.Get()) reprint->Object().SetActive(Mode().printsTickets);
}

void UIManager::Settle(Common::SettleStep step)
{
    Typed::Settle(step);
    // Done on each settle step, not just the last, so the button is back from the first step on;
    // setting it again changes nothing.
    SetCancelInteractable(true);
}

void UIManager::SetCancelInteractable(bool on)
{
    if (eng::Button* cancel = cancelTicketButton.Get()) cancel->interactable = on;
}

// --- the board --------------------------------------------------------------------------------

std::optional<std::string> BetManager::DrawNumberOf(const Common::BetSpot& spot) const { return PositionNumber(spot.SpotName()); }

bool BetManager::RestoresOnto(const Common::BetSpot& spot, const std::string& drawno) const
{
    // The reverse of PositionNumber: draw number "7" goes back onto the spot named "Bet7".
    return spot.SpotName() == "Bet" + drawno;
}

void BetManager::CreateBet(const std::string& totalBet, const std::vector<Common::SimpleDraw>& draws)
{
    const Families::Lottery::AdvanceDraw* panel = Families::Lottery::AdvanceDraw::Instance();
    // The choice affects the log alone; both kinds of draw take the same path through the base. A
    // missing panel counts as a normal draw.
    if (panel && panel->IsAnyAdvanceDrawSelected()) Log::Error("Advance Draw");
    else Log::Info("Normal Draw");
    Typed::CreateBet(totalBet, draws);
}

// --- the strips -------------------------------------------------------------------------------

namespace {

/// The image `path` names below `cell`, or the cell's own image when the path is empty.
eng::Handle<eng::Image> CellImage(eng::SceneObject& cell, const std::string& path)
{
    return eng::Handle<eng::Image>(path.empty() ? cell.GetComponent<eng::Image>() : cell.TryFind<eng::Image>(path));
}

void Tint(eng::Image* image, std::string_view drawno)
{
    if (!image) return;
    const auto colour = NumberColour(drawno);
    // White stands in both for a draw number without a colour and for a hex text that does not
    // parse, so the template's own tint is overwritten in either case.
    image->color = colour ? eng::Color::FromHex(*colour).value_or(eng::Color::White()) : eng::Color::White();
}

}  // namespace

void HistoryBase_Time::Read(const eng::Props& props)
{
    m_timePath = props.Get<std::string>("m_Time", "Time");
    m_backgroundPath = props.Get<std::string>("m_Background", "");
}

void HistoryBase_Time::Awake()
{
    // The search starts at this cell's own object, so each clone fills its own label rather than
    // another cell's.
    m_Time = eng::Handle<eng::Label>(Object().TryFind<eng::Label>(m_timePath));
    m_Background = CellImage(Object(), m_backgroundPath);
}

void HistoryBase_Time::SetTime(const std::string& timeValue, const std::string& drawno)
{
    if (eng::Label* label = m_Time.Get()) label->text = timeValue;
    Tint(m_Background.Get(), drawno);
}

void HistoryBase_Result::Read(const eng::Props& props)
{
    m_resultPath = props.Get<std::string>("m_Result", "Result");
    // The default is empty, which makes CellImage take the image on the cell itself.
    m_backgroundPath = props.Get<std::string>("m_Background", "");
    m_boosterPath = props.Get<std::string>("m_Booster", "Booster");
}

void HistoryBase_Result::Awake()
{
    m_Result = eng::Handle<eng::Label>(Object().TryFind<eng::Label>(m_resultPath));
    m_Background = CellImage(Object(), m_backgroundPath);
    m_Booster = eng::Handle<eng::Image>(Object().TryFind<eng::Image>(m_boosterPath));
}

void HistoryBase_Result::SetResult(const std::string& drawno, const std::vector<std::string>& icons, int booster)
{
    if (eng::Label* label = m_Result.Get()) label->text = drawno;
    Tint(m_Background.Get(), drawno);
    eng::Image* icon = m_Booster.Get();
    // The number and its tint are already in place, so a cell without an icon is still filled.
    if (!icon) return;
    // Booster b takes entry b - 1, so entry 0 is not used: with four icons, boosters 2 to 4 show
    // entries 1 to 3, and 5 hides the icon. The lower bound is tested first, so a negative booster
    // does not reach the cast.
    const bool shown = booster >= 2 && static_cast<std::size_t>(booster) <= icons.size();
    icon->Object().SetActive(shown);
    if (shown) icon->sprite = icons[static_cast<std::size_t>(booster - 1)];
}

void GameHistoryHandler::Read(const eng::Props& props)
{
    Common::GameHistoryHandler::Read(props);
    m_timeParentPath = props.Get<std::string>("m_HistoryBaseParent_Time", "");
    m_resultParentPath = props.Get<std::string>("m_HistoryBaseParent_Result", "");
    m_timeTemplatePath = props.Get<std::string>("timeTemplate", "");
    m_resultTemplatePath = props.Get<std::string>("resultTemplate", "");
    boosterIcons = props.Get<std::vector<std::string>>("boosterIcons", {});
    cellSpacing = props.Get<float>("cellSpacing", cellSpacing);
}

void GameHistoryHandler::Awake()
{
    Typed::Awake();
    // AddCells needs all four handles before it puts anything on the strips, so a single empty
    // path here leaves both of them without cells.
    for (auto [path, handle] : {std::pair{&m_timeParentPath, &m_HistoryBaseParent_Time},
                                {&m_resultParentPath, &m_HistoryBaseParent_Result},
                                {&m_timeTemplatePath, &timeTemplate},
                                {&m_resultTemplatePath, &resultTemplate}})
        if (!path->empty()) *handle = eng::Handle<eng::SceneObject>(Find<eng::SceneObject>(*path));
}

void GameHistoryHandler::ClearBoth()
{
    for (eng::SceneObject* parent : {m_HistoryBaseParent_Time.Get(), m_HistoryBaseParent_Result.Get()})
        if (parent)
            for (eng::SceneObject* child : parent->Children()) Eng().Destroy(*child);
    // The next refill starts at the left edge again; without this the new cells would carry on to
    // the right of where the old ones ended.
    m_timeX = m_resultX = 0;
}

eng::SceneObject* GameHistoryHandler::AppendCell(const eng::SceneObject& templ, eng::SceneObject& parent, float& nextX)
{
    eng::SceneObject& cell = Eng().Instantiate(templ, &parent);
    // Makes the cell visible even when the template itself is kept inactive.
    cell.SetActive(true);
    // Side by side from the left edge: the cells of this refill only (the cleared ones are still
    // children until the end of the frame).
    eng::RectTransform& rect = cell.Rect();
    // Anchor and pivot at the left middle make anchoredPosition.x the distance from the parent's
    // left edge to the cell's.
    rect.anchorMin = rect.anchorMax = rect.pivot = {0.0F, 0.5F};
    rect.anchoredPosition = {nextX, 0.0F};
    // nextX is the caller's running offset for one strip. With cells 80 wide and a spacing of 5,
    // they land at 0, 85 and 170.
    nextX += rect.sizeDelta.x + cellSpacing;
    return &cell;
}

void GameHistoryHandler::AddCells(const std::string& time, const std::string& drawno, int booster)
{
    eng::SceneObject* timeCells = m_HistoryBaseParent_Time.Get();
    eng::SceneObject* resultCells = m_HistoryBaseParent_Result.Get();
    const eng::SceneObject* timeTempl = timeTemplate.Get();
    const eng::SceneObject* resultTempl = resultTemplate.Get();
    // All or nothing, so both strips get one cell per draw and the cells at the same place belong
    // to the same draw.
    if (!timeCells || !resultCells || !timeTempl || !resultTempl) return;
    // The cell is placed and its width counted even if the template lacks the component; its text
    // is then left as cloned.
    if (auto* cell = AppendCell(*timeTempl, *timeCells, m_timeX)->GetComponent<HistoryBase_Time>()) cell->SetTime(time, drawno);
    if (auto* cell = AppendCell(*resultTempl, *resultCells, m_resultX)->GetComponent<HistoryBase_Result>())
        cell->SetResult(drawno, boosterIcons, booster);
}

bool GameHistoryHandler::ShowResults(const Common::DrawResultResponse& reply)
{
    // A refused reply leaves the strips as they are, since they are cleared only after this test.
    // A successful one without draws empties them.
    if (!reply.success) return false;
    ClearBoth();
    // Cells run left to right in the reply's order. A draw missing its time or number is left out
    // of both strips, so the columns still match.
    for (const Common::DrawResult& draw : reply.data)
        if (!draw.timeopen.empty() && !draw.drawno.empty()) AddCells(draw.timeopen, draw.drawno, draw.booster);
    return true;
}

// --- the printer ------------------------------------------------------------------------------

void PrintTicket_Ombrel::Read(const eng::Props& props)
{
    Typed::Read(props);
    report.reportLeftOffset = props.Get<int>("reportLeftOffset", report.reportLeftOffset);
}

void PrintTicket_Ombrel::Start()
{
    Typed::Start();
    // Fills ticketItems from whatever m_BetValues holds at the start, so the list is built before
    // the first SetStakes.
    UpdateTicketItems();
}

void PrintTicket_Ombrel::UpdateTicketItems() { ticketItems = Families::ChasingLight::TwelveItems(m_BetValues); }

void PrintTicket_Ombrel::SetStakes(const std::map<std::string, double>& stakes)
{
    // This loop only reports names that are not on the board; it removes nothing, and the whole
    // map goes on to WholeStakes.
    for (const auto& entry : stakes)
        if (!Families::ChasingLight::BoardNumber(entry.first)) Log::Warning("Unhandled drawno: {0}", entry.first);
    m_BetValues = Families::ChasingLight::WholeStakes(stakes);
    // ticketItems is derived from m_BetValues, so it has to be rebuilt after the stakes change.
    UpdateTicketItems();
}

Families::Lottery::StatementTitles PrintTicket_Ombrel::Titles() const
{
    return {.netToPay = "Ombrel : ", .counterSale = "Ombrel : ", .preview = "Ombrel : ", .retailerBonus = {}};
}

services::TicketPrinter::TicketPage PrintTicket_Ombrel::ItemsPage() const
{
    services::DigitTicket t = TicketFields();
    // Worked out from m_BetValues again, so the page does not depend on ticketItems being up to
    // date.
    t.ticketItems = Families::ChasingLight::TwelveItems(m_BetValues);
    // The fields move into the closure, which then owns them, so stakes set later do not alter a
    // page still to be drawn.
    return [t = std::move(t)](platform::IPage& page, const std::filesystem::path& png) { return services::DrawDigitTicket(page, t, png); };
}

services::TicketPrinter::ReportPage PrintTicket_Ombrel::ReportLayout() const
{
    // Captures a copy of the report settings, so drawing does not reach back into this printer.
    return [settings = report](platform::IPage& page, const services::ReportSummaryData& summary) {
        return services::DrawLabelledReport(page, summary, settings);
    };
}

void RegisterAll(eng::Registry& registry)
{
    // Registration goes by this list and takes the game's name from the profile, so a new class of
    // the game has to be added here as well.
    Common::RegisterGameClasses<ApiHandler, UIManager, BetManager, BetAmount, ChipsGrand, ClaimInputManager, PlayerData, SoundManager,
                                 InfoPanel, GameHistoryData, ReportDetailsData, PrintTicket_Ombrel, GameHistoryHandler,
                                 HistoryBase_Time, HistoryBase_Result, AdvanceDraw, AdvanceDrawItem, CancelTicket,
                                 CancelTicketData, ReprintTicket, ReprintTicketData, AccountPanel, HistoryData, GameResult,
                                 GameResultItem>(registry, Profile().name);
}

}  // namespace Ombrel
