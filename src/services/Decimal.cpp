/*
 * Rounds a number to cents by working on its characters, without ever forming a float. The
 * mantissa digits are collected together with the position of the point, the exponent shifts that
 * position, and the digits are then laid out as an integer part and three fraction digits. The
 * third fraction digit decides a carry that runs leftwards through the text.
 */
#include "services/Decimal.h"

#include <charconv>

namespace services {
namespace {

// Bounds the zeros a short text such as "1e400" can add to the result.
constexpr int kMaxExponent = 400;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Strips spaces and tabs; a line break stays and makes the number refused.
std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

}  // namespace

std::optional<std::string> TwoDecimalsExact(std::string_view text)
{
    text = Trim(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // digits holds every mantissa digit; point is how many of them stand before the point.
    std::string digits;
    long long point = 0;
    bool seenPoint = false;
    std::size_t i = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (IsDigit(c)) {
            digits.push_back(c);
            if (!seenPoint)
                ++point;
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
    }
    // Refuses a lone sign or a lone point, while ".5" and "5." both have a digit and pass.
    if (digits.empty())
        return std::nullopt;
    if (i < text.size()) {
        if (text[i] != 'e' && text[i] != 'E')
            return std::nullopt;
        // from_chars takes a minus sign but no plus, so the plus is removed first. It must also
        // consume the whole rest, which refuses "1e5x".
        std::string_view exponent = text.substr(i + 1);
        if (!exponent.empty() && exponent.front() == '+')
            exponent.remove_prefix(1);
        int value = 0;
        const auto [end, ec] = std::from_chars(exponent.data(), exponent.data() + exponent.size(), value);
        if (exponent.empty() || ec != std::errc{} || end != exponent.data() + exponent.size() || value > kMaxExponent ||
            value < -kMaxExponent)
            return std::nullopt;
        // "1.5e3" has digits "15" and point 1, which becomes 4; "5e-2" has digits "5" and point
        // -1.
        point += value;
    }

    // Place the digits on a fixed grid: integer part, then exactly three fraction digits (the
    // third decides the rounding; any later non-zero digit cannot change a half-away result).
    std::string integer;
    std::string fraction;
    for (long long k = 0; k < static_cast<long long>(digits.size()); ++k) {
        if (k < point)
            integer.push_back(digits[static_cast<std::size_t>(k)]);
        else if (k - point < 3)
            fraction.push_back(digits[static_cast<std::size_t>(k)]);
    }
    // The point lies beyond the last digit: "15" with point 4 is padded to "1500".
    if (point > static_cast<long long>(digits.size()))
        integer.append(static_cast<std::size_t>(point - static_cast<long long>(digits.size())), '0');
    // The point lies before the first digit: "5" with point -1 becomes "05", giving 0.05. Three
    // zeros are enough, as further places are not kept.
    if (point < 0)
        fraction = std::string(static_cast<std::size_t>(std::min<long long>(-point, 3)), '0') + fraction;
    fraction.resize(3, '0');
    fraction.resize(3);

    std::string cents = (integer.empty() ? std::string("0") : integer) + fraction.substr(0, 2);
    // Adds one cent. "9.995" gives cents "999", each nine turns to zero, and the 1 put in front
    // makes "1000", which is 10.00.
    if (fraction[2] >= '5') {
        std::size_t k = cents.size();
        while (k > 0) {
            --k;
            if (cents[k] == '9') {
                cents[k] = '0';
            } else {
                ++cents[k];
                break;
            }
            if (k == 0)
                cents.insert(cents.begin(), '1');
        }
    }
    // Zero returns before the sign is applied, so no "-0.00" is produced.
    const std::size_t firstNonZero = cents.find_first_not_of('0');
    if (firstNonZero == std::string::npos)
        return std::string("0.00");
    // Leading zeros go, but three characters stay, so "007" keeps one digit before the point and
    // reads 0.07.
    cents.erase(0, std::min(firstNonZero, cents.size() - 3));
    std::string out = negative ? "-" : "";
    out += cents.substr(0, cents.size() - 2);
    out += '.';
    out += cents.substr(cents.size() - 2);
    return out;
}

}  // namespace services
