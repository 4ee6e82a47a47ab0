// The shared number rules: half-to-even rounding, and the server's number texts read the same in
// every locale, thousands grouped or not.
#include <cstdint>
#include <optional>
#include <utility>

#include <gtest/gtest.h>

#include "platform/Numbers.h"

namespace {

TEST(RoundHalfEven, HalvesRoundToTheEvenNeighbour)
{
    const std::pair<double, std::int64_t> cases[] = {{0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2},
                                                     {2.4999, 2}, {2.5001, 3}, {-2.6, -3}, {7.0, 7}};
    for (const auto& [value, rounded] : cases)
        EXPECT_EQ(platform::RoundHalfEven(value), rounded) << value;
}

TEST(ParseGroupedNumber, CommasGroupOnlyTheIntegerDigitsInThrees)
{
    const struct { const char* text; std::optional<double> value; } cases[] = {
        {"1,234.50", 1234.5},
        {"1234.50", 1234.5},
        {"12,345,678", 12345678},
        {"-1,000", -1000},
        {"+999", 999},
        {" 7 ", 7},
        {".5", 0.5},
        {"5.", 5},
        {"1e3", 1000},
        {"1,000e-3", 1},
        {"0", 0},
        {"12,34", std::nullopt},     // not groups of three: perhaps a decimal comma
        {"1,2345", std::nullopt},
        {"1234,567", std::nullopt},  // a leading group of more than three digits
        {",123", std::nullopt},
        {"1,,234", std::nullopt},
        {"1,234,", std::nullopt},
        {"1.234,50", std::nullopt},  // a comma after the point
        {"1 234", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {".", std::nullopt},
        {"1e", std::nullopt},
        {"abc", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"1e999", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::ParseGroupedNumber(c.text), c.value) << c.text;
}

}  // namespace
