#pragma once
// The game screen's info panel: two tabs, the signed-in user's ticket history of this game (with
// cancel, claim, details and reprint of the selected ticket, and claim all) and the account
// report for a range of dates (with its print). Both tabs fetch for today when the panel shows
// and for the range of their date pickers (through DateSelected) when asked. One per game screen;
// each game's class derives from it and passes its InfoPanelProfile.
//
// The selection follows the ticket: a refill of the rows keeps it only while the same ticket id
// is still shown, and every ticket action sends the id the retailer selected. History and actions
// concern the game screen's own game id.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Controls.h"
#include "engine/Handle.h"
#include "engine/Result.h"
#include "engine/Routine.h"
#include "engine/Singleton.h"
#include "games/common/Bindings.h"
#include "games/common/InfoRecords.h"
#include "services/DateSelected.h"
#include "services/ReportPage.h"

namespace eng {
class Props;
}

namespace Common {

/// The report row as shown, with the range of the request whose figures it shows.
using ReportSummaryData = services::ReportSummaryData;

/// What one game's info panel does differently.
struct InfoPanelProfile {
    /// The game id used while the screen has no request client to give its own.
    std::string defaultGameId;
    /// The game column of every ticket row; empty: the row shows the `gameId` its item carries.
    std::string rowGameName;
    /// The draw-time column puts the ticket's date in front of the draw time (else as received).
    bool drawTimeWithDate = true;
    /// The ticket-time column drops the date in front of the time ("2025-01-02 10:15:00" -> "10:15:00").
    bool ticketTimeWithoutDate = false;
    /// Most tickets asked for per history request.
    int historyLimit = 10;
    /// Most tickets asked for, and rows made, when the screen builds its rows on demand (`GameHistoryEXE`).
    int historyLimitOnDemand = 100;
    /// What the claim button does to the screen's claim field before it claims.
    enum class ClaimField {
        ReplaceWhenFilled,  ///< a field holding text gets the selected ticket id; an empty one stays empty
        Untouched,          ///< the field is left as it is
    } claimField = ClaimField::ReplaceWhenFilled;
    /// The panel's requests start only while it is shown, and hiding it ends those in flight.
    bool runsOnlyWhileShown = false;
    /// The tabs, the date fetches and every ticket action play the button click first.
    bool clicks = false;
    /// The mobile build shows no claim-ticket, reprint, all-claim or print-report button.
    bool mobileHidesClaims = false;
    /// How the rows write the ticket and draw times.
    enum class RowTimes {
        AsProfile,     ///< as `drawTimeWithDate` and `ticketTimeWithoutDate` say
        ClockAndDate,  ///< both as "h:mm tt, yyyy-MMM-dd" from the ticket's date (see GameHistoryData::ClockAndDate)
    } rowTimes = RowTimes::AsProfile;
    /// The history request's address is logged only with its failure, as "Request failed: <error>URL : <address>".
    bool historyUrlOnFailure = false;
    /// Every cancel outcome is also logged as "Cancel Ticket: <text>".
    bool logsCancelText = false;
    /// Logged (error) when the screen has no printer of its own for the report, which is then not
    /// printed; empty: the report goes to the program's printer in the fixed report layout.
    std::string missingPrinterText{};
};

class InfoPanel;

/// One ticket row of the history tab, placed in the screen in advance under the rows' parent.
/// The row's own Button selects it; its Image is the background that shows the selection.
class GameHistoryData : public eng::Behaviour {
public:
    static constexpr const char* kTypeName = "GameHistoryData";

    eng::Handle<eng::Label> ticketIdText, gameIdText, playedText, wonText, endText, statusText, drawTimeText,
        ticketTimeText, m_Result;
    eng::Handle<eng::Button> selectButton;
    eng::Handle<eng::Image> buttonBackground;
    std::string currentTicketId;

