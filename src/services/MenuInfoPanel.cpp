/*
 * Fetches totals for a date range and writes them, or the reason there are none, onto the panel's
 * labels. Awake takes the server root and Start finds the controls, connects them and fetches
 * today's totals; after that each press of the view button goes through FetchInfo, which checks
 * the range before starting FetchTotals. Several fetches can be waiting at once, and m_latest
 * decides which of them may still write to the labels.
 */
#include "services/MenuInfoPanel.h"

#include "engine/Log.h"
#include "engine/Registry.h"
#include "platform/Http.h"
#include "platform/Store.h"
#include "platform/Url.h"
#include "services/DateSelected.h"
#include "services/Decimal.h"
#include "services/Records.h"
#include "shell/ApiConfig.h"
#include "shell/Requests.h"
#include "shell/Services.h"

namespace Corvane {
namespace {

constexpr const char* kPlayPrefix = "Total Play Points: ";
constexpr const char* kWinPrefix = "Total Win Points: ";
constexpr const char* kEndPrefix = "Total End Points: ";

// Without a store the result is empty, which FetchTotals treats like a user who is not signed in.
std::string StoredUserId()
{
    const platform::IStore* store = shell::ShellServices().store;
    return store ? store->GetString("user_id", "") : std::string();
}

// A label that was not found is skipped, which is what lets the status label be optional.
void SetText(const eng::Handle<eng::Label>& label, std::string text)
{
    if (auto* l = label.Get())
        l->text = std::move(text);
}

}  // namespace

// "1234.5" shows as "1234.50", while "1,234" is refused by the parser and shows as "0.00".
std::string ShownTotal(std::string_view value)
{
    return services::TwoDecimalsExact(value).value_or("0.00");
}

void MenuInfoPanel::Read(const eng::Props& props)
{
    // The current path is passed as the default, so a key left out of the screen data keeps the
    // name set in Paths.
    auto path = [&](const char* key, std::string& out) { out = props.Get<std::string>(key, out); };
    path("TotalPlayPoints", m_paths.play);
    path("TotalWinPoints", m_paths.win);
    path("TotalEndPoints", m_paths.end);
    path("m_ViewButton", m_paths.view);
    path("m_StatusText", m_paths.status);
    path("m_FromPicker", m_paths.from);
    path("m_ToPicker", m_paths.to);
}

void MenuInfoPanel::Awake()
{
    // Done in Awake because Start already sends a request built on this root.
    ApiConfig::TakeRoot(m_BaseUrl, true);
}

void MenuInfoPanel::Start()
{
    TotalPlayPoints = Find<eng::Label>(m_paths.play);
    TotalWinPoints = Find<eng::Label>(m_paths.win);
    TotalEndPoints = Find<eng::Label>(m_paths.end);
    m_ViewButton = Find<eng::Button>(m_paths.view);
    m_StatusText = TryFind<eng::Label>(m_paths.status);
    if (auto* b = m_ViewButton.Get())
        b->onClick.AddListener(*this, [this] { FetchInfo(); });
    // Both pickers are looked up before they are linked, since each listener keeps a copy of the
    // other's handle. If one is absent, the other still works alone.
    m_FromPicker = TryFind<eng::DatePicker>(m_paths.from);
    m_ToPicker = TryFind<eng::DatePicker>(m_paths.to);
    // Open on top of each other, the lower calendar would be clipped and its days unreachable.
    const auto closes = [this](const eng::Handle<eng::DatePicker>& opened, const eng::Handle<eng::DatePicker>& other) {
        if (auto* p = opened.Get())
            p->onShown.AddListener(*this, [other] {
                // The handle is resolved when the calendar opens, so a picker that has gone by
                // then is simply passed over.
                if (auto* o = other.Get(); o && o->IsShown())
                    o->Hide();
            });
    };
    closes(m_FromPicker, m_ToPicker);
    closes(m_ToPicker, m_FromPicker);
    // The first fetch asks for today directly and does not read DateSelected, whose dates may
    // remain from an earlier visit to the screen.
    const std::string today = eng::FormatDate(eng::DatePicker::Today());
    StartRoutine(FetchTotals(today, today));
}

void MenuInfoPanel::FetchInfo()
{
    // The lobby's two pickers write into DateSelected (DateSelectedSetter in the screen).
    const DateSelected* dates = DateSelected::Instance();
    if (!dates)
        Log::Error("DateSelected missing: the totals are fetched for today");
    // Each end falls back to today by itself: with a From date picked and no To date, the range
    // runs from that date until today, and a From date after today is refused.
    const std::string from = services::WireDate(dates ? dates->GetMenuInfoFromDate() : DateSelected::kUnset);
    const std::string to = services::WireDate(dates ? dates->GetMenuInfoToDate() : DateSelected::kUnset);
    if (const std::string refusal = services::RangeRefusal(from, to); !refusal.empty()) {
        Log::Warning("Totals not asked: {}", refusal);
        // A reply still on its way is of an earlier range: it must not land under this refusal.
        ++m_latest;
        ShowNone(Outcome::Missing, refusal);
        return;
    }
    // Set after the range is accepted, so a refused range leaves the previous one in place.
    // FetchTotals takes its dates by value, so a later press cannot change those of a waiting
    // fetch.
    menuStartDate = from;
    menuEndDate = to;
    StartRoutine(FetchTotals(menuStartDate, menuEndDate));
}

eng::Routine MenuInfoPanel::FetchTotals(std::string from, std::string to)
{
    // The number is taken before any check, so even a fetch that stops for want of a user id makes
    // earlier replies stale. If fetch 1 is waiting when fetch 2 starts, m_latest is 2 and the
    // reply to 1 is dropped, whichever arrives first.
    const std::uint64_t mine = ++m_latest;
    const std::string userId = StoredUserId();
    if (userId.empty()) {
        Log::Error("User ID missing.");
        ShowNone(Outcome::Missing, "Sign in to see the totals.");
        co_return;
    }
    const std::string range = from == to ? from : from + " to " + to;
    const std::string url = platform::Url::Build(m_BaseUrl, m_TotalsPath,
                                                 {{"fromdate", from}, {"todate", to}, {"userId", userId}});
    Log::Info("Info URL: {}", url);
    // Written before the wait; the previous numbers stay on the labels until the reply is handled.
    SetStatus("Loading the totals for " + range + "...");
    const platform::HttpResponse reply = co_await shell::Send(platform::HttpRequest::Get(url), *this);
    // Tested before the reply is examined, so a late failure cannot replace newer totals either.
    if (mine != m_latest) {
        // A newer fetch was asked for meanwhile: its range is the one the retailer wants to see.
        Log::Info("Totals for {} arrived after a newer request; not shown", range);
        co_return;
    }
    // Three failures are told apart in turn: no usable reply, a body that cannot be read, and a
    // reply whose success flag is false. Each puts "Error" on the totals, so numbers of an earlier
    // range do not remain under the new status.
    if (!reply.ok) {
        Log::Error("API Error: {}", reply.error);
        ShowNone(Outcome::Failed, "Could not load the totals for " + range + ". " + platform::PlainFailureText(reply));
        co_return;
    }
    Log::Info("Menu Info Response: {}", reply.body);
    const auto totals = services::ReadTotalInfoResponse(reply.body);
    if (!totals) {
        Log::Error("❌ Error parsing totals response: {}", totals.error());
        ShowNone(Outcome::Failed, "Could not read the totals for " + range + ".");
        co_return;
    }
    if (!totals->success) {
        Log::Warning("API returned false or null response.");
        ShowNone(Outcome::Failed, "The server refused the totals for " + range + ".");
        co_return;
    }
    ShowTotals(totals->totalPlaypoints.text, totals->totalWinpoints.text, totals->totalEndpoints.text);
    SetStatus("Totals for " + range);
}

void MenuInfoPanel::ShowTotals(std::string_view play, std::string_view win, std::string_view end)
{
    SetText(TotalPlayPoints, kPlayPrefix + ShownTotal(play));
    SetText(TotalWinPoints, kWinPrefix + ShownTotal(win));
    SetText(TotalEndPoints, kEndPrefix + ShownTotal(end));
}

// Missing means nothing was asked and shows "N/A"; Failed means a request was made and gave no
// totals, and shows "Error".
void MenuInfoPanel::ShowNone(Outcome outcome, std::string_view status)
{
    const std::string shown = outcome == Outcome::Missing ? "N/A" : "Error";
    SetText(TotalPlayPoints, kPlayPrefix + shown);
    SetText(TotalWinPoints, kWinPrefix + shown);
    SetText(TotalEndPoints, kEndPrefix + shown);
    SetStatus(status);
}

void MenuInfoPanel::SetStatus(std::string_view text)
{
    SetText(m_StatusText, std::string(text));
}

}  // namespace Corvane
