/*
 * Runs the lottery screen's side panels: picking advance draws, cancelling and reprinting tickets,
 * a fetched ticket's lines, the account statement, the day's results and the dotted loading text.
 * Read stores scene paths and Awake turns them into handles, so both must have run before a panel
 * is shown. A new showing leads to a routine that fetches a reply, parses it, removes the old rows
 * and builds new ones through NewRow, which binds a row before it is filled. The panels take the
 * user id from the game store and fall back on the shared ApiHandler for the game id. Advance
 * picks live in the rows' toggles, and their count is pushed to the lottery UIManager, which
 * charges the board's stakes by it.
 */
#include "games/families/lottery/Panels.h"

#include <algorithm>
#include <span>
#include <variant>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "games/common/ApiHandler.h"
#include "games/common/PlayerData.h"
#include "games/common/Services.h"
#include "games/common/TicketCheck.h"
#include "games/families/lottery/LotteryFamily.h"
#include "games/families/lottery/Statement.h"
#include "platform/Http.h"
#include "platform/Json.h"
#include "platform/Owner.h"
#include "platform/Store.h"
#include "platform/Url.h"
#include "services/DateSelected.h"

namespace Families::Lottery {

namespace {

// A missing label is skipped, so a screen may leave out parts of a panel or row and the code that
// fills it needs no checks of its own.
void SetText(const eng::Handle<eng::Label>& label, const std::string& text)
{
    if (eng::Label* l = label.Get()) l->text = text;
}

void SetActive(const eng::Handle<eng::SceneObject>& object, bool active)
{
    if (eng::SceneObject* o = object.Get()) o->SetActive(active);
}

// An unbound label reads as an empty string, which is what a printed statement then carries for
// that figure.
std::string TextOf(const eng::Handle<eng::Label>& label) { return label ? label->text : std::string{}; }

// The same text form serves both the date labels and the query parameters, so the picker's format
// must stay one the server accepts.
std::string Today() { return eng::FormatDate(eng::DatePicker::Today()); }

// May return nullptr, after logging. Callers must test the result and pass DateSelected::kUnset in
// place of the picker's date.
const DateSelected* Dates()
{
    const DateSelected* dates = DateSelected::Instance();
    if (!dates) Log::Error("DateSelected missing: the range is today");
    return dates;
}

// A row's parts: each found below the row under the path its property names, else under the
// child named as the key; a part the row does not have stays empty.
template <class Owner>
void BindRow(Owner& owner, const Common::BoundPaths& paths, std::span<const Common::Binding<Owner>> table)
{
    // With no path given for the key "Srno", the row is searched for a child called "Srno"; with
    // one given, that path is used instead. The members of one table hold handles of different
    // types, so the visit works out the component type from each handle before it searches.
    for (const Common::Binding<Owner>& b : table) {
        const std::string* named = paths.PathOf(b.key);
        const std::string path = named ? *named : std::string(b.key);
        std::visit(
            [&](auto member) {
                using H = std::remove_reference_t<decltype(owner.*member)>;
                using T = std::remove_pointer_t<decltype(std::declval<H>().Get())>;
                owner.*member = H(owner.template TryFind<T>(path));
            },
            b.member);
    }
}

// The selection tints of a cancel row.
constexpr eng::Color kRowUnselected{0.9529412F, 0.9529412F, 0.9529412F, 1.0F};
// Select and CancelTicket::FillRow write these two tints. They only show the choice; the ticket
// sent to be cancelled is the one in selectedTicketId.
constexpr eng::Color kRowSelected{0.0F, 1.0F, 0.0F, 1.0F};
// The tab tints of the statement panel.
constexpr eng::Color kTabNormal{1.0F, 1.0F, 1.0F, 1.0F};
constexpr eng::Color kTabSelected{0.6392157F, 0.8666667F, 0.9607843F, 1.0F};

// A copy of `templ` under `parent`, shown, with its row behaviour bound; nullptr without them.
template <class Row>
Row* NewRow(const eng::SceneObject* templ, eng::SceneObject* parent)
{
    // The result is nullptr when there is no parent, when neither a scrolling list nor a template
    // can supply a row, or when the new row does not carry the behaviour asked for. Callers stop
    // filling at the first nullptr.
    if (!parent) return nullptr;
    // A scrolling list makes and places its own rows from its template.
    eng::SceneObject* copy = nullptr;
    if (auto* list = parent->GetComponent<eng::ScrollList>()) copy = list->AddRow();
    else if (templ) copy = &parent->Eng().Instantiate(*templ, parent);
    if (!copy) return nullptr;
    copy->SetActive(true);
    Row* row = copy->GetComponent<Row>();
    // Bound on the copy, after it is in place, so that the handles point at the copy's own labels
    // and buttons. Filling a row before this would write to empty handles and show nothing.
    if (row) row->Bind();
    return row;
}

// Every row under `parent` removed.
void RemoveRows(eng::SceneObject* parent)
{
    if (!parent) return;
    // A scrolling list keeps its own account of its rows, so it is told to clear them; under a
    // plain parent the children are destroyed one by one. In that case anything placed under the
    // parent goes too, not just rows made by NewRow.
    if (auto* list = parent->GetComponent<eng::ScrollList>()) list->Clear();
    else
        for (eng::SceneObject* child : parent->Children()) parent->Eng().Destroy(*child);
}

}  // namespace

// --- shown panels ---------------------------------------------------------------------------------

void ShownPanel::Update()
{
    // Detects a showing from a gap in the frame numbers, because a hidden panel gets no Update.
    // With the last Update in frame 100, one in frame 101 continues the same showing, while one in
    // frame 140 means the panel was away and calls OnShown again. The first Update ever also
    // counts as a showing, through m_seen.
    const std::uint64_t frame = Eng().Time().FrameCount();
    const bool showing = m_seen && frame == m_lastFrame + 1;
    m_seen = true;
    m_lastFrame = frame;
    // Called after m_lastFrame is stored, so the next frame's Update already sees this showing as
    // running and OnShown is not repeated.
    if (!showing) OnShown();
}

// Returns an empty string when no base URL is configured. The panel still works then, but its
// request URLs have no host and the fetches end in their error branches.
std::string ShownPanel::LoadBaseUrl()
{
    if (auto root = Common::BaseUrl()) {
        Log::Info("Base URL set to: {}", *root);
        return *root;
    }
    Log::Error("ApiConfig not found in Resources");
    return {};
}

// The panel's own id wins; otherwise the screen's ApiHandler supplies it at the time of the call,
// so the handler need not exist yet when the panel wakes. With neither, the id is empty.
std::string ShownPanel::ListGameId(const std::string& own) const
{
    if (!own.empty()) return own;
    const Common::ApiHandler* api = Common::ApiHandler::Instance();
    return api ? api->m_gameId : std::string{};
}

// --- the overlay's text -----------------------------------------------------------------------

void Loading::Read(const eng::Props& props)
{
    m_textPath = props.Get<std::string>("loadingText", m_textPath);
    speed = props.Get<double>("speed", speed);
    maxDots = props.Get<int>("maxDots", maxDots);
    baseText = props.Get<std::string>("baseText", baseText);
}

void Loading::Awake() { loadingText = eng::Handle<eng::Label>(Find<eng::Label>(m_textPath)); }

void Loading::StartLoading()
{
    // Stops the earlier animation first; two routines running at once would both write the label
    // and the dots would jump.
    StopLoading();
    m_dots = StartRoutine(AnimateDots());
}

void Loading::StopLoading() { StopRoutine(m_dots); }

eng::Routine Loading::AnimateDots()
{
    // Keeps the divisor in the loop at 1 or more, since a maxDots of 0 would make the remainder a
    // division by zero.
    const int most = std::max(1, maxDots);
    // With a maximum of 3 the count runs 1, 2, 3 and back to 1, because 3 % 3 + 1 is 1. The loop
    // ends by itself once the object is hidden, so a later showing needs StartLoading again.
    for (int dots = 1; Object().ActiveInHierarchy(); dots = dots % most + 1) {
        if (eng::Label* label = loadingText.Get()) label->text = baseText + std::string(static_cast<std::size_t>(dots), '.');
        co_await eng::WaitSeconds(speed);
    }
}

// --- advance draws ----------------------------------------------------------------------------

void AdvanceDrawItem::Read(const eng::Props& props)
{
    m_timePath = props.Get<std::string>("m_AdvanceTime", m_timePath);
    m_togglePath = props.Get<std::string>("m_AdvanceToggle", m_togglePath);
}

// Uses the optional search, so a template without a time label or toggle still gives a row;
// without a toggle the row can never be picked.
void AdvanceDrawItem::Bind()
{
    m_AdvanceTime = eng::Handle<eng::Label>(TryFind<eng::Label>(m_timePath));
    m_AdvanceToggle = eng::Handle<eng::Toggle>(TryFind<eng::Toggle>(m_togglePath));
}

// The toggle's interactable flag is the only record of whether a draw is still open. Shut clears
// it, and the counting, selecting and picking code all go by it.
bool AdvanceDrawItem::Selectable() const { return m_AdvanceToggle && m_AdvanceToggle->interactable; }

// Needs both an open draw and a toggle that is on, so a closed row never counts as a pick,
// whatever its toggle shows.
bool AdvanceDrawItem::Picked() const { return Selectable() && m_AdvanceToggle->IsOn(); }

namespace {
const Common::Binding<AdvanceDraw> kAdvanceBindings[] = {
    COMMON_BINDING(AdvanceDraw, rowTemplate),      COMMON_BINDING(AdvanceDraw, advanceDrawParent),
    COMMON_BINDING(AdvanceDraw, selectCountInput), COMMON_BINDING(AdvanceDraw, clearAllButton),
};
}  // namespace

// The select-all toggle is kept out of the binding table because it is optional: an empty path
// means the screen has none, and Awake then does not search for it.
void AdvanceDraw::Read(const eng::Props& props)
{
    m_paths.Read<AdvanceDraw>(props, kAdvanceBindings);
    m_advanceDraw = props.Get<std::string>("m_advanceDraw", m_advanceDraw);
    logsRawReply = props.Get<bool>("logsRawReply", logsRawReply);
    nonPositiveCountPicksNone = props.Get<bool>("nonPositiveCountPicksNone", nonPositiveCountPicksNone);
    m_selectAllPath = props.Get<std::string>("selectAllToggle", "");
}

void AdvanceDraw::Awake()
{
    m_paths.Bind<AdvanceDraw>(*this, kAdvanceBindings);
    if (!m_selectAllPath.empty()) selectAllToggle = eng::Handle<eng::Toggle>(Find<eng::Toggle>(m_selectAllPath));
    if (auto root = Common::BaseUrl()) {
        m_BaseUrl = *root;
        Log::Info("Base URL set to: {}", m_BaseUrl);
    } else {
        Log::Error("ApiConfig not found in Resources");
    }
}

// Asks for the list at once, even while the panel is hidden, so that rows exist before the first
// showing. The listeners are added here a single time; Refresh does not touch them.
void AdvanceDraw::Start()
{
    Refresh();
    // The showing this frame is the one the list was just asked for.
    m_shown = advanceDrawParent && advanceDrawParent->ActiveInHierarchy();
    m_lastFrame = Eng().Time().FrameCount();
    if (eng::InputField* count = selectCountInput.Get())
        count->onValueChanged.AddListener(*this, [this](const std::string& text) { OnCountInputChanged(text); });
    if (eng::Toggle* all = selectAllToggle.Get()) all->onValueChanged.AddListener(*this, [this](bool on) { OnSelectAllToggleChanged(on); });
    if (eng::Button* clear = clearAllButton.Get()) clear->onClick.AddListener(*this, [this] { ClearAllAdvanceDrawSelections(); });
    else Log::Error("AdvanceDraw: the clear-all button is missing");
    if (Common::ApiHandler* api = Common::ApiHandler::Instance())
        api->draw.Subscribe(LifeToken(), [this](Common::DrawEvent event) {
            // Only the opening of a new draw matters here, since that is when the nearest listed
            // draw stops being an advance draw.
            if (event == Common::DrawEvent::DrawOpened) OnDrawOpened();
        });
}

void AdvanceDraw::Update()
{
    const std::uint64_t frame = Eng().Time().FrameCount();
    // Start may have run in this same frame and already asked for the list, so a second look in
    // that frame must not ask again.
    if (frame == m_lastFrame) return;
    const bool shown = advanceDrawParent && advanceDrawParent->ActiveInHierarchy();
    // A frame without Update was a hidden one: the behaviour may sit on the panel itself.
    const bool showing = shown && (!m_shown || frame != m_lastFrame + 1);
    m_shown = shown;
    m_lastFrame = frame;
    if (showing) Refresh();
}

// Starting a second fetch while one is running is allowed; GetAdvanceDraws drops the older reply.
void AdvanceDraw::Refresh() { StartRoutine(GetAdvanceDraws()); }

// Takes the first row that is still selectable as the draw that has just opened and shuts it at
// once, without waiting for the server. This relies on the rows standing in draw order. With rows
// closed, open, open, the second is shut and the third stays open.
void AdvanceDraw::OnDrawOpened()
{
    for (const auto& item : drawItems) {
        AdvanceDrawItem* row = item.Get();
        if (!row || !row->Selectable()) continue;
        // Remembered because the list fetched below may still offer this draw as selectable;
        // CreateAdvanceDrawUI shuts any row whose id is found here.
        m_closed.push_back(row->drawId);
        // Read before Shut, which turns the toggle off and would make the answer false.
        const bool picked = row->Picked();
        Shut(*row);
        if (picked) {
            NoticeDropped({row->drawTime});
            UpdateAdvanceDrawTotal();
        }
        break;
    }
    // Runs even when no open row was found, so an empty or fully closed list is also replaced by a
    // new one.
    Refresh();
}

eng::Routine AdvanceDraw::GetAdvanceDraws()
{
    // Numbers the requests. If request 1 is still on its way when request 2 starts, m_asked is 2
    // and reply 1 is dropped on arrival, so a slow old list cannot overwrite a newer one.
    const std::uint64_t mine = ++m_asked;
    const platform::HttpResponse reply = co_await platform::Fetch(
        Common::GameHttp(), platform::HttpRequest::Get(m_BaseUrl + m_advanceDraw), platform::Owner(LifeToken()));
    if (mine != m_asked) co_return;  // a newer list was asked for meanwhile
    // A failed or unreadable reply leaves the rows and the picks as they are; only a parsed list
    // reaches CreateAdvanceDrawUI.
    if (!reply.ok) {
        Log::Error("API Error: {}", reply.error);
        co_return;
    }
    if (logsRawReply) Log::Info("RAW RESPONSE:\n{}", reply.body);
    const auto draws = ReadAdvanceDraws(reply.body);
    if (!draws) {
        Log::Error("Advance draws reply refused: {}", draws.error());
        co_return;
    }
    CreateAdvanceDrawUI(*draws);
}

// Rebuilds the rows while carrying the player's picks over by draw id. If A and B were picked and
// the new list offers A but has B closed or absent, A is switched on again, B is named in the
// notice and the total goes from 2 to 1.
void AdvanceDraw::CreateAdvanceDrawUI(const std::vector<AdvanceDrawRow>& draws)
{
    // Collected before the rows are removed, because the toggles are the only place where picks
    // are kept. A row already shut by OnDrawOpened is no longer picked, so it is not announced a
    // second time.
    std::vector<std::pair<std::string, std::string>> before;  // the picks: id and time
    for (const auto& item : drawItems)
        if (const AdvanceDrawItem* row = item.Get(); row && row->Picked()) before.emplace_back(row->drawId, row->drawTime);
    const auto listed = [](const auto& ids, const std::string& id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
    RemoveRows(advanceDrawParent.Get());
    drawItems.clear();
    std::vector<std::string> kept;
    for (const AdvanceDrawRow& draw : draws) {
        AdvanceDrawItem* row = NewRow<AdvanceDrawItem>(rowTemplate.Get(), advanceDrawParent.Get());
        if (!row) break;
        row->drawId = draw.id;
        row->drawTime = draw.drawTime;
        SetText(row->m_AdvanceTime, draw.drawTime);
        if (eng::Toggle* toggle = row->m_AdvanceToggle.Get()) {
            // The template's toggle may be on, so the copy is reset. Doing it silently and before
            // the listener is added keeps a half-built list from changing the charged total.
            toggle->SetIsOnWithoutNotify(false);
            toggle->interactable = true;
            toggle->onValueChanged.AddListener(*this, [this](bool on) { OnDrawItemToggleChanged(on); });
        }
        drawItems.emplace_back(*row);
        // A closed draw is checked before the old picks, so a draw that was picked and has since
        // closed is shut and ends up among the dropped ones.
        if (!draw.selectable || listed(m_closed, draw.id)) Shut(*row);
        else if (std::any_of(before.begin(), before.end(), [&draw](const auto& pick) { return pick.first == draw.id; })) {
            SetRow(*row, true);
            kept.push_back(draw.id);
        }
    }
    // With no earlier picks nothing can have been dropped, and the new rows start switched off, so
    // the total needs no update.
    if (before.empty()) return;
    std::vector<std::string> dropped;
    for (const auto& [id, time] : before)
        if (!listed(kept, id)) dropped.push_back(time);
    NoticeDropped(dropped);
    // Called once, after all rows stand, so the board's stakes are charged for the final count and
    // not for each restored pick.
    UpdateAdvanceDrawTotal();
}

// Switches the toggle off silently, so the caller must update the total itself if the row was
// picked. OnDrawOpened does this at once, CreateAdvanceDrawUI at its end.
void AdvanceDraw::Shut(AdvanceDrawItem& row)
{
    if (eng::Toggle* toggle = row.m_AdvanceToggle.Get()) {
        toggle->SetIsOnWithoutNotify(false);
        toggle->interactable = false;
    }
    // A row that cannot be picked says so by its greyed time.
    if (eng::Label* time = row.m_AdvanceTime.Get()) time->color.a = 0.45F;
}

// Tells the player which picks were lost, since the stakes now count for fewer draws. Times are
// joined with commas, and one time gets the singular sentence. An empty list shows nothing, so
// callers need not check.
void AdvanceDraw::NoticeDropped(const std::vector<std::string>& times)
{
    if (times.empty()) return;
    std::string named;
    for (const std::string& time : times) named += (named.empty() ? "" : ", ") + time;
    const std::string text = times.size() == 1
                                 ? "The draw at " + named + " no longer takes advance bets: it was taken off the picks."
                                 : "The draws at " + named + " no longer take advance bets: they were taken off the picks.";
    Log::Warning("{}", text);
    if (Common::UIManager* ui = Common::UIManager::Instance()) ui->ShowSaleNotice(text, 5.0);
}

// Changes the toggle without raising its event. Callers change many rows in a row and then call
// UpdateAdvanceDrawTotal once; with events on, each row would charge the board again.
void AdvanceDraw::SetRow(AdvanceDrawItem& row, bool on)
{
    if (eng::Toggle* toggle = row.m_AdvanceToggle.Get()) toggle->SetIsOnWithoutNotify(on);
}

// The ids come in the order of the rows. The result is built from the toggles at each call, so it
// holds no draw that has been shut since.
std::vector<std::string> AdvanceDraw::GetSelectedAdvanceDrawIds() const
{
    std::vector<std::string> ids;
    for (const auto& item : drawItems)
        if (const AdvanceDrawItem* row = item.Get(); row && row->Picked()) ids.push_back(row->drawId);
    return ids;
}

bool AdvanceDraw::IsAnyAdvanceDrawSelected() const
{
    return std::any_of(drawItems.begin(), drawItems.end(), [](const auto& item) { return item && item->Picked(); });
}

// Leaves the total alone: whoever calls this must follow with UpdateAdvanceDrawTotal, or the board
// stays charged for draws that are no longer picked.
void AdvanceDraw::ClearOnlyDrawToggles()
{
    for (const auto& item : drawItems)
        if (AdvanceDrawItem* row = item.Get()) SetRow(*row, false);
}

// The count field and the select-all toggle are reset silently; their own handlers would otherwise
// run and work on the rows again.
void AdvanceDraw::ClearAllAdvanceDrawSelections()
{
    ClearOnlyDrawToggles();
    if (eng::InputField* count = selectCountInput.Get()) count->SetTextWithoutNotify({});
    if (eng::Toggle* all = selectAllToggle.Get()) all->SetIsOnWithoutNotify(false);
    UpdateAdvanceDrawTotal();
}

// The link between the picks and the money: the lottery UIManager charges the board's stakes for
// the new count and shows the total again. Every change of picks has to end here. The cast is
// needed because the shared instance is known only as the common controller; with another kind of
// controller nothing happens.
void AdvanceDraw::UpdateAdvanceDrawTotal()
{
    if (auto* ui = dynamic_cast<UIManager*>(Common::UIManager::Instance()))
        ui->SetAdvanceDrawTotal(static_cast<int>(GetSelectedAdvanceDrawIds().size()));
}

// Closed rows are left out in both directions. Switching on empties the typed count, as that
// number no longer describes the picks; switching off keeps it, which lets OnCountInputChanged
// call this without losing what is being typed.
void AdvanceDraw::OnSelectAllToggleChanged(bool isOn)
{
    for (const auto& item : drawItems)
        if (AdvanceDrawItem* row = item.Get(); row && row->Selectable()) SetRow(*row, isOn);
    // Emptying the count here is no count change: the rows stay picked and select-all stays on.
    if (eng::InputField* count = selectCountInput.Get(); count && isOn) count->SetTextWithoutNotify({});
    UpdateAdvanceDrawTotal();
}

// Picks the first open draws up to the typed number. With rows closed, open, open, open, a count
// of 2 picks the second and third; a count of 9 picks all three open ones.
void AdvanceDraw::OnCountInputChanged(const std::string& value)
{
    if (eng::Toggle* all = selectAllToggle.Get(); all && all->IsOn()) {
        // Switched off silently and then handled by hand, so the rows are cleared exactly once
        // before the typed count is applied.
        all->SetIsOnWithoutNotify(false);
        OnSelectAllToggleChanged(false);
    }
    if (value.empty()) {
        ClearOnlyDrawToggles();
        UpdateAdvanceDrawTotal();
        return;
    }
    const auto n = platform::json::ParseInteger(value);
    // Text that does not read as an integer picks nothing new and clears nothing at this point, so
    // the picks of the last readable count stand.
    if (!n) return;
    // Earlier picks are cleared first because the count is absolute: going from 5 to 2 must leave
    // two rows on. The total is updated only after the new rows are set.
    ClearOnlyDrawToggles();
    std::int64_t picked = 0;
    // Needed for screens where 0 means no draws at all; it returns before the loop, which would
    // otherwise switch on one row before testing the count.
    if (nonPositiveCountPicksNone && *n <= 0) {
        UpdateAdvanceDrawTotal();
        return;
    }
    for (const auto& item : drawItems) {
        AdvanceDrawItem* row = item.Get();
        if (!row || !row->Selectable()) continue;
        SetRow(*row, true);
        // The test follows the turn-on: a count of 0 or less still picks the first open draw.
        if (++picked >= *n) break;
    }
    UpdateAdvanceDrawTotal();
}

void AdvanceDraw::OnDrawItemToggleChanged(bool) { UpdateAdvanceDrawTotal(); }

// Writes the picks to the log and changes nothing. It looks at the toggle alone, which gives the
// same rows as Picked because Shut also switches the toggle off.
void AdvanceDraw::OnSubmitClicked() const
{
    for (const auto& item : drawItems)
        if (const AdvanceDrawItem* row = item.Get(); row && row->m_AdvanceToggle && row->m_AdvanceToggle->IsOn())
            Log::Info("Selected Draw: {} Time: {}", row->drawId, row->drawTime);
}

// --- ticket rows --------------------------------------------------------------------------------

namespace {
const Common::Binding<TicketRow> kTicketRowBindings[] = {
    COMMON_BINDING(TicketRow, Srno),     COMMON_BINDING(TicketRow, TicketId),    COMMON_BINDING(TicketRow, DrawDate),
    COMMON_BINDING(TicketRow, DrawTime), COMMON_BINDING(TicketRow, TotalPoints),
};
const Common::Binding<CancelTicketData> kCancelRowBindings[] = {
    COMMON_BINDING(CancelTicketData, m_SelectTicket), COMMON_BINDING(CancelTicketData, ResultMessage),
    COMMON_BINDING(CancelTicketData, SelectedImage),
};
const Common::Binding<ReprintTicketData> kReprintRowBindings[] = {COMMON_BINDING(ReprintTicketData, ReprintButton)};
}  // namespace

// Reads the paths for the plain, the cancel and the reprint row into one store, so the derived
// rows need only their own Bind and a key of either kind is already known there.
void TicketRow::Read(const eng::Props& props)
{
    m_paths.Read<TicketRow>(props, kTicketRowBindings);
    m_paths.Read<CancelTicketData>(props, kCancelRowBindings);
    m_paths.Read<ReprintTicketData>(props, kReprintRowBindings);
}

void TicketRow::Bind() { BindRow<TicketRow>(*this, m_paths, kTicketRowBindings); }

// The serial number is the position in the shown list, counted from 1, and not an id of the
// ticket. The other values are shown as the reply gave them.
void TicketRow::Show(int serial, const ListedTicket& ticket)
{
    SetText(Srno, std::to_string(serial));
    SetText(TicketId, ticket.ticketId);
    SetText(DrawDate, ticket.date);
    SetText(DrawTime, ticket.drawTime);
    SetText(TotalPoints, ticket.playPoints);
}

// The common cells are bound first, then the cancel parts from the same path store.
void CancelTicketData::Bind()
{
    TicketRow::Bind();
    BindRow<CancelTicketData>(*this, m_paths, kCancelRowBindings);
    // Without a button or picture of its own, the row itself is both.
    if (!m_SelectTicket) m_SelectTicket = eng::Handle<eng::Button>(GetComponent<eng::Button>());
    if (!SelectedImage) SelectedImage = eng::Handle<eng::Image>(GetComponent<eng::Image>());
}

void ReprintTicketData::Bind()
{
    TicketRow::Bind();
    BindRow<ReprintTicketData>(*this, m_paths, kReprintRowBindings);
}

// --- ticket panels ------------------------------------------------------------------------------

namespace {
const Common::Binding<TicketListPanel> kListBindings[] = {COMMON_BINDING(TicketListPanel, parent),
                                                          COMMON_BINDING(TicketListPanel, rowTemplate)};
const Common::Binding<CancelTicket> kCancelBindings[] = {COMMON_BINDING(CancelTicket, cancelTicketButton),
                                                        COMMON_BINDING(CancelTicket, cancelMessage)};
}  // namespace

void TicketListPanel::Read(const eng::Props& props)
{
    m_paths.Read<TicketListPanel>(props, kListBindings);
    gameId = props.Get<std::string>("gameId", gameId);
    limit = props.Get<int>("limit", limit);
}

// Derived panels must call this from their own Awake; without it there would be no list parent, no
// row template and no base URL.
void TicketListPanel::Awake()
{
    m_paths.Bind<TicketListPanel>(*this, kListBindings);
    m_BaseUrl = LoadBaseUrl();
}

std::string TicketListPanel::TicketsUrl() const
{
    return platform::Url::Format(m_BaseUrl, "/api/app/tickets?id={0}&limit={1}&gameId={2}",
                                 {userId, std::to_string(limit), ListGameId(gameId)});
}

// Must succeed before GetTickets starts, because TicketsUrl and the cancel request both use the
// userId set here. Without a stored id the panel keeps whatever rows it had. The id is read again
// at each showing, so a change of user is picked up.
bool TicketListPanel::ReadUser()
{
    const platform::IStore* store = Common::GameStore();
    if (!store || !store->HasKey("user_id")) {
        Log::Warning("User ID not found in the store: the tickets are not listed.");
        return false;
    }
    userId = store->GetString("user_id");
    return true;
}

void CancelTicket::Read(const eng::Props& props)
{
    TicketListPanel::Read(props);
    m_paths.Read<CancelTicket>(props, kCancelBindings);
}

void CancelTicket::Awake()
{
    TicketListPanel::Awake();
    m_paths.Bind<CancelTicket>(*this, kCancelBindings);
}

// Clears the message of an earlier cancel, so that it is not read as the outcome of a new one.
void CancelTicket::OnShown()
{
    SetText(cancelMessage, "");
    if (!ReadUser()) return;
    if (eng::Button* cancel = cancelTicketButton.Get()) {
        // OnShown runs at each showing and the button outlives them. Without removing the old
        // listeners, the third showing would leave three, and one press would send three cancel
        // requests.
        cancel->onClick.RemoveAllListeners();
        cancel->onClick.AddListener(*this, [this] { OnCancelClicked(); });
    }
    StartRoutine(GetTickets());
}

// Shared by the cancel and the reprint list; they differ in EmptiesOnFailure and in FillRow, which
// wires each row's button.
eng::Routine TicketListPanel::GetTickets()
{
    const std::string url = TicketsUrl();
    Log::Info("Fetching tickets from: {}", url);
    const platform::HttpResponse reply =
        co_await platform::Fetch(Common::GameHttp(), platform::HttpRequest::Get(url), platform::Owner(LifeToken()));
    // The cancel list empties whatever the answer; the reprint list keeps its rows over a lost one.
    const bool emptiesFirst = EmptiesOnFailure();
    if (emptiesFirst) RemoveRows(parent.Get());
    if (!reply.ok) {
        Log::Error("Error fetching tickets: {}", reply.error);
        co_return;
    }
    // Reached only with a reply in hand, so the reprint list is emptied before parsing: a reply
    // that cannot be parsed leaves it blank, while a lost request leaves the old rows.
    if (!emptiesFirst) RemoveRows(parent.Get());
    const auto list = ReadTicketList(reply.body);
    if (!list) {
        Log::Error("Failed to parse response: {}", list.error());
        co_return;
    }
    if (emptiesFirst) Log::Info("Tickets fetched: {}", reply.body);
    int serial = 0;
    for (const ListedTicket& ticket : list->tickets) {
        TicketRow* row = NewRow<TicketRow>(rowTemplate.Get(), parent.Get());
        if (!row) break;
        // Show fills the common cells, then FillRow adds what the concrete panel needs. The serial
        // is raised here, so the rows are numbered 1, 2, 3 in reply order.
        row->Show(++serial, ticket);
        FillRow(*row, ticket);
    }
    // A reply can hold readable tickets and an error together; the tickets are shown first and the
    // error is only logged.
    if (!list->error.empty()) Log::Error("Failed to parse response: {}", list->error);
}

void CancelTicket::FillRow(TicketRow& shown, const ListedTicket& ticket)
{
    // A template with another row behaviour still shows its common cells but gets no select
    // button.
    auto* row = dynamic_cast<CancelTicketData*>(&shown);
    if (!row) return;
    row->ticketId = ticket.ticketId;
    SetText(row->ResultMessage, ticket.resultState);
    if (eng::Image* tint = row->SelectedImage.Get()) tint->color = kRowUnselected;
    if (eng::Button* select = row->m_SelectTicket.Get()) {
        select->onClick.RemoveAllListeners();
        // Holds a handle and not the row itself, because the list may be rebuilt before the click
        // is handled; Get then gives nothing and the click is ignored.
        select->onClick.AddListener(*this, [this, handle = eng::Handle<CancelTicketData>(*row)] {
            if (CancelTicketData* r = handle.Get()) Select(*r);
        });
    }
}

void CancelTicket::Select(CancelTicketData& row)
{
    selectedTicketId = row.ticketId;
    Log::Info("Selected ticket for cancel: {}", selectedTicketId);
    // The old row is reset before the new one is tinted. When the same row is clicked twice, both
    // are one row, and this order leaves it shown as selected.
    if (CancelTicketData* previous = selectedTicketData.Get())
        if (eng::Image* tint = previous->SelectedImage.Get()) tint->color = kRowUnselected;
    if (eng::Image* tint = row.SelectedImage.Get()) tint->color = kRowSelected;
    selectedTicketData = row;
}

void CancelTicket::OnCancelClicked()
{
    if (selectedTicketId.empty()) {
        Log::Warning("No ticket selected to cancel.");
        return;
    }
    // Both ids are passed as copies kept by the routine, since the members can change while the
    // request is on its way.
    StartRoutine(CancelTicketRequest(selectedTicketId, userId));
}

eng::Routine CancelTicket::CancelTicketRequest(std::string ticketId, std::string user)
{
    platform::json::OrderedTree body;
    body["ticketid"] = ticketId;
    body["id"] = user;
    const std::string json = platform::json::Dump(body);
    Log::Info("Cancel Body : {}", json);
    std::string told;
    // The callback holds references to told and ticketId. Both live in this routine's frame, which
    // stays alive across the await, and told is read only after it has finished.
    co_await Common::SendTicketAct(
        Common::TicketAct::Cancel, platform::HttpRequest::PostJson(m_BaseUrl + "/api/app/cancelticket", json), m_BaseUrl,
        ListGameId(gameId), ticketId, platform::Owner(LifeToken()),
        [&](const Common::TicketActOutcome& outcome, const platform::HttpResponse& reply) {
            Log::Info("HTTP Status: {}", reply.status);
            Log::Info("Raw Cancel Ticket Response: {}", reply.body);
            if (!reply.ok) Log::Error("Cancel Ticket Error: {}", reply.error);
            told = Common::TicketActText(Common::TicketAct::Cancel, ticketId, outcome);
        });
    // The retailer reads how it ended, and the next Cancel needs a ticket chosen again: the same
    // id is never sent twice by a second press.
    SetText(cancelMessage, told);
    selectedTicketId.clear();
    selectedTicketData = eng::Handle<CancelTicketData>();
    RefreshInfo();
}

// Runs after a cancel whatever its outcome, so the list shows the tickets as the server now has
// them and not as the reply suggests.
void CancelTicket::RefreshInfo()
{
    if (Common::PlayerData* player = Common::PlayerData::Instance()) player->SetPlayerBalance(false);
    StartRoutine(GetTickets());
}

// Has no message or button of its own to reset, unlike the cancel panel; without a user id the
// list is left as it was.
void ReprintTicket::OnShown()
{
    if (ReadUser()) StartRoutine(GetTickets());
}

void ReprintTicket::FillRow(TicketRow& shown, const ListedTicket& ticket)
{
    auto* row = dynamic_cast<ReprintTicketData*>(&shown);
    eng::Button* reprint = row ? row->ReprintButton.Get() : nullptr;
    // Covers both a row of another kind and a reprint row without a button; the common cells have
    // already been filled by then.
    if (!reprint) return;
    // A screen that shows a ticket's bets opens them from here, so the button says so.
    const auto* lottery = dynamic_cast<const ApiHandler*>(Common::ApiHandler::Instance());
    if (lottery && lottery->ViewBet)
        if (auto* text = reprint->Object().GetComponentInChildren<eng::Label>(true)) text->text = "View";
    reprint->onClick.RemoveAllListeners();
    // The ticket id is copied into the listener because the parsed list is gone once GetTickets
    // ends. The handler is looked up at the click, so a missing one makes the click do nothing
    // beyond the log line.
    reprint->onClick.AddListener(*this, [id = ticket.ticketId] {
        Log::Info("Reprinting ticket: {}", id);
        if (Common::ApiHandler* api = Common::ApiHandler::Instance()) api->OnReprintButtonClicked(id);
    });
}

// --- view bet --------------------------------------------------------------------------------

namespace {
const Common::Binding<ViewBetRow> kViewBetRowBindings[] = {COMMON_BINDING(ViewBetRow, drawNoText),
                                                           COMMON_BINDING(ViewBetRow, betValueText)};
}  // namespace

void ViewBetRow::Read(const eng::Props& props) { m_paths.Read<ViewBetRow>(props, kViewBetRowBindings); }

void ViewBetRow::Bind() { BindRow<ViewBetRow>(*this, m_paths, kViewBetRowBindings); }

// Replaces the panel's rows with the ticket's lines. The old rows go first, so a ticket without
// lines leaves an empty panel and not the previous ticket's bets.
void ShowViewBetRows(eng::SceneObject* parent, const eng::SceneObject* rowTemplate,
                     const std::vector<Common::PrintTicketReply::DrawItem>& lines)
{
    RemoveRows(parent);
    for (const Common::PrintTicketReply::DrawItem& line : lines) {
        // Lines without a draw number are left out and take up no row.
        if (line.drawno.empty()) continue;
        ViewBetRow* row = NewRow<ViewBetRow>(rowTemplate, parent);
        if (!row) return;
        SetText(row->drawNoText, line.drawno);
        // Shows whole numbers: the cast cuts off a fraction and does not round, so 12.9 would be
        // shown as 12.
        SetText(row->betValueText, std::to_string(static_cast<long long>(line.drawtotal)));
    }
}

// --- account statement ------------------------------------------------------------------------

namespace {
const Common::Binding<AccountData> kDayRowBindings[] = {
    COMMON_BINDING(AccountData, Srno),          COMMON_BINDING(AccountData, dateText),
    COMMON_BINDING(AccountData, playPointsText), COMMON_BINDING(AccountData, winPointsText),
    COMMON_BINDING(AccountData, endPointsText),
};
const Common::Binding<AccountPanel> kAccountBindings[] = {
    COMMON_BINDING(AccountPanel, FetchWithSelectedDate), COMMON_BINDING(AccountPanel, PrintButtonCounterSale),
    COMMON_BINDING(AccountPanel, PrintButtonNetToPay),   COMMON_BINDING(AccountPanel, CounterSaleButton),
    COMMON_BINDING(AccountPanel, NetToPayButton),        COMMON_BINDING(AccountPanel, m_SelectDateButton),
    COMMON_BINDING(AccountPanel, rowTemplate),           COMMON_BINDING(AccountPanel, historyDataParent),
    COMMON_BINDING(AccountPanel, m_DateObject),          COMMON_BINDING(AccountPanel, m_AccountUserNameText),
    COMMON_BINDING(AccountPanel, m_AccountFromDate),     COMMON_BINDING(AccountPanel, m_AccountToDate),
    COMMON_BINDING(AccountPanel, playPointsText),        COMMON_BINDING(AccountPanel, winPointsText),
    COMMON_BINDING(AccountPanel, m_OutStanding),         COMMON_BINDING(AccountPanel, m_Commision),
    COMMON_BINDING(AccountPanel, m_Ntp),                 COMMON_BINDING(AccountPanel, m_ServerTime),
};
}  // namespace

void AccountData::Read(const eng::Props& props) { m_paths.Read<AccountData>(props, kDayRowBindings); }

void AccountData::Bind() { BindRow<AccountData>(*this, m_paths, kDayRowBindings); }

void AccountData::Show(int serial, const StatementDay& day)
{
    SetText(Srno, std::to_string(serial));
    SetText(dateText, day.date);
    SetText(playPointsText, std::to_string(day.playpoints));
    SetText(winPointsText, std::to_string(day.winpoints));
    SetText(endPointsText, std::to_string(day.net));
}

void AccountPanel::Read(const eng::Props& props)
{
    m_paths.Read<AccountPanel>(props, kAccountBindings);
    m_counterPaths = props.Get<std::vector<std::string>>("CounterSaleObjects", {});
    m_netPaths = props.Get<std::vector<std::string>>("NetToPayObjects", {});
    gameId = props.Get<std::string>("gameId", gameId);
}

void AccountPanel::Awake()
{
    m_paths.Bind<AccountPanel>(*this, kAccountBindings);
    for (const std::string& path : m_counterPaths) CounterSaleObjects.emplace_back(Find<eng::SceneObject>(path));
    for (const std::string& path : m_netPaths) NetToPayObjects.emplace_back(Find<eng::SceneObject>(path));
    SetActive(m_DateObject, false);
    m_BaseUrl = LoadBaseUrl();
    // Bound once: showing the panel again adds no second action to a click.
    auto bind = [this](const eng::Handle<eng::Button>& b, void (AccountPanel::*fn)()) {
        if (eng::Button* button = b.Get()) button->onClick.AddListener(*this, [this, fn] { (this->*fn)(); });
    };
    bind(CounterSaleButton, &AccountPanel::ShowCounterSale);
    bind(NetToPayButton, &AccountPanel::ShowNetToPay);
    bind(FetchWithSelectedDate, &AccountPanel::OnNewDateSelected);
    bind(PrintButtonCounterSale, &AccountPanel::OnCounterSaleButtonClicked);
    bind(PrintButtonNetToPay, &AccountPanel::OnNetToPayButtonClicked);
    if (eng::Button* select = m_SelectDateButton.Get())
        select->onClick.AddListener(*this, [this] {
            // The same button opens and closes the date picker, by turning round its own active
            // flag.
            if (eng::SceneObject* dates = m_DateObject.Get()) dates->SetActive(!dates->ActiveSelf());
        });
}

void AccountPanel::Start()
{
    // A print function set before Start is kept. The default one looks up the printer at each
    // print, so the printer may appear later than this panel; it returns false when the printer is
    // not one that can print statements.
    if (printStatement) return;
    printStatement = [](const StatementPrint& page) {
        auto* printer = dynamic_cast<StatementTicketPrinter*>(Common::TicketPrinter::Instance());
        return printer && printer->PrintStatement(page);
    };
}

// Each showing begins afresh: the user is read again, the range goes back to today and the
// counter-sale tab is in front, whatever was chosen last time.
void AccountPanel::OnShown()
{
    const platform::IStore* store = Common::GameStore();
    userId = store ? store->GetString("user_id") : std::string{};
    // These two members are the range asked for. SendPrint uses them, while the labels may later
    // be overwritten with the dates in the reply or with dashes.
    startDate = endDate = Today();
    SetText(m_AccountFromDate, startDate);
    SetText(m_AccountToDate, endDate);
    FetchBoth();
    ShowCounterSale();
}

// The summary and the day rows come from two separate requests that run side by side, so either
// can fail or arrive first without holding up the other.
void AccountPanel::FetchBoth()
{
    StartRoutine(FetchReportDetails(startDate, endDate));
    StartRoutine(FetchGameHistory(startDate, endDate));
}

void AccountPanel::OnNewDateSelected()
{
    const DateSelected* dates = Dates();
    const std::string from = services::WireDate(dates ? dates->GetHistoryFromDate() : DateSelected::kUnset);
    const std::string to = services::WireDate(dates ? dates->GetHistoryToDate() : DateSelected::kUnset);
    // A refused range is not kept: the statement and its prints stay those of the last range asked.
    if (const std::string refusal = services::RangeRefusal(from, to); !refusal.empty()) {
        Log::Warning("Statement not asked: {}", refusal);
        if (Common::UIManager* ui = Common::UIManager::Instance()) ui->ShowSaleNotice(refusal, 5.0);
        return;
    }
    startDate = from;
    endDate = to;
    SetText(m_AccountFromDate, startDate);
    SetText(m_AccountToDate, endDate);
    Log::Info("Selected Date Range: {} to {}", startDate, endDate);
    FetchBoth();
}

// The two object lists are always switched in opposite directions, so one tab is visible at a
// time. Nothing is fetched: both tabs show parts of the same summary.
void AccountPanel::ShowTab(bool counterSale)
{
    for (const auto& o : CounterSaleObjects) SetActive(o, counterSale);
    for (const auto& o : NetToPayObjects) SetActive(o, !counterSale);
    const auto tint = [](const eng::Handle<eng::Button>& tab, const eng::Color& color) {
        if (eng::Button* b = tab.Get())
            if (auto* image = b->Object().GetComponent<eng::Image>()) image->color = color;
    };
    tint(CounterSaleButton, counterSale ? kTabSelected : kTabNormal);
    tint(NetToPayButton, counterSale ? kTabNormal : kTabSelected);
}

void AccountPanel::ShowCounterSale() { ShowTab(true); }

void AccountPanel::ShowNetToPay() { ShowTab(false); }

// The user, play and win figures come from the shared labels, so a print made before the reply has
// arrived carries what the labels show at that moment. The fields of the other tab stay empty.
void AccountPanel::SendPrint(bool netToPay)
{
    // The printed range is the one asked for; the figures are the texts as shown.
    StatementPrint page{netToPay, startDate, endDate, TextOf(playPointsText), TextOf(winPointsText), {}, {}, {}};
    if (netToPay) {
        page.commission = TextOf(m_Commision);
        page.netToPayAmount = TextOf(m_Ntp);
    } else {
        page.outStanding = TextOf(m_OutStanding);
    }
    // Covers both a missing print function and one that reports failure; the player gets no
    // message here, only the log does.
    if (!printStatement || !printStatement(page)) Log::Error("❌ Ticket printer missing: the statement was not printed.");
}

void AccountPanel::OnCounterSaleButtonClicked() { SendPrint(false); }

void AccountPanel::OnNetToPayButtonClicked() { SendPrint(true); }

std::string AccountPanel::AccountUrl(const std::string& start, const std::string& end) const
{
    return platform::Url::Format(m_BaseUrl, "/api/app/accounts?id={0}&startDate={1}&endDate={2}&gameId={3}",
                                 {userId, start, end, ListGameId(gameId)});
}

std::string AccountPanel::HistoryUrl(const std::string& start, const std::string& end) const
{
    return platform::Url::Format(m_BaseUrl, "/api/app/gamehistorybydatewise?id={0}&startDate={1}&endDate={2}&gameId={3}",
                                 {userId, start, end, ListGameId(gameId)});
}

// Puts a dash into the nine summary labels, the two dates included. The members startDate and
// endDate are kept, so a print made after a failure carries the range asked for with dashes as its
// figures.
void AccountPanel::BlankSummary()
{
    // Figures of an earlier range must never stand (or print) under this one's dates.
    for (const auto* label : {&m_AccountUserNameText, &m_AccountFromDate, &m_AccountToDate, &playPointsText, &winPointsText, &m_OutStanding,
                              &m_Commision, &m_Ntp, &m_ServerTime})
        SetText(*label, "-");
}

// Each way of failing, be it a lost request, an unreadable reply, a refusal or missing data,
// blanks the summary before leaving. A new early exit must do the same. The dates are taken as
// copies, since the members can change during the wait.
eng::Routine AccountPanel::FetchReportDetails(std::string start, std::string end)
{
    const std::string url = AccountUrl(start, end);
    Log::Error("FetchReportDetails {}", url);
    Log::Info("NTP {}", url);
    const platform::HttpResponse reply =
        co_await platform::Fetch(Common::GameHttp(), platform::HttpRequest::Get(url), platform::Owner(LifeToken()));
    if (!reply.ok) {
        Log::Error("Report Details Request Failed: {}", reply.error);
        BlankSummary();
        co_return;
    }
    Log::Info("Report Details Response: {}", reply.body);
    const auto report = ReadAccount(reply.body);
    if (!report) {
        Log::Error("Failed to parse report details response: {}", report.error());
        BlankSummary();
        co_return;
    }
    if (!report->success || !report->data) {
        Log::Warning("Failed to load report details: {}", report->message);
        BlankSummary();
        co_return;
    }
    const AccountSummary& d = *report->data;
    SetText(m_AccountUserNameText, d.name);
    // The labels show the range the server answered for, which replaces the asked range set
    // earlier.
    SetText(m_AccountFromDate, d.startDate);
    SetText(m_AccountToDate, d.endDate);
    SetText(playPointsText, std::to_string(d.playpoints));
    SetText(winPointsText, std::to_string(d.winpoints));
    // The label takes the reply's net figure, not a field of its own name; the net-to-pay figure
    // is the separate ntp value below.
    SetText(m_OutStanding, std::to_string(d.net));
    SetText(m_Commision, std::to_string(d.commission));
    SetText(m_Ntp, std::to_string(d.ntp));
    SetText(m_ServerTime, d.servertime);
}

eng::Routine AccountPanel::FetchGameHistory(std::string start, std::string end)
{
    const std::string url = HistoryUrl(start, end);
    Log::Error("FetchGameHistory {}", url);
    const platform::HttpResponse reply =
        co_await platform::Fetch(Common::GameHttp(), platform::HttpRequest::Get(url), platform::Owner(LifeToken()));
    if (!reply.ok) {
        Log::Error("Game History Request Failed: {}", reply.error);
        co_return;
    }
    Log::Info("Game History Response: {}", reply.body);
    const auto history = ReadStatement(reply.body);
    if (!history) {
        Log::Error("Failed to parse game history response: {}", history.error());
        co_return;
    }
    // Rows are removed only once the reply has been parsed. A lost or unreadable reply keeps the
    // rows on screen, while a parsed refusal empties the list.
    RemoveRows(historyDataParent.Get());
    if (!history->success || !history->data) {
        Log::Error("Failed to load game history: {}", history->message);
        co_return;
    }
    int serial = 0;
    for (const StatementDay& day : *history->data) {
        AccountData* row = NewRow<AccountData>(rowTemplate.Get(), historyDataParent.Get());
        if (!row) break;
        row->Show(++serial, day);
    }
}

// --- day results ------------------------------------------------------------------------------

namespace {
const Common::Binding<GameResultItem> kResultRowBindings[] = {
    COMMON_BINDING(GameResultItem, TimeText), COMMON_BINDING(GameResultItem, BoosterText),
    COMMON_BINDING(GameResultItem, DrawnoText), COMMON_BINDING(GameResultItem, ResultImage),
};
const Common::Binding<GameResult> kResultBindings[] = {
    COMMON_BINDING(GameResult, resultContentParent), COMMON_BINDING(GameResult, rowTemplate),
    COMMON_BINDING(GameResult, m_NoDataGameResult),  COMMON_BINDING(GameResult, FetchWithSelectedDate),
    COMMON_BINDING(GameResult, m_SelectedDate),
};
}  // namespace

void GameResultItem::Read(const eng::Props& props) { m_paths.Read<GameResultItem>(props, kResultRowBindings); }

void GameResultItem::Bind() { BindRow<GameResultItem>(*this, m_paths, kResultRowBindings); }

// The sprite list is ordered by draw number, the first entry belonging to number 1; ShowResult
// relies on this order.
void GameResult::Read(const eng::Props& props)
{
    m_paths.Read<GameResult>(props, kResultBindings);
    m_GameResult = props.Get<std::string>("m_GameResult", m_GameResult);
    gameId = props.Get<std::string>("gameId", gameId);
    textRows = props.Get<bool>("textRows", textRows);
    m_ResultSprites = props.Get<std::vector<std::string>>("m_ResultSprites", {});
}

void GameResult::Awake()
{
    m_paths.Bind<GameResult>(*this, kResultBindings);
    m_BaseUrl = LoadBaseUrl();
    if (eng::Button* fetch = FetchWithSelectedDate.Get()) fetch->onClick.AddListener(*this, [this] { OnNewDateSelected(); });
}

// The single way in for both a fresh showing and a picked date, so the label and the request
// always name the same date.
void GameResult::ShowDate(const std::string& date)
{
    fixedDate = date;
    SetText(m_SelectedDate, date);
    StartRoutine(FetchGameResults(date));
}

void GameResult::OnShown()
{
    // Hidden before the request so that a "no data" notice from an earlier date is not seen while
    // the new one loads.
    SetActive(m_NoDataGameResult, false);
    ShowDate(Today());
}

void GameResult::OnNewDateSelected()
{
    const DateSelected* dates = Dates();
    const std::string date = services::WireDate(dates ? dates->GetSingleDate() : DateSelected::kUnset);
    Log::Info("Selected date: {}", date);
    ShowDate(date);
}

// m_GameResult is only the path; the query is added here, so a path set on the screen must not
// bring a query of its own.
std::string GameResult::ResultsUrl(const std::string& date) const
{
    return platform::Url::Format(m_BaseUrl, m_GameResult + "?date={0}&gameId={1}", {date, ListGameId(gameId)});
}

eng::Routine GameResult::FetchGameResults(std::string date)
{
    const platform::HttpResponse reply = co_await platform::Fetch(
        Common::GameHttp(), platform::HttpRequest::Get(ResultsUrl(date)), platform::Owner(LifeToken()));
    if (!reply.ok) {
        Log::Error("API Error: {}", reply.error);
        co_return;
    }
    const auto results = ReadDayResults(reply.body);
    if (!results) {
        Log::Error("JSON Parsing Error: {}", results.error());
        co_return;
    }
    Log::Info("Raw Response : {}", reply.body);
    RemoveRows(resultContentParent.Get());
    // Three cases are kept apart. Without a result list the rows go and the notice stays as it
    // was; an empty list shows the notice; a filled one hides it and builds the rows.
    if (!results->ResultData) co_return;
    if (results->ResultData->empty()) {
        Log::Info("NO DATA");
        SetActive(m_NoDataGameResult, true);
        co_return;
    }
    SetActive(m_NoDataGameResult, false);
    for (const DayResult& result : *results->ResultData) {
        GameResultItem* row = NewRow<GameResultItem>(rowTemplate.Get(), resultContentParent.Get());
        if (!row) break;
        ShowResult(*row, result);
    }
}

void GameResult::ShowResult(GameResultItem& row, const DayResult& result) const
{
    // Text rows show the time and the number just as the reply has them and need neither sprites
    // nor a parsed number, so they leave before those checks.
    if (textRows) {
        SetText(row.TimeText, result.generated_time);
        SetText(row.DrawnoText, result.drawno);
        return;
    }
    if (eng::Label* booster = row.BoosterText.Get()) {
        const auto text = BoosterText(result.booster);
        booster->text = text.value_or("");
        // A result without a booster hides the label's whole object; setting it in both cases
        // keeps a row from showing the template's state.
        booster->Object().SetActive(text.has_value());
    }
    const auto time = DayResultTime(result);
    // A time that cannot be shown is logged and leaves the row's template text.
    if (time) SetText(row.TimeText, *time);
    else Log::Error("JSON Parsing Error: {}", time.error());
    const auto n = platform::json::ParseInteger(result.drawno);
    if (!n) {
        Log::Error("Invalid drawno value: {}", result.drawno);
        return;
    }
    // Numbers count from 1 and the list from 0, so "3" takes entry 2. With 12 sprites, 0 and 13
    // are both refused here, and the row keeps its template picture while its time and booster
    // stay filled.
    if (*n < 1 || *n > static_cast<std::int64_t>(m_ResultSprites.size())) {
        Log::Warning("Sprite index out of range: {}", *n - 1);
        return;
    }
    if (eng::Image* image = row.ResultImage.Get()) image->sprite = m_ResultSprites[static_cast<std::size_t>(*n - 1)];
}

}  // namespace Families::Lottery
