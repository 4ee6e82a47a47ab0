#pragma once
// The lottery screens' panels: the coming draws a sale can go to instead of the current one
// (AdvanceDraw), the latest tickets to cancel or reprint (CancelTicket, ReprintTicket), the account
// statement of a range (AccountPanel) and the results of one day (GameResult); and the animated
// text of the "Draw Closed" overlay (Loading). Each sits on its
// panel's root and fills itself every time the panel is shown; rows are copies of a template.
// The games differ only in values of the screen: the game id the lists ask for (empty: the
// screen's own), the raw reply logged, the figures blanked after a failed request, rows of text
// or of pictures.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Controls.h"
#include "engine/Handle.h"
#include "engine/Routine.h"
#include "engine/Singleton.h"
#include "games/common/Bindings.h"
#include "games/common/Records.h"
#include "games/families/lottery/Rules.h"

namespace eng {
class Props;
}

namespace Families::Lottery {

/// A behaviour on a panel's root that notices each showing of it.
class ShownPanel : public eng::Behaviour {
public:
    /// Runs OnShown on the first frame of every showing (a frame without Update was a hidden one).
    void Update() override;

protected:
    virtual void OnShown() = 0;
    /// The server root, or "" with "ApiConfig not found in Resources" logged.
    static std::string LoadBaseUrl();
    /// The game id the panel's lists ask for: the screen value, else the screen's request client's.
    std::string ListGameId(const std::string& own) const;

private:
    std::uint64_t m_lastFrame = 0;
    bool m_seen = false;
};

/// The "Draw Closed" text of the overlay: the base text with one to `maxDots` dots, one more
/// every `speed` seconds, from one dot at every showing; it stops once the overlay is hidden.
class Loading : public ShownPanel {
public:
    static constexpr const char* kTypeName = "Loading";
    void Read(const eng::Props& props);
    void Awake() override;

    void StartLoading();
    void StopLoading();
    eng::Routine AnimateDots();

    eng::Handle<eng::Label> loadingText;
    double speed = 0.5;
    int maxDots = 3;
    std::string baseText = "Draw Closed";

protected:
    void OnShown() override { StartLoading(); }

private:
    std::string m_textPath = "Text";
    eng::RoutineHandle m_dots;
};

// --- advance draws ----------------------------------------------------------------------------

/// One coming draw: its time and the toggle that picks it.
class AdvanceDrawItem : public eng::Behaviour {
public:
    static constexpr const char* kTypeName = "AdvanceDrawItem";
    void Read(const eng::Props& props);
    void Awake() override { Bind(); }
    /// Finds the label and toggle (a copy made this frame has not woken yet).
    void Bind();
    /// Selectable: the toggle is interactable. Picked: selectable and on.
    bool Selectable() const;
    bool Picked() const;

    eng::Handle<eng::Label> m_AdvanceTime;
    eng::Handle<eng::Toggle> m_AdvanceToggle;
    std::string drawId, drawTime;

private:
    std::string m_timePath = "Time", m_togglePath = "Toggle";
};

/// The coming draws an advance sale may go to. The list is asked again at every showing of the
/// panel and at every draw's zero. A draw that closed while the screen is open is never offered
/// again, whatever a list says of it, and a pick that is no longer offered is dropped with a notice.
class AdvanceDraw : public eng::ScreenSingleton<AdvanceDraw> {
public:
    static constexpr const char* kTypeName = "AdvanceDraw";
    void Read(const eng::Props& props);
    void Awake() override;
    /// The list asked for, the count field, select-all and clear-all wired, the zeros followed.
    void Start() override;
    /// Asks for the list again on the first frame of every showing of the rows.
    void Update() override;

    /// Asks for the list; only the newest request's answer is shown.
    void Refresh();
    /// A draw's zero: the first draw offered becomes the board's own, so it is taken off (with its
    /// pick), and the list is asked again.
    void OnDrawOpened();

    std::vector<std::string> GetSelectedAdvanceDrawIds() const;
    bool IsAnyAdvanceDrawSelected() const;
    /// Every row off, the count field empty, select-all off, the screen's count updated.
    void ClearAllAdvanceDrawSelections();
    /// The screen controller's draw count = the rows picked, and its total shown again.
    void UpdateAdvanceDrawTotal();
    void OnCountInputChanged(const std::string& value);
    void OnSelectAllToggleChanged(bool isOn);
    void OnDrawItemToggleChanged(bool isOn);
    /// Logs every row whose toggle is on.
    void OnSubmitClicked() const;
    /// Every row's toggle off, picked or not.
    void ClearOnlyDrawToggles();
    /// The rows of a reply, in its order, in place of the earlier ones: draws closed since the
    /// screen opened are not offered, and the earlier picks still offered stay picked.
    void CreateAdvanceDrawUI(const std::vector<AdvanceDrawRow>& draws);

    eng::Routine GetAdvanceDraws();

