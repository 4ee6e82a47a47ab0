#pragma once
// Yarvo's own rules, free of the engine: the getBetDataNew reply in either of its shapes, the
// result count of the card row, the day's results, the short chip text, the chip picture of a
// stake and the picture number of a result. Every reader returns a Result and never throws.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Result.h"

namespace Yarvo {

/// One label of a restore: its stake summed over every row that names it, in hundredths.
struct LabelTotal {
    std::string label;
    float amount = 0;
};

/// The getBetDataNew reply of a restore.
struct BetDataLabels {
    bool success = false;
    /// Labels in order of first appearance, totals rounded to hundredths (halves to even); only
    /// totals above 0 are kept.
    std::vector<LabelTotal> labels;
};
/// Reads the reply: `success` (missing: false); `data` either an array of rows {`label`,
/// `sumDrawQty`} or an object whose members are labels with arrays of rows {`sumDrawQty`}.
/// Fails only when the text is not a JSON object.
eng::Result<BetDataLabels> ReadBetDataLabels(std::string_view body);

/// The declareresultcount reply: how many cards of the row show a result, and those results.
struct ResultCount {
    bool success = false;
    int currentCount = 0;
    int totalTodayResults = 0;
    std::vector<std::string> drawnos;  ///< card 1 first; "" where an entry has no text drawno
};
eng::Result<ResultCount> ReadResultCount(std::string_view body);

/// One result of the day.
struct DayResult {
    std::string drawno;
    std::string time;
};
/// The dayresults reply.
struct DayResults {
    bool success = false;
    std::string date;
    int count = 0;
    std::vector<DayResult> data;  ///< in the order the list shows them; elements that are no object are left out
    std::size_t entries = 0;      ///< every element of `data`, kept or not
};
eng::Result<DayResults> ReadDayResults(std::string_view body);

/// The chip selector's text: "5", "999", "1.5K", "2.5L", "1.2Cr" (one decimal at most).
std::string FormatAmount(float amount);
/// The chip picture of a stake, by its size: 0 below 10 (the 5 chip), then 10, 100, 1K, 10K, 1L
/// and 10L from those bounds on (index 1 … 6).
int ChipPictureIndex(float stake);
/// The picture number 1 … 12 of a result text, or nothing.
std::optional<int> PictureNumber(std::string_view drawno);

}  // namespace Yarvo
