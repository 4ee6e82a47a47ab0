#pragma once
// The game screen's client of the REST server and the holder of its draw cycle: the start-up
// fetches, the device-binding poll, the timer and the countdown, next draw, last results, win
// result, create bet, print and reprint, claim, temporary win and its claim, draw balance,
// previous bets and ticket details. One per game screen (ScreenSingleton); each game's class
// derives from it and passes its profile. Reply handlers are virtual where games differ.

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
#include "games/common/SaleCheck.h"

namespace eng {
class Props;
}
namespace platform {
struct HttpResponse;
}

namespace Common {

class ApiHandler : public eng::ScreenSingleton<ApiHandler>, public DrawCycleHooks {
public:
    /// A reply body handed to a request's callback.
    using ReplyCallback = std::function<void(std::string_view body)>;
    /// The client's error text of a failed transfer.
    using FailureCallback = std::function<void(const std::string& error)>;

    static constexpr const char* kTypeName = "ApiHandler";
    explicit ApiHandler(const GameProfile& profile);
    const GameProfile& Profile() const { return *m_profile; }
    /// The rules of the mode the screen runs in.
    const ModeRules& Mode() const { return m_profile->modes.Of(isPrinterEnabled); }

    void Read(const eng::Props& props);
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

    // Transport (routines; a failure logs and the callback does not run).
    /// GET with the profile's retries; `onFailure` (optional) runs when the last attempt failed.
    eng::Routine GetRequest(std::string url, ReplyCallback callback, FailureCallback onFailure = {});
    /// A failed POST's reply (it tells a request that never reached the server from a lost answer).
    using PostFailureCallback = std::function<void(const platform::HttpResponse& reply)>;
    /// POST of a JSON body; `onFailure` (optional) runs after the failure line.
    eng::Routine PostRequest(std::string url, std::string jsonBody, ReplyCallback callback, PostFailureCallback onFailure = {});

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
    void FetchDrawBalance();
    /// Claims the temporary win; `onDone` (optional) learns whether the server took it (false on a
    /// refusal, an unreadable reply, no answer or no signed-in user).
    void ClaimTempWinAmount(std::function<void(bool taken)> onDone = {});
    /// The create-bet request of the book's lines (a game with a two-step submission fetches its
    /// time id first, then calls this).
    virtual void CreateBet(const std::string& totalBet, const std::vector<SimpleDraw>& draws);
    void FetchAndPrintTicketDetails(const std::string& ticketId, const std::string& userId);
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

    /// The identity keys of the signed-in user ("" when missing).
    static std::string UserId();
    static std::string AdminId();

    // Paths (set at construction from the profile, never changed).
    std::string m_Timer, m_CreateBet, m_Balance, m_LastResultsWithGameId, m_WinResult, m_DrawTime, m_ClaimUrl,
        m_PreviousBetsUrl, m_TempWinAmountUrl, m_ClaimTempAmountUrl, m_CheckDeviceIdUrl, m_DrawBalance;

    std::string m_BaseUrl;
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
    std::string timeId;            ///< the current draw's id, for a profile whose body carries `timeid`
    std::string saleDrawTime;      ///< the open draw as the next-draw reply names it (the sale check's key)

