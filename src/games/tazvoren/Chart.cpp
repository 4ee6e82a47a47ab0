/*
 * Works out the chart's two number tables and reads result texts, with no state beyond the tables.
 * Each table is built on its first use by filtering 0 to 999 through InChart and sorting the
 * survivors into columns by digit sum. LeftCell and RightCell turn a table index into a button
 * name, label and colour. The result readers work on the text alone and do not consult the tables.
 */
#include "games/tazvoren/Chart.h"

#include <algorithm>
#include <charconv>
#include <fmt/format.h>
#include <vector>

namespace Tazvoren {

namespace {

// Zero ranks as 10, above 9, which is why 120 (1, 2, 10) is in the chart and 102 (1, 10, 2) is
// not.
int Rank(int digit) { return digit == 0 ? 10 : digit; }

std::array<int, 3> DigitsOf(int n) { return {n / 100, n / 10 % 10, n % 10}; }

bool InChart(int n)
{
    const auto d = DigitsOf(n);
    return Rank(d[0]) <= Rank(d[1]) && Rank(d[1]) <= Rank(d[2]);
}

int ColumnOf(int n)
{
    // The last digit of the sum picks the column: 128 sums to 11, ends in 1 and goes to column 0,
    // while 127 sums to 10, ends in 0 and goes to column 9.
    const auto d = DigitsOf(n);
    const int sum = (d[0] + d[1] + d[2]) % 10;
    return sum == 0 ? 9 : sum - 1;
}

/// `rows` rows of ten from `numbers`, each column ascending from the top.
template <std::size_t N>
void FillColumns(std::array<int, N>& table, const std::vector<int>& numbers, std::size_t rows)
{
    // The caller's table must hold at least `rows` * 10 entries. A column with fewer numbers than
    // rows would leave its remaining cells at their old value.
    for (int c = 0; c < 10; ++c) {
        std::vector<int> column;
        for (const int n : numbers)
            if (ColumnOf(n) == c) column.push_back(n);
        std::sort(column.begin(), column.end());
        for (std::size_t r = 0; r < rows && r < column.size(); ++r) table[r * 10 + static_cast<std::size_t>(c)] = column[r];
    }
}

std::optional<int> Integer(std::string_view text)
{
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up, so "12a" is refused, as are an empty part and a number too
    // large for int.
    if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool ThreeDigits(std::string_view text)
{
    return text.size() == 3 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

const std::array<int, 120>& LeftTableNumbers()
{
    static const std::array<int, 120> table = [] {
        std::vector<int> numbers;
        for (int n = 0; n < 1000; ++n) {
            const auto d = DigitsOf(n);
            // Choosing three of ten digits gives 120 numbers, and their sums spread evenly, so
            // each column gets exactly its 12.
            if (InChart(n) && d[0] != d[1] && d[1] != d[2] && d[0] != d[2]) numbers.push_back(n);
        }
        std::array<int, 120> t{};
        FillColumns(t, numbers, 12);
        return t;
    }();
    return table;
}

const std::array<int, 100>& RightTableNumbers()
{
    static const std::array<int, 100> table = [] {
        std::vector<int> pairs;
        for (int n = 0; n < 1000; ++n) {
            const auto d = DigitsOf(n);
            // One equal pair counts 1 and three equal digits count 3, so testing for 1 leaves the
            // triples to row 9. The 90 pairs fill rows 0 to 8.
            const int equal = (d[0] == d[1]) + (d[1] == d[2]) + (d[0] == d[2]);
            if (InChart(n) && equal == 1) pairs.push_back(n);
        }
        std::array<int, 100> t{};
        FillColumns(t, pairs, 9);
        // Three equal digits, by the same columns: 777 (sum 21) under column 0 ... 000 under 9.
        for (int d = 0; d < 10; ++d) t[90 + static_cast<std::size_t>(ColumnOf(111 * d))] = 111 * d;
        return t;
    }();
    return table;
}

std::optional<ChartCell> LeftCell(int index)
{
    if (index < 0 || index >= 120) return std::nullopt;
    const int n = LeftTableNumbers()[static_cast<std::size_t>(index)];
    return ChartCell{fmt::format("Bet_{}", n), std::to_string(n), (index / 10 + index % 10) % 2 == 0};
}

std::optional<ChartCell> RightCell(int index)
{
    if (index < 0 || index >= 100) return std::nullopt;
    // The padding matters for 000, which is stored as the integer 0. The left table needs none, as
    // its numbers start with a digit from 1 up.
    const std::string digits = fmt::format("{:03d}", RightTableNumbers()[static_cast<std::size_t>(index)]);
    return ChartCell{"Bet_" + digits, digits, (index / 10 + index % 10) % 2 == 1};
}

bool IsChartNumber(std::string_view text)
{
    if (!ThreeDigits(text)) return false;
    return InChart((text[0] - '0') * 100 + (text[1] - '0') * 10 + (text[2] - '0'));
}

ResultParts SplitResult(std::string_view drawno)
{
    const auto dash = drawno.find('-');
    if (dash == std::string_view::npos) return {std::string(drawno), ""};
    // Text after a second '-' is dropped: "128-1-5" gives "128" and "1".
    const std::string_view rest = drawno.substr(dash + 1);
    return {std::string(drawno.substr(0, dash)), std::string(rest.substr(0, rest.find('-')))};
}

std::optional<std::array<int, 3>> ReadDrawDigits(std::string_view drawno)
{
    if (drawno.empty()) return std::nullopt;
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const auto dash = drawno.find('-', start);
        parts.push_back(drawno.substr(start, dash == std::string_view::npos ? std::string_view::npos : dash - start));
        if (dash == std::string_view::npos) break;
        start = dash + 1;
    }
    if (parts.size() == 3) {
        const auto x = Integer(parts[0]), y = Integer(parts[1]), z = Integer(parts[2]);
        // Each part is one digit of the triple: a larger number names no wheel position.
        auto digit = [](const std::optional<int>& v) { return v && *v >= 0 && *v <= 9; };
        if (digit(x) && digit(y) && digit(z)) return std::array<int, 3>{*x, *y, *z};
    }
    // Also reached when three parts are not all single digits. The digits are not checked against
    // the chart's order, so "821" is accepted here though IsChartNumber refuses it.
    if (ThreeDigits(parts[0])) return std::array<int, 3>{parts[0][0] - '0', parts[0][1] - '0', parts[0][2] - '0'};
    return std::nullopt;
}

int SingleDigitOf(std::string_view drawno)
{
    // Read straight from the text: the part after the first '-' begins one past it.
    const auto dash = drawno.find('-');
    // A '-' at the very end has no character after it, and this test keeps the read inside the
    // text.
    if (dash == std::string_view::npos || dash + 1 >= drawno.size()) return 0;
    const char c = drawno[dash + 1];
    return c >= '0' && c <= '9' ? c - '0' : 0;
}

}  // namespace Tazvoren
