#pragma once
// What the triple-digit games share as pure rules: positions named "Bet_" + digits (7, 07 and 007
// are three positions), results read into three digits, the ranges of the board's arrows, the
// getBetData restore reply, and the ticket's bet rows. No engine here; the board, the screen and
// the ticket build on these.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Result.h"

namespace Families::TripleDigit {

/// The store key of the newest result ("X-Y-Z"), one for the whole terminal.
inline constexpr const char* kLatestResultKey = "LatestHistoryDrawNoDolvanti";
/// Its value while nothing was stored.
inline constexpr const char* kLatestResultDefault = "0-0-0";

/// The three digits of a result written "5-0-7" or "507"; nothing for any other text ("5-0", "").
std::optional<std::array<int, 3>> ParseTriple(std::string_view text);

/// A win result's clip name: the text without its dashes when that is exactly three characters
/// ("5-0-7" and "50-7" give "507"); nothing otherwise.
std::optional<std::string> TripleCode(std::string_view drawno);

/// The strip's three columns of one result: the triple, its last two and its last character
/// ("0-0-7" gives "007", "07", "7").
struct StripEntry {
    std::string triple, twoDigits, oneDigit;
};
StripEntry StripEntryOf(std::string_view drawno);

/// The draw number of a position: its name without "Bet_" (nothing for another name).
std::optional<std::string> DigitsOf(std::string_view positionName);

/// True when a restored bet `_id` belongs to the position named `name`: both non-empty, and the
/// name equals it or ends with "_" or "-" and it ("07" is Bet_07, neither Bet_007 nor Bet_7).
bool RestoreIdMatches(std::string_view name, std::string_view id);

/// One range arrow's settings, as the screen gives them.
struct ArrowRange {
    std::string from = "000";
    std::string to = "009";
    bool isAllBet = false;           ///< the whole selected hundred block
    bool isRangeDynamic = false;     ///< a row of ten of the selected block
    int rangeDynamicIndex = 0;
    bool isBottomDynamic = false;    ///< a last digit of the selected block
    int bottomDynamicIndex = 0;
    bool skipByUnitDigit = false;    ///< only numbers with the last digit of `from`
};

/// The range of an arrow that follows hundred block `block` (0..9); an all-block arrow with a
/// block outside 0..9 gives "000" to "009" and sets `invalid`.
ArrowRange RangeForBlock(ArrowRange arrow, int block, bool* invalid = nullptr);

/// The position names an arrow's range reaches, ascending: "Bet_" + n written with leading zeros
/// to the longer of the two lengths; nothing when from or to is not an integer.
std::optional<std::vector<std::string>> RangeNames(const ArrowRange& range);

/// One restored bet of the getBetData reply.
struct BetInfo {
    std::string id;            ///< `_id`: a position's digits
    long long sumDrawQty = 0;
    std::string resultDrawno;  ///< the result of the draw the bet belongs to; "" while none
    long long resultBooster = 0;
};
struct PreviousBetDataResponse {
    bool success = false;
    bool hasData = false;      ///< `data` is a non-empty array
    std::vector<BetInfo> data;
};
/// Reads the getBetData reply (token tree; absent or mistyped fields keep their defaults).
eng::Result<PreviousBetDataResponse> ReadPreviousBetData(std::string_view body);

/// The ticket's bet rows: the entries above 0 sorted by their number text (code unit by code
/// unit: "007" < "07" < "7"), `columns` to a row, each entry "{number,-4}{points,-6}".
std::vector<std::string> BetRows(const std::map<std::string, int>& betValues, std::size_t columns);

}  // namespace Families::TripleDigit
