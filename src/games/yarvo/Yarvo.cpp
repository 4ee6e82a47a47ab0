/*
 * Runs the client side of a timed draw game: it counts the draw down, sends stakes when betting
 * closes, starts the reveal at zero, then settles the board and fetches again. Two profiles hold
 * the fixed values that the common framework reads, ApiHandler handles server replies and the
 * clock, and UIManager handles the screen, its buttons and its message boxes. They find each other
 * through Instance() and test for null, since either may be absent. Three pieces of state tie them
 * together: the hold on the board, which marks stakes as already with the server,
 * isWinValueClaimed, which is false while a win waits to be taken, and isUsingLocalTimer, which
 * says which clock is in charge. Read must run before Awake, and Awake before Start, because each
 * uses what the one before it stored.
 */
#include "games/yarvo/Yarvo.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "games/common/BetLines.h"
#include "games/common/Handles.h"
#include "games/common/RegisterGame.h"
#include "games/common/Services.h"
#include "games/common/Text.h"
#include "games/yarvo/Animators.h"
#include "games/yarvo/Board.h"
#include "games/yarvo/Panels.h"
#include "games/yarvo/Rules.h"
#include "games/yarvo/WinAimation.h"
#include "platform/Store.h"
#include "shell/NetworkConnectivity.h"

