/*
 * Turns numbers, countdowns, dates and clock times into screen text and reads such text back. The
 * functions keep no state and can be called in any order. PlainNumber and ShownNumber first narrow
 * to float, so the tail of digits a double would add does not show. ParseFloat and
 * ReadTimerSeconds return an empty optional for text they cannot read, while HourMinuteLabel hands
 * its input back. TimerLabel::Of packs FormatTimer with one format, captured by value, for later
 * calls.
 */
#include "games/common/Text.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cmath>
#include <utility>
#include <vector>

#include <fmt/format.h>

#include "platform/Json.h"

namespace Common {

namespace {

std::string_view Trim(std::string_view s)
{
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

std::string PlainNumber(double value)
{
    if (!std::isfinite(value)) return value != value ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    // Amounts are floats on the wire and in the book: print the float's shortest round-trip text.
    const auto f = static_cast<float>(value);
    // Catches negative zero too, which would print with a sign, and doubles too small for a float.
    if (f == 0.0f) return "0";
    std::string text = fmt::format("{}", f);
    if (text.find_first_of("eE") == std::string::npos) {
        if (text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0) text.resize(text.size() - 2);
        return text;
    }
    // Very large or very small values: spell them out in fixed notation and trim trailing zeros.
    text = fmt::format("{:.9f}", static_cast<double>(f));
    // 1e-7 arrives here as "0.000000100" and leaves as "0.0000001"; nine decimals are the limit,
    // and smaller digits are rounded away.
    if (text.find('.') != std::string::npos) {
        while (!text.empty() && text.back() == '0') text.pop_back();
        if (!text.empty() && text.back() == '.') text.pop_back();
    }
    return text;
}

std::string ShownNumber(double value)
{
    if (!std::isfinite(value)) return PlainNumber(value);
    const auto f = static_cast<float>(value);
    // Zero must leave here: its logarithm below is minus infinity and gives no usable exponent.
    if (f == 0.0f) return "0";
    // Seven significant digits, then written out in fixed notation whatever the magnitude.
    const double rounded = std::strtod(fmt::format("{:.6e}", static_cast<double>(f)).c_str(), nullptr);
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(rounded))));
    // The decimals fill up to seven digits: 12.5 has exponent 1, so 5 decimals give "12.50000",
    // trimmed to "12.5". 12345678 was rounded to 12345680 and has exponent 7, so it gets none.
    std::string text = fmt::format("{:.{}f}", rounded, std::max(0, 6 - exponent));
    // Without a point the trailing zeros belong to the value: trimming "100" would leave "1".
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    return text;
}

std::string TwoDecimals(double value)
{
    // Halves go away from zero, as the balance label's "F2" does (12.345 -> 12.35).
    const double scaled = std::round(value * 100.0) / 100.0;
    std::string text = fmt::format("{:.2f}", scaled);
    // A value such as -0.004 rounds to negative zero; its sign is dropped.
    if (text == "-0.00") text = "0.00";
    return text;
}

long long RoundHalfAway(double value) { return static_cast<long long>(std::round(value)); }


// With 75.2 seconds left the formats give, in case order, "75", "01:16", "76" and "01:15".
// RoundedSeconds lets a negative value through; the other three stop at zero and show a non-finite
// time as zero. Minutes do not roll over into hours, so 3600 reads "60:00".
std::string FormatTimer(TimerFormat format, double secondsLeft)
{
    switch (format) {
    case TimerFormat::RoundedSeconds:
        return fmt::format("{}", RoundHalfAway(secondsLeft));
    case TimerFormat::MinutesSecondsCeil: {
        long long s = std::isfinite(secondsLeft) ? static_cast<long long>(std::ceil(secondsLeft)) : 0;
        if (s < 0) s = 0;
        return fmt::format("{:02}:{:02}", s / 60, s % 60);
    }
    case TimerFormat::CeilSeconds: {
        long long s = std::isfinite(secondsLeft) ? static_cast<long long>(std::ceil(secondsLeft)) : 0;
        return fmt::format("{}", s < 0 ? 0 : s);
    }
    case TimerFormat::MinutesSecondsFloor: {
        long long s = std::isfinite(secondsLeft) ? static_cast<long long>(std::floor(secondsLeft)) : 0;
        if (s < 0) s = 0;
        return fmt::format("{:02}:{:02}", s / 60, s % 60);
    }
    }
    return {};
}

std::string DashedDate(std::chrono::year_month_day date)
{
    return fmt::format("{:02}-{:02}-{:04}", static_cast<unsigned>(date.day()), static_cast<unsigned>(date.month()),
                       static_cast<int>(date.year()));
}

