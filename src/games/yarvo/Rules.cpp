/*
 * Turns the server's JSON replies into plain structs and holds the number rules for chip texts,
 * chip pictures and result pictures. Each reader first passes the body through OrderedObject and
 * hands its error straight back; after that a missing or mistyped flag or count falls back to
 * false or 0. The bet reader gathers its rows through Add, one running total per label, and
 * filters the totals at the end. Nothing here keeps state between calls.
 */
#include "games/yarvo/Rules.h"

#include <cmath>

#include <fmt/format.h>

#include "games/families/roulette/Labels.h"
#include "platform/Json.h"

namespace Yarvo {

namespace pj = platform::json;

namespace {

/// A row's number, 0 when it is not finite.
double NumberAt(const pj::OrderedTree& row, const char* key)
{
    // One infinite or NaN row would spoil the whole sum of its label, so it counts as nothing.
    const double v = Families::Roulette::RowNumber(row, key);
    return std::isfinite(v) ? v : 0;
}

using Families::Roulette::RowText;

bool TrueAt(const pj::OrderedTree& tree, const char* key)
{
    const auto it = tree.find(key);
    return it != tree.end() && it->is_boolean() && it->get<bool>();
}

int IntAt(const pj::OrderedTree& tree, const char* key)
{
    const auto it = tree.find(key);
    if (it == tree.end() || !it->is_number()) return 0;
    const double v = it->get<double>();
    // The range is tested before the cast, because casting a double outside int's range is
    // undefined. The fraction is cut: 2.9 gives 2, while 3e9 gives 0.
    if (!std::isfinite(v) || v > 1e9 || v < -1e9) return 0;
    return static_cast<int>(v);
}

/// The reply as an ordered tree whose top level is an object.
eng::Result<pj::OrderedTree> OrderedObject(std::string_view body)
{
    // The checked parse refuses what no reply holds (deep nesting, a top level that is no object).
    if (auto checked = pj::ParseObject(body); !checked) return eng::Error{checked.error()};
    // The second parse builds the ordered tree, so labels used as member names keep the reply's
    // order.
    try {
        return pj::OrderedTree::parse(body.begin(), body.end());
    } catch (const std::exception& e) {
        return eng::Error{e.what()};
    }
}

void Add(std::vector<LabelTotal>& totals, const std::string& label, double qty)
{
    if (label.empty()) return;
    // A linear search keeps the labels in order of first appearance, which a sorted map would
    // lose.
    for (LabelTotal& t : totals) {
        if (t.label == label) {
            t.amount += static_cast<float>(qty);
            return;
        }
    }
    totals.push_back({label, static_cast<float>(qty)});
}

}  // namespace

eng::Result<BetDataLabels> ReadBetDataLabels(std::string_view body)
{
    auto tree = OrderedObject(body);
    if (!tree) return eng::Error{tree.error()};
    BetDataLabels reply;
    reply.success = TrueAt(*tree, "success");
    std::vector<LabelTotal> totals;
    if (const auto data = tree->find("data"); data != tree->end()) {
        if (data->is_array()) {
            for (const auto& row : *data) Add(totals, RowText(row, "label"), NumberAt(row, "sumDrawQty"));
        } else if (data->is_object()) {
            for (const auto& [label, rows] : data->items()) {
                if (!rows.is_array()) continue;
                for (const auto& row : rows) Add(totals, label, NumberAt(row, "sumDrawQty"));
            }
        }
    }
    for (LabelTotal& t : totals) {
        // Rounding waits until every row is in: 0.004 three times sums to 0.012 and stays as 0.01,
        // though each part alone would round to 0 and vanish. A sum that overflowed becomes 0 and
        // is dropped.
        t.amount = std::isfinite(t.amount) ? Families::Roulette::RoundToCents(t.amount) : 0.0f;
        if (t.amount > 0) reply.labels.push_back(std::move(t));
    }
    return reply;
}

eng::Result<ResultCount> ReadResultCount(std::string_view body)
{
    auto tree = OrderedObject(body);
    if (!tree) return eng::Error{tree.error()};
    ResultCount reply;
    reply.success = TrueAt(*tree, "success");
    reply.currentCount = IntAt(*tree, "currentCount");
    reply.totalTodayResults = IntAt(*tree, "totalTodayResults");
    // Every element adds an entry, even one without a text, so that position i still belongs to
    // card i.
    if (const auto data = tree->find("data"); data != tree->end() && data->is_array())
        for (const auto& item : *data) reply.drawnos.push_back(RowText(item, "drawno"));
    return reply;
}

eng::Result<DayResults> ReadDayResults(std::string_view body)
{
    auto tree = OrderedObject(body);
    if (!tree) return eng::Error{tree.error()};
    DayResults reply;
    reply.success = TrueAt(*tree, "success");
    reply.date = RowText(*tree, "date");
    reply.count = IntAt(*tree, "count");
    if (const auto data = tree->find("data"); data != tree->end() && data->is_array()) {
        for (const auto& item : *data) {
            // Counted before the filter below, so two empty objects and one filled one give 3
            // entries but a single row.
            ++reply.entries;
            if (!item.is_object() || item.empty()) continue;
            reply.data.push_back({RowText(item, "drawno"), RowText(item, "time")});
        }
    }
    return reply;
}

std::string FormatAmount(float amount)
{
    const auto a = static_cast<double>(amount);
    const auto oneDecimal = [](double v, const char* unit) {
        std::string text = fmt::format("{:.1f}", v);
        // 2000 becomes "2.0" and then "2K", while 1500 keeps its decimal as "1.5K".
        if (text.size() > 2 && text.ends_with(".0")) text.resize(text.size() - 2);
        return text + unit;
    };
    if (a >= 10'000'000) return oneDecimal(a / 10'000'000, "Cr");
    if (a >= 100'000) return oneDecimal(a / 100'000, "L");
    if (a >= 1'000) return oneDecimal(a / 1'000, "K");
    return fmt::format("{:.0f}", a);
}

int ChipPictureIndex(float stake)
{
    constexpr float kBounds[] = {10, 100, 1'000, 10'000, 100'000, 1'000'000};
    int index = 0;
    // Counts the bounds reached: 250 passes 10 and 100, which gives index 2.
    for (const float bound : kBounds)
        if (stake >= bound) ++index;
    return index;
}

std::optional<int> PictureNumber(std::string_view drawno)
{
    const auto n = pj::ParseInteger(drawno);
    if (!n || *n < 1 || *n > 12) return std::nullopt;
    return static_cast<int>(*n);
}


}  // namespace Yarvo
