#pragma once
// Number texts of the game screens: the plain decimal text of amounts, the two-decimal balance,
// the countdown label and the reading of the timer reply's `time`.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "games/common/GameProfile.h"

namespace Common {

/// Shortest decimal text that reads back as the same float, without grouping or exponent ("12.5", "30").
std::string PlainNumber(double value);
inline std::string PlainNumber(float value) { return PlainNumber(static_cast<double>(value)); }
/// A number as the screens show it (stakes, chip labels, badges, totals, win amounts): the float's
/// value to at most seven significant digits, without trailing zeros, grouping or exponent
/// ("15", "12.5", "1.666667", "12345680"). What is sent to the server stays PlainNumber.
std::string ShownNumber(double value);
inline std::string ShownNumber(float value) { return ShownNumber(static_cast<double>(value)); }
/// Exactly two decimals ("12.50", "0.00").
std::string TwoDecimals(double value);
inline std::string TwoDecimals(float value) { return TwoDecimals(static_cast<double>(value)); }
/// Rounds to the nearest integer, halves away from zero (10.5 -> 11).
long long RoundHalfAway(double value);
/// A date as "dd-MM-yyyy" (the top bars' date: "05-03-2026").
std::string DashedDate(std::chrono::year_month_day date);

/// The countdown label's text of `secondsLeft` in the given format.
std::string FormatTimer(TimerFormat format, double secondsLeft);

/// Reads a whole decimal text as a float ("45.6", " 30 ", "1e2"); nothing else of the text may remain.
std::optional<double> ParseFloat(std::string_view text);
/// The next-draw label of an opening time: hours unpadded and two-digit minutes of the first
/// "hh:mm:ss" in `timeopen`, else of the whole text read as "h:mm[:ss]" ("14:05:00" and
/// "2025-01-01T14:05:00Z" give "14:05", "09:30:00" gives "9:30"); a text that is no time is
/// given back unchanged ("7 PM").
std::string HourMinuteLabel(std::string_view timeopen);
/// Reads the timer reply's `time` the way the profile says; empty when it cannot be read or is not
/// a finite number of seconds.
std::optional<double> ReadTimerSeconds(TimeReading reading, std::string_view text);

}  // namespace Common
