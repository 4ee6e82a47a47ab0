#pragma once
// What one game's screen does differently from the others, as values. Every common behaviour of
// the framework reads its game's profile; a game that differs beyond these values overrides a
// virtual hook of the common class instead (see docs/games.md).

#include <functional>
#include <string>
#include <vector>

#include "games/common/BetLines.h"
#include "games/common/Outcome.h"

namespace Common {

/// How the countdown label writes the seconds left.
enum class TimerFormat {
    RoundedSeconds,       ///< "46" for 45.6, "11" for 10.5 (halves away from zero)
    MinutesSecondsCeil,   ///< "01:00" for 59.01, "00:01" for 0.2 (whole seconds rounded up)
    MinutesSecondsFloor,  ///< "00:59" for 59.6 (fraction dropped)
    CeilSeconds,          ///< "13" for 12.3, "1" for 0.4, "0" for 0 (whole seconds rounded up)
};

/// How the timer reply's `time` text is read.
enum class TimeReading {
    Seconds,         ///< a decimal number of seconds ("45.6")
    SecondsOrClock,  ///< seconds, or "mm:ss" / "hh:mm:ss"
    SecondsOrMinutes,///< seconds, or "mm:ss" (an hours form is refused)
    MinutesSeconds,  ///< exactly "m:ss"
};

/// Where printer mode comes from.
enum class PrinterModeSource {
    NotMobile,    ///< printer mode = not DeviceCheck::isMobile
    ScreenValue,  ///< printer mode is a value of the screen (`isPrinterEnabled`)
};

/// One countdown label: its text of the seconds left, and its text at zero (empty: its text of 0).
struct TimerLabel {
    std::function<std::string(double secondsLeft)> format;
    std::string zeroText;
    /// Written when the label already shows the frame's text and exactly 0 s are left (before the
    /// zero step writes its own text); empty: nothing is written then.
    std::string repeatAtZeroText;

    /// A label in one of the common formats.
    static TimerLabel Of(TimerFormat format, std::string zeroText = {});
};

/// Whether the timer's fill shows the elapsed part of the draw or the part left.
enum class FillDirection {
    Grows,    ///< 0 at the draw's start, 1 at zero
    Shrinks,  ///< 1 at the draw's start, 0 at zero
};

/// The seconds-left window in which the result of a draw is requested once.
struct SecondsWindow {
    double low = 3;
    double high = 4;
    bool lowInclusive = false;  ///< (low, high] when false, [low, high] when true

    bool Contains(double t) const { return (lowInclusive ? t >= low : t > low) && t <= high; }
};

/// An extra once-per-draw moment: `DrawCycleHooks::OnMoment(name)` runs once when the seconds
/// left are inside the window, and the moment re-arms with the close and the result request.
struct DrawMoment {
    std::string name;
    SecondsWindow window;
};

/// What printer mode or points mode does on a game's screen.
struct ModeRules {
    bool locksOnBet = false;            ///< Bet locks the board until the settle reopens it
    bool clearsOnSend = false;          ///< the board is emptied (no refund) once the bet is sent
    bool reopensAtSettle = false;       ///< the settle clears the board (refund) and reopens it
    bool printsTickets = false;         ///< a sale fetches and prints its ticket; reprint allowed
    bool takesWins = false;             ///< wins wait on screen for Take; Take replaces the claim field
    bool takePopupOnWin = false;        ///< the settle of a win shows the take popup
    bool holdsRevealForUntakenWin = false;  ///< no reveal at zero while a win waits for Take
    bool restoresBets = false;          ///< start-up puts the server's stakes of the draw back
    double takeCountdownSeconds = 0;    ///< Take counts the win down over this long; 0: at once
    std::string betLabel;               ///< the Bet button's text in this mode; empty: the screen's own
};

/// The bet book's log lines, which the games word differently.
struct BetBookTexts {
    std::string notEnoughCoins = "Not enough coins!";       ///< a click's chip above the mirror
    std::string capExceeded = "Bet exceeds 10,000 limit!";  ///< a click that would pass the position cap
    std::string nothingToCancel = "No bets to cancel!";     ///< cancel-last with nothing to take back
    std::string cancelOnceUsed = "Cancel already used this round!";  ///< a second cancel-last where only one is allowed
    std::string positionCancelled = "Cancelled last bet on: ";        ///< + the position's name, a whole stake taken back
    /// A right click's clear of a position: its name ({0}) and the total left on the board ({1}).
    std::string rightClickCleared = "Bet cleared via right-click";
    /// The send's positions as "<label>x<share>" joined with "," ({0}), then a line of its own; empty: none.
    std::string formattedBets{};
    std::string beforeCreateBet{};
    std::string chipChosen{};  ///< a chip button's choice, with its value ({0}); empty: none
    std::string restoreNoPosition{};  ///< a restored stake that no position of the board takes; empty: none
};

/// One value per game instead of mode branches in its classes.
struct ModePolicy {
    ModeRules printer{.clearsOnSend = true, .reopensAtSettle = true, .printsTickets = true, .betLabel = {}};
    ModeRules points{.locksOnBet = true, .takesWins = true, .takePopupOnWin = true, .holdsRevealForUntakenWin = true,
                     .restoresBets = true, .betLabel = "Bet"};