    void Read(const eng::Props& props);
    void Awake() override;
    const std::string& GetTicketId() const { return currentTicketId; }
    /// Shows `item` as `profile` says, and hands its clicks to `panel`.
    void SetData(const GameHistoryItem& item, const InfoPanelProfile& profile, InfoPanel& panel);
    /// The background white (not selected) or green (selected).
    void ShowSelected(bool selected);

    /// The draw-time text of a row: the date part of `tickettime` (text before its first space,
    /// none when that space is missing or first), a space and `drawtime`; else `drawtime` alone.
    static std::string DrawTimeText(const GameHistoryItem& item);
    /// The ticket-time text without its date: the text after its first blank when one follows, else as it is.
    static std::string TimeOfDay(const std::string& tickettime);
    /// The ticket and draw times as "h:mm tt, yyyy-MMM-dd" ("3:05 PM, 2025-Jun-25"): the date is the
    /// first space-separated part of `tickettime`, its time the next two ("03:05:10 PM"); a time that
    /// reads with the date is written in that form, one that does not as time + ", " + date; without a
    /// date and time (fewer than three parts) or without `drawtime`, the text as received.
    static std::pair<std::string, std::string> ClockAndDate(const GameHistoryItem& item);

protected:
    /// The draw's result in the row (a card game shows pictures instead of the text).
    virtual void ShowResult(const std::string& result);

private:
    std::vector<std::pair<std::string, std::string>> m_labelPaths;  // label key, path ("" the default child)
};

/// The report row: eight labels, made from the template inside the report rows' parent; it
/// remembers the range of the request whose figures it shows.
class ReportDetailsData : public eng::Behaviour {
public:
    static constexpr const char* kTypeName = "ReportDetailsData";

    eng::Handle<eng::Label> nameText, playPointsText, winPointsText, claimText, unclaimText, netText, commissionText,
        ntpText;
    std::string fromDate, toDate;

    void Read(const eng::Props& props);
    void Awake() override;
    void Fill(const ReportDetailsDataModel& data, std::string from, std::string to);
    /// The record the report print takes, from the texts as shown.
    ReportSummaryData Summary() const;

private:
    std::vector<std::pair<std::string, std::string>> m_labelPaths;
};

class InfoPanel : public eng::ScreenSingleton<InfoPanel> {
public:
    static constexpr const char* kTypeName = "InfoPanel";
    /// The outcome of one report print, on the frame loop.
    using ReportDone = std::function<void(eng::Result<void>)>;
    /// Prints one report and hands its outcome to the callback; answers false when there is no
    /// printer to take it (the callback is not called then).
    using ReportPrint = std::function<bool(const ReportSummaryData&, ReportDone)>;

    explicit InfoPanel(const InfoPanelProfile& profile);
    const InfoPanelProfile& Profile() const { return *m_profile; }

    void Read(const eng::Props& props);
    void Awake() override;
    /// Notices the panel being shown (its root turning active) and runs OnShown then.
    void Update() override;

    /// The panel was shown: user id, today's dates, cancel box hidden, today's history.
    void OnShown();
    void OnHistoryTab();
    void OnReportTab();
    void OnHistoryFetchSelected();
    void OnReportFetchSelected();
    void OnHistoryRefresh();
    void OnReportRefresh();
    void OnCancelTicket();
    void OnClaimTicket();
    void OnDetails();
    void OnReprint();
    void OnPrintReport();
    void OnAllClaim();

    /// The history with the stored history dates (after a claim, a cancel, a claim all).
    void GameHistoryRefresh();
    /// The report with the stored report dates.
    void GameReportRefresh();
    /// The balance without count-up, then the history with its stored dates.
    void RefreshInfo();
    /// Hides the cancel box (called by name 2 s after a cancel).
    void HideCancelBox();
    /// Hides every date picker's calendar (the panel is closing).
    void HideDatePickers();
    /// Every ticket row goes: destroyed, with no row selected, when the rows are made on demand;
    /// else hidden, to be filled again.
    void ClearGameHistoryItems();

