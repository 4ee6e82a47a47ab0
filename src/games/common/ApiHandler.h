#pragma once
// The game screen's server side and the holder of its draw cycle: the start-up fetches, the
// device-binding poll, the timer and the countdown, next draw, last results, win result, claim,
// temporary win and its claim, draw balance, previous bets and ticket details. It owns the
// screen's RequestClient (transport and addresses) and SaleFlow (create bet, its journal and
// judge, print and reprint), and answers the sale's hooks. One per game screen (ScreenSingleton);
// each game's class derives from it and passes its profile. Reply handlers are virtual where
// games differ.

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Controls.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Singleton.h"
#include "games/common/DrawCycle.h"
#include "games/common/DrawState.h"
#include "games/common/Bindings.h"
#include "games/common/GameProfile.h"
#include "games/common/Outcome.h"
#include "games/common/Records.h"
#include "games/common/RequestClient.h"
#include "games/common/SaleCheck.h"
#include "games/common/SaleFlow.h"

namespace eng {
class Props;
}

namespace Common {

class ApiHandler : public eng::ScreenSingleton<ApiHandler>, public DrawCycleHooks, public SaleHooks {
public:
    static constexpr const char* kTypeName = "ApiHandler";
    explicit ApiHandler(const GameProfile& profile);
    const GameProfile& Profile() const { return *m_profile; }
    /// The rules of the mode the screen runs in.
    const ModeRules& Mode() const final { return m_profile->modes.Of(isPrinterEnabled); }
    /// The screen's transport and addresses.
    RequestClient& Requests() { return m_requests; }
    const RequestClient& Requests() const { return m_requests; }
    /// The screen's sale: create bet, its journal, print and reprint.
    SaleFlow& Sale() { return m_sale; }
    const SaleFlow& Sale() const { return m_sale; }

    void Read(const eng::Props& props);
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

    // Start-up and the requests; each starts its routine and returns at once.
    /// The profile's start-up requests, in order.
    void StartGame();
    void RunStartupStep(StartupStep step);
    void GetUserBalance(std::function<void(float)> onBalanceReceived);
    /// Shows the loader and notes the time it was shown.
    void ShowLoading();
    /// Hides the loader, not earlier than `m_MinLoadingTime` after it was shown (a routine waits
    /// out the rest; a new showing cancels a hide still waiting).
    void HideLoadingWithMinDelay();
    void StartDeviceCheckLoop();
    void GetTimer();
    /// The next draw's times (a game whose server names its draws otherwise asks its own way).
    virtual void FetchNextDrawTime();
    void FetchLastDrawResults();
    void FetchWinResult();
    void FetchTempWinAmount();
    void FetchPreviousBets();
    /// A restore that put nothing back opens the board, unless this draw's bets closed (or reached
    /// the profile's close second) before its reply came.
    void ReopenAfterEmptyRestore();
    void FetchDrawBalance();
    /// Claims the temporary win; `onDone` (optional) learns whether the server took it (false on a
    /// refusal, an unreadable reply, no answer or no signed-in user).
    void ClaimTempWinAmount(std::function<void(bool taken)> onDone = {});
    /// The create-bet request of the book's lines (a game with a two-step submission fetches its
    /// time id first through SaleFlow::CreateBetAfterTimeId).
    virtual void CreateBet(const std::string& totalBet, const std::vector<SimpleDraw>& draws);
    /// A printed ticket settles the sale in flight that named it (the ticket printer reports it).
    void OnTicketPrinted(const std::string& ticketId);
    void OnReprintButtonClicked(const std::string& ticketId);
    void OnClaimButtonClicked(const std::string& ticketID);
    void FetchTicketDetails(const std::string& ticketId);
    void DisableDetailPop();
    void ShowWinClaimPopup(const std::string& message);
    void ShowNoWinPopup(const std::string& message);
    void HideWinPopup();
    void HideNoWinPopup();
    /// Balance again, then the info panel's ticket history.
    void RefreshInfo();
    float GetWinAmountValue() const { return draw.Win(); }
    float GetPlayAmountValue() const { return draw.Play(); }
    /// The draw of the game screen in use, or nullptr.
    static DrawState* Draw() { return Instance() ? &Instance()->draw : nullptr; }

    // Reply handlers.
    virtual void ProcessTimeResponse(std::string_view body);
    virtual void ProcessNextDrawTime(std::string_view body);
    virtual void ProcessGameHistory(std::string_view body);
    virtual void ProcessWinResult(std::string_view body);
    virtual void ProcessTempWinAmount(std::string_view body);
    virtual void ProcessPreviousBets(std::string_view body);
    virtual void ProcessDrawBalance(std::string_view body);
    virtual void ProcessClaimTempWinAmount(std::string_view body);
    void ProcessCheckDeviceId(std::string_view body);

    // DrawCycleHooks.
    bool HasScreenController() const override;
    std::string TimerText(std::size_t index) const override;
    void SetTimerText(std::size_t index, const std::string& text) override;
    void CloseBets() override;
    void RequestResult() override;
    void SetFill(float amount) override;
    void Zero() override;