    const ModeRules& Of(bool printerMode) const { return printerMode ? printer : points; }
};

/// The requests a screen sends when it opens (and again on resume), in this order.
enum class StartupStep {
    Balance,        ///< the balance mirror asks for the balance
    ShowLoader,     ///< the loading overlay shows until the balance arrives
    NextDrawTime,
    LastResults,
    Timer,
    DeviceCheck,    ///< the device-binding poll starts
    PreviousBets,   ///< only where the mode restores bets
    TempWin,
};

/// The settle after a reveal, in this order.
enum class SettleStep {
    StopRevealSound,
    WinOrLose,      ///< win: sound, take popup (by mode), draw balance; lose: sound, stakes dropped
    ModeSettle,     ///< where the mode says so: clear with refund and reopen the board
    Resync,         ///< the timer is requested again
    NextDrawTime,
    LastResults,
    WinLabels,      ///< the win labels (and the take state) from the last temporary-win reply
    WinGlow,        ///< the position of the result the reveal landed on blinks
};

/// What the next-draw label shows of the next-draw reply.
enum class NextDrawLabel {
    OpenAndClose,     ///< the opening and the closing time with a space between ("10:05 AM 10:06 AM")
    OpeningHourMinute ///< only the opening time's hours and minutes ("9:30", HourMinuteLabel)
};

/// The create-bet submission of a game.
struct CreateBetForm {
    bool withTimeId = false;  ///< the body carries `timeid` (after `gameId`), from the sale flow's time id
    TicketDataShape ticketData = TicketDataShape::Object;
    /// The name the request's lines go by: "<name> POST URL: … | BODY: …", "<name> Response: ".
    std::string logName = "CreateBet";
    std::string parseErrorText = "❌ Error parsing CreateBet response: {}";
    std::string noTicketDataText = "⚠️ Ticket ID not found in response.";  ///< `ticketData` absent (or an empty list)
    std::string noTicketIdText = "⚠️ Ticket ID not found in response.";    ///< `ticketData` without a ticket id
    std::string ticketIdText = "🎟️ Ticket ID: {}";
};

/// The lines of a screen's keys; empty: none.
struct KeyTexts {
    std::string enter{};          ///< every Enter
    std::string betByKey{};       ///< Enter presses Bet (error level)
    std::string rebetByKey{};     ///< Enter presses Rebet (error level)
    std::string escape{};         ///< Escape closes the screen
    std::string escapeRefused{};  ///< Escape while Close is not interactable (error level)
};

/// The lines of the win-result request; empty: none.
struct WinResultTexts {
    std::string url{};  ///< before the request, with its address ({0}), at error level
    std::string noData = "⚠️ No data found in win result.";  ///< `data` absent, not a list or empty
    std::string badEntry{};  ///< `data[0]` is no object: the reply is not used
    bool errorLevel = false;  ///< both refusals at error level (else warnings)
    /// A usable result's number ({0}: its whole number, else its text), at error level; empty: none.
    std::string number = "WIN NUMBER: {0}";