namespace Yarvo {

namespace {
// This name links the profile's moment to OnMoment, which compares by text, so both must use this
// constant or the row is no longer synchronised.
constexpr const char* kRowSync = "RowSync";
/// The draw length when the server gives none.
constexpr double kMaxTimerValue = 60;
constexpr const char* kResultCountPath = "/api/app/declareresultcount?adminId=";
}  // namespace

// The profile is built once, on the first call, and lives until the program ends. The handlers'
// constructors and later calls such as EncodeLines can therefore share the one reference.
const Common::GameProfile& Profile()
{
    static const Common::GameProfile profile = [] {
        Common::GameProfile p;
        p.name = "Yarvo";
        p.previousBetsUrlLogText = "📥 Fetching previous bets from: {0}";
        p.texts.formattedBets = "Formatted Bets: {0}";
        p.texts.beforeCreateBet = "=== DRAWS BEFORE CREATE BET ===";
        p.texts.chipChosen = "OG ..... Current Bet Value : {0}";
        p.interactableLogText = "Button interactable to: {0}";
        p.betsCloseAt = 10;
        p.resultWindow = {0, 2};
        p.rearmAt = 59;
        // While the time left is above 29 and at most 30 seconds, this moment is due, and the
        // framework reports it by name to OnMoment.
        p.moments = {{kRowSync, {29, 30}}};
        p.fill = Common::FillDirection::Shrinks;
        p.timeReading = Common::TimeReading::SecondsOrMinutes;
        p.zeroLogText = "🕛 Timer reached ZERO - restarting round";
        p.minLoadingTime = 2.0;
        // Two retries follow the first try, which makes three attempts in all, the total that the
        // error text below shows after the slash.
        p.getRetries = 2;
        p.getErrorText = "GET Error: {0} Url : {1} (attempt {2}/{3})";
        p.paths.lastResultsWithGameId = "/api/app/lastresults?adminId={0}&gameId={1}&limit=5";
        p.paths.previousBets = "/api/app/getBetDataNew?userId={0}&gameId={1}";
        p.printerMode = Common::PrinterModeSource::ScreenValue;
        p.startup = {Common::StartupStep::ShowLoader, Common::StartupStep::Timer, Common::StartupStep::LastResults,
                     Common::StartupStep::PreviousBets, Common::StartupStep::TempWin, Common::StartupStep::Balance};
        // Printer mode: the board empties once sent and stays open until bets close; points mode
        // keeps the sent stakes on a locked board until the reveal ends.
        p.modes.printer = {.clearsOnSend = true, .printsTickets = true, .betLabel = {}};
        p.modes.points = {.locksOnBet = true, .takesWins = true, .holdsRevealForUntakenWin = true, .restoresBets = true,
                          .betLabel = {}};
        // Results are compared as text, so the allowed outcomes are the strings "1" to "12"
        // without leading zeros.
        std::vector<std::string> pictures;
        for (int n = 1; n <= 12; ++n) pictures.push_back(std::to_string(n));
        p.outcome = Common::Outcomes::OneOf(pictures);
        // The end of a reveal: the board's settle, then the timer and the results again.
        p.settle = {Common::SettleStep::ModeSettle, Common::SettleStep::Resync, Common::SettleStep::LastResults};
        p.perPositionCap = 0;
        p.defaultChip = 5;
        p.holdToBet = false;
        // The same shape is passed to EncodeLines when bets are restored, so changing it here also
        // changes how a restored label is spread over its numbers.
        p.lines = {Common::LineShape::Split};
        p.cancelLast = Common::CancelLast::LastPosition;
        return p;
    }();
    return profile;
}

// Starts from a copy of the family's values and overrides just the fields below, so a later change
// to the family profile reaches this game wherever it isn't overridden here.
const Common::InfoPanelProfile& InfoProfile()
{
    static const Common::InfoPanelProfile profile = [] {
        Common::InfoPanelProfile p = Families::Roulette::InfoProfile();
        p.defaultGameId = "yarvo";
        p.rowGameName = "Yarvo";
        p.drawTimeWithDate = false;
        p.ticketTimeWithoutDate = true;
        p.claimField = Common::InfoPanelProfile::ClaimField::Untouched;
        p.runsOnlyWhileShown = true;
        p.historyUrlOnFailure = true;
        p.logsCancelText = true;
        p.missingPrinterText = "BarcodeGenerator_Yarvo not found!";
        return p;
    }();
    return profile;
}

// --- ApiHandler -------------------------------------------------------------------------------

void ApiHandler::Start()
{
    // Stamped before the first fetches so that a focus or resume event during start-up falls
    // inside the guard in ResumeGame. With a start at 5.0 s, a focus at 6.5 s is 1.5 s later and
    // is skipped, while one at 7.0 s is accepted.
    lastResumeTime = Time().RealTime();
    Log::Info("🎯 Game ID for Hestran Yarvo: {}", m_gameId);
    Typed::Start();
    if (auto* row = WinAimation::Instance()) row->CrossedTicketsHistory(true);
    // The old monitor is stopped first so that two of them never run side by side and switch the
    // timer twice.
    StopRoutine(m_monitor);
    m_monitor = StartRoutine(InternetMonitor());
}

void ApiHandler::OnApplicationPause(bool paused)
{
    if (paused) {
        // The stakes on the board stay: they are sent at the close or were sent already.
        Log::Error("App paused. Disconnecting...");
        return;
    }
    Log::Error("App resumed. Re-fetching timer...");
    ResumeGame();
}

void ApiHandler::OnApplicationFocus(bool focused)
{
    if (!focused) {
        Log::Info("Focus lost — maybe user opened notification panel");
        return;
    }
    Log::Info("Focus gained — resume or refresh timer");
    ResumeGame();
}

// Shared by the pause and focus callbacks, which can both fire for a single return to the app. The
// first call restarts everything and stamps the time, and a second within 2 s is dropped. A
// skipped call leaves the stamp alone, so repeated events can't push the guard further out.
void ApiHandler::ResumeGame()
{
    const double now = Time().RealTime();
    if (now - lastResumeTime < 2.0) {
        Log::Info("ResumeGame skipped — already refreshed for this resume.");
        return;
    }
    lastResumeTime = now;
    // The countdown held before the pause is out of date, so it is stopped here and starts again
    // when the timer reply reaches ProcessTimeResponse.
    cycle.Stop();
    StopRoutine(m_monitor);
    m_monitor = StartRoutine(InternetMonitor());
    Log::Info("🎯 Game ID for Hestran Yarvo: {}", m_gameId);
    StartGame();
    if (auto* row = WinAimation::Instance()) row->CrossedTicketsHistory(true);
}

// Turns the server's timer reply into a running countdown. A reply that can't be parsed or carries
// no time leaves the current countdown as it is.
void ApiHandler::ProcessTimeResponse(std::string_view body)
{
    // A request sent before the network dropped can still be answered late. Taking that answer
    // would run the server countdown alongside the local one.
    if (isUsingLocalTimer) return;
    const auto reply = Common::ReadTimeApiResponse(body);
    if (!reply) {
        Log::Error("❌ JSON Parse Error in ProcessTimeResponse: {}", reply.error());
        return;
    }
    if (reply->time.empty()) {
        Log::Warning("⚠️ Timer API response invalid or missing time.");
        return;
    }
    Log::Info("⏱️ Timer API Response: {}", body);
    // The draw length is set before the countdown starts, so the first frame already measures
    // against the right length. A totalTimer of 90 gives 90, and 0 or less gives 60.
    cycle.maxTime = reply->totalTimer > 0 ? static_cast<double>(reply->totalTimer) : kMaxTimerValue;
    Log::Info("Total Timer {} MaxTime : {}", Common::PlainNumber(reply->totalTimer), Common::PlainNumber(cycle.maxTime));
    const auto seconds = Common::ReadTimerSeconds(Profile().timeReading, reply->time);
    if (!seconds) {
        Log::Error("❌ Could not parse timer value: {}", reply->time);
        return;
    }
    StartCountdown(*seconds);
}

// Rebuilds the board from the bets the server holds for this draw. The reply is checked before
// anything is cleared, so an unreadable or unsuccessful one leaves the player's board untouched. A
// successful reply without labels still empties the board, then releases and reopens it.
void ApiHandler::ProcessPreviousBets(std::string_view body)
{
    Log::Error(".......Previous Bet Data: {}", body);
    const auto reply = ReadBetDataLabels(body);
    if (!reply) {
        Log::Error("❌ Error parsing previous bet data: {}", reply.error());
        return;
    }
    if (!reply->success) {
        Log::Warning("⚠️ No previous bet data found.");
        return;
    }
    // What the server holds replaces the board.
    BetManager* bets = BetManager::Instance();
    // The coins aren't returned, because the stakes removed here are replaced by the server's
    // record and are not cancelled by the player.
    if (bets) bets->ClearPlayerBetsAndNoReturnCoins();
    UIManager* ui = UIManager::Instance();
    if (reply->labels.empty()) {
        Log::Error("NO DATA ❕ No previous bets for this round.");
        draw.ReleaseBoard();
        ReopenAfterEmptyRestore();
        return;
    }
    // The automatic send at the close must not send these again.
    draw.HoldBoard();
    if (ui) ui->SetButtonInteractable(false);
    prevBetNumberTotals.clear();
    std::vector<Common::SimpleDraw> lines;
    for (const LabelTotal& entry : reply->labels) {
        // The restored stake is split as a sale splits it: the same share on every number.
        for (Common::SimpleDraw& line : Common::EncodeLines(Profile().lines, entry.label, entry.amount)) {
            // Several labels can cover the same number, so the totals add up: lines of 10 and 5
            // for one number leave 15 under it. This must come before the push_back below, which
            // moves the line away and leaves its strings unspecified.
            prevBetNumberTotals[line.drawno] += line.drawtotal;
            lines.push_back(std::move(line));
        }
    }
    for (const LabelTotal& entry : reply->labels) {
        Log::Error("Label: {} | Qty: {}", entry.label, Common::PlainNumber(entry.amount));
        if (bets) bets->RestoreLabel(entry.label, entry.amount);
    }
    // The shown total is refreshed after the last label is back, so that it counts the whole
    // restored board.
    if (ui) ui->SetTotalBetPlacedValue();
    if (bets) bets->ClearWinAnimButtons();
    // The overlay is emptied before the mirror because MirrorOnOverlay adds to what is already
    // shown. Without this, a second restore in the same draw would count the stakes twice.
    if (auto* row = WinAimation::Instance()) row->ClearWinAnimBetValues();
    MirrorOnOverlay(lines);
}

// The base class handles the body first, then it is read again here for the newest draw number.
// The first entry is taken as the newest, so an empty list must return before front() is reached.
void ApiHandler::ProcessGameHistory(std::string_view body)
{
    Typed::ProcessGameHistory(body);
    const auto reply = Common::ReadDrawResultResponse(body);
    if (!reply || !reply->success || reply->data.empty()) return;
    if (platform::IStore* store = Common::GameStore()) {
        store->SetString("LatestHistoryDrawNoYarvo", reply->data.front().drawno);
        // The outcome of the save is dropped on purpose: a failed write does not disturb the
        // history already on screen.
        static_cast<void>(store->Save());
    }
}

// Uses find and not the index operator, which would insert a zero entry for an unknown number and
// can't be called on a const map.
float ApiHandler::GetPrevBetNumberTotal(const std::string& number, float fallback) const
{
    const auto it = prevBetNumberTotals.find(number);
    return it == prevBetNumberTotals.end() ? fallback : it->second;
}

void ApiHandler::OnMoment(const std::string& name)
{
    if (name != kRowSync) return;
    if (auto* row = WinAimation::Instance()) row->CrossedTicketsHistory(true);
}

void ApiHandler::CloseBets()
{
    UIManager* ui = UIManager::Instance();
    if (ui) {
        ui->StopBetGlow();
        // Stakes on the board that the server does not hold yet are sent for the player; in
        // printer mode the board holds only such stakes (the sent ones left it).
        if (!draw.BoardHeld() || Mode().clearsOnSend) ui->OnBetButtonClicked();
        // The lock comes after the send and does not depend on it, so the buttons also close when
        // the board was empty or already sent.
        ui->SetButtonInteractable(false);
    }
    if (Common::InfoPanel* panel = Common::InfoPanel::Instance()) panel->SetCancelInteractable(false);
}

// Runs when the countdown reaches zero. The reveal plays in printer mode, or in points mode when
// no win waits. If there is no reveal object, the reveal is ended at once so that the draw still
// moves on to its settle.
void ApiHandler::Zero()
{
    // A draw whose result was never asked for has no values of its own.
    BeginNextDraw();
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    Log::Error("Time is 0");
    if (ui->isWinValueClaimed || isPrinterEnabled) {
        ui->OnDrawOpened();
        if (Common::Reveal* reveal = Common::Reveal::Instance()) reveal->Begin(draw.Outcome());
        else ui->EndRevealNow();
        return;
    }
    Log::Error("NO WIN ANIMATION FOR THIS TIME!");
    // With an untaken win on screen there is no reveal whose settle would fetch again, so the
    // timer and results are requested from here to get the next draw going.
    eng::DelayedCall(*this, 3.0, [this] {
        GetTimer();
        FetchLastDrawResults();
    });
}

// Fetches the day's result count and stores it on the card row. A failed or unreadable reply
// leaves the row's old count standing.
void ApiHandler::GetResultCount(bool isCross)
{
    std::string url = Requests().GameUrl(kResultCountPath, Common::RequestClient::AdminId());
    Log::Info("[GetResultCount] URL: {}", url);
    // The reply arrives after this method has returned, so the callback captures just the flag by
    // value and looks up the row when it runs. The row may be gone by then.
    Run(Requests().GetRequest(std::move(url), [isCross](std::string_view body) {
        Log::Info("[GetResultCount] Response: {}", body);
        const auto reply = ReadResultCount(body);
        if (!reply || !reply->success) return;
        WinAimation* row = WinAimation::Instance();
        if (!row) return;
        row->totalTodayResults = reply->currentCount;
        Log::Error("[GetResultCount] Total Today Results: {}", reply->currentCount);
        if (isCross) row->ApplyCrossedTicketsHistory(reply->drawnos, reply->currentCount);
    }));
}

// Shows a set of bet lines on the reveal overlay in two views: first the amount per number, then
// the sum per label on the copy of that board position. Restored bets and accepted sales both come
// through here, so the two look alike. Without a card row neither view is updated.
void ApiHandler::MirrorOnOverlay(const std::vector<Common::SimpleDraw>& draws)
{
    if (draws.empty()) {
        Log::Warning("⚠️ No draws to restore for WinAnim.");
        return;
    }
    Log::Info("[WINANIM] Mirror {} draws", draws.size());
    WinAimation* row = WinAimation::Instance();
    if (!row) return;
    for (const Common::SimpleDraw& line : draws)
        if (!line.drawno.empty()) row->SetWinAnimBetValue(line.drawno, line.drawqty);
    // Each label's stake on the overlay's copy of its position.
    std::vector<std::pair<std::string, float>> perLabel;
    // Lines sharing a label are joined back into one stake. Three lines of 10 under one label give
    // 10 to each of their numbers above and a single 30 to the label here. Labels keep the order
    // of their first line, and a line without a label counts for its number alone.
    for (const Common::SimpleDraw& line : draws) {
        if (line.label.empty()) continue;
        auto it = std::find_if(perLabel.begin(), perLabel.end(), [&](const auto& e) { return e.first == line.label; });
        if (it == perLabel.end()) perLabel.emplace_back(line.label, line.drawqty);
        else it->second += line.drawqty;
    }
    if (BetManager* bets = BetManager::Instance())
        for (const auto& [label, amount] : perLabel) bets->ShowOnOverlay(label, amount);
}

// Redraws the overlay's copies and counts those showing a stake, for the log. Handles that found
// no object in Awake are stepped over.
void ApiHandler::RefreshWinAnimBetInfo()
{
    const BetManager* bets = BetManager::Instance();
    const UIManager* ui = UIManager::Instance();
    if (!bets || !ui || bets->GetTotalBetAmount() <= 0) {
        Log::Info("[WINANIM] Refresh skipped — no bets.");
        return;
    }
    int lit = 0;
    for (const auto& handle : ui->m_BetDataWinAnimButton) {
        BetAmount* copy = handle.Get();
        if (!copy) continue;
        copy->Refresh();
        if (copy->ShownStake() > 0) ++lit;
    }
    Log::Info("[WINANIM] Refresh applied to {} buttons.", lit);
}

void ApiHandler::OnBetAccepted(const Common::CreateBetBody& sent) { MirrorOnOverlay(sent.draws); }

// Checks the network once a second for as long as the handler runs. isUsingLocalTimer works as a
// latch: the switch to the local clock happens on the first failed check and the switch back on
// the first good one, while the checks in between change nothing.
eng::Routine ApiHandler::InternetMonitor()
{
    for (;;) {
        if (shell::InternetAvailable()) {
            if (isUsingLocalTimer) {
                Log::Info("✅ Internet restored. Switching back to Socket Timer.");
                // The local timer must stop before the request goes out, since ProcessTimeResponse
                // ignores replies while isUsingLocalTimer is set.
                StopLocalTimer();
                GetTimer();
            }
        } else if (!isUsingLocalTimer) {
            Log::Warning("⚠️ No Internet. Switching to Local Timer!");
            // The local countdown takes over at the time the server countdown had reached, so the
            // player sees no jump.
            StartLocalTimer(cycle.currentTime);
        }
        co_await eng::WaitSeconds(1.0);
    }
}

// The start value and the flag are set before the routine begins, because LocalCountdown tests
// localTimer as soon as it runs.
void ApiHandler::StartLocalTimer(double start)
{
    cycle.Stop();
    StopRoutine(m_local);
    localTimer = start;
    isUsingLocalTimer = true;
    m_local = StartRoutine(LocalCountdown());
}

void ApiHandler::StopLocalTimer()
{
    StopRoutine(m_local);
    isUsingLocalTimer = false;
    // The normal cycle carries on from the local time until the server's answer corrects it, so
    // the clock doesn't stand still while the request is under way.
    StartCountdown(localTimer);
}

// Stands in for the draw cycle while offline, one step a second. It ends by itself when the time
// runs out, or earlier when StopLocalTimer stops it.
eng::Routine ApiHandler::LocalCountdown()
{
    while (localTimer > 0) {
        // One frame of the draw cycle on the whole seconds left: labels, fill and the moments of
        // the draw, but never its zero step (no reveal happens offline).
        const double now = Time().RealTime();
        // The fraction is cut off, so 7.6 runs the frame at 7. At 0.4 the cut gives 0, which would
        // set off the zero step, so the floor of 0.001 is used and the next subtraction ends the
        // loop.
        cycle.Synchronise(std::max(std::trunc(localTimer), 0.001), now);
        cycle.Tick(now, *this);
        // The cycle is stopped again after its single tick so that it can't advance on its own
        // during the second of waiting.
        cycle.Stop();
        co_await eng::WaitSeconds(1.0);
        localTimer -= 1;
        Log::Info("Local Timer: {}", Common::PlainNumber(localTimer));
    }
    Log::Info("🕛 Local timer 0 — back to lobby");
    // The network is tested once more because it may have come back during the last second. In
    // that case the player stays, and the monitor switches the clock back on its next check.
    if (!shell::InternetAvailable()) {
        if (UIManager* ui = UIManager::Instance()) ui->OnCloseButtonClicked();
        if (platform::IStore* store = Common::GameStore()) {
            store->SetInt("NoInternet", 1);
            static_cast<void>(store->Save());
        }
    }
}

// --- UIManager --------------------------------------------------------------------------------

namespace {
// Read looks up the scene path for each of these keys and Awake binds it by the same name. A new
// key needs a branch in Awake as well, or its path is read and never used.
const char* const kUiObjects[] = {"m_CurrentBetAmount", "UserName", "m_TotalWinAmount_AnimUI", "m_PlusCurrentBetButton",
                                  "m_MinusCurrentBetButton", "m_ResultButton", "m_CloseResultPanel", "m_ResultPanel",
                                  "m_MenuButton", "m_MenuPanelCloseButton", "m_MenuPanel", "m_LeaveTableButton",
                                  "m_BetMessagePanel", "m_BetMessage"};
// The order matters: ChipPictureFor uses the number from ChipPictureIndex as a position in this
// list.
const char* const kChipPictures[] = {"chip5Sprite", "chip10Sprite", "chip100Sprite", "chip1KSprite",
                                     "chip10KSprite", "chip1LSprite", "chip10LSprite"};
}  // namespace

// Stores paths and picture names without touching the scene; Awake turns the paths into objects.
// Keys without a path are left out, so their handles stay empty.
void UIManager::Read(const eng::Props& props)
{
    Common::UIManager::Read(props);
    for (const char* key : kUiObjects)
        if (std::string path = props.Get<std::string>(key, ""); !path.empty()) m_extraPaths.emplace_back(key, std::move(path));
    pictures.clear();
    // A missing icon is kept as an empty string, because dropping it would shift the later
    // pictures and PictureOf would return the wrong one.
    for (int n = 1; n <= 12; ++n) pictures.push_back(props.Get<std::string>("m_Icon" + std::to_string(n), ""));
    chipPictures.clear();
    for (const char* key : kChipPictures) chipPictures.push_back(props.Get<std::string>(key, ""));
    m_overlayPaths = props.Get<std::vector<std::string>>("m_BetDataWinAnimButton", {});
}

void UIManager::Awake()
{
    Common::UIManager::Awake();
    for (const auto& [key, path] : m_extraPaths) {
        const std::string_view k = key;
        if (k == "m_CurrentBetAmount") m_CurrentBetAmount = eng::Handle<eng::Label>(Find<eng::Label>(path));
        else if (k == "UserName") UserName = eng::Handle<eng::Label>(Find<eng::Label>(path));
        else if (k == "m_TotalWinAmount_AnimUI") m_TotalWinAmount_AnimUI = eng::Handle<eng::Label>(Find<eng::Label>(path));
        else if (k == "m_PlusCurrentBetButton") m_PlusCurrentBetButton = eng::Handle<eng::Button>(Find<eng::Button>(path));
        else if (k == "m_MinusCurrentBetButton") m_MinusCurrentBetButton = eng::Handle<eng::Button>(Find<eng::Button>(path));
        else if (k == "m_ResultButton") m_ResultButton = eng::Handle<eng::Button>(Find<eng::Button>(path));
        else if (k == "m_CloseResultPanel") m_CloseResultPanel = eng::Handle<eng::Button>(Find<eng::Button>(path));
        else if (k == "m_ResultPanel") m_ResultPanel = eng::Handle<eng::SceneObject>(Find<eng::SceneObject>(path));
        else if (k == "m_MenuButton") m_MenuButton = eng::Handle<eng::Button>(Find<eng::Button>(path));
        else if (k == "m_MenuPanelCloseButton") m_MenuPanelCloseButton = eng::Handle<eng::Button>(Find<eng::Button>(path));
        else if (k == "m_MenuPanel") m_MenuPanel = eng::Handle<eng::SceneObject>(Find<eng::SceneObject>(path));
        else if (k == "m_LeaveTableButton") m_LeaveTableButton = eng::Handle<eng::Button>(Find<eng::Button>(path));
        else if (k == "m_BetMessagePanel") m_BetMessagePanel = eng::Handle<eng::SceneObject>(Find<eng::SceneObject>(path));
        else if (k == "m_BetMessage") m_BetMessage = eng::Handle<eng::Label>(Find<eng::Label>(path));
    }
    // One handle is added for each path, even if its object isn't found, so code that walks this
    // list has to test each handle.
    for (const std::string& path : m_overlayPaths) m_BetDataWinAnimButton.emplace_back(Find<BetAmount>(path));
}

void UIManager::Start()
{
    Common::UIManager::Start();
    if (eng::Label* name = UserName.Get()) name->text = Common::SignedInUser();
    if (eng::SceneObject* panel = m_ResultPanel.Get()) panel->SetActive(false);
    if (eng::SceneObject* panel = m_MenuPanel.Get()) panel->SetActive(false);
    // Connects a handler only if the button was found, so a scene may leave out any of these
    // buttons.
    const auto click = [this](const eng::Handle<eng::Button>& b, auto fn) {
        if (eng::Button* button = b.Get()) button->onClick.AddListener(*this, fn);
    };
    // The listeners below capture this helper by value, because they run long after Start's local
    // variables are gone.
    const auto sound = [](const char* clip) {
        if (SoundManager* s = SoundManager::Instance()) s->Play(clip);
    };
    click(m_PlusCurrentBetButton, [sound] {
        sound("CoinSelect");
        if (auto* bets = BetManager::Instance()) bets->OnPlusCurrentBetButtonClicked();
    });
    click(m_MinusCurrentBetButton, [sound] {
        sound("CoinSelect");
        if (auto* bets = BetManager::Instance()) bets->OnMinusCurrentBetButtonClicked();
    });
    click(m_MenuButton, [sound] {
        sound(Common::SoundManager::kButtonClick);
        Log::Info("Menu Open");
        if (auto* ui = UIManager::Instance())
            if (eng::SceneObject* panel = ui->m_MenuPanel.Get()) panel->SetActive(true);
    });
    click(m_MenuPanelCloseButton, [sound] {
        sound(Common::SoundManager::kButtonClick);
        Log::Info("Menu CLose");
        if (auto* ui = UIManager::Instance())
            if (eng::SceneObject* panel = ui->m_MenuPanel.Get()) panel->SetActive(false);
    });
    click(m_LeaveTableButton, [this] { OnCloseButtonClicked(); });
    click(m_ResultButton, [sound] {
        sound(Common::SoundManager::kButtonClick);
        if (auto* ui = UIManager::Instance())
            if (eng::SceneObject* panel = ui->m_ResultPanel.Get()) panel->SetActive(true);
    });
    click(m_CloseResultPanel, [sound] {
        sound(Common::SoundManager::kButtonClick);
        if (auto* ui = UIManager::Instance())
            if (eng::SceneObject* panel = ui->m_ResultPanel.Get()) panel->SetActive(false);
    });
    SetCurrentBetAmountUI();
    // The screen may open with the network already down, so the player is sent back right away and
    // not at the first bet.
    LeaveWhenOffline();
}

void UIManager::Update()
{
    Common::UIManager::Update();
    // Escape in a text field (a date, a ticket id) belongs to the field, not to the screen.
    auto& input = eng::Input::Of(Eng());
    if (input.GetKeyDown(eng::Key::Escape) && input.FocusedField() == nullptr) {
        Log::Info("Back button pressed");
        OnCloseButtonClicked();
    }
}

// Callers use the result as a stop sign: after true the screen is closing, and they must not go on
// to send or take anything.
bool UIManager::LeaveWhenOffline()
{
    if (shell::InternetAvailable()) return false;
    OnCloseButtonClicked();
    if (platform::IStore* store = Common::GameStore()) {
        store->SetInt("NoInternet", 1);
        static_cast<void>(store->Save());
    }
    return true;
}

void UIManager::OnBetButtonClicked()
{
    const BetManager* bets = BetManager::Instance();
    // The empty board is tested before the network, so the automatic send at the close does
    // nothing without a stake: it neither leaves the table nor marks the board as held.
    if (!bets || bets->GetTotalBetAmount() <= 0) return;
    if (LeaveWhenOffline()) return;
    const ApiHandler* api = ApiHandler::Instance();
    if (api && !api->isPrinterEnabled) SetButtonInteractable(false);
    // The hold is set before the sale is sent, so CloseBets won't send the same points-mode stakes
    // again while the answer is pending. If the server refuses, ShowSaleRefused lifts it.
    if (Common::DrawState* draw = ApiHandler::Draw()) draw->HoldBoard();
    Common::UIManager::OnBetButtonClicked();
}

void UIManager::SetCurrentBetAmountUI()
{
    const BetManager* bets = BetManager::Instance();
    if (eng::Label* label = m_CurrentBetAmount.Get(); label && bets) label->text = FormatAmount(bets->book.currentBetAmount);
}

// Results count from 1 and the list from 0: 1 reads entry 0 and 12 reads entry 11, while 0 and 13
// give an empty string.
std::string UIManager::PictureOf(int number) const
{
    if (number < 1 || number > static_cast<int>(pictures.size())) return {};
    return pictures[static_cast<std::size_t>(number - 1)];
}

std::string UIManager::ChipPictureFor(float stake) const
{
    // A negative index would become a huge number in this conversion and fail the bounds test
    // below, so it ends as an empty string and not as a read outside the list.
    const auto index = static_cast<std::size_t>(ChipPictureIndex(stake));
    return index < chipPictures.size() ? chipPictures[index] : std::string{};
}

// Puts the draw's win on the screen. The win line depends on the board's stake as well as the
// amount, so this has to run before the settle clears the board. Without a stake the line stays
// empty whatever the amount.
void UIManager::ShowDrawWin()
{
    const ApiHandler* api = ApiHandler::Instance();
    const BetManager* bets = BetManager::Instance();
    if (!api) return;
    winAmount = api->GetWinAmountValue();
    Log::Info("[SetTotalWinAmountValue] Win Amount from API : {}", Common::PlainNumber(winAmount));
    if (eng::Label* line = m_TotalWinAmount.Get()) {
        if (!bets || bets->GetTotalBetAmount() <= 0) {
            Log::Error("No bet placed, clearing win amount text");
            line->text.clear();
        } else if (winAmount > 0) {
            Log::Error("Bet placed and won, win amount: {}", Common::PlainNumber(winAmount));
            line->text = "Win : " + Common::ShownNumber(winAmount);
        } else {
            Log::Error("Bet placed and lost");
            line->text = "Loss";
        }
    }
    if (eng::Label* anim = m_TotalWinAmount_AnimUI.Get()) anim->text = Common::ShownNumber(winAmount);
    if (!api->isPrinterEnabled && m_TakeWinPopUp) {
        if (eng::Label* popup = m_TotalWinAmount_Popup.Get()) popup->text = Common::ShownNumber(winAmount);
        if (eng::Button* take = m_TakeButton.Get()) take->interactable = winAmount > 0;
        // This flag decides what follows. A win of 120 makes it false, which enables Take, keeps
        // the board locked at the settle and makes Zero skip the reveal until the win is taken. A
        // win of 0 makes it true and the game goes on.
        isWinValueClaimed = !(winAmount > 0);
    }
}

void UIManager::ShowSaleRefused(const std::string& serverMessage)
{
    // A refused sale gives the board back where the mode locks a sold one.
    if (ApiHandler* api = ApiHandler::Instance(); api && !api->isPrinterEnabled) api->draw.ReleaseBoard();
    SetBetMessage(serverMessage.empty() ? "Bet failed" : serverMessage);
}

void UIManager::SetBetMessage(const std::string& message)
{
    if (eng::Label* text = m_BetMessage.Get()) text->text = message;
    // Stopping the routine doesn't stop a timeline it has already started. Left alive, the old one
    // would go on changing the fade and scale of the new showing.
    if (betMessageTween) betMessageTween->Kill();
    StopRoutine(m_betMessage);
    m_betMessage = StartRoutine(ShowAndHideBetMessage());
}

eng::Routine UIManager::ShowAndHideBetMessage()
{
    eng::SceneObject* panel = m_BetMessagePanel.Get();
    if (!panel) co_return;
    // The box's own alphas, read once, so that a showing cut short leaves no dimmer box behind.
    if (m_betMessageAlphas.empty())
        for (eng::Graphic* graphic : panel->GetComponentsInChildren<eng::Graphic>(true))
            m_betMessageAlphas.emplace_back(graphic, graphic->Alpha());
    // Opacity and scale are set before the box is switched on, so it is never drawn at full size
    // for a frame before the animation.
    SetBetMessageOpacity(0);
    panel->Rect().scale = {0.7F, 0.7F};
    panel->SetActive(true);
    co_await BetMessageStep(1, 1, 0.25, eng::Ease::OutBack);
    co_await eng::WaitSeconds(2.0);
    co_await BetMessageStep(0, 0.8F, 0.2, eng::Ease::InBack);
    // Hidden through the handle and not the raw pointer, since the panel may have been destroyed
    // during the waits.
    Common::SetActive(m_BetMessagePanel, false);
}

// Builds one step of the message box animation and starts it. Both tweens are inserted at time 0,
// so they run together. The returned reference points into betMessageTween and holds only until
// the next step replaces it or the member is gone.
eng::Timeline& UIManager::BetMessageStep(float opacity, float scale, double seconds, eng::Ease ease)
{
    // The scale takes the ease (its overshoot is the box's bounce); the fade runs plainly.
    betMessageTween.emplace(*this);
    betMessageTween->Insert(0, eng::TweenValue<float>(
                                   *this, m_betMessageOpacity, opacity, [this](const float& v) { SetBetMessageOpacity(v); },
                                   {.seconds = seconds, .ease = eng::Ease::OutQuad}));
    if (eng::SceneObject* panel = m_BetMessagePanel.Get())
        betMessageTween->Insert(0, eng::ScaleTo(*panel, scale, {.seconds = seconds, .ease = ease}));
    return betMessageTween->Play();
}

// Each graphic keeps its share of the fade: one with its own alpha of 0.6 is drawn at 0.3 when the
// opacity is 0.5. Working from the stored alphas keeps rounding and interrupted fades from adding
// up.
void UIManager::SetBetMessageOpacity(float opacity)
{
    m_betMessageOpacity = std::clamp(opacity, 0.0F, 1.0F);
    for (const auto& [graphic, alpha] : m_betMessageAlphas)
        if (eng::Graphic* g = graphic.Get()) g->SetAlpha(alpha * m_betMessageOpacity);
}

void UIManager::SetButtonInteractable(bool value)
{
    Log::Info("Button interactable to: {}", value ? "True" : "False");
    Common::UIManager::SetButtonInteractable(value);
}

void UIManager::OnTakeButtonClicked()
{
    if (LeaveWhenOffline()) return;
    Common::UIManager::OnTakeButtonClicked();
}

void UIManager::CheckPreviousWinnValue()
{
    // A ticket is paid by its claim: in printer mode no win waits on the screen.
    const ApiHandler* api = ApiHandler::Instance();
    if (!api || api->isPrinterEnabled || !m_TakeWinPopUp) return;
    Common::UIManager::CheckPreviousWinnValue();
    // The flag is read after the common check has run, so the line is written just when a win is
    // still waiting.
    if (!isWinValueClaimed) Common::SetText(m_TotalWinAmount, "Win : " + Common::ShownNumber(api->GetWinAmountValue()));
}

// Both the tween and the routine of an earlier showing are stopped, since either one could shrink
// or hide the popup while the new showing is on screen.
void UIManager::ShowNotEnoughCoins()
{
    if (eng::SceneObject* popup = m_NotEnoughCoins.Get()) eng::KillTweens(*popup);
    StopRoutine(m_notEnoughCoins);
    m_notEnoughCoins = StartRoutine(ShowAndHideNotEnoughCoins());
}

eng::Routine UIManager::ShowAndHideNotEnoughCoins()
{
    eng::SceneObject* popup = m_NotEnoughCoins.Get();
    if (!popup) co_return;
    popup->Rect().scale = {0.0F, 0.0F};
    popup->SetActive(true);
    co_await eng::ScaleTo(*popup, 1.0F, {.seconds = 0.5, .ease = eng::Ease::OutBack});
    co_await eng::WaitSeconds(2.0);
    // The raw pointer was taken before the wait, and the popup may have been destroyed since, so
    // the handle is asked again before the pointer is used.
    if (!m_NotEnoughCoins.Get()) co_return;
    co_await eng::ScaleTo(*popup, 0.0F, {.seconds = 0.5, .ease = eng::Ease::InBack});
    Common::SetActive(m_NotEnoughCoins, false);
}

// Handles the board's part of the settle and leaves the other steps to the common class. With a
// card row present, the row's Win() takes over and the code after it is skipped.
void UIManager::Settle(Common::SettleStep step)
{
    if (step != Common::SettleStep::ModeSettle) {
        Common::UIManager::Settle(step);
        return;
    }
    if (WinAimation* row = WinAimation::Instance()) {
        row->Win();
        return;
    }
    // Without a card row the settle is done here at once: the hold is lifted and the stakes
    // cleared before the buttons are set, so the board never reopens with the old stakes on it.
    // The buttons stay locked while a win waits.
    if (Common::DrawState* draw = ApiHandler::Draw()) draw->ReleaseBoard();
    if (auto* bets = BetManager::Instance()) bets->ClearAllBetsAnimComplete();
    SetButtonInteractable(isWinValueClaimed);
}

// --- ChipsGrand -------------------------------------------------------------------------------

void ChipsGrand::Read(const eng::Props& props)
{
    Common::ChipsGrand::Read(props);
    m_backgroundPath = props.Get<std::string>("chipBackground", "");
}

void ChipsGrand::Awake()
{
    Common::ChipsGrand::Awake();
    // With no path set, the image on this object itself serves as the background; otherwise it is
    // looked up by path from this object.
    chipBackground = eng::Handle<eng::Image>(m_backgroundPath.empty() ? GetComponent<eng::Image>()
                                                                      : Object().Find<eng::Image>(m_backgroundPath));
}

// The scene can create by name just the classes that are registered, so a new component of this
// game has to be added to this list. The profile's name is the prefix, so renaming the profile
// also changes the registered names.
void RegisterAll(eng::Registry& registry)
{
    Common::RegisterGameClasses<ApiHandler, UIManager, BetManager, BetAmount, ChipsGrand, ClaimInputManager, PlayerData, SoundManager,
                                 InfoPanel, GameHistoryData, ReportDetailsData, BarcodeGenerator_Yarvo, WinAimation,
                                 GameHistoryHandler, HistoryBase, HistoryBase_Special, CurrentDayResult, CurrentDayResultItem,
                                 DraggableChip, DropZone, FireWorkAnim, LoadingAnimation>(registry, Profile().name);
}

}  // namespace Yarvo
