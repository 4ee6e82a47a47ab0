#pragma once
// The number chart and the results of the chart game, as pure rules: the 220 numbers whose digits
// never fall from left to right when 0 ranks above 9 (so 0 stands only at the end: 120, 100, 000),
// laid out in a left table of the numbers with three different digits and a right table of those
// with a repeated digit; and the result "XYZ-S", a chart number XYZ and a single digit S.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace Tazvoren {

/// The left table, 12 rows of 10 (index i: row i / 10, column i % 10): column c holds the numbers
/// whose digit sum ends in c + 1 (column 9: in 0), ascending from the top row.
const std::array<int, 120>& LeftTableNumbers();
/// The right table, 10 rows of 10: rows 0-8 the numbers with exactly two equal digits, by the same
/// columns; row 9 the ten numbers of three equal digits (777, 444, 111, 888, 555, 222, 999, 666, 333, 000).
const std::array<int, 100>& RightTableNumbers();

/// The name, label and label colour of one chart position.
struct ChartCell {
    std::string name;   ///< "Bet_128"; the right table writes three digits ("Bet_000")
    std::string label;  ///< "128", "000"
    bool whiteText = true;
};
/// Position `index` of the left table (nothing for an index of 120 or more); white where row +
/// column is even.
std::optional<ChartCell> LeftCell(int index);
/// Position `index` of the right table (nothing for 100 or more); white where row + column is odd.
std::optional<ChartCell> RightCell(int index);
/// True for a chart number written with three digits ("128", "000"; not "102", "12").
bool IsChartNumber(std::string_view text);

/// A result split at its first '-': the chart part and the single part ("" when there is none).
struct ResultParts {
    std::string triple, single;
};
ResultParts SplitResult(std::string_view drawno);
/// The three digits a result names: "X-Y-Z" (three integers, as the other triple-digit game
/// stores them), or a first part of three digits ("123-4", "123"); nothing otherwise.
std::optional<std::array<int, 3>> ReadDrawDigits(std::string_view drawno);
/// The drawn single of a result: the first character of its part after the first '-' as a digit;
/// 0 when there is none or it is no digit.
int SingleDigitOf(std::string_view drawno);

}  // namespace Tazvoren
