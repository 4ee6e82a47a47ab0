/*
 * Converts between covered numbers, bet labels and printed points. Labels are built from floats
 * and compared back as sorted texts, while ticket amounts are filtered, ranked and then formatted
 * by one shared decimal formatter. The row readers turn loosely typed JSON fields into a number or
 * a text, with 0 or an empty text as the fallback.
 */
#include "games/families/roulette/Labels.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <fmt/format.h>

#include "games/common/BetLines.h"
#include "platform/Json.h"

namespace Families::Roulette {

namespace pj = platform::json;

bool IsDoubleZero(float value) { return std::fabs(value - kDoubleZero) <= kDoubleZero * 1e-6f; }

std::string NumberText(float value)
{
    if (IsDoubleZero(value)) return "00";
    // Casting an infinity or NaN to an integer is undefined, so those become "0" first. Finite
    // values lose their fraction: 17.9 gives "17".
    if (!std::isfinite(value)) return "0";
    return std::to_string(static_cast<long long>(std::trunc(static_cast<double>(value))));
}

std::string LabelOf(const std::vector<float>& betValues)
{
    std::string label;
    for (const float v : betValues) {
        if (!label.empty()) label += '-';
        label += NumberText(v);
    }
    return label;
}

bool CoversSameNumbers(std::string_view label, const std::vector<float>& betValues)
{
    // "00" becomes "37" on both sides, so "0-00" and {37, 0} both end as {"0", "37"} and match.
    // The sort is by text ("10" before "2"), which is enough because both lists use the same
    // order. An empty label matches nothing, not even an empty position.
    std::vector<std::string> wanted = Common::LabelNumbers(std::string(label));
    for (std::string& n : wanted)
        if (n == "00") n = "37";
    std::vector<std::string> have;
    have.reserve(betValues.size());
    for (const float v : betValues) have.push_back(IsDoubleZero(v) ? "37" : NumberText(v));
    if (wanted.empty() || wanted.size() != have.size()) return false;
    std::sort(wanted.begin(), wanted.end());
    std::sort(have.begin(), have.end());
    return wanted == have;
}

float RoundToCents(float amount)
{
    const float scaled = amount * 100.0f;
    // An amount too large to scale has no cents left to round (and scaling it would make it infinite).
    if (!std::isfinite(scaled)) return amount;
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    return std::nearbyint(scaled) / 100.0f;
}

int SortOrder(std::string_view drawNo)
{
    // Tested before parsing, because as an integer "00" would not rank after 36.
    if (drawNo == "00") return 37;
    const auto n = pj::ParseInteger(drawNo);
    if (!n || *n < INT_MIN || *n > INT_MAX) return INT_MAX;
    return static_cast<int>(*n);
}

namespace {

/// `points` with at most `decimals` decimals, halves away from zero, no trailing zeros.
std::string DecimalsText(double points, int decimals)
{
    if (!std::isfinite(points)) return "0";
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(points * scale) / scale;  // halves away from zero
    std::string text = fmt::format("{:.{}f}", rounded, decimals);
    // Relies on at least one decimal: "10.00" shrinks to "10." and then "10", but a bare "10"
    // would lose its own zero. A tiny negative such as -0.001 rounds to "-0.00" and ends as "0".
    text.erase(text.find_last_not_of('0') + 1);
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text == "-0" ? "0" : text;
}

}  // namespace

std::string PointsText(double points) { return DecimalsText(points, 2); }

std::string TicketPointsText(double points) { return DecimalsText(points, kTicketDecimals); }

std::vector<std::pair<std::string, std::string>> TicketItems(const std::map<std::string, double>& points)
{
    // The map yields "00", "1", "10", "2" in text order; sorting by rank turns that into "1", "2",
    // "10", "00".
    std::vector<std::pair<std::string, double>> kept;
    for (const auto& [drawno, amount] : points)
        if (!drawno.empty() && amount > 0) kept.emplace_back(drawno, amount);
    // The map's text order breaks ties among equal ranks, so the order is always the same.
    std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return SortOrder(a.first) < SortOrder(b.first); });
    std::vector<std::pair<std::string, std::string>> items;
    items.reserve(kept.size());
    for (const auto& [drawno, amount] : kept) items.emplace_back(drawno, TicketPointsText(amount));
    return items;
}

double RowNumber(const pj::OrderedTree& row, const char* key)
{
    if (!row.is_object()) return 0;
    const auto it = row.find(key);
    if (it == row.end()) return 0;
    if (it->is_number()) return it->get<double>();
    if (it->is_string()) return pj::ParseNumber(it->get<std::string>()).value_or(0.0);
    return 0;
}

std::string RowText(const pj::OrderedTree& row, const char* key)
{
    if (!row.is_object()) return {};
    const auto it = row.find(key);
    if (it == row.end()) return {};
    if (it->is_string()) return it->get<std::string>();
    if (it->is_number()) return it->dump();
    return {};
}

}  // namespace Families::Roulette