    std::string m_BaseUrl;
    std::string m_advanceDraw = "/api/app/advancedraws?gameId=tindravel";
    bool logsRawReply = false;  ///< "RAW RESPONSE:\n" + the reply before it is read
    /// A count of 0 or less picks no draw; else it still picks the first open one.
    bool nonPositiveCountPicksNone = false;
    eng::Handle<eng::SceneObject> rowTemplate, advanceDrawParent;
    eng::Handle<eng::InputField> selectCountInput;
    eng::Handle<eng::Toggle> selectAllToggle;
    eng::Handle<eng::Button> clearAllButton;
    std::vector<eng::Handle<AdvanceDrawItem>> drawItems;

private:
    void SetRow(AdvanceDrawItem& row, bool on);
    /// The row can never be picked again (the greyed time says so).
    static void Shut(AdvanceDrawItem& row);
    /// The notice naming the draw times of picks that are no longer offered (none: nothing).
    static void NoticeDropped(const std::vector<std::string>& times);
    Common::BoundPaths m_paths;
    std::string m_selectAllPath;
    std::vector<std::string> m_closed;  ///< ids of the draws closed since the screen opened
    std::uint64_t m_asked = 0;          ///< counts the list requests; an answer is shown only when it is the newest's
    std::uint64_t m_lastFrame = 0;
    bool m_shown = false;
};

// --- ticket lists -----------------------------------------------------------------------------

/// The five labels every ticket row shows.
class TicketRow : public eng::Behaviour {
public:
    void Read(const eng::Props& props);
    void Awake() override { Bind(); }
    virtual void Bind();
    void Show(int serial, const ListedTicket& ticket);

    eng::Handle<eng::Label> Srno, TicketId, DrawDate, DrawTime, TotalPoints;

protected:
    Common::BoundPaths m_paths;
};

class CancelTicketData : public TicketRow {
public:
    static constexpr const char* kTypeName = "CancelTicketData";
    void Bind() override;

    eng::Handle<eng::Button> m_SelectTicket;
    eng::Handle<eng::Label> ResultMessage;
    eng::Handle<eng::Image> SelectedImage;
    std::string ticketId;
};

class ReprintTicketData : public TicketRow {
public:
    static constexpr const char* kTypeName = "ReprintTicketData";
    void Bind() override;

    eng::Handle<eng::Button> ReprintButton;
};

/// What both ticket panels share: the user, the list request and its rows' parent and template.
class TicketListPanel : public ShownPanel {
public:
    void Read(const eng::Props& props);
    void Awake() override;

    std::string TicketsUrl() const;
    /// The list asked for and its rows rebuilt, one a ticket.
    eng::Routine GetTickets();

    eng::Handle<eng::SceneObject> parent, rowTemplate;
    std::string gameId;  ///< screen value; empty: the screen's game id
    int limit = 10;
    std::string userId;
    std::string m_BaseUrl;

protected:
    /// False with a warning when the store holds no signed-in user; else `userId` is set.
    bool ReadUser();
    /// True: the rows go as soon as the answer comes, even a failed one.
    virtual bool EmptiesOnFailure() const = 0;
    /// The panel's own part of a row: its state and selection, or its reprint.
    virtual void FillRow(TicketRow& row, const ListedTicket& ticket) = 0;
    Common::BoundPaths m_paths;
};

class CancelTicket : public TicketListPanel {
public:
    static constexpr const char* kTypeName = "CancelTicket";
    void Read(const eng::Props& props);
    void Awake() override;

    void Select(CancelTicketData& row);
    void OnCancelClicked();
    /// The balance without count-up, then the list again.
    void RefreshInfo();

    /// Cancels `ticketId`, says on `cancelMessage` how it ended (a lost answer looked up), clears
    /// the selection, then fetches the balance and the list again.
    eng::Routine CancelTicketRequest(std::string ticketId, std::string user);

    eng::Handle<eng::Button> cancelTicketButton;
    eng::Handle<eng::Label> cancelMessage;  ///< screen value (optional): how the last cancel ended
    std::string selectedTicketId;
    eng::Handle<CancelTicketData> selectedTicketData;

protected:
    void OnShown() override;
    bool EmptiesOnFailure() const override { return true; }
    void FillRow(TicketRow& row, const ListedTicket& ticket) override;
};

class ReprintTicket : public TicketListPanel {
public:
    static constexpr const char* kTypeName = "ReprintTicket";

protected:
    void OnShown() override;
    bool EmptiesOnFailure() const override { return false; }
    void FillRow(TicketRow& row, const ListedTicket& ticket) override;
};

// --- view bet --------------------------------------------------------------------------------

/// One line of a fetched ticket in the view-bet panel: the item number and its amount.
class ViewBetRow : public eng::Behaviour {
public:
    static constexpr const char* kTypeName = "ViewBetRow";
    void Read(const eng::Props& props);
    void Awake() override { Bind(); }
    void Bind();

