/*
 * Drives a panel with a ticket history and an account report, both filled from web requests over a
 * kept date range. Awake binds the screen's objects, sets the base URL and wires the buttons, so
 * it must have run before a request starts; Update then watches for the panel becoming visible and
 * loads today's history. The button handlers start routines that fetch, parse and write rows, or
 * hand the chosen ticket to ApiHandler. A clicked row calls back into Select, which stores the row
 * and its ticket id as the selection that cancel, claim, details and reprint share. A new history
 * answer has to carry that selection over or drop it.
 */
#include "games/common/InfoPanel.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <regex>
#include <span>
#include <utility>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "games/common/AllClaim.h"
#include "games/common/ApiHandler.h"
#include "games/common/Handles.h"
#include "games/common/PlayerData.h"
#include "games/common/Services.h"
#include "games/common/SoundManager.h"
#include "games/common/Text.h"
#include "games/common/TicketCheck.h"
#include "games/common/UIManager.h"
#include "platform/Http.h"
#include "platform/Owner.h"
#include "platform/Url.h"
#include "services/DateSelected.h"
#include "services/Printing.h"
#include "services/TicketPrinter.h"

namespace Common {

namespace {

// Read uses this table to collect the paths and Awake uses it again to resolve them. A new handle
// member needs an entry here, or it stays empty and writes through it silently do nothing.
const Binding<InfoPanel> kBindings[] = {
    COMMON_BINDING(InfoPanel, m_GameHistory), COMMON_BINDING(InfoPanel, m_ResultDetails),
    COMMON_BINDING(InfoPanel, HistoryRefresh), COMMON_BINDING(InfoPanel, ReportRefresh),
    COMMON_BINDING(InfoPanel, FetchWithSelectedDateHistory), COMMON_BINDING(InfoPanel, FetchWithSelectedDateReport),
    COMMON_BINDING(InfoPanel, CancelTicketButton), COMMON_BINDING(InfoPanel, CalimTicketButton),
    COMMON_BINDING(InfoPanel, m_DetailsButton), COMMON_BINDING(InfoPanel, ReprintButton),
    COMMON_BINDING(InfoPanel, AllClaimButton), COMMON_BINDING(InfoPanel, PrintReportButton),
    COMMON_BINDING(InfoPanel, panelRoot), COMMON_BINDING(InfoPanel, GameHistory),
    COMMON_BINDING(InfoPanel, ResultDetails), COMMON_BINDING(InfoPanel, gameHistoryContentParent),
    COMMON_BINDING(InfoPanel, reportRowTemplate), COMMON_BINDING(InfoPanel, reportDetailsContentParent),
    COMMON_BINDING(InfoPanel, m_HistoryNoData), COMMON_BINDING(InfoPanel, m_ReportNoData),
    COMMON_BINDING(InfoPanel, cancelBox), COMMON_BINDING(InfoPanel, cancelTicketText),
    COMMON_BINDING(InfoPanel, m_HistoryNoDataText), COMMON_BINDING(InfoPanel, m_ReportNoDataText),
    COMMON_BINDING(InfoPanel, historyFromPicker), COMMON_BINDING(InfoPanel, historyToPicker),
    COMMON_BINDING(InfoPanel, reportFromPicker), COMMON_BINDING(InfoPanel, reportToPicker),
};

// White is also the tint of the lit tab in LightTab, so a change here alters the tabs as well as
// the ticket rows.
constexpr eng::Color kUnselected{1.0F, 1.0F, 1.0F, 1.0F};
constexpr eng::Color kSelected{0.0F, 1.0F, 0.0F, 1.0F};
// Used when the screen does not name both tab sprites; with sprites the tabs are not tinted.
constexpr eng::Color kTabOff{0.55F, 0.55F, 0.55F, 1.0F};

// The text goes straight into the startDate and endDate of the requests, so its format is part of
// what the server receives.
std::string Today() { return eng::FormatDate(eng::DatePicker::Today()); }

void RefreshBalance()
{
    if (PlayerData* player = PlayerData::Instance()) player->SetPlayerBalance(false);
}

// The label handles of a row, each found below the row by its property's path or by the name
// the rows of every screen use.
template <class Owner>
void BindLabels(Owner& owner, const eng::Props* props,
                std::span<const std::pair<const char*, eng::Handle<eng::Label> Owner::*>> labels,
                std::vector<std::pair<std::string, std::string>>& paths)
{
    // With properties the function only records the paths, one for each label and in table order,
    // because the lookup below the row waits for the second mode. Clearing first keeps the index
    // of a path equal to the index of its label when Read runs twice.
    if (props) {
        paths.clear();
        for (const auto& [key, member] : labels) paths.emplace_back(key, props->Get<std::string>(key, ""));
        return;
    }
    // Without properties the handles are looked up. This can be repeated freely, which Fill relies
    // on.
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const auto& [key, member] = labels[i];
        // The size check covers a row whose Read never ran and so has no paths. An empty path
        // falls back to the key: without a "Won" property the label is searched for under the name
        // "Won".
        const std::string& path = i < paths.size() ? paths[i].second : std::string{};
        owner.*member = owner.template Find<eng::Label>(path.empty() ? std::string(key) : path);
    }
}

}  // namespace

// --- one ticket row ---------------------------------------------------------------------------