std::optional<double> ParseFloat(std::string_view text)
{
    text = Trim(text);
    // from_chars accepts neither leading blanks nor a plus sign, so both go first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    double value = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // In "12abc" the reading stops short of the end, so the text is refused, as is a number
    // outside double's range.
    if (ec != std::errc{} || ptr != end) return std::nullopt;
    return value;
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

/// The first "dd:dd:dd" of `text`, or nothing.
std::optional<std::string_view> FirstClock(std::string_view text)
{
    constexpr std::size_t kLength = 8;
    for (std::size_t i = 0; i + kLength <= text.size(); ++i) {
        const std::string_view c = text.substr(i, kLength);
        if (IsDigit(c[0]) && IsDigit(c[1]) && c[2] == ':' && IsDigit(c[3]) && IsDigit(c[4]) && c[5] == ':' &&
            IsDigit(c[6]) && IsDigit(c[7]))
            return c;
    }
    return std::nullopt;
}

/// Hours and minutes of "h:mm" or "h:mm:ss" (hours 0 to 23, minutes and seconds below 60).
std::optional<std::pair<int, int>> ReadClock(std::string_view text)
{
    text = Trim(text);
    int parts[3] = {0, 0, 0};
    std::size_t count = 0;
    std::size_t start = 0;
    for (;;) {
        const auto colon = text.find(':', start);
        const std::string_view part = text.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start);
        const bool hours = count == 0;
        // The count is tested before the store below, so a fourth part cannot write past the
        // array. The hour may have one digit, the later parts need two: "9:30" passes, "9:5" does
        // not.
        if (count == 3 || part.empty() || part.size() > 2 || (!hours && part.size() != 2)) return std::nullopt;
        for (char c : part)
            if (!IsDigit(c)) return std::nullopt;
        parts[count++] = std::stoi(std::string(part));
        if (colon == std::string_view::npos) break;
        start = colon + 1;
    }
    if (count < 2 || parts[0] > 23 || parts[1] > 59 || parts[2] > 59) return std::nullopt;
    return std::pair{parts[0], parts[1]};
}

}  // namespace

std::string HourMinuteLabel(std::string_view timeopen)
{
    // FirstClock checks digits, not ranges: "99:99:99" is found, then refused by ReadClock, and
    // the text comes back unchanged.
    const auto clock = ReadClock(FirstClock(timeopen).value_or(timeopen));
    if (!clock) return std::string(timeopen);
    return fmt::format("{}:{:02}", clock->first, clock->second);
}

std::optional<double> ReadTimerSeconds(TimeReading reading, std::string_view text)
{
    switch (reading) {
    case TimeReading::Seconds:
        return platform::json::ParseNumber(text);
    case TimeReading::SecondsOrClock:
    case TimeReading::SecondsOrMinutes:
    case TimeReading::MinutesSeconds: {
        const std::string_view trimmed = Trim(text);
        // Without a colon the two mixed readings take a plain number; MinutesSeconds goes on, ends
        // with a single part and yields nothing.
        if (reading != TimeReading::MinutesSeconds && trimmed.find(':') == std::string_view::npos)
            return platform::json::ParseNumber(trimmed);
        std::vector<std::string_view> parts;
        std::size_t start = 0;
        for (;;) {
            const auto colon = trimmed.find(':', start);
            parts.push_back(trimmed.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start));
            if (colon == std::string_view::npos) break;
            start = colon + 1;
        }
        std::vector<long long> numbers;
        for (auto part : parts) {
            const auto n = platform::json::ParseInteger(part);
            if (!n) return std::nullopt;
            numbers.push_back(*n);
        }
        // "1:30" gives 90. Parts are not held below 60, so "1:75" gives 135.
        if (numbers.size() == 2) return static_cast<double>(numbers[0] * 60 + numbers[1]);
        // Three parts are accepted in this reading alone: "1:02:03" gives 3723 here and nothing
        // under the other two.
        if (reading == TimeReading::SecondsOrClock && numbers.size() == 3)
            return static_cast<double>(numbers[0] * 3600 + numbers[1] * 60 + numbers[2]);
        return std::nullopt;
    }
    }
    return std::nullopt;
}

}  // namespace Common

namespace Common {

TimerLabel TimerLabel::Of(TimerFormat format, std::string zeroText)
{
    return {[format](double secondsLeft) { return FormatTimer(format, secondsLeft); }, std::move(zeroText), {}};
}

}  // namespace Common
