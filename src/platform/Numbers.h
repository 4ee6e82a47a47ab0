#pragma once
// Number rules the shell and the games share: one rounding rule, and one reading of the number
// texts a server writes, which may group the thousands of a balance ("1,234.50").

#include <cstdint>
#include <optional>
#include <string_view>

namespace platform {

/// Rounds to the nearest integer, an exact half to the even neighbour (2.5 -> 2, -1.5 -> -2).
std::int64_t RoundHalfEven(double value);

/// Reads a decimal text the same way in every locale: blanks around it, an optional sign, the
/// integer digits either plain or grouped in threes by commas ("1,234,567"), then an optional
/// fraction after a point and an optional exponent ("1,234.50", "-12", "+.5", "1e3"). Empty for
/// anything else: other grouping ("12,34", "1,2345", ",123"), a comma after the point, a decimal
/// comma, no digits, or a value that is not finite.
std::optional<double> ParseGroupedNumber(std::string_view text);

}  // namespace platform
