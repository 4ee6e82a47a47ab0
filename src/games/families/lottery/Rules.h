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

/// A date written "yyyy-MM-dd", optionally followed (after a space or "T") by "HH:mm" or
/// "HH:mm:ss", as a sortable count of seconds; nothing for any other text.
std::optional<long long> ReadDateTime(std::string_view text);

}  // namespace Families::Lottery
