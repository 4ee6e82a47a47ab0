#pragma once
// Money texts of the server read as exact decimals: "12.345" is twelve and 345 thousandths, not
// the float nearest to it, so rounding to cents never depends on binary representation or on
// the device's number format.

#include <optional>
#include <string>
#include <string_view>

namespace services {

/// The decimal number in `text` rounded to exactly two decimals, halves away from zero
/// ("12.345" -> "12.35", "7" -> "7.00", "-0.004" -> "0.00"). Accepted: surrounding ASCII spaces,
/// one sign, digits with at most one '.', and an exponent ("1.5e3"). Nothing for anything else
/// (empty, letters, grouping commas, a decimal comma, an exponent beyond +-400).
std::optional<std::string> TwoDecimalsExact(std::string_view text);

}  // namespace services
