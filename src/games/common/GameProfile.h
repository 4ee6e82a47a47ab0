#pragma once
// What one game's screen does differently from the others, as values. Every common behaviour of
// the framework reads its game's profile; a game that differs beyond these values overrides a
// virtual hook of the common class instead (see docs/games.md).

#include <string>

namespace Common {

/// How the countdown label writes the seconds left.
enum class TimerFormat {
    RoundedSeconds,       ///< "46" for 45.6, "11" for 10.5 (halves away from zero)
    MinutesSecondsCeil,   ///< "01:00" for 59.01, "00:01" for 0.2 (whole seconds rounded up)
    MinutesSecondsFloor,  ///< "00:59" for 59.6 (fraction dropped)
};

/// How the timer reply's `time` text is read.
enum class TimeReading {
    Seconds,         ///< a decimal number of seconds ("45.6")
    SecondsOrClock,  ///< seconds, or "mm:ss" / "hh:mm:ss"
    MinutesSeconds,  ///< exactly "m:ss"
};

/// Where printer mode comes from.
enum class PrinterModeSource {
    NotMobile,    ///< printer mode = not DeviceCheck::isMobile
    ScreenValue,  ///< printer mode is a value of the screen (`isPrinterEnabled`)
};

/// The seconds-left window in which the result of a draw is requested once.
struct SecondsWindow {
    double low = 3;
    double high = 4;
    bool lowInclusive = false;  ///< (low, high] when false, [low, high] when true

    bool Contains(double t) const { return (lowInclusive ? t >= low : t > low) && t <= high; }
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
};

struct GameProfile {
    /// The game's name: its namespace, its screen's name and its registry prefix ("Brisola").
    std::string name;

    // Draw cycle.
    double betsCloseAt = 11;             ///< bets close once at or below this many seconds left
    SecondsWindow resultWindow{};        ///< result and temporary win requested once inside it
    double rearmAt = 59;                 ///< marks re-arm at or above this many seconds left
    bool rearmBelowDrawLength = false;   ///< when true the marks re-arm at maxTime - rearmAt instead
    TimerFormat timerFormat = TimerFormat::RoundedSeconds;
    std::string zeroText;                ///< label text at zero; empty: the format's text of 0
    TimeReading timeReading = TimeReading::Seconds;

    // Requests.
    GamePaths paths{};
    int getRetries = 0;                  ///< repeats of a failed GET after the first attempt
    double getRetryWaitRealSeconds = 1.5;
    PrinterModeSource printerMode = PrinterModeSource::NotMobile;

    // Bet book.
    float perPositionCap = 10000;        ///< largest stake on one position by click or key; 0 = none
    float defaultChip = 1;               ///< the chip selected when the screen opens
    bool holdToBet = true;               ///< keyboard digits repeat while held
    double holdDelay = 0.5;              ///< seconds before a held digit starts repeating
    double holdRepeatRate = 0.1;         ///< seconds between repeats
};

}  // namespace Common