    eng::Handle<eng::Label> drawNoText, betValueText;

private:
    Common::BoundPaths m_paths;
};

/// The rows under `parent` replaced by one per line that has a draw number, in order, each
/// amount as a whole number (zero amounts listed too).
void ShowViewBetRows(eng::SceneObject* parent, const eng::SceneObject* rowTemplate,
                     const std::vector<Common::PrintTicketReply::DrawItem>& lines);

// --- account statement ------------------------------------------------------------------------

class AccountData : public eng::Behaviour {
public:
    static constexpr const char* kTypeName = "AccountData";
    void Read(const eng::Props& props);
    void Awake() override { Bind(); }
    void Bind();
    void Show(int serial, const StatementDay& day);

    eng::Handle<eng::Label> Srno, dateText, playPointsText, winPointsText, endPointsText;

private:
    Common::BoundPaths m_paths;
};

/// The figures a statement print carries, as the panel shows them, and the range it asked for.
struct StatementPrint {
    bool netToPay = false;  ///< the net-to-pay page; else the counter-sale page
    std::string fromDate, toDate, play, win, outStanding, commission, netToPayAmount;
};

class AccountPanel : public ShownPanel {
public:
    static constexpr const char* kTypeName = "AccountPanel";
    /// Prints one statement; false when there is no printer to take it.
    using Print = std::function<bool(const StatementPrint&)>;

    void Read(const eng::Props& props);
    void Awake() override;
    /// Without a printer of its own the prints go to the screen's ticket printer.
    void Start() override;

    void OnNewDateSelected();
    void ShowCounterSale();
    void ShowNetToPay();
    void OnCounterSaleButtonClicked();
    void OnNetToPayButtonClicked();
    /// Both requests for the range, side by side.
    void FetchBoth();

    eng::Routine FetchReportDetails(std::string start, std::string end);
    eng::Routine FetchGameHistory(std::string start, std::string end);

    std::string HistoryUrl(const std::string& start, const std::string& end) const;
    std::string AccountUrl(const std::string& start, const std::string& end) const;

    Print printStatement;  ///< by default the screen's statement printer
    std::string startDate = "2025-06-23", endDate = "2025-06-25";
    std::string gameId;              ///< screen value; empty: the screen's game id
    std::string userId, m_BaseUrl;
    eng::Handle<eng::Button> FetchWithSelectedDate, PrintButtonCounterSale, PrintButtonNetToPay, CounterSaleButton,
        NetToPayButton, m_SelectDateButton;
    eng::Handle<eng::SceneObject> rowTemplate, historyDataParent, m_DateObject;
    eng::Handle<eng::Label> m_AccountUserNameText, m_AccountFromDate, m_AccountToDate, playPointsText, winPointsText,
        m_OutStanding, m_Commision, m_Ntp, m_ServerTime;
    std::vector<eng::Handle<eng::SceneObject>> CounterSaleObjects, NetToPayObjects;

protected:
    void OnShown() override;

private:
    void ShowTab(bool counterSale);
    void SendPrint(bool netToPay);
    /// A summary that could not be had: "-" in the name, both dates, every figure and the server time.
    void BlankSummary();
    Common::BoundPaths m_paths;
    std::vector<std::string> m_counterPaths, m_netPaths;
};

// --- day results ------------------------------------------------------------------------------

/// One result row: its time and either the item's picture with the booster or the drawn number as text.
class GameResultItem : public eng::Behaviour {
public:
    static constexpr const char* kTypeName = "GameResultItem";
    void Read(const eng::Props& props);
    void Awake() override { Bind(); }
    void Bind();

    eng::Handle<eng::Label> TimeText, BoosterText, DrawnoText;
    eng::Handle<eng::Image> ResultImage;

private:
    Common::BoundPaths m_paths;
};

class GameResult : public ShownPanel {
public:
    static constexpr const char* kTypeName = "GameResult";
    void Read(const eng::Props& props);
    void Awake() override;

    void OnNewDateSelected();
    eng::Routine FetchGameResults(std::string date);
    std::string ResultsUrl(const std::string& date) const;
    /// One row of a result, as the panel's `textRows` says.
    void ShowResult(GameResultItem& row, const DayResult& result) const;

    std::string m_GameResult = "/api/app/gameresults";
    std::string fixedDate = "2025-06-27";
    std::string gameId;      ///< screen value; empty: the screen's game id
    bool textRows = false;   ///< rows of generation time and drawn number; else time, picture and booster
    std::vector<std::string> m_ResultSprites;
    std::string m_BaseUrl;
    eng::Handle<eng::SceneObject> resultContentParent, rowTemplate, m_NoDataGameResult;
    eng::Handle<eng::Button> FetchWithSelectedDate;
    eng::Handle<eng::Label> m_SelectedDate;

protected:
    void OnShown() override;

private:
    void ShowDate(const std::string& date);
    Common::BoundPaths m_paths;
};

}  // namespace Families::Lottery
