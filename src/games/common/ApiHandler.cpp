/*
 * Drives a game screen's draws from the server's timer and carries the server's replies to the
 * screen. Requests go out through m_requests, and their replies come back to handlers that log and
 * drop what they cannot read, or pass the values on to `draw`, `cycle` and the screen's
 * singletons. A countdown routine ticks `cycle` once a frame and hands it this object, through
 * which bets are closed, the result is asked for and the next draw is opened. Awake has to come
 * before Start: it takes the server root and binds the controls that Start and the requests use.
 */
#include "games/common/ApiHandler.h"

#include <limits>

#include "engine/Controls.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Tween.h"
#include "games/common/InfoPanel.h"
#include "games/common/BetManager.h"
#include "games/common/GameHistoryHandler.h"
#include "games/common/Handles.h"
#include "games/common/PlayerData.h"
#include "games/common/Reveal.h"
#include "games/common/Services.h"
#include "games/common/Text.h"
#include "games/common/TicketCheck.h"
#include "games/common/UIManager.h"
#include "platform/Http.h"
#include "platform/Store.h"
#include "platform/Url.h"
#include "shell/SignInReturn.h"

namespace Common {

namespace {

// One table serves both steps: Read takes the controls' paths from the props with it, and Bind in
// Awake fills the members from those paths. A new control needs a row here for either to reach it.
const Binding<ApiHandler> kBindings[] = {
    COMMON_BINDING(ApiHandler, timerFillerImage), COMMON_BINDING(ApiHandler, m_NextDrawTimeText),
    COMMON_BINDING(ApiHandler, m_GameIdText), COMMON_BINDING(ApiHandler, winClaimPopup),
    COMMON_BINDING(ApiHandler, winClaimMessageText), COMMON_BINDING(ApiHandler, noWinPopup),
    COMMON_BINDING(ApiHandler, noWinMessageText), COMMON_BINDING(ApiHandler, m_PopUp),
    COMMON_BINDING(ApiHandler, m_ticketIdText), COMMON_BINDING(ApiHandler, m_GameId),
    COMMON_BINDING(ApiHandler, m_PlayedAmount), COMMON_BINDING(ApiHandler, m_WonAmount),
    COMMON_BINDING(ApiHandler, m_TicketDetailResult), COMMON_BINDING(ApiHandler, Loader),
    COMMON_BINDING(ApiHandler, UserAlreadyLoginPopup), COMMON_BINDING(ApiHandler, m_TicketDetailClose),
};

}  // namespace

ApiHandler::ApiHandler(const GameProfile& profile)
    : cycle(profile), m_profile(&profile), m_requests(*this, profile, m_gameId), m_sale(*this, *this, m_requests, draw, profile)
{
    // The props are not known yet at construction, so the profile's value stands until Read, which
    // falls back to the same value when the props hold none.
    m_MinLoadingTime = profile.minLoadingTime;
}

void ApiHandler::Read(const eng::Props& props)
{
    m_gameId = props.Get<std::string>("m_gameId", "");
    // Only set aside here; Awake decides by the profile's printer mode whether this setting or the
    // platform counts.
    m_printerFromScreen = props.Get<bool>("isPrinterEnabled", true);
    m_MinLoadingTime = props.Get<double>("m_MinLoadingTime", m_profile->minLoadingTime);
    m_paths.Read<ApiHandler>(props, kBindings);
}

void ApiHandler::Run(eng::Routine routine) { StartRoutine(std::move(routine)); }

void ApiHandler::Fetch(std::string url, ReplyHandler handler)
{
    // The handler is a pointer to a member function, so the lambda keeps just that and `this`. The
    // body arrives as a view: a handler that needs the text after it returns must copy it.
    m_requests.Fetch(std::move(url), [this, handler](std::string_view body) { (this->*handler)(body); });
}

void ApiHandler::FetchForUser(const std::string& path, std::string_view urlLine, ReplyHandler handler)
{
    m_requests.FetchForUser(path, urlLine, [this, handler](std::string_view body) { (this->*handler)(body); });
}

void ApiHandler::Awake()
{
    // Comes first because the request URLs are built on this root.
    m_requests.TakeRoot();
    localDeviceId = GameDeviceId();
    if (!m_profile->deviceIdLogText.empty()) Log::Error(fmt::runtime(m_profile->deviceIdLogText), localDeviceId);
    // In the NotMobile mode the platform alone decides and the screen's own setting is ignored.
    if (m_profile->printerMode == PrinterModeSource::NotMobile)
        isPrinterEnabled = !IsMobile();
    else
        isPrinterEnabled = m_printerFromScreen;

    m_paths.Bind<ApiHandler>(*this, kBindings);
    // The views of the owner's figures follow its events.
    draw.Subscribe(LifeToken(), [](DrawEvent event) {
        // The lambda captures nothing and looks the singletons up at each event, so a part of the
        // screen that does not exist at that moment is skipped.
        switch (event) {
        case DrawEvent::BalanceChanged:
            if (PlayerData* player = PlayerData::Instance()) player->SaveCoins();
            break;
        case DrawEvent::StakesChanged:
            if (UIManager* ui = UIManager::Instance()) ui->SetTotalBetPlacedValue();
            break;
        case DrawEvent::SaleAnswered:
            // A balance set aside while the sale was open is asked for again.
            if (const DrawState* owner = Draw(); owner && owner->BalanceWanted())
                if (PlayerData* player = PlayerData::Instance()) player->SetPlayerBalance(false);
            break;
        default: break;
        }
    });

    // Invoke and CancelInvoke find these actions by name, so the strings here must match the ones
    // used with the popups below.
    RegisterInvokable("DisableDetailPop", [this] { DisableDetailPop(); });
    RegisterInvokable("HideWinPopup", [this] { HideWinPopup(); });
    RegisterInvokable("HideNoWinPopup", [this] { HideNoWinPopup(); });
}

void ApiHandler::Start()
{
    SetActive(winClaimPopup, false);
    SetActive(noWinPopup, false);
    SetActive(m_PopUp, false);
    SetActive(UserAlreadyLoginPopup, false);
    SetText(m_GameIdText, m_gameId);
    // A reopened screen shows the balance its game showed last until the server's comes.
    if (const PlayerData* player = PlayerData::Instance()) draw.Seed(player->GetTotalCoins());
    if (eng::Button* close = m_TicketDetailClose.Get()) close->onClick.AddListener(*this, [this] { DisableDetailPop(); });
    // Comes after the seed, so that the balance the server sends replaces the remembered one and
    // not the other way round.
    StartGame();
    m_sale.ResumePendingSale();
}

void ApiHandler::OnApplicationPause(bool paused)
{
    if (paused) {
        Log::Error("App paused. Disconnecting...");
        if (BetManager* bets = BetManager::Instance()) bets->ClearPlayerBetsAndNoReturnCoins();
        return;
    }
    Log::Error("App resumed. Re-fetching timer...");
    // The old countdown stops before the start-up steps run again. The timer step asks the server
    // for the time left, and its reply starts a new countdown; until then nothing ticks the cycle,
    // so time spent paused is not counted from a stale value.
    StopRoutine(m_countdown);
    cycle.Stop();
    StartGame();
}

// --- start-up -------------------------------------------------------------------------------

void ApiHandler::StartGame()
{
    // The profile sets the order in which the steps begin. A step that sends a request does not
    // wait for its reply, so replies may arrive in another order and no handler may count on an
    // earlier step's answer.
    for (const StartupStep step : m_profile->startup) RunStartupStep(step);
}

void ApiHandler::RunStartupStep(StartupStep step)
{
    switch (step) {
    case StartupStep::Balance:
        if (PlayerData* player = PlayerData::Instance()) player->SetPlayerBalance(false);
        break;
    case StartupStep::ShowLoader: ShowLoading(); break;
    case StartupStep::NextDrawTime: FetchNextDrawTime(); break;
    case StartupStep::LastResults: FetchLastDrawResults(); break;
    case StartupStep::Timer: GetTimer(); break;
    case StartupStep::DeviceCheck: StartDeviceCheckLoop(); break;
    case StartupStep::PreviousBets:
        // The profile may list this step, yet it does nothing in a mode that restores no bets.
        if (Mode().restoresBets) FetchPreviousBets();
        break;
    case StartupStep::TempWin: FetchTempWinAmount(); break;
    }
}

void ApiHandler::GetUserBalance(std::function<void(float)> onBalanceReceived)
{
    Run(GetUserPointsBalance(platform::Url::Append(m_requests.Root(), m_requests.m_Balance, RequestClient::UserId()), std::move(onBalanceReceived)));
}

eng::Routine ApiHandler::GetUserPointsBalance(std::string url, std::function<void(float)> onBalanceReceived)
{
    // The life token ties the request to this object, since the code after the wait uses members.
    const platform::HttpResponse reply = co_await platform::Fetch(GameHttp(), platform::HttpRequest::Get(url), platform::Owner(LifeToken()));
    if (!reply.ok) {
        Log::Error("Balance request error: {}", reply.error);
        OnBalanceFailed(onBalanceReceived);
        co_return;
    }
    const auto balance = ReadBalance(reply.body);
    if (ParseFailed(balance, "Balance parse error: {}")) {
        OnBalanceFailed({});
        co_return;
    }
    // The callback runs only with a balance that was read. On a failed request or an unreadable
    // reply it is not called at all, so a caller must not rely on it to finish its own work.
    if (onBalanceReceived) onBalanceReceived(*balance);
    HideLoadingWithMinDelay();
}

void ApiHandler::OnBalanceFailed(const std::function<void(float)>&)
{
    // The last known balance stays: 0.00 would tell the retailer the account is empty.
    ShowBalanceUnavailable();
}

void ApiHandler::ShowBalanceUnavailable()
{
    // Done before the screen controller is looked up, so the loader goes away even when there is
    // no controller to show the notice.
    HideLoadingWithMinDelay();
    // A sale's notice (a refusal's reason, a sale in doubt) matters more than the balance.
    UIManager* ui = UIManager::Instance();
    if (ui && !ui->SaleNoticeShown()) ui->ShowSaleNotice("The balance is unavailable. Please check the connection.", 5.0);
}

void ApiHandler::ShowLoading()
{
    eng::SceneObject* loader = Loader.Get();
    if (!loader) return;
    // A hide still waiting from an earlier showing must not cut this one short.
    StopRoutine(m_loaderHide);
    loader->SetActive(true);
    // HideLoadingWithMinDelay measures the minimum time from here, so showing the loader again
    // starts that time afresh.
    loadingShownAt = Time().GameTime();
}

void ApiHandler::HideLoadingWithMinDelay()
{
    if (!Loader.Get()) return;
    // With a minimum of 1.5 s and a loader shown at 10.0, a reply at 10.4 leaves 1.1 s to wait,
    // while one at 12.0 gives -0.5 and hides the loader at once. The minimum keeps a quick reply
    // from making the loader flicker.
    const double remaining = m_MinLoadingTime - (Time().GameTime() - loadingShownAt);
    if (remaining <= 0) {
        StopRoutine(m_loaderHide);
        SetActive(Loader, false);
        return;
    }
    if (m_loaderHide.Running()) return;  // the earlier hide ends at the same moment
    m_loaderHide = StartRoutine(HideLoaderAfter(remaining));
}

eng::Routine ApiHandler::HideLoaderAfter(double seconds)
{
    co_await eng::WaitSeconds(seconds);
    SetActive(Loader, false);
}

// --- device-binding poll ----------------------------------------------------------------------

void ApiHandler::StartDeviceCheckLoop()
{
    // The start-up steps run again on every resume; without this check each resume would add
    // another polling loop.
    if (m_poll.Running()) return;
    m_poll = StartRoutine(DeviceIdCheckerLoop());
}

eng::Routine ApiHandler::DeviceIdCheckerLoop()
{
    for (;;) {
        // The request is awaited, so the next one goes out two seconds after this one has ended
        // and polls do not overlap on a slow connection. The loop has no exit of its own and runs
        // until its routine is stopped.
        co_await m_requests.GetRequest(platform::Url::Append(m_requests.Root(), m_requests.m_CheckDeviceIdUrl, RequestClient::UserId()),
                            [this](std::string_view body) { ProcessCheckDeviceId(body); });
        co_await eng::WaitSeconds(2.0);
    }
}

void ApiHandler::ProcessCheckDeviceId(std::string_view body)
{
    const auto deviceId = ReadDeviceCheck(body);
    // An unreadable reply is no proof of a sign-in elsewhere, so the user stays and the next poll
    // asks again.
    if (ParseFailed(deviceId, "❌ Error parsing CheckDeviceId response: {}")) return;
    // An empty id names no device and does not count as a mismatch. Only a non-empty id that
    // differs from the one taken in Awake sends the user back to sign in.
    if (!deviceId->empty() && *deviceId != localDeviceId) Run(ShowPopupAndRedirect());
}

eng::Routine ApiHandler::ShowPopupAndRedirect()
{
    SetActive(UserAlreadyLoginPopup, true);
    // Announced before the wait and the screen change, while this screen is still the one shown.
    shell::SignInReturn::Of(Eng()).Announce(shell::kSignedInElsewhere, 2.0);
    co_await eng::WaitSeconds(2.0);
    Eng().LoadScreen("Login");
}

// --- timer and draw cycle ---------------------------------------------------------------------

void ApiHandler::GetTimer()
{
    Fetch(platform::Url::Append(m_requests.Root(), m_requests.m_Timer, m_gameId), &ApiHandler::ProcessTimeResponse);
}

void ApiHandler::ProcessTimeResponse(std::string_view body)
{
    if (!m_profile->timerRawReplyLogText.empty()) Log::Error(fmt::runtime(m_profile->timerRawReplyLogText), body);
    const auto reply = ReadTimeApiResponse(body);
    if (ParseFailed(reply, "❌ JSON Parse Error: {}")) return;
    if (!m_profile->timerReplyLogText.empty()) Log::Info(fmt::runtime(m_profile->timerReplyLogText), body);
    // Without a time there is nothing to synchronise to, so the cycle's length and a countdown
    // already running stay as they are.
    if (reply->time.empty()) return;
    // Set before StartCountdown, so the cycle knows the full length of the draw when it takes the
    // time left.
    cycle.maxTime = static_cast<double>(reply->totalTimer);
    Log::Error("Total Timer {} MaxTime : {}", PlainNumber(reply->totalTimer), PlainNumber(cycle.maxTime));
    // Games write the time in different forms, and the profile says which to read. If it cannot be
    // read, a countdown already running goes on.
    const auto seconds = ReadTimerSeconds(m_profile->timeReading, reply->time);
    if (!seconds) {
        Log::Error("❌ Could not parse time as float: {}", reply->time);
        return;
    }
    StartCountdown(*seconds);
}

void ApiHandler::StartCountdown(double secondsLeft)
{
    // This call and every tick are given real time, not the game time the loader uses, so both
    // measure the draw on the same clock.
    cycle.Synchronise(secondsLeft, Time().RealTime());
    // A sync into a draw that still takes bets (a resume, a late screen) opens the owner's too.
    if (!cycle.noMoreBetsCalled && draw.BetsClosed()) draw.OpenBets();
    // Only one routine may tick the cycle; a second sync would otherwise leave two of them ticking
    // it in each frame.
    StopRoutine(m_countdown);
    m_countdown = StartRoutine(SyncedCountdown());
}

eng::Routine ApiHandler::SyncedCountdown()
{
    for (;;) {
        // Read before the tick, so that a change of the flag marks the one frame in which the bets
        // close. Testing the flag alone would close the draw's bets again in every later frame.
        const bool wasClosed = cycle.noMoreBetsCalled;
        cycle.Tick(Time().RealTime(), *this);
        // A game's own close of bets closes the owner's too, in the same frame.
        if (!wasClosed && cycle.noMoreBetsCalled) draw.CloseBets();
        co_await eng::NextFrame();
    }
}

bool ApiHandler::HasScreenController() const { return UIManager::Instance() != nullptr; }

std::string ApiHandler::TimerText(std::size_t index) const
{
    const UIManager* ui = UIManager::Instance();
    // Without a screen controller the text is empty, so a caller that must tell a missing screen
    // from a blank label has to ask HasScreenController.
    return ui ? ui->TimerText(index) : std::string{};
}

void ApiHandler::SetTimerText(std::size_t index, const std::string& text)
{
    if (UIManager* ui = UIManager::Instance()) ui->SetTimerText(index, text);
}

void ApiHandler::CloseBets()
{
    Log::Info("No Autoo Called");
    // The draw closes before the board is cleared below, so anything that asks it while the chips
    // are being removed already finds the bets closed.
    draw.CloseBets();
    UIManager* ui = UIManager::Instance();
    if (ui) {
        ui->StopBetGlow();
        ui->StopGlowHomeClaim();
    }
    // Chips never sent go back to the mirror: the server never took their points.
    if (BetManager* bets = BetManager::Instance()) bets->ClearAtBetsClose();
    if (ui) ui->SetButtonInteractable(false);
    if (InfoPanel* panel = InfoPanel::Instance()) panel->SetCancelInteractable(false);
}

void ApiHandler::RequestResult()
{
    // This draw's values only: a request that fails must not leave the last draw's win to be shown again.
    draw.BeginResult();
    // Each draw gets its full number of repeated asks. Stopping the waiting one as well keeps a
    // repeat left from the last draw from asking on this draw's behalf.
    m_resultAsks = 0;
    StopRoutine(m_resultAgain);
    FetchWinResult();
    FetchTempWinAmount();
}

void ApiHandler::SetFill(float amount)
{
    if (eng::Image* image = timerFillerImage.Get()) image->SetFillAmount(amount);
}

void ApiHandler::Zero()
{
    // A draw whose result was never asked for (a frame gap over the whole window) has no values
    // of its own: the last draw's are not shown again as if they were this one's.
    BeginNextDraw();
    if (UIManager* ui = UIManager::Instance()) {
        ui->OnDrawOpened();
        ui->RotateWheel();
    }
    if (m_profile->zeroFetchesNextDraw) FetchNextDrawTime();
}

// --- next draw, results, win result -----------------------------------------------------------

void ApiHandler::FetchNextDrawTime()
{
    Fetch(platform::Url::Append(m_requests.Root(), m_requests.m_DrawTime, m_gameId), &ApiHandler::ProcessNextDrawTime);
}

void ApiHandler::ProcessNextDrawTime(std::string_view body)
{
    const auto reply = ReadNextDraw(body);
    if (ParseFailed(reply, "❌ Error parsing next draw JSON: {}")) return;
    // A reply without data leaves the label and the sale's draw time at their last values.
    if (Refused(reply->hasData, "⚠️ No data found in next draw response.")) return;
    // The profile chooses what the label shows, the opening hour and minute or both times in full.
    // The sale gets the full pair either way, so changing the label does not alter what is sold.
    SetText(m_NextDrawTimeText, m_profile->nextDrawLabel == NextDrawLabel::OpeningHourMinute
                                    ? HourMinuteLabel(reply->timeopen)
                                    : reply->timeopen + " " + reply->timeclose);
    m_sale.SetSaleDrawTime(reply->timeopen + " " + reply->timeclose);
}

void ApiHandler::FetchLastDrawResults()
{
    const std::string& missingIds = m_profile->lastResultsMissingIdsText;
    // Only a profile with a text for this case makes the check here; for the others the admin
    // lookup below is the only guard.
    if (!missingIds.empty() && (RequestClient::AdminId().empty() || m_gameId.empty())) {
        Log::Error(fmt::runtime(missingIds), platform::SqliteStore::kFileName);
        return;
    }
    // Without an admin id the URL cannot be filled in, so no request is sent and the strip keeps
    // what it shows.
    const auto adminId = m_requests.AdminForGame();
    if (!adminId) return;
    // The values fill the pattern by position: the admin id comes first here, while the win
    // result's URL takes the game id first.
    std::string url = platform::Url::Format(m_requests.Root(), m_requests.m_LastResultsWithGameId, {*adminId, m_gameId});
    if (!m_profile->lastResultsUrlLogText.empty()) Log::Error(fmt::runtime(m_profile->lastResultsUrlLogText), url);
    Fetch(std::move(url), &ApiHandler::ProcessGameHistory);
}

void ApiHandler::ProcessGameHistory(std::string_view body)
{
    const auto reply = ReadDrawResultResponse(body);
    if (ParseFailed(reply, "❌ Error parsing draw result JSON: {}")) return;
    Log::Error("History Draw Results JSON: {}", body);
    if (!reply->success || reply->data.empty()) {
        Log::Warning("⚠️ Failed to parse draw results: {}", body);
        return;
    }
    // Refused and empty replies have returned above, so the stored list and the strip keep the
    // last good results.
    lastResults = *reply;
    if (GameHistoryHandler* strip = GameHistoryHandler::Instance()) strip->ShowResults(*reply);
    // The first entry is taken as the newest draw, so this relies on the server listing the newest
    // first.
    const DrawResult& newest = reply->data.front();
    // Asked at the very zero, the server may not list the draw just revealed yet: ask again
    // shortly, a few times, rather than leave the strip one draw behind.
    constexpr int kHistoryAsks = 3;
    // The count goes from 0 to 3, so a list that stays behind is asked for three more times, one
    // second apart. The fourth such answer resets the count, as does a list that has caught up,
    // and the next draw starts with all its asks.
    if (draw.Behind({newest.id, newest.timeopen, newest.timeclose}) && m_historyAsks < kHistoryAsks) {
        ++m_historyAsks;
        eng::DelayedCall(Object(), 1.0, [this] { FetchLastDrawResults(); });
    } else {
        m_historyAsks = 0;
    }
    // The wheel is posed from the history once in this object's life, so later refreshes do not
    // move it. The flag is set before the number is read: one that cannot be read is logged once
    // and not tried again.
    if (!newest.drawno.empty() && !isInitallyPreviewSet) {
        isInitallyPreviewSet = true;
        if (auto outcome = m_profile->outcome(newest.drawno)) {
            // Passed on as an earlier draw's outcome together with its id and times, so it is not
            // taken for the result of the draw now running.
            draw.KnowEarlier(*outcome, {newest.id, newest.timeopen, newest.timeclose});
            if (Reveal* reveal = Reveal::Instance()) {
                reveal->Pose(*outcome);
                if (!m_profile->poseLogText.empty()) Log::Info(fmt::runtime(m_profile->poseLogText), newest.drawno);
            }
        } else if (!m_profile->poseFailureLogText.empty()) {
            Log::Error(fmt::runtime(m_profile->poseFailureLogText), newest.drawno);
        }
    }
}

void ApiHandler::FetchWinResult()
{
    const auto adminId = m_requests.AdminForGame();
    if (!adminId) return;
    std::string url = platform::Url::Format(m_requests.Root(), m_requests.m_WinResult, {m_gameId, *adminId});
    if (!m_profile->winResult.url.empty()) Log::Error(fmt::runtime(m_profile->winResult.url), url);
    Fetch(std::move(url), &ApiHandler::ProcessWinResult);
}

void ApiHandler::ProcessWinResult(std::string_view body)
{
    Log::Error("Win Result JSON: {}", body);
    const auto reply = ReadWinResult(body);
    if (ParseFailed(reply, "❌ Error parsing win result JSON: {}")) return;
    const WinResultTexts& texts = m_profile->winResult;
    // The profile chooses the log level of a refused result. The reference to its texts is good
    // here because the lambda is used only within this call.
    const auto refuse = [&texts](const std::string& line) {
        if (texts.errorLevel) Log::Error("{}", line);
        else Log::Warning("{}", line);
    };
    if (!reply->hasData) {
        refuse(texts.noData);
        return;
    }
    // A profile without a text for this case lets the malformed entry go on, and reading its draw
    // number then decides.
    if (!reply->entryIsObject && !texts.badEntry.empty()) {
        refuse(texts.badEntry);
        return;
    }
    auto outcome = m_profile->outcome(reply->drawno);
    // The outcome is passed as a copy, because the branches below still read it.
    const bool taken = TakeResult(outcome, *reply);
    // There are three endings. An outcome that was read and taken is logged and goes on to
    // OnWinResult. One that could not be read logs the failure line and still goes on. One that
    // was read but not taken, such as the last draw's, stops here and OnWinResult is not called.
    if (taken && outcome) {
        if (!texts.number.empty())
            Log::Error(fmt::runtime(texts.number), outcome->number ? std::to_string(*outcome->number) : outcome->drawno);
    } else if (!outcome) {
        Log::Error(fmt::runtime(m_profile->outcome.failureLine), reply->drawno);
    } else {
        return;
    }
    OnWinResult(*reply);
}

bool ApiHandler::TakeResult(std::optional<DrawOutcome> outcome, const WinResultReply& reply)
{
    // The reply's booster goes with its outcome (a game may have read it from the text already).
    if (outcome) {
        if (!outcome->booster) outcome->booster = reply.booster;
        outcome->boosterText = reply.boosterText;
    }
    // The raw fields go along even when no outcome could be read from them, so the draw still
    // receives the text as the server wrote it.
    DrawOutcome written;
    written.drawno = reply.drawno;
    written.booster = reply.booster;
    written.boosterText = reply.boosterText;
    // For any fit but an earlier draw, the answer is whether the draw holds an outcome now, not
    // whether this reply brought it. A repeated reply therefore still counts as taken once the
    // draw has its result.
    if (draw.OfferResult(std::move(outcome), {reply.drawId, reply.timeopen, reply.timeclose}, std::move(written)) !=
        ResultFit::EarlierDraw)
        return draw.Outcome().has_value();
    // The server has not decided this draw yet: its last result is not this one's. Past the
    // zero the draw is over: its reveal went on without it.
    if (!draw.BetsClosed()) return false;
    Log::Warning("⚠️ The win result is still the last draw's: asking again.");
    // One waiting ask is enough: a second stale reply in the meantime starts no other, so the asks
    // follow one another and do not multiply.
    if (!m_resultAgain.Running()) m_resultAgain = StartRoutine(AskResultAgain());
    return false;
}

void ApiHandler::BeginNextDraw()
{
    // If the result was asked for, RequestResult has already cleared the last draw's values, and
    // what is held now belongs to the draw just ended. Clearing again would take it from the
    // reveal that Zero starts next.
    if (!cycle.hasFetchedWinResult) draw.BeginResult();
    // An ask still waiting belongs to the draw that has ended, so its answer must not be offered
    // to the new one.
    StopRoutine(m_resultAgain);
    draw.OpenBets();
}

eng::Routine ApiHandler::AskResultAgain()
{
    // A few asks a second apart: the reveal starts at zero with what is known by then.
    constexpr int kResultAsks = 4;
    // RequestResult sets the count to 0 and each run adds one, so runs one to four may each send a
    // request and the fifth ends here. With the first request that makes five at most for a draw.
    if (++m_resultAsks > kResultAsks) co_return;
    co_await eng::WaitRealSeconds(1.0);
    // Checked after the wait, since another reply may have brought the result in that second.
    if (draw.Outcome()) co_return;
    // This routine does not loop. If the reply is again the last draw's, TakeResult starts the
    // next run.
    FetchWinResult();
}

// --- create bet and tickets -----------------------------------------------------------------

void ApiHandler::CreateBet(const std::string& totalBet, const std::vector<SimpleDraw>& draws) { m_sale.CreateBet(totalBet, draws); }

void ApiHandler::OnTicketPrinted(const std::string& ticketId) { m_sale.OnTicketPrinted(ticketId); }

void ApiHandler::OnReprintButtonClicked(const std::string& ticketId) { m_sale.OnReprintButtonClicked(ticketId); }

// --- claim ------------------------------------------------------------------------------------

void ApiHandler::OnClaimButtonClicked(const std::string& ticketID)
{
    const std::string userId = RequestClient::UserId();
    // Both ids are needed for the body, so a missing one is told to the retailer and no request is
    // made.
    if (ticketID.empty() || userId.empty()) {
        ShowNoWinPopup("Please enter a valid ticket ID and make sure you're logged in.");
        return;
    }
    const std::string body = WriteClaimBody({ticketID, userId});
    Log::Info("📝 Claim JSON Body: {}", body);
    const std::string url = m_requests.Root() + m_requests.m_ClaimUrl;
    if (!m_profile->claimUrlLogText.empty()) Log::Info(fmt::runtime(m_profile->claimUrlLogText), url);
    // The ticket id is captured by value because the answer comes after this method has returned,
    // and the life token goes along because the callback uses `this`.
    Run(SendTicketAct(TicketAct::Claim, platform::HttpRequest::PostJson(url, body), m_requests.Root(), m_requests.GameId(), ticketID,
                      platform::Owner(LifeToken()),
                      [this, ticketID](const TicketActOutcome& outcome, const platform::HttpResponse& reply) {
        if (reply.ok && !m_profile->claimReplyLogText.empty()) Log::Error(fmt::runtime(m_profile->claimReplyLogText), reply.body);
        if (!reply.ok) Log::Error("POST Error: {}", reply.error);
        // Every ending is told: a claim on its way, or one the server may have paid, is never
        // left to read as not made.
        const std::string text = TicketActText(TicketAct::Claim, ticketID, outcome);
        if (HoldsDone(outcome)) ShowWinClaimPopup(text);
        else ShowNoWinPopup(text);
        // Only a settled answer, done or refused, asks for the balance and clears the totals at
        // once. After any other ending the totals stay, and the balance is asked for when the
        // popup hides.
        if (outcome.end == TicketActEnd::Done || outcome.end == TicketActEnd::Refused) {
            if (PlayerData* player = PlayerData::Instance()) player->SetPlayerBalance(false);
            if (UIManager* ui = UIManager::Instance()) ui->ClearTotals();
        }
    }));
}

void ApiHandler::ShowWinClaimPopup(const std::string& message)
{
    SetText(winClaimMessageText, message);
    SetActive(winClaimPopup, true);
    // This showing's own 2 s: an earlier popup's pending hide must not take it down early.
    CancelInvoke("HideWinPopup");
    Invoke("HideWinPopup", 2.0);
}

void ApiHandler::ShowNoWinPopup(const std::string& message)
{
    SetText(noWinMessageText, message);
    SetActive(noWinPopup, true);
    // Each popup has its own hide name, so renewing this one's two seconds leaves the win popup's
    // pending hide alone.
    CancelInvoke("HideNoWinPopup");
    Invoke("HideNoWinPopup", 2.0);
}

void ApiHandler::HideWinPopup()
{
    SetActive(winClaimPopup, false);
    RefreshInfo();
}

void ApiHandler::HideNoWinPopup()
{
    SetActive(noWinPopup, false);
    RefreshInfo();
}

void ApiHandler::RefreshInfo()
{
    // Runs when a claim popup goes down. A claim can change both the balance and the state of the
    // listed tickets, so the two are refreshed together.
    if (PlayerData* player = PlayerData::Instance()) player->SetPlayerBalance(false);
    if (InfoPanel* panel = InfoPanel::Instance()) panel->GameHistoryRefresh();
}

// --- temporary win, draw balance --------------------------------------------------------------

void ApiHandler::FetchTempWinAmount()
{
    if (!m_profile->tempWinLogText.empty()) Log::Error("{}", m_profile->tempWinLogText);
    FetchForUser(m_requests.m_TempWinAmountUrl, m_profile->tempWinUrlLogText, &ApiHandler::ProcessTempWinAmount);
}

void ApiHandler::ProcessTempWinAmount(std::string_view body)
{
    const auto reply = ReadTempWin(body);
    if (ParseFailed(reply, "❌ Error parsing temp win amount response: {}")) return;
    // On a refusal the draw keeps the win it had, and the first-time check below waits for a reply
    // that succeeds.
    if (Refused(reply->success, "⚠API call succeeded but returned failure status.")) return;
    Log::Error("Win Amount: {}, Play Amount: {}", PlainNumber(reply->winamount), PlainNumber(reply->playamount));
    draw.SetWin(reply->winamount, reply->playamount);
    // The check for an earlier win is made once, on the first good reply. It follows SetWin so
    // that the screen controller finds the amounts already in the draw.
    if (!isPrevChecked) {
        isPrevChecked = true;
        if (UIManager* ui = UIManager::Instance()) ui->CheckPreviousWinnValue();
    }
}

// Each ending reports to `onDone`: false at once without a user, false when the request fails, and
// otherwise what TempWinClaimed made of the reply. With no user the call comes before this method
// returns, so the caller must be ready for it by then.
void ApiHandler::ClaimTempWinAmount(std::function<void(bool taken)> onDone)
{
    const std::string userId = RequestClient::UserId();
    if (userId.empty()) {
        Log::Error("❌ User ID is missing.");
        if (onDone) onDone(false);
        return;
    }
    std::string url = m_requests.GameUrl(m_requests.m_ClaimTempAmountUrl, userId);
    Log::Error("Claiming temp win amount from: {}", url);
    Run(m_requests.GetRequest(
        std::move(url),
        [this, onDone](std::string_view body) {
            // The reply is dealt with before the callback, so a taken win has already asked for
            // the new balance when the caller goes on.
            const bool taken = TempWinClaimed(body);
            if (onDone) onDone(taken);
        },
        [onDone](const std::string&) {
            if (onDone) onDone(false);
        }));
}

// Gives the same reading the plain form of a reply handler, for use where only its effects matter;
// the result is dropped.
void ApiHandler::ProcessClaimTempWinAmount(std::string_view body) { TempWinClaimed(body); }

bool ApiHandler::TempWinClaimed(std::string_view body)
{
    const auto reply = ReadMessageReply(body);
    if (ParseFailed(reply, "❌ Error parsing claim temp win amount: {}")) return false;
    const std::string message = reply->message.value_or("No message provided.");
    if (!reply->success) {
        Log::Warning("Claim failed. Message: {}", message);
        return false;
    }
    Log::Info("Claim Message: {}", message);
    // The claimed amount is not added here; the server is asked for the balance, so the figure
    // shown remains the server's.
    if (PlayerData* player = PlayerData::Instance()) player->SetPlayerBalance(false);
    return true;
}

void ApiHandler::FetchDrawBalance()
{
    Fetch(platform::Url::Format(m_requests.Root(), m_requests.m_DrawBalance, {RequestClient::UserId(), m_gameId}), &ApiHandler::ProcessDrawBalance);
}

void ApiHandler::ProcessDrawBalance(std::string_view body)
{
    if (!m_profile->drawBalanceReplyLogText.empty()) Log::Info(fmt::runtime(m_profile->drawBalanceReplyLogText), body);
    const auto reply = ReadDrawBalance(body);
    if (ParseFailed(reply, "DrawBalance Parse Error: {}")) return;
    // A refusal is passed over without a log line, and the draw balance on the screen stays as it
    // was.
    if (!reply->success) return;
    Log::Info("Draw Balance -> TimeOpen: {}, TimeClose: {}, DrawNo: {}", reply->timeopen, reply->timeclose, reply->drawno);
    if (UIManager* ui = UIManager::Instance()) ui->ShowDrawBalance(reply->drawno, reply->timeopen + " " + reply->timeclose);
}

// --- previous bets ------------------------------------------------------------------------------

void ApiHandler::FetchPreviousBets()
{
    ShowLoading();
    const std::string userId = RequestClient::UserId();
    if (userId.empty() || m_gameId.empty()) {
        Log::Error("❌ Missing user_id or gameId.");
        return;
    }
    std::string url = platform::Url::Format(m_requests.Root(), m_requests.m_PreviousBetsUrl, {userId, m_gameId});
    if (!m_profile->previousBetsUrlLogText.empty()) Log::Info(fmt::runtime(m_profile->previousBetsUrlLogText), url);
    Fetch(std::move(url), &ApiHandler::ProcessPreviousBets);
}

void ApiHandler::ProcessPreviousBets(std::string_view body)
{
    const auto reply = ReadPreviousBets(body);
    if (ParseFailed(reply, "❌ Error parsing previous bets: {}")) return;
    if (Refused(reply->accepted, "⚠️ Previous bets data not found or failed.")) return;
    Log::Error("Previous bets data received: {}", body);
    UIManager* ui = UIManager::Instance();
    // Empty is a valid answer here, unlike the refusal above: there are no bets to put back, so
    // the board may be opened again.
    if (reply->empty) {
        if (!m_profile->emptyPreviousBetsLogText.empty()) Log::Error("{}", m_profile->emptyPreviousBetsLogText);
        ReopenAfterEmptyRestore();
        return;
    }
    // The buttons are shut before the bets are rebuilt, so the retailer cannot change the board
    // while the old bets are being put back.
    if (ui) ui->SetButtonInteractable(false);
    for (const PreviousBetData& entry : reply->kept) Log::Error("DrawNo: {} | Qty: {}", entry.drawno, entry.sumDrawQty);
    if (BetManager* bets = BetManager::Instance()) {
        bets->AddPlayerPrevBet();
        bets->RebuildPreviousBets(reply->kept);
    }
}

// The time is tested along with the closed flag. With a closing mark of 10 s, a reply at 12 s left
// opens the buttons, while one at exactly 10 s leaves them shut even if the draw has not been
// closed yet.
void ApiHandler::ReopenAfterEmptyRestore()
{
    // The reply may come after the close: the board the close shut stays shut until the settle.
    if (draw.BetsClosed() || cycle.currentTime <= m_profile->betsCloseAt) return;
    if (UIManager* ui = UIManager::Instance()) ui->SetButtonInteractable(true);
}

// --- ticket details ------------------------------------------------------------------------------

void ApiHandler::FetchTicketDetails(const std::string& ticketId)
{
    // Until this ticket's details come the popup shows none, never those of the ticket asked before.
    for (const auto* label : {&m_ticketIdText, &m_GameId, &m_PlayedAmount, &m_WonAmount, &m_TicketDetailResult})
        SetText(*label, "");
    SetActive(m_PopUp, true);
    // A popup whose details never come must still close, and say why it shows nothing.
    const auto failed = [this](const std::string& why) {
        if (UIManager* ui = UIManager::Instance()) ui->ShowSaleNotice("The ticket details could not be shown: " + why, 3.0);
        Invoke("DisableDetailPop", 2.0);
    };
    // `failed` is copied into both callbacks because they run after this method has returned.
    // Between them they cover an unreadable reply, a refusal and no answer at all.
    Run(m_requests.GetRequest(m_requests.GameUrl(m_profile->paths.ticketDetails, ticketId), [this, failed](std::string_view body) {
        const auto reply = ReadTicketDetails(body);
        if (ParseFailed(reply, "❌ Error parsing ticket details: {}")) {
            failed("the server's reply could not be read.");
            return;
        }
        if (!reply->success) {
            Log::Warning("⚠️ Ticket details fetch failed: {}", reply->message.value_or("Unknown error"));
            failed(reply->message.value_or("Unknown error"));
            return;
        }
        Log::Info("Ticket details fetched successfully: {}", body);
        // Shown again because the popup may have been closed while the request was on its way.
        SetActive(m_PopUp, true);
        SetText(m_ticketIdText, reply->ticketId);
        SetText(m_GameId, m_gameId);
        SetText(m_PlayedAmount, reply->playPoints);
        SetText(m_WonAmount, reply->winPoints);
        SetText(m_TicketDetailResult, reply->drawno);
        OnTicketDetails(*reply);
        // Drops a hide left over from an earlier popup or a failed request, which would otherwise
        // take these details down too soon.
        CancelInvoke("DisableDetailPop");
        // A popup with its own close button stays until the retailer has read it.
        if (m_profile->ticketDetailsSeconds > 0) Invoke("DisableDetailPop", m_profile->ticketDetailsSeconds);
    }, [failed](const std::string&) { failed("the server did not answer."); }));
}

void ApiHandler::DisableDetailPop() { SetActive(m_PopUp, false); }

}  // namespace Common