namespace {
using RowLabel = std::pair<const char*, eng::Handle<eng::Label> GameHistoryData::*>;
// The property keys name the default child of each label.
constexpr std::array<RowLabel, 9> kRowLabels{{
    {"TicketId", &GameHistoryData::ticketIdText},
    {"GameId", &GameHistoryData::gameIdText},
    {"Played", &GameHistoryData::playedText},
    {"Won", &GameHistoryData::wonText},
    {"End", &GameHistoryData::endText},
    {"Status", &GameHistoryData::statusText},
    {"DrawTime", &GameHistoryData::drawTimeText},
    {"TicketTime", &GameHistoryData::ticketTimeText},
    {"Result", &GameHistoryData::m_Result},
}};
using ReportLabel = std::pair<const char*, eng::Handle<eng::Label> ReportDetailsData::*>;
// The count is written out, so a new label means raising it. Too small a count does not compile,
// but too large a one compiles and leaves an entry with a null key and a null member, which
// BindLabels would then use.
constexpr std::array<ReportLabel, 8> kReportLabels{{
    {"Name", &ReportDetailsData::nameText},
    {"PlayPoints", &ReportDetailsData::playPointsText},
    {"WinPoints", &ReportDetailsData::winPointsText},
    {"Claim", &ReportDetailsData::claimText},
    {"Unclaim", &ReportDetailsData::unclaimText},
    {"Net", &ReportDetailsData::netText},
    {"Commission", &ReportDetailsData::commissionText},
    {"Ntp", &ReportDetailsData::ntpText},
}};
}  // namespace

// Only the paths are stored here; the labels themselves are found in Awake.
void GameHistoryData::Read(const eng::Props& props) { BindLabels<GameHistoryData>(*this, &props, kRowLabels, m_labelPaths); }

void GameHistoryData::Awake()
{
    BindLabels<GameHistoryData>(*this, nullptr, kRowLabels, m_labelPaths);
    // The button and the background sit on the row's own object, unlike the labels, which are
    // found by path.
    selectButton = GetComponent<eng::Button>();
    buttonBackground = GetComponent<eng::Image>();
}

// Puts the ticket's date in front of the draw time, which carries none itself. "2025-06-25
// 03:05:10 PM" with a draw at "15:15" gives "2025-06-25 15:15"; a ticket time with no blank, or
// with a leading one, gives the draw time alone.
std::string GameHistoryData::DrawTimeText(const GameHistoryItem& item)
{
    const auto space = item.tickettime.find(' ');
    const std::string date = space == std::string::npos || space == 0 ? std::string{} : item.tickettime.substr(0, space);
    return date.empty() ? item.drawtime : date + " " + item.drawtime;
}

void GameHistoryData::ShowResult(const std::string& result) { SetText(m_Result, result); }

// Fills the row from one history item, with the profile choosing how the game name and the times
// are written. It runs again on the same row whenever fixed rows are refilled, so whatever it sets
// must replace the earlier state completely.
void GameHistoryData::SetData(const GameHistoryItem& item, const InfoPanelProfile& profile, InfoPanel& panel)
{
    // The id is kept apart from its label, so selecting a row works even on a screen that has no
    // ticket id label.
    currentTicketId = item.ticketId;
    SetText(ticketIdText, item.ticketId);
    SetText(gameIdText, profile.rowGameName.empty() ? item.gameId : profile.rowGameName);
    SetText(playedText, std::to_string(item.played));
    SetText(wonText, std::to_string(item.won));
    SetText(endText, std::to_string(item.end));
    SetText(statusText, item.statusName);
    if (profile.rowTimes == InfoPanelProfile::RowTimes::ClockAndDate) {
        const auto [ticketTime, drawTime] = ClockAndDate(item);
        SetText(ticketTimeText, ticketTime);
        SetText(drawTimeText, drawTime);
    } else {
        SetText(drawTimeText, profile.drawTimeWithDate ? DrawTimeText(item) : item.drawtime);
        SetText(ticketTimeText, profile.ticketTimeWithoutDate ? TimeOfDay(item.tickettime) : item.tickettime);
    }
    ShowResult(item.result);
    if (eng::Button* b = selectButton.Get()) {
        // A fixed row passes here on every fetch. Without removing the old listeners, one click
        // after three fetches would call Select three times.
        b->onClick.RemoveAllListeners();
        b->onClick.AddListener(panel, [this, &panel] { panel.Select(*this); });
    }
}

// Cuts the date off at the first blank: "2025-06-25 03:05:10 PM" gives "03:05:10 PM". A text
// without a blank, or with nothing after it, is returned whole, so the label does not go empty.
std::string GameHistoryData::TimeOfDay(const std::string& tickettime)
{
    const auto blank = tickettime.find(' ');
    if (blank == std::string::npos || blank + 1 >= tickettime.size()) return tickettime;
    return tickettime.substr(blank + 1);
}