    /// The last ticket handed to the ticket printer.
    struct TicketData {
        std::string barcodeText;
        std::string totalPoint;
        std::string ticketTime;
        std::string drawTime;
        std::vector<SimpleDraw> sentDraws;            ///< the body of the last create-bet
        std::map<std::string, double> stakes;         ///< points per draw number of the ticket, summed
        std::vector<PrintTicketReply::DrawItem> reprintDraws;
        int prints = 0;                               ///< print requests that reached the print step
    } ticket;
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
    /// One kept line of a reprint's draws (a digit game checks its draw number).
    virtual void OnReprintItem(const PrintTicketReply::DrawItem& item) { static_cast<void>(item); }
    /// The server gave a ticket's details (a fresh ticket or a reprint), before any print.
    virtual void OnTicketFetched(const PrintTicketReply& reply) { static_cast<void>(reply); }
    /// True when a reprint fetches the ticket even in a mode that prints nothing (a game that shows it).
    virtual bool ReprintsWithoutPrinting() const { return false; }
    /// The printer-mode ticket fields of a sent body (a digit game fills one value per digit).
    virtual void OnTicketBody(const CreateBetBody& body) { static_cast<void>(body); }
    /// The ticket-details popup got its texts from `reply` (a card game also shows the result's pictures).
    virtual void OnTicketDetails(const TicketDetailsReply& reply) { static_cast<void>(reply); }
    /// The server accepted the sale of `sent` (a game's message or bookkeeping of a paid draw).
    virtual void OnBetAccepted(const CreateBetBody& sent) { static_cast<void>(sent); }
    /// The balance request failed or its reply was unreadable: the mirror keeps the last known
    /// balance and ShowBalanceUnavailable follows.
    virtual void OnBalanceFailed(const std::function<void(float)>& onBalanceReceived);
    /// The loader goes (it would hold the screen for good) and a notice says the balance is
    /// unavailable, unless a sale's notice shows.
    void ShowBalanceUnavailable();
    /// True when a sale is printed (the mode's rule; a game with a print toggle adds its own).
    virtual bool PrintsTickets() const { return Mode().printsTickets; }
    /// Starts a routine owned by this handler.
    void Run(eng::Routine routine);
    /// The refusal: `notice` on screen, the server's balance replaces the mirror.
    void CreateBetNotAccepted(const std::string& notice = {});
    /// What a sale that was not made leaves: unsold stakes off a locked board (reopened while the
    /// draw takes bets) and the server's balance in place of the mirror.
    void ReleaseUnsoldSale();
    /// The two-step sale: the open draw's time id from `timeIdUrl` (its reply read by `readTimeId`),
    /// then CreateBet's request carrying it. No id, no sale: the refusal with `notice`.
    void CreateBetAfterTimeId(const std::string& timeIdUrl,
                              std::function<eng::Result<std::string>(std::string_view)> readTimeId,
                              const std::string& totalBet, const std::vector<SimpleDraw>& draws,
                              const std::string& notice);
    /// A win-result reply's outcome offered to the owner as this draw's: true when taken; an
    /// earlier draw's record is asked for again a few times, an unreadable one is logged.
    bool TakeResult(std::optional<DrawOutcome> outcome, const WinResultReply& reply);
    /// What every zero does first: a draw whose result was never asked for keeps none of the
    /// last draw's, and the next draw takes bets.
    void BeginNextDraw();
    /// The countdown runs from `secondsLeft` as of now (what an accepted timer reply does).
    void StartCountdown(double secondsLeft);
    /// Root + path + Escape(value) + "&gameId=" + Escape(game id).
    std::string GameUrl(const std::string& path, const std::string& value) const;

private:
    /// A reply handler of this class (virtual ones dispatch as usual).
    using ReplyHandler = void (ApiHandler::*)(std::string_view body);

    /// GET of `url` (retried as GetRequest does), the reply handed to `handler`.
    void Fetch(std::string url, ReplyHandler handler);
    /// The print-ticket address of a ticket for a user.
    std::string PrintTicketUrl(const std::string& ticketId, const std::string& userId) const;
    /// Fetch of GameUrl(path, user id), the address logged as an error after `urlLine`; only
    /// "❌ User ID is missing." when no user is signed in.
    void FetchForUser(const std::string& path, std::string_view urlLine, ReplyHandler handler);
    /// The claim-of-temporary-win reply logged; true when the server took the win.
    bool TempWinClaimed(std::string_view body);
    /// The admin id when it and the game id are both set; otherwise logs the two and gives nothing.
    std::optional<std::string> AdminForGame() const;

    /// A win result of an earlier draw: asked again a few times while this draw's is not decided.
    eng::Routine AskResultAgain();
    eng::Routine SyncedCountdown();
    eng::Routine DeviceIdCheckerLoop();
    eng::Routine ShowPopupAndRedirect();
    eng::Routine HideLoaderAfter(double seconds);
    eng::Routine GetUserPointsBalance(std::string url, std::function<void(float)> onBalanceReceived);
    eng::Routine PrintTicketRoutine(std::string url, std::string ticketId, bool reprint, std::map<std::string, double> stakes);
    eng::Routine SellRoutine(std::string url, std::string json, CreateBetBody sent, PendingSale sale);
    void OnCreateBetAnswer(const platform::HttpResponse& reply, const CreateBetBody& sent, PendingSale sale);
    /// An unknown outcome: the board stays locked while the ticket history is asked.
    void SaleInDoubt(const PendingSale& sale, bool fromEarlierVisit);
    eng::Routine ResolveSale(PendingSale sale, bool fromEarlierVisit);
    /// The controls again after a sale check, where the draw still takes bets.
    void EndSaleCheck();
    /// At start: a sale journalled by an earlier visit (or a killed program) is settled now.
    void ResumePendingSale();

    const GameProfile* m_profile;
    BoundPaths m_paths;
    bool m_printerFromScreen = true;
    bool m_saleInFlight = false;  // a create-bet is sent and its answer has not come
    eng::RoutineHandle m_countdown;
    eng::RoutineHandle m_poll;
    eng::RoutineHandle m_loaderHide;
    eng::RoutineHandle m_resultAgain;
    int m_resultAsks = 0;  // win-result requests of this draw
};

}  // namespace Common
