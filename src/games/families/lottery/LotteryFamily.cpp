/*
 * Handles timing, results, the strip of past draws and the sales of a game whose stakes can go to
 * several coming draws at once. BetManager::CreateBet chooses between the common sale and, when
 * advance draws are selected, ApiHandler::CreateAdvanceBet, whose reply OnAdvanceBetAnswer
 * settles. UIManager::advanceDrawTotal is shared: BetManager multiplies coin movements by it, so a
 * change of the count has to go through SetAdvanceDrawTotal, which also settles stakes already on
 * the board. The moments set in ApplyLotteryValues reach the overlay through ApiHandler::OnMoment.
 */
#include "games/families/lottery/LotteryFamily.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/SceneObject.h"
#include "games/common/BetAmount.h"
#include "games/common/PlayerData.h"
#include "games/common/Reveal.h"
#include "games/common/SaleCheck.h"
#include "games/common/Services.h"
#include "games/common/Text.h"
#include "games/families/lottery/Panels.h"
#include "platform/Http.h"
#include "platform/Owner.h"
#include "platform/Json.h"
#include "platform/Url.h"

namespace Families::Lottery {

// Overwrites only the fields named here and keeps whatever else the caller has set, so a game that
// needs a different value for one of them has to set it after this call.
void ApplyLotteryValues(Common::GameProfile& p)
{
    p.betsCloseAt = 11;
    p.resultWindow = {3, 4};
    p.rearmAt = 89;
    p.zeroAt = 2;
    p.timerLabels = {Common::TimerLabel{[](double t) { return HoursClock(t); }, {}, {}}};
    p.fill = Common::FillDirection::Grows;
    // The overlay shows from 10 s left to above 4 s and goes at 4 s; a late synchronisation below 4
    // only hides it.
    p.moments = {{kDrawClosedShown, {4, 10, false}}, {kDrawClosedHidden, {-1, 4, false}}};
    p.paths.createBet = "/api/app/createbetnew";
    p.paths.lastResultsWithGameId = "/api/app/gridresults?adminId={0}&gameId={1}&limit=50";
    p.createBet.withTimeId = true;
    p.createBet.ticketData = Common::TicketDataShape::Array;
    p.createBet.logName = "CreateNormalBet";
    p.createBet.parseErrorText = " Error parsing CreateNormalBet response: {}";
    p.createBet.noTicketDataText = "⚠️ ticketData array empty or missing";
    p.createBet.noTicketIdText = "⚠️ Ticket ID not found in ticketData";
    p.createBet.ticketIdText = "Ticket ID: {}";
    p.ticketFetch.rawReply = "Ticket Details Raw Response: {0}";
    p.printerMode = Common::PrinterModeSource::ScreenValue;
    p.startup = {Common::StartupStep::Balance, Common::StartupStep::ShowLoader, Common::StartupStep::NextDrawTime,
                 Common::StartupStep::LastResults, Common::StartupStep::Timer, Common::StartupStep::DeviceCheck,
                 Common::StartupStep::TempWin};
    p.modes.printer.clearsOnSend = true;
    p.modes.points.clearsOnSend = true;
    p.modes.points.locksOnBet = false;
    p.modes.points.restoresBets = false;
    p.lines = {Common::LineShape::One};
    // Set after the assignment to lines, which replaces the whole value and would otherwise wipe
    // this key.
    p.lines.qtyKey = "qty";
    p.cancelLast = Common::CancelLast::None;
}

// --- ApiHandler -------------------------------------------------------------------------------

namespace {
// The same table serves Read, which takes the paths from the properties, and Awake, which binds
// the members, so a new bound member needs an entry here.
const Common::Binding<ApiHandler> kBindings[] = {
    COMMON_BINDING(ApiHandler, m_CurrentDrawTimeText), COMMON_BINDING(ApiHandler, m_CurrentDate_Top),
    COMMON_BINDING(ApiHandler, m_GameIdTextTop), COMMON_BINDING(ApiHandler, m_UserName),
    COMMON_BINDING(ApiHandler, viewBetPanel), COMMON_BINDING(ApiHandler, viewBetParent),
    COMMON_BINDING(ApiHandler, viewBetRowTemplate), COMMON_BINDING(ApiHandler, m_CloseViewBUtton)};
}  // namespace

void ApiHandler::Read(const eng::Props& props)
{
    Common::ApiHandler::Read(props);
    ViewBet = props.Get<bool>("ViewBet", false);
    m_ownPaths.Read<ApiHandler>(props, kBindings);
}

void ApiHandler::Awake()
{
    Common::ApiHandler::Awake();
    m_ownPaths.Bind<ApiHandler>(*this, kBindings);
}

void ApiHandler::Start()
{
    if (eng::Label* date = m_CurrentDate_Top.Get()) date->text = Common::DashedDate(eng::DatePicker::Today());
    if (eng::Label* user = m_UserName.Get()) user->text = "Terminal ID - " + Common::SignedInUser();
    if (eng::Label* top = m_GameIdTextTop.Get()) top->text = m_gameId;
    // Hidden until OnTicketFetched opens it; the close button below hides it again.
    if (eng::SceneObject* panel = viewBetPanel.Get()) panel->SetActive(false);
    if (eng::Button* close = m_CloseViewBUtton.Get())
        close->onClick.AddListener(*this, [this] {
            if (eng::SceneObject* panel = viewBetPanel.Get()) panel->SetActive(false);
        });
    Common::ApiHandler::Start();
}

void ApiHandler::OnTicketFetched(const Common::PrintTicketReply& reply)
{
    eng::SceneObject* panel = viewBetPanel.Get();
    // ViewBet is false unless the screen's properties turn it on, and without it a fetched ticket
    // changes nothing here.
    if (!ViewBet || !panel) return;
    panel->SetActive(true);
    ShowViewBetRows(viewBetParent.Get(), viewBetRowTemplate.Get(), reply.drawData);
}

void ApiHandler::ProcessTimeResponse(std::string_view body)
{
    const auto reply = Common::ReadTimeApiResponse(body);
    if (!reply) {
        Log::Error("❌ JSON Parse Error: {}", reply.error());
        return;
    }
    // A reply without a time is passed over quietly: neither the cycle length nor the countdown
    // changes.
    if (reply->time.empty()) return;
    // Stored before the countdown starts, and also when the time text is refused below; in that
    // case no new countdown is started.
    cycle.maxTime = static_cast<double>(reply->totalTimer);
    const auto seconds = ReadMinutesSeconds(reply->time);
    if (!seconds) {
        Log::Error("❌ Invalid time format: {}", reply->time);
        return;
    }
    StartCountdown(*seconds);
}

void ApiHandler::FetchNextDrawTime()
{
    const std::string admin = Common::RequestClient::AdminId();
    // The two requests are independent and may answer in either order, as each handler writes only
    // its own label.
    Run(Requests().GetRequest(platform::Url::Format(Requests().Root(), kCurrentDrawPath, {m_gameId, admin}),
                   [this](std::string_view body) { ProcessCurrentGameTime(body); }));
    Run(Requests().GetRequest(platform::Url::Format(Requests().Root(), kNextDrawPath, {m_gameId, admin}),
                   [this](std::string_view body) { ProcessNextGameTime(body); }));
}

void ApiHandler::ProcessCurrentGameTime(std::string_view body)
{
    const auto times = ReadDrawTimes(body, "currentdraw");
    if (!times) {
        Log::Error("Current draw time reply refused: {}", times.error());
        return;
    }
    // A reply can be readable and still hold no time; the label and the sale's draw time then keep
    // their last values.
    if (!*times) return;
    if (eng::Label* label = m_CurrentDrawTimeText.Get()) label->text = **times;
    // The open draw as the sale check's key: the draw a sale of this moment goes to.
    Sale().SetSaleDrawTime(**times);
}

// Unlike the current draw's time, this one is only displayed and plays no part in the sale check.
void ApiHandler::ProcessNextGameTime(std::string_view body)
{
    const auto times = ReadDrawTimes(body, "nextdraw");
    if (!times) {
        Log::Error("Next draw time reply refused: {}", times.error());
        return;
    }
    if (!*times) return;
    if (eng::Label* label = m_NextDrawTimeText.Get()) label->text = **times;
}

void ApiHandler::ProcessGameHistory(std::string_view body)
{
    const auto grid = ReadGrid(body);
    if (!grid) {
        Log::Error("❌ Error parsing draw result JSON: {}", grid.error());
        return;
    }
    if (grid->outcome == Grid::Outcome::NoHistory) {
        Log::Warning("⚠ No draw history found.");
        return;
    }
    if (grid->outcome == Grid::Outcome::NoValid) {
        Log::Warning("⚠ No valid draw data after flattening.");
        return;
    }
    // The newest draw is the last cell. Calling back() relies on ReadGrid reporting an empty grid
    // as one of the two outcomes above.
    const GridCell& newest = grid->cells.back();
    // Only the first history with a readable newest number sets the earlier draw and the reveal's
    // pose; later replies just redraw the strip. If the number cannot be read, the flag stays
    // false and the next reply tries again.
    if (!isPrevValuseSet) {
        if (auto outcome = Profile().outcome(newest.drawno)) {
            isPrevValuseSet = true;
            draw.KnowEarlier(*outcome, {});
            if (Common::Reveal* reveal = Common::Reveal::Instance()) reveal->Pose(*outcome);
        }
    }
    if (auto* strip = dynamic_cast<GameHistoryHandler*>(Common::GameHistoryHandler::Instance())) strip->ShowGrid(grid->cells);
}

void ApiHandler::CreateBet(const std::string& totalBet, const std::vector<Common::SimpleDraw>& draws)
{
    // The sale needs a time id, so that request goes first, with ReadTimeId to read its reply; the
    // closing text is for a draw that could not be found.
    Sale().CreateBetAfterTimeId(platform::Url::Format(Requests().Root(), kTimeIdPath, {m_gameId, Common::RequestClient::AdminId()}), ReadTimeId, totalBet, draws,
                         "Bet not sent: the draw could not be found. Please try again.");
}

namespace {
/// The points of one ticket of an advance sale: the board's stakes, which each draw's ticket carries.
double TicketStake(const std::vector<Common::SimpleDraw>& draws)
{
    // Lines of 20 and 30 give 50 however many advance draws are selected, since the draw count is
    // not part of this sum.
    double total = 0;
    for (const Common::SimpleDraw& d : draws) total += static_cast<double>(d.drawtotal);
    return total;
}
}  // namespace

void ApiHandler::CreateAdvanceBet(const std::vector<Common::SimpleDraw>& draws, const std::vector<std::string>& advanceDraws)
{
    Log::Info("Advance Draw API Called");
    platform::json::OrderedTree body;
    body["userId"] = Common::RequestClient::UserId();
    body["adminId"] = Common::RequestClient::AdminId();
    body["gameId"] = m_gameId;
    body["advanceDraws"] = advanceDraws;
    // Created as an array up front, so that a sale without lines would still carry an empty list
    // and not a missing field.
    body["draws"] = platform::json::OrderedTree::array();
    for (const Common::SimpleDraw& d : draws)
        body["draws"].push_back({{"label", d.label}, {"drawno", d.drawno}, {"qty", d.drawqty}, {"drawtotal", d.drawtotal}});
    const std::string url = Requests().Root() + "/api/app/createbetlottory";
    const std::string json = platform::json::Dump(body);
    Log::Info("AdvanceBet URL: {}", url);
    Log::Info("AdvanceBet BODY: {}", json);
    // Every ticket of this sale carries the board's stakes until its own details answer.
    Sale().ticket.sentDraws = draws;
    Sale().ticket.stakes = Common::StakesPerNumber(draws);
    // The sale is marked as sent and its stake noted before the request starts, so the answer
    // finds that state in place.
    draw.SaleSent();
    Sale().SaleLeft(TicketStake(draws));
    // The lambda captures nothing and takes the url and body by value: parameters are copied into
    // the coroutine's frame, while captures would go with the temporary lambda at the first
    // suspension. The handler itself stays a reference, and the fetch gets its LifeToken as owner.
    Run([](ApiHandler& self, std::string u, std::string b) -> eng::Routine {
        const platform::HttpResponse reply = co_await platform::Fetch(
            Common::GameHttp(), platform::HttpRequest::PostJson(std::move(u), std::move(b)), platform::Owner(self.LifeToken()));
        self.OnAdvanceBetAnswer(reply);
    }(*this, url, json));
}

// Sorts the answer into four ends: unknown goes to the doubt handling, not sent and refused both
// release the sale with a message, and sold goes on to the tickets. The order matters, because an
// unknown outcome must leave before SaleAnswered is told anything.
void ApiHandler::OnAdvanceBetAnswer(const platform::HttpResponse& reply)
{
    if (!reply.ok) Log::Error("POST Error: {}", reply.error);
    else Log::Info("AdvanceBet Response: {}", reply.body);
    const auto tree = platform::json::ParseObject(reply.body);
    // Status 0 means no HTTP answer arrived, so there is no body whose parsing is worth reporting.
    if (!tree && reply.status != 0) Log::Error("AdvanceBet Parse Error: {}", tree.error());
    // The same judge as a current-draw sale: only an answer that says no is a refusal, and an
    // answer cut short or unreadable may still hold tickets the server recorded.
    const Common::SaleVerdict verdict = Common::JudgeCreateBet(reply, Common::TicketDataShape::Array, PrintsTickets());
    // An unknown outcome may hold tickets the server recorded: it is looked up as any sale is.
    if (verdict.answer == Common::SaleAnswer::Unknown) {
        // The stake is worked out again from the lines CreateAdvanceBet stored, since the reply
        // cannot be relied on to give it.
        Sale().AdvanceSaleInDoubt(TicketStake(Sale().ticket.sentDraws));
        return;
    }
    // Only an answer that says no (or a request that never left) gives the stake back.
    const bool notSold = verdict.answer != Common::SaleAnswer::Sold;
    draw.SaleAnswered(notSold);
    if (verdict.answer == Common::SaleAnswer::NotSent) {
        Sale().CreateBetNotAccepted("The sale did not reach the server: nothing was sold. Check the connection and sell it again.");
        return;
    }
    if (notSold) {
        // An empty server message is passed on as empty, so the prefix never stands alone.
        Sale().CreateBetNotAccepted(verdict.message.empty() ? std::string() : "Bet not accepted: " + verdict.message);
        return;
    }
    // The sale is already settled at this point; what follows only concerns printing.
    if (!PrintsTickets()) return;
    const platform::json::Tree* tickets = tree ? platform::json::NonEmptyArray(platform::json::Find(*tree, "ticketData")) : nullptr;
    if (!tickets) {
        Log::Warning("No ticket data found");
        return;
    }
    // Each ticket id gets its own fetch and print, so a reply with three ids starts three. Entries
    // that are not objects or have no id are skipped.
    for (const platform::json::Tree& item : *tickets) {
        const std::string id = item.is_object() ? platform::json::Text(item, "ticketid") : std::string{};
        if (id.empty()) continue;
        Log::Info("Advance Ticket Generated: {}", id);
        Sale().ticket.barcodeText = id;
        Sale().FetchAndPrintTicketDetails(id, Common::RequestClient::UserId());
        if (AdvanceDraw* panel = AdvanceDraw::Instance()) panel->ClearAllAdvanceDrawSelections();
    }
}

void ApiHandler::RequestResult()
{
    // Outside printer mode the common request does the work. In printer mode this method clears
    // the draw's result first and then asks for the win; the reverse order could wipe a fresh
    // reply.
    if (!isPrinterEnabled) {
        Common::ApiHandler::RequestResult();
        return;
    }
    // This draw's values only: a lost reply must not leave the last draw's result or win to be shown.
    draw.BeginResult();
    FetchWinResult();
}

void ApiHandler::OnMoment(const std::string& name)
{
    auto* ui = dynamic_cast<UIManager*>(Common::UIManager::Instance());
    // The cast also gives null for a screen with another kind of controller, which then ignores
    // the moments.
    if (!ui) return;
    if (name == kDrawClosedShown) ui->ShowDrawClosed(true);
    if (name == kDrawClosedHidden) ui->ShowDrawClosed(false);
}

// --- strip ----------------------------------------------------------------------------------------

void HistoryBase::Read(const eng::Props& props)
{
    Common::HistoryBase::Read(props);
    m_winPath = props.Get<std::string>("m_WinNumber", "WinNumber");
    m_boosterPath = props.Get<std::string>("m_Booster", "Booster");
}

void HistoryBase::Awake()
{
    Common::HistoryBase::Awake();
    // The search starts from this card's own object, so all cards can use the same child names.
    m_WinNumber = eng::Handle<eng::Image>(Object().TryFind<eng::Image>(m_winPath));
    m_Booster = eng::Handle<eng::Label>(Object().TryFind<eng::Label>(m_boosterPath));
}

void HistoryBase::SetItemCard(const std::optional<std::string>& picture, const std::string& timeText, int booster)
{
    if (eng::Image* image = m_WinNumber.Get()) {
        // Without a picture the image is switched off, so that a sprite set before does not stay
        // visible.
        image->enabled = picture.has_value() && !picture->empty();
        if (image->enabled) image->sprite = *picture;
    }
    if (eng::Label* time = m_TimeText.Get()) time->text = timeText;
    if (eng::Label* label = m_Booster.Get()) {
        // A booster of 2 reads "2x"; 1 or less means no boost, so the label is emptied and hidden.
        label->text = booster > 1 ? std::to_string(booster) + "x" : std::string{};
        label->Object().SetActive(booster > 1);
    }
}

void GameHistoryHandler::Read(const eng::Props& props)
{
    Common::GameHistoryHandler::Read(props);
    defaultSprite = props.Get<std::string>("defaultSprite", "");
    itemSprites = props.Get<std::vector<std::string>>("itemSprites", {});
    visibleCards = props.Get<int>("visibleCards", 0);
}

std::string GameHistoryHandler::GetSpriteByIndex(long long index) const
{
    // Draw numbers count from 1 and the list from 0: number 1 takes entry 0. Zero, negative
    // numbers and numbers past the end get the default picture.
    if (index >= 1 && index <= static_cast<long long>(itemSprites.size())) return itemSprites[static_cast<std::size_t>(index - 1)];
    return defaultSprite;
}

std::string GameHistoryHandler::GetMappedCardSprite(const std::string& drawno) const
{
    const auto n = platform::json::ParseInteger(drawno);
    return n ? GetSpriteByIndex(*n) : defaultSprite;
}

void GameHistoryHandler::ShowGrid(const std::vector<GridCell>& cells)
{
    const Common::UIManager* ui = Common::UIManager::Instance();
    const eng::SceneObject* templ = ui ? ui->historyPrefab.Get() : nullptr;
    // The strip is rebuilt from nothing on each call, so cards of an earlier grid cannot pile up.
    ClearAllData();
    std::size_t first = 0;
    // Keeps the newest cells, which stand at the end: 50 cells with visibleCards 10 start at index
    // 40. A value of 0 shows all. The size is compared first because the unsigned subtraction
    // would wrap on a shorter list.
    if (visibleCards > 0 && cells.size() > static_cast<std::size_t>(visibleCards)) first = cells.size() - static_cast<std::size_t>(visibleCards);
    for (std::size_t i = first; i < cells.size(); ++i) {
        const GridCell& cell = cells[i];
        eng::SceneObject* card = NewCard(templ);
        if (auto* base = card ? card->GetComponent<HistoryBase>() : nullptr) {
            const std::string picture = GetMappedCardSprite(cell.drawno);
            base->SetItemCard(picture.empty() ? std::nullopt : std::optional<std::string>{picture},
                              cell.timeopen + cell.timeclose, cell.booster);
        }
    }
}

// --- BetManager -----------------------------------------------------------------------------------

float BetManager::Multiplier()
{
    // Counts of 0 and 1 both mean a single draw and give 1, so the result can be used as a
    // divisor.
    const auto* ui = dynamic_cast<const UIManager*>(Common::UIManager::Instance());
    return ui && ui->advanceDrawTotal > 1 ? static_cast<float>(ui->advanceDrawTotal) : 1.0F;
}

// Callers work with the price of one draw. With 3 draws a balance of 300 reads as 100, and
// SubtractCoins(100) then takes the full 300, so a check against this balance agrees with the
// charge.
float BetManager::TotalCoins() const { return Common::BetManager::TotalCoins() / Multiplier(); }

// A refund uses the factor in force now, which is right only because ChargeForDraws has adjusted
// earlier stakes whenever the count changed.
void BetManager::AddCoins(float amount) { Common::BetManager::AddCoins(amount * Multiplier()); }

bool BetManager::SubtractCoins(float amount) { return Common::BetManager::SubtractCoins(amount * Multiplier()); }

void BetManager::Start()
{
    Common::BetManager::Start();
    // Picking a chip ends remove mode. The controller is looked up at each click, so the listener
    // holds no pointer to it.
    for (const auto& chip : ChipButtons())
        if (eng::Button* button = chip.Get())
            button->onClick.AddListener(*this, [] {
                if (auto* ui = dynamic_cast<UIManager*>(Common::UIManager::Instance())) ui->SetRemoveMode(false);
            });
}

// Returns true in remove mode even for a position without a stake, where there is nothing to
// clear; false means the mode is off.
bool BetManager::TakesBackInRemoveMode(Common::BetAmount& position)
{
    const auto* ui = dynamic_cast<const UIManager*>(Common::UIManager::Instance());
    if (!ui || !ui->isRemoveMode) return false;
    if (position.betAmount > 0) {
        book.OnRightClickClearBet(position);
        Log::Info("Bet cleared: {}", position.Object().Name());
    }
    return true;
}

// The passed total is ignored, because the controller works out its own, which includes the number
// of advance draws.
void BetManager::SetTotalBetPlacedValue(float)
{
    if (auto* ui = dynamic_cast<UIManager*>(Common::UIManager::Instance())) ui->SetTotalBetPlacedValue();
}

void BetManager::CreateBet(const std::string& totalBet, const std::vector<Common::SimpleDraw>& draws)
{
    const AdvanceDraw* panel = AdvanceDraw::Instance();
    auto* api = dynamic_cast<ApiHandler*>(Common::ApiHandler::Instance());
    // Without a panel, a handler of this family or a selection, the common sale is used. The
    // advance route does not need totalBet, as it adds up the lines itself.
    if (panel && api && panel->IsAnyAdvanceDrawSelected()) {
        if (!api->draw.BeginSale()) api->draw.ReturnUnsent();
        api->CreateAdvanceBet(draws, panel->GetSelectedAdvanceDrawIds());
        return;
    }
    Common::BetManager::CreateBet(totalBet, draws);
}

// Settles stakes already placed when the draw count changes. With 50 staked, going from 1 draw to
// 3 charges 100 and going back returns 100. Going from 0 to 1 costs nothing, since both count as
// one draw.
void BetManager::ChargeForDraws(int from, int to)
{
    const float before = static_cast<float>(std::max(1, from));
    const float after = static_cast<float>(std::max(1, to));
    const float staked = GetTotalBetAmount();
    if (staked <= 0 || before == after) return;
    const float change = staked * (after - before);
    if (change < 0) {
        // The base class's coin methods are called by name because the change already covers all
        // draws; this class's own versions would multiply it again.
        Common::BetManager::AddCoins(-change);
    } else if (Common::BetManager::TotalCoins() >= change) {
        Common::BetManager::SubtractCoins(change);
    } else {
        ShowNotEnoughCoins();
    }
}

// --- UIManager ------------------------------------------------------------------------------------

void UIManager::SetTotalBetPlacedValue()
{
    const Common::BetManager* bets = Common::BetManager::Instance();
    if (!bets) return;
    // The label shows the cost over all draws: 50 on the board for 3 draws gives 150.
    const float total = bets->GetTotalBetAmount() * (advanceDrawTotal > 0 ? static_cast<float>(advanceDrawTotal) : 1.0F);
    if (eng::Label* label = m_TotalBetPlaced.Get()) label->text = Common::ShownNumber(total);
}

void UIManager::ToggleRemoveMode() { SetRemoveMode(!isRemoveMode); }

void UIManager::SetRemoveMode(bool on)
{
    // The mode is kept even on a screen without a remove button; the label only mirrors it.
    isRemoveMode = on;
    // The button says what a click on the board does now.
    if (eng::Button* remove = m_RemoveButton.Get())
        if (auto* label = remove->Object().GetComponentInChildren<eng::Label>(true)) label->text = on ? "Removing" : "Remove";
}

void UIManager::SetAdvanceDrawTotal(int count)
{
    // The old count is saved because the member is overwritten before ChargeForDraws runs, and the
    // charge depends on both counts.
    const int before = advanceDrawTotal;
    advanceDrawTotal = count;
    if (auto* bets = dynamic_cast<BetManager*>(Common::BetManager::Instance())) bets->ChargeForDraws(before, count);
    SetTotalBetPlacedValue();
}

// Each row holds property keys, not paths: the panel, the button that opens it and the two that
// close it. The paths behind them come from the screen's properties in Read.
const UIManager::PanelButtons UIManager::kPanels[5] = {
    {"m_CancelPanel", "m_CancelButton", {"m_CancelPanelClose", "m_CancelPanelClose2"}},
    {"m_ReprintPanel", "m_ReprintButton", {"m_ReprintPanelClose", "m_ReprintPanelClose2"}},
    {"m_ResultsPanel", "m_ResultsPanelButton", {"m_ResultsPanelCloseButton", "m_ResultsPanelClose2Button"}},
    {"m_AccountPanel", "m_AccountButton", {"m_AccountCloseButton", "m_AccountCloseButton2"}},
    {"m_AdvanceDrawPanel", "m_AdvanceDrawButton", {"m_AdvanceDrawClose", "m_AdvanceDrawClose2"}},
};

void UIManager::Read(const eng::Props& props)
{
    Common::UIManager::Read(props);
    m_loadingPath = props.Get<std::string>("LoadingObject", "");
    m_removePath = props.Get<std::string>("m_RemoveButton", "");
    // A null key or an empty path is not stored, so a panel can do with fewer buttons than its row
    // names.
    for (const PanelButtons& p : PanelKeys())
        for (const char* key : {p.panelKey, p.openKey, p.closeKeys[0], p.closeKeys[1]})
            if (auto path = key ? props.Get<std::string>(key, "") : std::string{}; !path.empty())
                m_panelPaths.emplace_back(key, std::move(path));
}

void UIManager::Awake()
{
    Common::UIManager::Awake();
    if (!m_loadingPath.empty()) LoadingObject = eng::Handle<eng::SceneObject>(Find<eng::SceneObject>(m_loadingPath));
    if (!m_removePath.empty()) m_RemoveButton = eng::Handle<eng::Button>(Find<eng::Button>(m_removePath));
    if (eng::Button* remove = m_RemoveButton.Get()) remove->onClick.AddListener(*this, [this] { ToggleRemoveMode(); });
    // Returns a pointer into m_panelPaths, or null for a key that was not stored; the list must
    // not grow while such a pointer is in use.
    const auto path = [this](const char* key) -> const std::string* {
        for (const auto& [k, p] : m_panelPaths)
            if (key && k == key) return &p;
        return nullptr;
    };
    for (const PanelButtons& p : PanelKeys()) {
        const std::string* panelPath = path(p.panelKey);
        // Without its panel, none of the row's buttons gets a listener.
        if (!panelPath) continue;
        auto* panel = Find<eng::SceneObject>(*panelPath);
        if (!panel) continue;
        const auto bind = [&](const char* key, bool show) {
            // The listener keeps a handle and not the raw panel pointer, and asks it again at each
            // click, because the click comes long after Awake.
            if (const std::string* buttonPath = path(key))
                if (auto* button = Find<eng::Button>(*buttonPath))
                    button->onClick.AddListener(*this, [panel = eng::Handle<eng::SceneObject>(*panel), show] {
                        if (eng::SceneObject* o = panel.Get()) o->SetActive(show);
                    });
        };
        bind(p.openKey, true);
        bind(p.closeKeys[0], false);
        bind(p.closeKeys[1], false);
    }
}

void UIManager::Start()
{
    Common::UIManager::Start();
    // The overlay starts hidden whatever the scene says; afterwards the draw's moments switch it
    // through OnMoment.
    ShowDrawClosed(false);
}

void UIManager::ShowDrawClosed(bool shown)
{
    if (eng::SceneObject* overlay = LoadingObject.Get()) overlay->SetActive(shown);
}

}  // namespace Families::Lottery