    /// The lines of the games that log the request and check its list and first entry.
    static WinResultTexts Checked()
    {
        return {"Fetching win result from: {0}", "⚠️ No data array found in JSON.", "⚠️ Data array entry is not valid.", true};
    }
};

/// The lines around a ticket's details request ({0}: the address or the reply); empty: none.
struct TicketFetchTexts {
    std::string saleUrl{};      ///< before the request of a sale's ticket
    std::string reprintUrl{};   ///< after the reprint's plain address line
    std::string rawReply{};     ///< the reply of either request, at error level
    bool rawReplyOnReprint = true;
    std::string reprintDrawData{};                       ///< before the reprint's items
    std::string reprintItem = "Draw Item: {0} = {1}";  ///< each kept reprint item: number, total
    /// A reprint item with no points is kept (logged and handed to the printer, which judges it);
    /// false: it is left out unseen.
    bool reprintKeepsZeroTotals = false;
};

/// Request paths appended to the server root; "{0}"/"{1}" are filled in the order each request names.
struct GamePaths {
    std::string timer = "/api/app/gettimer?gameId=";
    std::string createBet = "/api/app/createbet";
    std::string balance = "/api/app/getBalance?id=";
    std::string lastResultsWithGameId = "/api/app/lastresults?adminId={0}&gameId={1}&limit=10";
    std::string winResult = "/api/app/winresult?gameId={0}&adminId={1}";
    std::string drawTime = "/api/app/nextdraw?gameId=";
    std::string claim = "/api/app/claim";
    std::string previousBets = "/api/app/previousbets?userId={0}&gameId={1}";
    std::string tempWinAmount = "/api/app/tempwinamount?id=";
    std::string claimTempAmount = "/api/app/claimtempamount?id=";
    std::string checkDeviceId = "/api/app/checkdeviceid?userId=";
    std::string drawBalance = "/api/app/getdrawbalance?userId={0}&gameId={1}";
    std::string printTicket = "/api/app/printticket?ticketid=";
    std::string ticketDetails = "/api/app/ticketdetails?ticketId=";
    std::string ticketHistory = "/api/app/gamehistory?id={0}&startDate={1}&endDate={2}&gameId={3}&limit=10";
};

struct GameProfile {
    /// The game's name: its namespace, its screen's name and its registry prefix ("Brisola").
    std::string name;

    // Draw cycle.
    double betsCloseAt = 11;             ///< bets close once at or below this many seconds left
    SecondsWindow resultWindow{};        ///< result and temporary win requested once inside it
    double rearmAt = 59;                 ///< marks re-arm at or above this many seconds left
    bool rearmBelowDrawLength = false;   ///< when true the marks re-arm at maxTime - rearmAt instead
    /// The draw length `rearmAt` is set for; a shorter draw (`totalTimer`) re-arms as far below its
    /// own length, where that is still above the close. 0: `rearmAt` as it stands.
    double nominalDrawLength = 0;
    /// A timer reply that lands in a later draw than the countdown's re-arms the marks at once.
    bool rearmOnNewDrawSync = false;
    double zeroAt = 0;                   ///< the zero step (and the local restart) at or below this many seconds left
    /// The countdown labels; the first is the screen's `m_TimerText`, the others `timerLabels`.
    std::vector<TimerLabel> timerLabels{TimerLabel::Of(TimerFormat::RoundedSeconds)};
    FillDirection fill = FillDirection::Grows;
    std::vector<DrawMoment> moments;     ///< extra once-per-draw moments
    TimeReading timeReading = TimeReading::Seconds;
    std::string zeroLogText = "🕛 Timer reached ZERO - restarting from 60";  ///< logged by the zero step
    /// The zero step asks for the next draw's time; false: only the settle asks (its NextDrawTime
    /// step), so a draw does not ask twice in the same instant.
    bool zeroFetchesNextDraw = true;
    std::string tempWinLogText = "❌ AMT.";  ///< logged before each temporary-win request; empty: none
    NextDrawLabel nextDrawLabel = NextDrawLabel::OpenAndClose;
    /// Seconds after which the filled ticket-details popup closes itself; 0: it stays open until
    /// its close button (`m_TicketDetailClose`) is pressed.
    double ticketDetailsSeconds = 2.0;
    /// The build kind has the last word on the claim field and Claim (mobile hides them, desktop
    /// shows them); false: only the mode decides, whatever the build.
    bool claimFollowsBuild = true;
    /// Logged with the claim reply's text once it is read ({0}); empty: the reply is not logged.
    std::string claimReplyLogText = "Claim Response: {0}";
    /// The claim's address ({0}) before it is sent, and the draw balance's reply ({0}); empty: not logged.
    std::string claimUrlLogText{};
    std::string drawBalanceReplyLogText{};
    /// Logged (error level) when the previous-bets reply holds an empty list; empty: nothing.
    std::string emptyPreviousBetsLogText;
    /// Logged (error level) with the device's identifier when the screen opens ({0}); empty: nothing.
    std::string deviceIdLogText{};
    /// The time id's reply ({0}) and the id read from it ({0}); empty: not logged.
    std::string timeIdReplyLogText{};
    std::string timeIdLogText{};
    /// The address lines of requests ({0}); empty: not logged.
    std::string previousBetsUrlLogText{};
    std::string tempWinUrlLogText = "Fetching temp win amount from: {0}";
    /// Logged with a timer reply that reads ({0}); empty: nothing.
    std::string timerReplyLogText{};
    /// Logged (error level) with every timer reply before it is read ({0}); empty: nothing.
    std::string timerRawReplyLogText{};
    /// Logged when the board's buttons are switched, with "True" or "False" ({0}); empty: nothing.
    std::string interactableLogText{};
    /// Logged (error level) when the newest drawno of the first results reply poses no reveal; empty: nothing.
    std::string poseFailureLogText{};
    TicketFetchTexts ticketFetch{};
    WinResultTexts winResult{};
    /// The last-results request's lines, at error level: its address ({0}), and in place of the
    /// common missing-id line a line with the store's name ({0}); empty: none, the common line.
    std::string lastResultsUrlLogText{};
    std::string lastResultsMissingIdsText{};
    /// Logged with the drawno the first results reply posed the reveal on ({0}); empty: nothing.
    std::string poseLogText{};
    /// Logged (error level) with the seconds left when a resume so close to the draw returns to the
    /// lobby ({0}), where the game does so.
    std::string lateResumeLogText = "App resumed {0} s before the draw: back to the lobby.";
    /// Logged with the last-results reply ({0}) where the game logs every one; empty: nothing.
    std::string historyReplyLogText{};
    /// Logged with the seconds left ({0}) when the close of bets sends a bet the screen has not
    /// sent yet; empty: nothing.
    std::string autoBetLogText{};
    KeyTexts keys{};