    /// The row clicked last: it becomes the selection.
    void Select(GameHistoryData& row);
    /// The selected ticket id, "" when none.
    const std::string& SelectedTicketId() const { return m_selectedTicket; }
    /// The game id of history and actions: the screen's request client's, else the screen value.
    std::string GameId() const;

    eng::Routine FetchHistory(std::string start, std::string end);
    eng::Routine FetchReport(std::string start, std::string end);
    eng::Routine CancelTicket(std::string ticketId, std::string userId);
    eng::Routine ClaimAll();
    /// Says on the panel, for a few seconds, that the report was not printed and why.
    eng::Routine ShowReportNotPrinted(std::string why);

    /// The cancel-ticket action on or off: off from the close of bets to the end of the draw.
    void SetCancelInteractable(bool value);

    /// Set by the screen's ticket printer; without it the report goes to the program's printer in
    /// the fixed report layout, and without that the print logs that the printer is missing.
    ReportPrint printReport;

    std::string gameId;  ///< screen value; the default game id when the screen gives none
    /// Screen value: the ticket rows are made on demand by the ScrollList of the rows' parent
    /// (from its row template), as many as the longer history brings.
    bool GameHistoryEXE = false;
    std::string userId;
    std::string m_BaseUrl;
    std::string historyStartDate, historyEndDate, reportStartDate, reportEndDate;

    eng::Handle<eng::Button> m_GameHistory, m_ResultDetails, HistoryRefresh, ReportRefresh, FetchWithSelectedDateHistory,
        FetchWithSelectedDateReport, CancelTicketButton, CalimTicketButton, m_DetailsButton, ReprintButton,
        AllClaimButton, PrintReportButton;
    eng::Handle<eng::SceneObject> panelRoot, GameHistory, ResultDetails, gameHistoryContentParent, reportRowTemplate,
        reportDetailsContentParent, m_HistoryNoData, m_ReportNoData, cancelBox;
    eng::Handle<eng::Label> cancelTicketText, m_HistoryNoDataText, m_ReportNoDataText;
    eng::Handle<eng::DatePicker> historyFromPicker, historyToPicker, reportFromPicker, reportToPicker;
    /// The pictures of the chosen and the other tab; without both the tabs are marked by their tint.
    std::string activeSprite, disabledSprite;

private:
    std::vector<GameHistoryData*> Rows() const;
    void HideRows();
    /// The rows made from the list's template for the first items (at most the on-demand limit).
    void FillMadeRows(const std::vector<GameHistoryItem>& items);
    void ShowNoData(const eng::Handle<eng::SceneObject>& mark, const eng::Handle<eng::Label>& text, const std::string& why);
    /// The picked range into `start` and `end`; a refused one is not kept and says why on `mark`.
    bool TakeRange(const DateSelected::Date& from, const DateSelected::Date& to, std::string& start, std::string& end,
                   const eng::Handle<eng::SceneObject>& mark, const eng::Handle<eng::Label>& text);
    /// Every row of the report view removed.
    void ClearReportRows();
    /// The selected ticket and the signed-in user, or a warning naming `action` and nothing.
    std::optional<std::pair<std::string, std::string>> SelectionAndUser(std::string_view action) const;
    bool RootShown() const;
    /// False while the profile keeps the panel's requests to its shown time and it is hidden.
    bool MayRun() const;
    void LightTab(bool history);
    void ResetPickers(const eng::Handle<eng::DatePicker>& from, const eng::Handle<eng::DatePicker>& to);
    void ShowCancelBox(const std::string& text);
    void Click() const;
    void ApplyDeviceLayout();

    const InfoPanelProfile* m_profile;
    BoundPaths m_paths;
    std::string m_selectedTicket;
    eng::Handle<GameHistoryData> m_selectedRow;
    bool m_wasShown = false;
    std::uint64_t m_lastFrame = 0;
};

}  // namespace Common
