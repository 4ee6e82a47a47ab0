/*
 * Converts between result text, bet position names and three-digit numbers, and reads the restore
 * reply; the functions keep no state between calls. An arrow press passes through RangeForBlock,
 * which fills the bounds as padded text, then RangeNames, which expands them into position names
 * with the prefix that DigitsOf strips again. Leading zeros carry meaning throughout, so numbers
 * stay text wherever their width matters.
 */
#include "games/families/tripledigit/TripleDigit.h"

#include <algorithm>

#include "platform/Json.h"

namespace Families::TripleDigit {

namespace pj = platform::json;

namespace {

// Gives at least one part, even for empty text, and keeps empty parts: "5--7" yields "5", "" and
// "7". The parts are views, so the source text must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const auto at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
        if (at == std::string_view::npos) return parts;
        start = at + 1;
    }
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string WithoutDashes(std::string_view text)
{
    std::string out;
    for (const char c : text)
        if (c != '-') out.push_back(c);
    return out;
}

std::string PadRight(std::string text, std::size_t width)
{
    if (text.size() < width) text.append(width - text.size(), ' ');
    return text;
}

std::string Padded(long long n, std::size_t width)
{
    std::string s = std::to_string(n);
    if (s.size() < width) s.insert(0, width - s.size(), '0');
    return s;
}

}  // namespace

// Accepts "5-0-7" and "507", both giving 5, 0, 7.
std::optional<std::array<int, 3>> ParseTriple(std::string_view text)
{
    if (text.empty()) return std::nullopt;
    const auto parts = Split(text, '-');
    if (parts.size() == 3) {
        std::array<int, 3> digits{};
        bool all = true;
        for (std::size_t i = 0; i < 3 && all; ++i) {
            const auto n = pj::ParseInteger(parts[i]);
            if (!n || *n < 0 || *n > 9) all = false;
            else digits[i] = static_cast<int>(*n);
        }
        if (all) return digits;
    }
    // Reached also when the three-part form fails, so only the text before the first dash counts:
    // "507-1" still gives 5, 0, 7, while "12-0-7" gives nothing.
    const std::string_view first = parts.front();
    if (first.size() != 3 || !std::all_of(first.begin(), first.end(), IsDigit)) return std::nullopt;
    return std::array<int, 3>{first[0] - '0', first[1] - '0', first[2] - '0'};
}

// Checks the length only, not that the characters are digits.
std::optional<std::string> TripleCode(std::string_view drawno)
{
    std::string rest = WithoutDashes(drawno);
    if (rest.size() != 3) return std::nullopt;
    return rest;
}

// "5-0-7" gives "507", "07" and "7"; text shorter than two characters repeats itself in the
// shorter fields.
StripEntry StripEntryOf(std::string_view drawno)
{
    StripEntry e;
    e.triple = WithoutDashes(drawno);
    e.twoDigits = e.triple.size() > 2 ? e.triple.substr(e.triple.size() - 2) : e.triple;
    e.oneDigit = e.triple.empty() ? std::string{} : e.triple.substr(e.triple.size() - 1);
    return e;
}

std::optional<std::string> DigitsOf(std::string_view positionName)
{
    constexpr std::string_view prefix = "Bet_";
    // The bare prefix names no number and is refused.
    if (positionName.size() <= prefix.size() || positionName.substr(0, prefix.size()) != prefix) return std::nullopt;
    return std::string(positionName.substr(prefix.size()));
}

bool RestoreIdMatches(std::string_view name, std::string_view id)
{
    if (name.empty() || id.empty()) return false;
    if (name == id) return true;
    // Requiring a strictly longer name keeps the index of the preceding character valid.
    if (name.size() <= id.size() || name.substr(name.size() - id.size()) != id) return false;
    const char before = name[name.size() - id.size() - 1];
    // The separator stops a partial number from matching: id "07" fits "Bet_07" but not "Bet_507".
    return before == '_' || before == '-';
}

