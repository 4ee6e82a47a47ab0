/*
 * Rounds doubles to integers with halves going to even, and turns number text into a double. The
 * parser rebuilds the text as it scans: sign, integer digits with their checked commas taken out,
 * fraction and exponent go into one plain string, which from_chars then converts. The scan decides
 * which forms are accepted, and from_chars ignores the locale.
 */
#include "platform/Numbers.h"

#include <charconv>
#include <cmath>
#include <string>

namespace platform {

std::int64_t RoundHalfEven(double value)
{
    const double floor = std::floor(value);
    const double fraction = value - floor;
    auto whole = static_cast<std::int64_t>(floor);
    // The fraction is measured up from the floor, for negative values too: -2.5 has floor -3 and
    // fraction 0.5, and as -3 is odd it steps up to -2. The test is != 0 because -3 % 2 is -1.
    if (fraction > 0.5 || (fraction == 0.5 && whole % 2 != 0))
        ++whole;
    return whole;
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

/// The integer digits without their separators, when `part` is plain digits or digits grouped
/// "d[dd],ddd,ddd"; empty otherwise (an empty part stays empty and is accepted by the caller).
std::optional<std::string> Ungrouped(std::string_view part)
{
    if (part.find(',') == std::string_view::npos)
        return std::string(part);
    std::string digits;
    std::size_t run = 0;   // digits since the last comma (or the start)
    bool first = true;     // still in the leading group, which holds 1 to 3 digits
    for (char c : part) {
        if (c == ',') {
            if (run == 0 || (first ? run > 3 : run != 3))
                return std::nullopt;
            first = false;
            run = 0;
        } else {
            digits.push_back(c);
            ++run;
        }
    }
    // The last group has no comma after it, so it is checked here: "12,34" ends with a run of 2
    // and "1," with 0.
    if (run != 3)
        return std::nullopt;
    return digits;
}

}  // namespace

std::optional<double> ParseGroupedNumber(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);

    std::string plain;
    std::size_t i = 0;
    // from_chars takes a leading minus but not a plus, so a plus is skipped without being copied.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-')
            plain.push_back('-');
        ++i;
    }
    const std::size_t intStart = i;
    while (i < text.size() && (IsDigit(text[i]) || text[i] == ','))
        ++i;
    const auto integer = Ungrouped(text.substr(intStart, i - intStart));
    if (!integer)
        return std::nullopt;
    plain += *integer;
    std::size_t fractionDigits = 0;
    if (i < text.size() && text[i] == '.') {
        plain.push_back('.');
        for (++i; i < text.size() && IsDigit(text[i]); ++i, ++fractionDigits)
            plain.push_back(text[i]);
    }
    if (integer->empty() && fractionDigits == 0)
        return std::nullopt;  // no digit at all: "", "-", ".", "e5"
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        plain.push_back('e');
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            plain.push_back(text[i++]);
        const std::size_t expStart = i;
        for (; i < text.size() && IsDigit(text[i]); ++i)
            plain.push_back(text[i]);
        if (i == expStart)
            return std::nullopt;
    }
    // Text the scan did not consume makes the whole input invalid, such as ",3" in "1.2,3".
    if (i != text.size())
        return std::nullopt;

    double value = 0;
    const char* end = plain.data() + plain.size();
    const auto [ptr, ec] = std::from_chars(plain.data(), end, value, std::chars_format::general);
    if (ec != std::errc() || ptr != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

}  // namespace platform
