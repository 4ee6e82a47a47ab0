/*
 * Turns the lottery server's JSON replies and timer texts into plain values, without keeping any
 * state between calls. The three reply readers parse the body as an object first and pass a parse
 * failure on as their error; absent data is reported as an ordinary empty value instead. The grid
 * reader relies on the date reader for its sort key, and both the date and the timer reader take
 * their numbers from the same strict digit helper.
 */
#include "games/families/lottery/Rules.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/Json.h"

namespace Families::Lottery {

namespace pj = platform::json;

namespace {

/// Exactly `n` ASCII digits at `text[at…]`, as a number.
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t n)
{
    // The length is checked up front, so callers may ask for a field that runs past the end and
    // get nothing back.
    if (text.size() < at + n) return std::nullopt;
    int value = 0;
    for (std::size_t i = at; i < at + n; ++i) {
        // Signs and spaces are refused too, so "+5" or " 5" never passes as a two-digit field.
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

/// The days from 1970-01-01 of a civil date (proleptic Gregorian).
long long DaysFromCivil(int y, int m, int d)
{
    // Counting years from March puts the leap day last. 1970-01-01 becomes year 1969 with
    // day-of-year 306, giving 4 * 146097 + 135080 - 719468 = 0.
    y -= m <= 2 ? 1 : 0;
    // Integer division rounds toward zero, so negative years are shifted by 399 to land in the era
    // below: year -1 gives era -1 and year-of-era 399.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return static_cast<long long>(era) * 146097 + doe - 719468;
}

int IntOf(const pj::Tree& cell, const char* key)
{
    const std::int64_t v = pj::Int(cell, key);
    // A value beyond a billion either way becomes 0, not the nearest limit, which keeps the
    // narrowing to int in range.
    return v > 1000000000 || v < -1000000000 ? 0 : static_cast<int>(v);
}

}  // namespace

std::optional<double> ReadMinutesSeconds(std::string_view text)
{
    // The exact length comes first, as it makes reading index 2 valid.
    if (text.size() != 5 || text[2] != ':') return std::nullopt;
    const auto minutes = Digits(text, 0, 2);
    const auto seconds = Digits(text, 3, 2);
    if (!minutes || !seconds || *minutes > 59 || *seconds > 59) return std::nullopt;
    return static_cast<double>(*minutes * 60 + *seconds);
}

std::string HoursClock(double secondsLeft)
{
    // NaN, infinities and negative times all show as 00:00:00.
    const double whole = std::isfinite(secondsLeft) && secondsLeft > 0 ? std::floor(secondsLeft) : 0.0;
    // The cap keeps the cast within long long. Hours wrap at a day: 90061.9 becomes 90061 and
    // prints "01:01:01".
    const auto total = static_cast<long long>(std::min(whole, 1e12));
    return fmt::format("{:02}:{:02}:{:02}", (total / 3600) % 24, (total / 60) % 60, total % 60);
}

eng::Result<std::string> ReadTimeId(std::string_view body)
{
    auto tree = pj::ParseObject(body);
    if (!tree) return eng::Error{tree.error()};
    const pj::Tree* first = pj::At(pj::NonEmptyArray(pj::Find(*tree, "nextrdraw")), 0);
    return first && first->is_object() ? pj::Text(*first, "_id") : std::string{};
}

eng::Result<std::optional<std::string>> ReadDrawTimes(std::string_view body, std::string_view key)
{
    auto tree = pj::ParseObject(body);
    if (!tree) return eng::Error{tree.error()};
    const pj::Tree* draw = pj::Find(*tree, key);
    // A missing object is a successful read holding nothing, which callers can tell apart from a
    // body that failed to parse.
    if (!draw || !draw->is_object()) return std::optional<std::string>{};
    return std::optional<std::string>{pj::Text(*draw, "timeopen") + " " + pj::Text(*draw, "timeclose")};
}

std::optional<long long> ReadDateTime(std::string_view text)
{
    if (text.size() < 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    const auto y = Digits(text, 0, 4);
    const auto m = Digits(text, 5, 2);
    const auto d = Digits(text, 8, 2);
    if (!y || !m || !d || *m < 1 || *m > 12 || *d < 1 || *d > 31) return std::nullopt;
    int hh = 0, mm = 0, ss = 0;
    if (text.size() > 10) {
        // The size test stands before the read of index 13, so a text cut short after the
        // separator is refused without reading past its end.
        if ((text[10] != ' ' && text[10] != 'T') || (text.size() != 16 && text.size() != 19) || text[13] != ':')
            return std::nullopt;
        const auto h = Digits(text, 11, 2);
        const auto mi = Digits(text, 14, 2);
        if (!h || !mi || *h > 23 || *mi > 59) return std::nullopt;
        hh = *h;
        mm = *mi;
        if (text.size() == 19) {
            const auto s = Digits(text, 17, 2);
            if (text[16] != ':' || !s || *s > 59) return std::nullopt;
            ss = *s;
        }
    }
    return DaysFromCivil(*y, *m, *d) * 86400 + hh * 3600 + mm * 60 + ss;
}

eng::Result<Grid> ReadGrid(std::string_view body)
{
    auto tree = pj::ParseObject(body);
    if (!tree) return eng::Error{tree.error()};
    Grid grid;
    const pj::Tree* data = pj::NonEmptyArray(pj::Find(*tree, "data"));
    // The grid still has its default outcome here, NoHistory.
    if (!pj::Bool(*tree, "success") || !data) return grid;
    std::vector<std::pair<long long, GridCell>> dated;
    for (const pj::Tree& row : *data) {
        if (!row.is_array()) continue;
        for (const pj::Tree& cell : row) {
            if (!cell.is_object()) continue;
            GridCell c{pj::Text(cell, "drawno"), pj::Text(cell, "timeopen"), pj::Text(cell, "timeclose"),
                       pj::Text(cell, "date"), IntOf(cell, "booster"), IntOf(cell, "randomvalue")};
            // Cells without a draw number are dropped before their date is looked at, so an
            // unreadable date in one of them does not fail the grid.
            if (c.drawno.empty()) continue;
            const auto when = ReadDateTime(c.date);
            // One unreadable date fails the whole read; no partial grid is returned.
            if (!when) return eng::Error{fmt::format("String '{}' was not recognized as a valid DateTime.", c.date)};
            dated.emplace_back(*when, std::move(c));
        }
    }
    if (dated.empty()) {
        grid.outcome = Grid::Outcome::NoValid;
        return grid;
    }
    // Only the times are compared, so cells with equal times keep the order of the reply.
    std::stable_sort(dated.begin(), dated.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    grid.outcome = Grid::Outcome::Cells;
    for (auto& [when, cell] : dated) grid.cells.push_back(std::move(cell));
    return grid;
}

}  // namespace Families::Lottery