namespace {

// "2025-06-25" and "03:05:10 PM" (or "15:05", "3:05 pm") as a clock and a date, or nothing.
std::optional<std::string> ClockAndDateText(const std::string& date, const std::string& time)
{
    // The patterns are static because building a regex is costly and this runs up to twice a row.
    static const std::regex kDate(R"((\d{4})-(\d{1,2})-(\d{1,2}))");
    static const std::regex kTime(R"((\d{1,2}):(\d{2})(?::(\d{2}))?(?:\s*([AaPp][Mm]))?)");
    std::smatch d, t;
    // regex_match needs the whole text to fit, so trailing characters make the result empty and
    // the caller falls back to the raw text. The digit limits in the patterns also keep the stoi
    // calls below from overflowing or throwing.
    if (!std::regex_match(date, d, kDate) || !std::regex_match(time, t, kTime)) return std::nullopt;
    const int year = std::stoi(d[1]), month = std::stoi(d[2]), day = std::stoi(d[3]);
    int hour = std::stoi(t[1]);
    const int minute = std::stoi(t[2]);
    const int second = t[3].matched ? std::stoi(t[3]) : 0;
    if (t[4].matched) {
        // With an AM or PM mark the hour has to be 1 to 12, so "15:05 PM" is refused instead of
        // being read as some other hour.
        if (hour < 1 || hour > 12) return std::nullopt;
        const bool pm = t[4].str()[0] == 'P' || t[4].str()[0] == 'p';
        // The remainder turns 12 into 0 before the afternoon is added: 12 AM becomes 0, 12 PM
        // becomes 12 and 3 PM becomes 15.
        hour = hour % 12 + (pm ? 12 : 0);
    }
    const std::chrono::year_month_day ymd{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                          std::chrono::day{static_cast<unsigned>(day)}};
    // Rejects dates that fit the pattern but do not exist, such as 2025-02-30. It must stay ahead
    // of the kMonths lookup, because month 0 or 13 would index outside the array.
    if (!ymd.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    static constexpr std::array<const char*, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Back to a twelve-hour clock, where both 0 and 12 are written as 12.
    const int hour12 = hour % 12 == 0 ? 12 : hour % 12;
    // "2025-06-25" with "15:05" becomes "3:05 PM, 2025-Jun-25". Seconds are checked above but not
    // shown.
    return fmt::format("{}:{:02} {}, {:04}-{}-{:02}", hour12, minute, hour < 12 ? "AM" : "PM", year,
                       kMonths[static_cast<std::size_t>(month - 1)], day);
}

// `text` cut at single spaces (two spaces in a row give an empty part).
std::vector<std::string> SplitAtSpaces(const std::string& text)
{
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (;;) {
        const std::size_t space = text.find(' ', from);
        parts.push_back(text.substr(from, space == std::string::npos ? std::string::npos : space - from));
        // The last part is pushed before this return, so even an empty text gives one empty part
        // and the result is never an empty vector.
        if (space == std::string::npos) return parts;
        from = space + 1;
    }
}

}  // namespace

// Returns the ticket time and the draw time, both written with the ticket's date. A ticket at
// "2025-06-25 03:05:10 PM" with a draw at "15:15" gives "3:05 PM, 2025-Jun-25" and "3:15 PM,
// 2025-Jun-25".
std::pair<std::string, std::string> GameHistoryData::ClockAndDate(const GameHistoryItem& item)
{
    std::string date, time;
    if (!item.tickettime.empty()) {
        const auto parts = SplitAtSpaces(item.tickettime);
        // Date, clock and AM or PM mark are expected as separate parts. "2025-06-25 15:05" has
        // just two, so the date stays empty and both times are returned as they came.
        if (parts.size() >= 3) {
            date = parts[0];
            time = parts[1] + " " + parts[2];
        }
    }
    std::string ticketTime = item.tickettime;
    // A date or clock that cannot be read is still shown, in the same order of time, comma and
    // date but with its raw text.
    if (!date.empty() && !time.empty()) ticketTime = ClockAndDateText(date, time).value_or(time + ", " + date);
    std::string drawTime = item.drawtime;
    if (!date.empty() && !item.drawtime.empty())
        drawTime = ClockAndDateText(date, item.drawtime).value_or(item.drawtime + ", " + date);
    return {std::move(ticketTime), std::move(drawTime)};
}

void GameHistoryData::ShowSelected(bool selected)
{
    if (eng::Image* image = buttonBackground.Get()) image->color = selected ? kSelected : kUnselected;
}

// --- the report row ----------------------------------------------------------------------------

void ReportDetailsData::Read(const eng::Props& props) { BindLabels<ReportDetailsData>(*this, &props, kReportLabels, m_labelPaths); }

void ReportDetailsData::Awake() { BindLabels<ReportDetailsData>(*this, nullptr, kReportLabels, m_labelPaths); }

void ReportDetailsData::Fill(const ReportDetailsDataModel& data, std::string from, std::string to)
{
    // A copy made this frame may not have woken yet: its labels are bound before it is filled.
    BindLabels<ReportDetailsData>(*this, nullptr, kReportLabels, m_labelPaths);
    // The dates have no label on the row, so they are kept here for Summary to pass on to the
    // printer.
    fromDate = std::move(from);
    toDate = std::move(to);
    SetText(nameText, data.name);
    SetText(playPointsText, std::to_string(data.playpoints));
    SetText(winPointsText, std::to_string(data.winpoints));
    SetText(claimText, std::to_string(data.claim));
    SetText(unclaimText, std::to_string(data.unclaim));
    SetText(netText, std::to_string(data.net));
    SetText(commissionText, std::to_string(data.commission));
    SetText(ntpText, std::to_string(data.ntp));
}

// Reads the figures back from the labels, so the printout carries exactly the texts on screen; a
// label the screen lacks gives an empty text. The values are listed by position and must follow
// the field order of ReportSummaryData.
ReportSummaryData ReportDetailsData::Summary() const
{
    const auto text = [](const eng::Handle<eng::Label>& l) { return l ? l->text : std::string{}; };
    return {text(nameText),  fromDate, toDate, text(playPointsText), text(winPointsText), text(claimText),
            text(commissionText), text(ntpText)};
}

// --- the panel ----------------------------------------------------------------------------------

InfoPanel::InfoPanel(const InfoPanelProfile& profile) : m_profile(&profile) {}

// The current value of each plain setting is passed as the default, so a key the screen leaves out
// keeps what the member already holds.
void InfoPanel::Read(const eng::Props& props)
{
    m_paths.Read<InfoPanel>(props, kBindings);
    gameId = props.Get<std::string>("gameId", gameId);
    GameHistoryEXE = props.Get<bool>("GameHistoryEXE", GameHistoryEXE);
    activeSprite = props.Get<std::string>("activeSprite", activeSprite);
    disabledSprite = props.Get<std::string>("disabledSprite", disabledSprite);
}

void InfoPanel::Awake()
{
    // Has to come first: the marks, the buttons and the rows used below are reached through the
    // handles bound here.
    m_paths.Bind<InfoPanel>(*this, kBindings);
    if (gameId.empty()) gameId = m_profile->defaultGameId;
    if (auto root = BaseUrl()) {
        m_BaseUrl = *root;
        Log::Info("Base URL set to: {}", m_BaseUrl);
    } else {
        Log::Error("ApiConfig not found in Resources");
    }
    SetActive(m_HistoryNoData, false);
    SetActive(m_ReportNoData, false);
    // Buttons the screen does not have are skipped, so one panel class can serve screens with
    // different sets of buttons.
    auto bind = [this](const eng::Handle<eng::Button>& b, void (InfoPanel::*fn)()) {
        if (eng::Button* button = b.Get()) button->onClick.AddListener(*this, [this, fn] { (this->*fn)(); });
    };
    bind(m_GameHistory, &InfoPanel::OnHistoryTab);
    bind(m_ResultDetails, &InfoPanel::OnReportTab);
    bind(FetchWithSelectedDateHistory, &InfoPanel::OnHistoryFetchSelected);
    bind(FetchWithSelectedDateReport, &InfoPanel::OnReportFetchSelected);
    bind(HistoryRefresh, &InfoPanel::OnHistoryRefresh);
    bind(ReportRefresh, &InfoPanel::OnReportRefresh);
    bind(CancelTicketButton, &InfoPanel::OnCancelTicket);
    bind(CalimTicketButton, &InfoPanel::OnClaimTicket);
    bind(m_DetailsButton, &InfoPanel::OnDetails);
    bind(ReprintButton, &InfoPanel::OnReprint);
    bind(AllClaimButton, &InfoPanel::OnAllClaim);
    bind(PrintReportButton, &InfoPanel::OnPrintReport);
    // The text name is what the registry knows, so it has to stay the same if the method is ever
    // renamed.
    RegisterInvokable("HideCancelBox", [this] { HideCancelBox(); });
    // The user and today's range, as the panel's show sets them: the claim popups refresh the
    // history before the panel may ever have opened.
    userId = RequestClient::UserId();
    historyStartDate = historyEndDate = reportStartDate = reportEndDate = Today();
    ClearGameHistoryItems();
    // A screen without a report page counts as showing the history.
    LightTab(!ResultDetails || !ResultDetails->ActiveSelf());
}

void InfoPanel::Update()
{
    const bool shown = RootShown();
    // Catches both ways of opening: the root turning visible while Update runs, and the panel's
    // own object having been off. If the last Update was in frame 100 and this one is in frame
    // 103, the panel was away in between and is treated as newly shown.
    const std::uint64_t frame = Eng().Time().FrameCount();
    // A frame without Update means the panel's object was hidden in between.
    if (shown && (!m_wasShown || frame != m_lastFrame + 1)) OnShown();
    // This also cuts off routines that are waiting to hide the message box, which is why OnShown
    // closes the box itself.
    if (!shown && m_wasShown && m_profile->runsOnlyWhileShown) StopAllRoutines();
    m_wasShown = shown;
    m_lastFrame = frame;
}

// The id held by ApiHandler wins, then the panel's own, then the profile's default. It is worked
// out anew for each request, so a change in ApiHandler reaches the next fetch without telling the
// panel.
std::string InfoPanel::GameId() const
{
    if (const ApiHandler* api = ApiHandler::Instance(); api && !api->m_gameId.empty()) return api->m_gameId;
    return gameId.empty() ? m_profile->defaultGameId : gameId;
}

void InfoPanel::OnShown()
{
    // Read again on each showing, because the user may have changed since Awake and the request
    // URLs are built from this member.
    userId = RequestClient::UserId();
    Log::Error(".......User ID: {}", userId);
    // A range picked earlier does not survive closing the panel; each showing starts from today.
    historyStartDate = historyEndDate = reportStartDate = reportEndDate = Today();
    SetActive(cancelBox, false);
    LightTab(!ResultDetails || !ResultDetails->ActiveSelf());
    ApplyDeviceLayout();
    // Just the history is asked for here; the report is requested by its tab or its own buttons.
    StartRoutine(FetchHistory(historyStartDate, historyEndDate));
}

// Takes the claim, reprint, claim-all and print buttons away on a mobile device when the profile
// asks for it. It only hides and never shows them again, so it can run on every showing.
void InfoPanel::ApplyDeviceLayout()
{
    if (!m_profile->mobileHidesClaims) return;
    const bool mobile = IsMobile();
    for (const auto* button : {&CalimTicketButton, &ReprintButton, &AllClaimButton, &PrintReportButton})
        if (eng::Button* b = button->Get(); b && mobile) b->Object().SetActive(false);
}

void InfoPanel::Click() const
{
    if (!m_profile->clicks) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClickSound();
}

void InfoPanel::LightTab(bool history)
{
    // Both sprites are needed. With just one named, a tab could change its picture and never
    // change back, so the tint is used instead.
    const bool pictures = !activeSprite.empty() && !disabledSprite.empty();
    const auto light = [&](const eng::Handle<eng::Button>& tab, bool on) {
        eng::Button* b = tab.Get();
        auto* image = b ? b->Object().GetComponent<eng::Image>() : nullptr;
        if (!image) return;
        if (pictures) image->sprite = on ? activeSprite : disabledSprite;
        else image->color = on ? kUnselected : kTabOff;
    };
    light(m_GameHistory, history);
    light(m_ResultDetails, !history);
}

void InfoPanel::OnHistoryTab()
{
    Click();
    SetActive(GameHistory, true);
    SetActive(ResultDetails, false);
    LightTab(true);
    // Asks again for the kept range, so returning to the tab does not reset a picked range to
    // today.
    GameHistoryRefresh();
}

void InfoPanel::OnReportTab()
{
    Click();
    SetActive(ResultDetails, true);
    SetActive(GameHistory, false);
    LightTab(false);
    GameReportRefresh();
}

namespace {
// A null result does not stop the callers: they pass kUnset for both ends and let TakeRange
// decide.
const DateSelected* Dates()
{
    const DateSelected* dates = DateSelected::Instance();
    if (!dates) Log::Error("DateSelected missing: the range is today");
    return dates;
}
}  // namespace

// Shared by both tabs: the caller hands in its own range members, mark and label by reference. The
// result tells it whether to fetch with the new range or to clear its rows.
bool InfoPanel::TakeRange(const DateSelected::Date& from, const DateSelected::Date& to, std::string& start, std::string& end,
                          const eng::Handle<eng::SceneObject>& mark, const eng::Handle<eng::Label>& text)
{
    const std::string first = services::WireDate(from);
    const std::string last = services::WireDate(to);
    Log::Info("Selected Date Range: {} to {}", first, last);
    // A refused range is never kept: a later refresh asks for the last range that was asked.
    if (const std::string refusal = services::RangeRefusal(first, last); !refusal.empty()) {
        ShowNoData(mark, text, refusal);
        return false;
    }
    SetActive(mark, false);  // a refusal shown earlier is no longer true
    start = first;
    end = last;
    return true;
}

void InfoPanel::OnHistoryFetchSelected()
{
    Click();
    const DateSelected* dates = Dates();
    if (TakeRange(dates ? dates->GetHistoryFromDate() : DateSelected::kUnset, dates ? dates->GetHistoryToDate() : DateSelected::kUnset,
                  historyStartDate, historyEndDate, m_HistoryNoData, m_HistoryNoDataText))
        GameHistoryRefresh();
    else
        ClearGameHistoryItems();  // no rows of another range stand under the refused one
}

void InfoPanel::OnReportFetchSelected()
{
    Click();
    const DateSelected* dates = Dates();
    if (TakeRange(dates ? dates->GetReportFromDate() : DateSelected::kUnset, dates ? dates->GetReportToDate() : DateSelected::kUnset,
                  reportStartDate, reportEndDate, m_ReportNoData, m_ReportNoDataText))
        GameReportRefresh();
    else
        ClearReportRows();
}

void InfoPanel::ResetPickers(const eng::Handle<eng::DatePicker>& from, const eng::Handle<eng::DatePicker>& to)
{
    if (eng::DatePicker* p = from.Get()) p->ResetToToday();
    if (eng::DatePicker* p = to.Get()) p->ResetToToday();
}

// The pickers are reset together with the range, so what they display matches what is requested.
// Unlike the report's refresh, this one renews the balance too.
void InfoPanel::OnHistoryRefresh()
{
    Log::Info("Game History Refresh Button Clicked");
    ResetPickers(historyFromPicker, historyToPicker);
    historyStartDate = historyEndDate = Today();
    RefreshInfo();
}

void InfoPanel::OnReportRefresh()
{
    Log::Info("Game Report Refresh Button Clicked");
    ResetPickers(reportFromPicker, reportToPicker);
    reportStartDate = reportEndDate = Today();
    GameReportRefresh();
}

void InfoPanel::HideDatePickers()
{
    for (const auto* picker : {&historyFromPicker, &historyToPicker, &reportFromPicker, &reportToPicker})
        if (eng::DatePicker* p = picker->Get()) p->Hide();
}

// Falls back to the panel's own object when no root is bound. The check covers the whole
// hierarchy, so a hidden parent also counts as not shown.
bool InfoPanel::RootShown() const
{
    const eng::SceneObject* root = panelRoot ? panelRoot.Get() : &Object();
    return root->ActiveInHierarchy();
}

// When the profile limits work to the visible panel, a refresh asked for while hidden is dropped
// and not queued. Nothing is lost for the history, since OnShown fetches it at the next opening.
bool InfoPanel::MayRun() const { return !m_profile->runsOnlyWhileShown || RootShown(); }

void InfoPanel::GameHistoryRefresh()
{
    if (MayRun()) StartRoutine(FetchHistory(historyStartDate, historyEndDate));
}

void InfoPanel::GameReportRefresh()
{
    if (MayRun()) StartRoutine(FetchReport(reportStartDate, reportEndDate));
}

void InfoPanel::RefreshInfo()
{
    // The balance is renewed even when MayRun turns down the history fetch that follows.
    RefreshBalance();
    GameHistoryRefresh();
}

// --- selection and ticket actions ---------------------------------------------------------------

void InfoPanel::Select(GameHistoryData& row)
{
    // The handle gives null for a row that was destroyed meanwhile. Comparing with the new row
    // avoids switching the highlight off and on when the same row is clicked twice.
    if (GameHistoryData* previous = m_selectedRow.Get(); previous && previous != &row) previous->ShowSelected(false);
    row.ShowSelected(true);
    m_selectedRow = row;
    // The id is stored beside the row because fixed rows are refilled with other tickets;
    // FetchHistory uses it to find the selection again.
    m_selectedTicket = row.GetTicketId();
    Log::Info("Selected Ticket ID: {}", m_selectedTicket);
}

// The common gate of the ticket actions: it returns copies of the ticket id and the user, or
// nothing after logging which is missing. Because they are copies, a selection changed during a
// request does not redirect that request.
std::optional<std::pair<std::string, std::string>> InfoPanel::SelectionAndUser(std::string_view action) const
{
    if (m_selectedTicket.empty()) {
        Log::Warning("No ticket selected to {}.", action);
        return std::nullopt;
    }
    std::string user = RequestClient::UserId();
    if (user.empty()) {
        Log::Warning("User ID not found: cannot {} the ticket.", action);
        return std::nullopt;
    }
    return std::pair{m_selectedTicket, std::move(user)};
}

void InfoPanel::OnCancelTicket()
{
    Click();
    Log::Info("Cancel Ticket Button Clicked");
    if (auto chosen = SelectionAndUser("cancel")) StartRoutine(CancelTicket(chosen->first, chosen->second));
}

void InfoPanel::OnClaimTicket()
{
    Click();
    const auto chosen = SelectionAndUser("claim");
    if (!chosen) return;
    if (m_profile->claimField == InfoPanelProfile::ClaimField::ReplaceWhenFilled) {
        const UIManager* ui = UIManager::Instance();
        // Only a field that already has text is overwritten; an empty one stays empty. The claim
        // below uses the selected ticket either way.
        if (eng::InputField* field = ui ? ui->claimInputField.Get() : nullptr; field && !field->Text().empty())
            field->SetText(chosen->first);
    }
    if (ApiHandler* api = ApiHandler::Instance()) api->OnClaimButtonClicked(chosen->first);
}

void InfoPanel::OnDetails()
{
    Click();
    Log::Info("Details Button Clicked");
    const auto chosen = SelectionAndUser("show");
    if (!chosen) return;
    if (ApiHandler* api = ApiHandler::Instance()) api->FetchTicketDetails(chosen->first);
}

void InfoPanel::OnReprint()
{
    Click();
    const auto chosen = SelectionAndUser("reprint");
    if (!chosen) return;
    if (ApiHandler* api = ApiHandler::Instance()) api->OnReprintButtonClicked(chosen->first);
}

// Prints the first live report row through the screen's own printer if it has one, and otherwise
// through the program's. Failures on either route reach the same callback, which shows them in the
// message box.
void InfoPanel::OnPrintReport()
{
    Click();
    Log::Info("Print Report Button Clicked");
    const ReportDetailsData* row = nullptr;
    if (eng::SceneObject* parent = reportDetailsContentParent.Get()) {
        // Rows marked for destruction can still be listed under the parent after a refresh, so
        // they are passed over in favour of the row that replaced them.
        for (ReportDetailsData* r : parent->GetComponentsInChildren<ReportDetailsData>())
            if (!r->Object().IsDestroying()) {
                row = r;
                break;
            }
    }
    if (!row) {
        Log::Warning("No report data available to print.");
        return;
    }
    const ReportSummaryData summary = row->Summary();
    // The printed page shows a report that printed; one that did not says so on the panel.
    ReportDone done = [this, life = LifeToken()](eng::Result<void> outcome) {
        // Printing can end after the panel is gone. The life token is tested before anything of
        // the panel is touched, because the captured pointer would be dangling by then.
        if (!outcome && !life.expired()) StartRoutine(ShowReportNotPrinted(outcome.error()));
    };
    const std::string& missing = m_profile->missingPrinterText;
    // A profile with its own missing-printer text also takes this branch when no printer is set,
    // so that its text is logged and the program's printer is not tried.
    if (printReport || !missing.empty()) {
        // A false result means the print was never started, and the failure is reported right
        // here. A printer that returns false must therefore not call the callback itself, or the
        // message would be shown twice.
        if (!printReport || !printReport(summary, done)) {
            Log::Error("{}", missing.empty() ? std::string("❌ Ticket printer missing: the report was not printed.") : missing);
            done(eng::Error{"no printer is set up"});
        }
        return;
    }
    // Without a printer of the screen's own, the program's printer takes the fixed report layout.
    services::TicketPrinter* tickets = services::Tickets();
    if (!tickets) {
        Log::Error("❌ Ticket printer missing: the report was not printed.");
        done(eng::Error{"no printer is set up"});
        return;
    }
    tickets->PrintReportSummary(summary, services::DrawFixedReport, platform::Owner(LifeToken()), std::move(done));
}

// The text is taken by value because the routine outlives the call that started it; a reference
// could dangle after the wait.
eng::Routine InfoPanel::ShowReportNotPrinted(std::string why)
{
    ShowCancelBox("The report was not printed: " + why + ".");
    co_await eng::WaitSeconds(4.0);
    HideCancelBox();
}

void InfoPanel::OnAllClaim()
{
    Click();
    StartRoutine(ClaimAll());
}

void InfoPanel::ShowCancelBox(const std::string& text)
{
    SetText(cancelTicketText, text);
    SetActive(cancelBox, true);
}

void InfoPanel::HideCancelBox() { SetActive(cancelBox, false); }

// --- rows and marks -----------------------------------------------------------------------------

std::vector<GameHistoryData*> InfoPanel::Rows() const
{
    eng::SceneObject* parent = gameHistoryContentParent.Get();
    // The argument includes inactive rows. HideRows switches the fixed rows off, and without it
    // FetchHistory could not find them again to fill them.
    return parent ? parent->GetComponentsInChildren<GameHistoryData>(true) : std::vector<GameHistoryData*>{};
}

void InfoPanel::HideRows()
{
    for (GameHistoryData* row : Rows()) row->Object().SetActive(false);
}

// Empties the history in one of two ways. Fixed rows are hidden for reuse and the selection is
// kept, so that FetchHistory can match it by ticket id; rows made on demand are removed for good.
void InfoPanel::ClearGameHistoryItems()
{
    if (!GameHistoryEXE) {
        HideRows();
        return;
    }
    eng::SceneObject* parent = gameHistoryContentParent.Get();
    if (auto* list = parent ? parent->GetComponent<eng::ScrollList>() : nullptr) list->Clear();
    else
        for (GameHistoryData* row : Rows()) Destroy(row->Object());
    // The selected row has just been removed along with the others, so both halves of the
    // selection are dropped together.
    m_selectedRow = {};
    m_selectedTicket.clear();
}

// Destroys every child of the parent, whatever it is. The report row template must therefore live
// elsewhere, or the first clearing would take it away.
void InfoPanel::ClearReportRows()
{
    if (eng::SceneObject* parent = reportDetailsContentParent.Get())
        for (eng::SceneObject* child : parent->Children()) Destroy(*child);
}

void InfoPanel::ShowNoData(const eng::Handle<eng::SceneObject>& mark, const eng::Handle<eng::Label>& text, const std::string& why)
{
    SetText(text, why);
    SetActive(mark, true);
}

// --- requests -----------------------------------------------------------------------------------

eng::Routine InfoPanel::FetchHistory(std::string start, std::string end)
{
    // The range arrives by value and stays fixed for this request, even if the user picks other
    // dates before the answer comes. The row limit depends on whether rows are fixed or made on
    // demand.
    const std::string url =
        platform::Url::Format(m_BaseUrl, "/api/app/gamehistory?id={0}&startDate={1}&endDate={2}&gameId={3}&limit={4}",
                              {userId, start, end, GameId(),
                               std::to_string(GameHistoryEXE ? m_profile->historyLimitOnDemand : m_profile->historyLimit)});
    // The profile decides whether the URL is logged before the request or together with a failure,
    // so it does not appear twice.
    if (!m_profile->historyUrlOnFailure) Log::Error("Game History URL: {}", url);
    const platform::HttpResponse reply =
        co_await platform::Fetch(GameHttp(), platform::HttpRequest::Get(url), platform::Owner(LifeToken()));
    // Hidden before the outcome is examined; the branches below that end without rows put it back
    // with their own text.
    SetActive(m_HistoryNoData, false);
    if (!reply.ok) {
        ShowNoData(m_HistoryNoData, m_HistoryNoDataText, "The ticket history could not be loaded.");
        ClearGameHistoryItems();
        if (m_profile->historyUrlOnFailure) Log::Error("Request failed: {}URL : {}", reply.error, url);
        else Log::Error("Request failed: {}", reply.error);
        co_return;
    }
    Log::Info("GameHistory Response: {}", reply.body);
    const auto history = ReadGameHistory(reply.body);
    // Done before the answer is judged, so that an unreadable or refused one leaves no old rows,
    // and a short list leaves no old rows below it.
    ClearGameHistoryItems();
    if (!history) {
        // Rows of the last answer would pass for this one's.
        Log::Error("Failed to parse game history response: {}", history.error());
        ShowNoData(m_HistoryNoData, m_HistoryNoDataText, "The ticket history could not be read.");
        co_return;
    }
    if (!history->success) {
        ShowNoData(m_HistoryNoData, m_HistoryNoDataText,
                   history->message.empty() ? "No ticket history for these dates." : history->message);
        co_return;
    }
    if (GameHistoryEXE) {
        FillMadeRows(history->data);
        co_return;
    }
    const std::vector<GameHistoryData*> rows = Rows();
    GameHistoryData* keep = nullptr;
    // Stops at the shorter of the two. With 20 fixed rows and 12 tickets, rows 13 to 20 stay
    // hidden from the clearing above; with 5 rows, the first 5 tickets are shown.
    for (std::size_t i = 0; i < history->data.size() && i < rows.size(); ++i) {
        GameHistoryData& row = *rows[i];
        row.Object().SetActive(true);
        row.SetData(history->data[i], *m_profile, *this);
        // The check for an empty selection keeps a ticket that came without an id from matching
        // "nothing selected" and lighting up.
        const bool selected = !m_selectedTicket.empty() && row.GetTicketId() == m_selectedTicket;
        row.ShowSelected(selected);
        if (selected) keep = &row;
    }
    // The selection follows its ticket: gone from the rows, it is cleared.
    m_selectedRow = keep;
    if (!keep) m_selectedTicket.clear();
}

void InfoPanel::FillMadeRows(const std::vector<GameHistoryItem>& items)
{
    eng::SceneObject* parent = gameHistoryContentParent.Get();
    auto* list = parent ? parent->GetComponent<eng::ScrollList>() : nullptr;
    if (!list) {
        Log::Error("InfoPanel: the ticket rows are made on demand but their parent has no ScrollList");
        return;
    }
    // The server may send more than was asked for, so the limit is applied again: 80 tickets under
    // a limit of 50 make 50 rows. A negative limit is raised to 0 first, since converting it to an
    // unsigned size would give a huge number.
    const auto count = std::min(items.size(), static_cast<std::size_t>(std::max(0, m_profile->historyLimitOnDemand)));
    for (std::size_t i = 0; i < count; ++i) {
        eng::SceneObject* made = list->AddRow();
        GameHistoryData* row = made ? made->GetComponent<GameHistoryData>() : nullptr;
        // Rows come from the same list, so one without the component means the others would lack
        // it too, and the loop ends after a single log line.
        if (!row) {
            Log::Error("InfoPanel: the ticket row template has no GameHistoryData");
            return;
        }
        row->SetData(items[i], *m_profile, *this);
        row->ShowSelected(false);
    }
}

eng::Routine InfoPanel::FetchReport(std::string start, std::string end)
{
    const std::string url = platform::Url::Format(m_BaseUrl, "/api/app/accounts?id={0}&startDate={1}&endDate={2}&gameId={3}",
                                                  {userId, start, end, GameId()});
    Log::Error("Report URL: {}", url);
    const platform::HttpResponse reply =
        co_await platform::Fetch(GameHttp(), platform::HttpRequest::Get(url), platform::Owner(LifeToken()));
    SetActive(m_ReportNoData, false);
    // The old report goes before the answer is checked, so it cannot stand under a failure
    // message.
    ClearReportRows();
    if (!reply.ok) {
        ShowNoData(m_ReportNoData, m_ReportNoDataText, "The account report could not be loaded.");
        Log::Error("Report Details Request Failed: {}", reply.error);
        co_return;
    }
    Log::Info("Report Details Response: {}", reply.body);
    const auto report = ReadReportDetails(reply.body);
    if (!report) {
        Log::Error("Failed to parse report details response: {}", report.error());
        ShowNoData(m_ReportNoData, m_ReportNoDataText, "The account report could not be read.");
        co_return;
    }
    if (!report->success || !report->data) {
        Log::Warning("Failed to load report details: {}", report->message);
        co_return;
    }
    eng::SceneObject* parent = reportDetailsContentParent.Get();
    const eng::SceneObject* templ = reportRowTemplate.Get();
    if (!parent || !templ) co_return;
    eng::SceneObject& copy = Eng().Instantiate(*templ, parent);
    // A copy may start out hidden like its template, so it is switched on explicitly.
    copy.SetActive(true);
    // The row receives the dates that were requested, not those the pickers show now, so a later
    // printout names the range its figures belong to. Moving them is fine because the URL was
    // built earlier.
    if (auto* row = copy.GetComponent<ReportDetailsData>()) row->Fill(*report->data, std::move(start), std::move(end));
}

eng::Routine InfoPanel::CancelTicket(std::string ticketId, std::string user)
{
    Log::Info("Sending CancelTicket request for Ticket ID: {}, User ID: {}", ticketId, user);
    platform::HttpRequest request =
        platform::HttpRequest::PostForm(m_BaseUrl + "/api/app/cancelticket", {{"ticketid", ticketId}, {"id", user}});
    // Lives in the routine's frame, which stays alive across the await, so the callback below can
    // write to it by reference.
    std::string outcome;
    co_await SendTicketAct(TicketAct::Cancel, std::move(request), m_BaseUrl, GameId(), ticketId, platform::Owner(LifeToken()),
                           [&outcome, &ticketId](const TicketActOutcome& ended, const platform::HttpResponse& reply) {
        if (reply.ok) Log::Info("Cancel Ticket Response: {}", reply.body);
        else Log::Error("Cancel Ticket Request Failed: {}", reply.error);
        outcome = TicketActText(TicketAct::Cancel, ticketId, ended);
    });
    if (m_profile->logsCancelText) Log::Info("Cancel Ticket: {}", outcome);
    ShowCancelBox(outcome);
    // The result stays readable for two seconds before the box closes. The refresh after it runs
    // for a failed cancel as well, so the rows and the balance show what the server holds.
    co_await eng::WaitSeconds(2.0);
    HideCancelBox();
    RefreshInfo();
}

eng::Routine InfoPanel::ClaimAll()
{
    co_await ClaimAllWins(m_BaseUrl, GameId(), platform::Owner(LifeToken()), [this](const AllClaimOutcome& outcome) {
        ShowAllClaimOutcome(outcome);
        // An unreadable outcome is only shown. A claimed or doubtful one renews both the history
        // and the balance, and the remaining kinds renew the balance alone.
        if (outcome.kind == AllClaimOutcome::Kind::Unreadable) return;
        // A lost answer may hide a payment: the history shows what the server holds.
        if (outcome.kind == AllClaimOutcome::Kind::Claimed || outcome.kind == AllClaimOutcome::Kind::InDoubt) GameHistoryRefresh();
        RefreshBalance();
    });
}

void InfoPanel::SetCancelInteractable(bool value)
{
    if (eng::Button* button = CancelTicketButton.Get()) button->interactable = value;
}

}  // namespace Common