    // Requests.
    GamePaths paths{};
    int getRetries = 0;                  ///< repeats of a failed GET after the first attempt
    double getRetryWaitRealSeconds = 1.5;
    /// The line of a failed GET attempt, with the error, the address, the attempt and the attempts
    /// in all ({0} … {3}); empty: "Url : " and "GET Error: " lines.
    std::string getErrorText;
    PrinterModeSource printerMode = PrinterModeSource::NotMobile;
    std::vector<StartupStep> startup{StartupStep::Balance, StartupStep::ShowLoader, StartupStep::NextDrawTime,
                                     StartupStep::LastResults, StartupStep::Timer, StartupStep::DeviceCheck,
                                     StartupStep::PreviousBets, StartupStep::TempWin};
    /// Seconds of game time the loader stays up at least once shown (a quick balance reply would
    /// otherwise only flash it); the screen value `m_MinLoadingTime` replaces it.
    double minLoadingTime = 0;
    CreateBetForm createBet{};

    // Modes, results, reveal.
    ModePolicy modes{};
    OutcomeCodec outcome = Outcomes::Integer();
    std::vector<SettleStep> settle{SettleStep::StopRevealSound, SettleStep::WinOrLose, SettleStep::ModeSettle,
                                   SettleStep::Resync, SettleStep::NextDrawTime, SettleStep::LastResults,
                                   SettleStep::WinLabels, SettleStep::WinGlow};

    // Bet book.
    float perPositionCap = 10000;        ///< largest stake on one position by click or key; 0 = none
    float defaultChip = 1;               ///< the chip selected when the screen opens
    bool betClicks = false;              ///< Bet with a stake on the board plays the click
    std::string betClickLogText{};         ///< logged by Bet with a stake on the board; empty: nothing
    /// Bet with an empty board still makes Rebet available, with its click and its line; nothing
    /// is sent (the server would be asked for a ticket of nothing).
    bool emptyBetArmsRebet = false;
    bool commandClicks = false;          ///< Rebet, Clear and Take play the click
    bool holdToBet = true;               ///< keyboard digits repeat while held
    double holdDelay = 0.5;              ///< seconds before a held digit starts repeating
    double holdRepeatRate = 0.1;         ///< seconds between repeats
    LineCodec lines{};                   ///< how a position's stake is written as lines
    CancelLast cancelLast = CancelLast::LastPlacement;
    bool cancelOncePerStake = false;     ///< cancel-last works once until the next stake is added
    BetBookTexts texts{};
};

}  // namespace Common