    std::string m_gameId;          ///< screen value
    bool isPrinterEnabled = true;
    double m_MinLoadingTime = 0;   ///< profile value, or the screen's
    double loadingShownAt = 0;     ///< game time of the loader's last showing
    std::string localDeviceId;
    DrawCycle cycle;               ///< maxTime, serverStartTime, currentTime, the two marks
    /// The one owner of this screen's draw (outcome, win, mirror, board total, sale).
    DrawState draw;
    bool isInitallyPreviewSet = false;
    bool isPrevChecked = false;
    DrawResultResponse lastResults;  ///< the last accepted results reply (for the results strip)

    // Screen objects (optional unless said otherwise).
    eng::Handle<eng::Image> timerFillerImage;
    eng::Handle<eng::Label> m_NextDrawTimeText, m_GameIdText;
    eng::Handle<eng::SceneObject> winClaimPopup, noWinPopup, m_PopUp, Loader, UserAlreadyLoginPopup;
    eng::Handle<eng::Label> winClaimMessageText, noWinMessageText;
    eng::Handle<eng::Label> m_ticketIdText, m_GameId, m_PlayedAmount, m_WonAmount, m_TicketDetailResult;
    /// The ticket-details popup's close button (hides `m_PopUp`).
    eng::Handle<eng::Button> m_TicketDetailClose;

protected:
    /// Extra steps of a game after the common win-result steps (a booster stop list, a clip name).
    virtual void OnWinResult(const WinResultReply& reply) { static_cast<void>(reply); }
    // SaleHooks.
    /// One kept line of a reprint's draws (a digit game checks its draw number).
    void OnReprintItem(const PrintTicketReply::DrawItem& item) override { static_cast<void>(item); }
    /// The server gave a ticket's details (a fresh ticket or a reprint), before any print.
    void OnTicketFetched(const PrintTicketReply& reply) override { static_cast<void>(reply); }
    /// True when a reprint fetches the ticket even in a mode that prints nothing (a game that shows it).
    bool ReprintsWithoutPrinting() const override { return false; }
    /// The printer-mode ticket fields of a sent body (a digit game fills one value per digit).
    void OnTicketBody(const CreateBetBody& body) override { static_cast<void>(body); }
    /// The ticket-details popup got its texts from `reply` (a card game also shows the result's pictures).
    virtual void OnTicketDetails(const TicketDetailsReply& reply) { static_cast<void>(reply); }
    /// The server accepted the sale of `sent` (a game's message or bookkeeping of a paid draw).
    void OnBetAccepted(const CreateBetBody& sent) override { static_cast<void>(sent); }
    /// The balance request failed or its reply was unreadable: the mirror keeps the last known
    /// balance and ShowBalanceUnavailable follows.
    virtual void OnBalanceFailed(const std::function<void(float)>& onBalanceReceived);
    /// The loader goes (it would hold the screen for good) and a notice says the balance is
    /// unavailable, unless a sale's notice shows.
    void ShowBalanceUnavailable();
    /// True when a sale is printed (the mode's rule; a game with a print toggle adds its own).
    bool PrintsTickets() const override { return Mode().printsTickets; }
    /// True once this draw takes no more bets.
    bool BetsClosed() const final { return draw.BetsClosed(); }
    /// Starts a routine owned by this handler.
    void Run(eng::Routine routine);
    /// A win-result reply's outcome offered to the owner as this draw's: true when taken; an
    /// earlier draw's record is asked for again a few times, an unreadable one is logged.
    bool TakeResult(std::optional<DrawOutcome> outcome, const WinResultReply& reply);
    /// What every zero does first: a draw whose result was never asked for keeps none of the
    /// last draw's, and the next draw takes bets.
    void BeginNextDraw();
    /// The countdown runs from `secondsLeft` as of now (what an accepted timer reply does).
    void StartCountdown(double secondsLeft);

private:
    /// A reply handler of this class (virtual ones dispatch as usual).
    using ReplyHandler = void (ApiHandler::*)(std::string_view body);

    /// The requests' Fetch of `url`, the reply handed to `handler`.
    void Fetch(std::string url, ReplyHandler handler);
    /// The requests' FetchForUser, the reply handed to `handler`.
    void FetchForUser(const std::string& path, std::string_view urlLine, ReplyHandler handler);
    /// The claim-of-temporary-win reply logged; true when the server took the win.
    bool TempWinClaimed(std::string_view body);

    /// A win result of an earlier draw: asked again a few times while this draw's is not decided.
    eng::Routine AskResultAgain();
    eng::Routine SyncedCountdown();
    eng::Routine DeviceIdCheckerLoop();
    eng::Routine ShowPopupAndRedirect();
    eng::Routine HideLoaderAfter(double seconds);
    eng::Routine GetUserPointsBalance(std::string url, std::function<void(float)> onBalanceReceived);

    const GameProfile* m_profile;
    RequestClient m_requests;
    SaleFlow m_sale;
    BoundPaths m_paths;
    bool m_printerFromScreen = true;
    eng::RoutineHandle m_countdown;
    eng::RoutineHandle m_poll;
    eng::RoutineHandle m_loaderHide;
    eng::RoutineHandle m_resultAgain;
    int m_resultAsks = 0;  // win-result requests of this draw
    int m_historyAsks = 0; // results-list requests answered with a list behind this draw's result
};

}  // namespace Common
