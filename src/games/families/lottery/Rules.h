#pragma once
// The lottery's own replies and timer texts, free of the engine: the time id of the current draw,
// the current and next draw times, the ticket lists of a create-bet reply and the results grid
// (a list of lists of draws, flattened and put in date order).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Result.h"

namespace Families::Lottery {

/// The seconds of a timer text written exactly "mm:ss" (two digits each, both 00 … 59).
std::optional<double> ReadMinutesSeconds(std::string_view text);
/// The seconds left as "hh:mm:ss" (whole seconds, the fraction dropped; hours of the day part).
std::string HoursClock(double secondsLeft);

/// A timer reply that names how its `time` is written (`format`, "" when absent).
struct FormattedTimer {
    std::string time;
    double totalTimer = 0;
    std::string format;
};
eng::Result<FormattedTimer> ReadFormattedTimer(std::string_view body);
/// The seconds left of a timer reply: "m:s" (two whole numbers, so "0:90" is 90) when `format`
/// is "minutes" in any letter case, else — and when that form does not read — a decimal number
/// of seconds; nothing when neither reads. Never below 0.
std::optional<double> SecondsOfTimer(std::string_view time, std::string_view format);

/// The nextdrawnew reply: the text of `_id` of the first element of `nextrdraw`; empty when the
/// array is missing, empty or not an array.
eng::Result<std::string> ReadTimeId(std::string_view body);

/// A gamecurrentdraw / gamenextdraw reply: `timeopen` + " " + `timeclose` of the object under
/// `key`; nothing when the key is missing or no object.
eng::Result<std::optional<std::string>> ReadDrawTimes(std::string_view body, std::string_view key);

/// One drawn result of the results grid.
struct GridCell {
    std::string drawno;
    std::string timeopen;
    std::string timeclose;
    std::string date;
    int booster = 0;
    int randomvalue = 0;
};

/// The results grid, read and put in order.
struct Grid {
    enum class Outcome {
        Cells,       ///< at least one usable cell
        NoHistory,   ///< no success, no `data` or an empty one
        NoValid,     ///< nothing left after flattening
    };
    Outcome outcome = Outcome::NoHistory;
    std::vector<GridCell> cells;  ///< oldest first (a stable sort by date and time)
};
/// Flattens `data` (outer list, then each inner list, in order; missing lists, cells and cells
/// without a `drawno` left out) and sorts the cells by `date`; a date that cannot be read fails.
eng::Result<Grid> ReadGrid(std::string_view body);

// --- the panels' replies -------------------------------------------------------------------------

/// One coming draw of the advance-draws reply.
struct AdvanceDrawRow {
    std::string id;         ///< `_id`, sent back in an advance sale
    std::string drawTime;   ///< `timeopen` + " " + `timeclose`
    bool selectable = false;  ///< `timestatus` 0
};
/// The advance-draws reply (keys exact): the rows of `draws` in reply order (none when absent).
eng::Result<std::vector<AdvanceDrawRow>> ReadAdvanceDraws(std::string_view body);

/// The result state of a listed ticket: "Upcoming", "You Won", "You Loss", "Canceled" or "Unknown".
std::string TicketResultState(int status, int winpoints);

/// One ticket of the tickets-list reply as its rows show it.
struct ListedTicket {
    std::string ticketId;
    std::string date;        ///< "yyyy-MM-dd"; "0001-01-01" when the ticket has no date
    std::string drawTime;    ///< `timeopen` + " " + `timeclose`
    std::string playPoints;  ///< as sent
    std::string resultState; ///< TicketResultState of `status` (missing: -1) and `winpoints` (missing: 0)
};
/// The tickets list: every ticket of `data` up to the first one whose date cannot be read; that
/// one ends the list with `error` set (the tickets before it stay).
struct TicketList {
    std::vector<ListedTicket> tickets;
    std::string error;
};
eng::Result<TicketList> ReadTicketList(std::string_view body);

/// One day of the account statement.
struct StatementDay {
    std::string date, userId, name;
    int playpoints = 0, winpoints = 0, net = 0, totalTickets = 0;
};
struct StatementReply {
    bool success = false;
    std::string message;
    std::optional<std::vector<StatementDay>> data;
};
/// The day-wise history reply (keys exact).
eng::Result<StatementReply> ReadStatement(std::string_view body);

/// The account summary of a range.
struct AccountSummary {
    std::string startDate, endDate, userId, name;
    int playpoints = 0, winpoints = 0, claim = 0, unclaim = 0, net = 0, commission = 0, ntp = 0, totalTickets = 0;
    std::string servertime;
};
struct AccountReply {
    bool success = false;
    std::string message;
    std::optional<AccountSummary> data;
};
/// The account reply of the statement panel (keys exact).
eng::Result<AccountReply> ReadAccount(std::string_view body);

/// One draw of a day's results.
struct DayResult {
    std::string timeopen, timeclose, generated_time, drawno;  ///< `drawno` a text or a number, as text
    int booster = 0;
};
struct DayResultsReply {
    bool success = false;
    std::string message;
    std::optional<std::vector<DayResult>> ResultData;
};
/// The day-results reply, its keys matched without regard to letter case.
eng::Result<DayResultsReply> ReadDayResults(std::string_view body);
/// The time column of a day's result: "--:--" without `timeopen`, else its first five characters,
/// a blank and `timeclose`; an error for a `timeopen` shorter than five characters.
eng::Result<std::string> DayResultTime(const DayResult& result);
/// The booster label of a day's result: "<n>x" for 2 or more, else nothing.
std::optional<std::string> BoosterText(int booster);

/// A date written "yyyy-MM-dd", optionally followed (after a space or "T") by "HH:mm" or
/// "HH:mm:ss", as a sortable count of seconds; nothing for any other text.
std::optional<long long> ReadDateTime(std::string_view text);

}  // namespace Families::Lottery