// The flags are tested in order, so isAllBet wins over the other two. For block 3 it gives 300 to
// 399, a rangeDynamicIndex of 4 gives 340 to 349, a bottomDynamicIndex of 7 gives 307 to 397, and
// no flag gives 300 to 309. Only the isAllBet case checks the block, falling back to 000 to 009
// and setting invalid.
ArrowRange RangeForBlock(ArrowRange arrow, int block, bool* invalid)
{
    if (invalid) *invalid = false;
    long long from = 0, to = 0;
    if (arrow.isAllBet) {
        if (block < 0 || block > 9) {
            if (invalid) *invalid = true;
            from = 0;
            to = 9;
        } else {
            from = 100LL * block;
            to = from + 99;
        }
    } else if (arrow.isRangeDynamic) {
        from = 100LL * block + 10LL * arrow.rangeDynamicIndex;
        to = from + 9;
    } else if (arrow.isBottomDynamic) {
        from = 100LL * block + arrow.bottomDynamicIndex;
        to = from + 90;
    } else {
        from = 100LL * block;
        to = from + 9;
    }
    arrow.from = Padded(from, 3);
    arrow.to = Padded(to, 3);
    return arrow;
}

std::optional<std::vector<std::string>> RangeNames(const ArrowRange& range)
{
    const auto from = pj::ParseInteger(range.from);
    const auto to = pj::ParseInteger(range.to);
    if (!from || !to) return std::nullopt;
    // The longer bound sets the padding, so "007" to "012" yields Bet_007 and not Bet_7.
    const std::size_t width = std::max(range.from.size(), range.to.size());
    const long long unit = ((*from % 10) + 10) % 10;
    std::vector<std::string> names;
    for (long long n = *from; n <= *to && names.size() < 100000; ++n) {
        // Keeps the numbers sharing the first one's last digit: 307 to 397 gives ten names, where
        // without the flag it gives 91.
        if (range.skipByUnitDigit && ((n % 10) + 10) % 10 != unit) continue;
        names.push_back("Bet_" + Padded(n, width));
    }
    return names;
}

eng::Result<PreviousBetDataResponse> ReadPreviousBetData(std::string_view body)
{
    auto tree = pj::ParseObject(body);
    if (!tree) return eng::Error{tree.error()};
    PreviousBetDataResponse r;
    r.success = pj::Bool(*tree, "success");
    const pj::Tree* data = pj::Find(*tree, "data");
    if (data && data->is_array()) {
        // Taken from the raw array, so it can be true while data stays empty because no element
        // was an object.
        r.hasData = !data->empty();
        for (const auto& item : *data) {
            if (!item.is_object()) continue;
            BetInfo b;
            b.id = pj::Text(item, "_id");
            b.sumDrawQty = pj::Int(item, "sumDrawQty");
            b.resultDrawno = pj::Text(item, "resultDrawno");
            b.resultBooster = pj::Int(item, "resultBooster");
            r.data.push_back(std::move(b));
        }
    }
    return r;
}

std::vector<std::string> BetRows(const std::map<std::string, int>& betValues, std::size_t columns)
{
    // std::map orders its keys by code unit already, a prefix first.
    std::vector<std::string> rows;
    std::string row;
    std::size_t inRow = 0;
    for (const auto& [number, points] : betValues) {
        if (points <= 0) continue;
        // Each entry takes 4 + 6 = 10 characters, so two columns fill the 20 of the default header
        // and rule; wider text is not cut and shifts what follows.
        row += PadRight(number, 4) + PadRight(std::to_string(points), 6);
        if (++inRow == columns) {
            rows.push_back(std::move(row));
            row.clear();
            inRow = 0;
        }
    }
    // A last row with fewer entries is kept; no stakes give no rows.
    if (inRow > 0) rows.push_back(std::move(row));
    return rows;
}

}  // namespace Families::TripleDigit
