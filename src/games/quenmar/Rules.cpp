/*
 * Turns server text and position names into plain values for the rest of the game, keeping no
 * state between calls. ReadBetDataNew sums earlier stakes by label. RouletteOutcome supplies the
 * reader that accepts a draw number, and RestNumber reduces its outcome to the integer the wheel's
 * rest pose is chosen by, with 37 for double zero. The tooltip and message functions are fixed
 * lookups.
 */
#include "games/quenmar/Rules.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include <fmt/format.h>

#include "games/common/BetLines.h"
#include "games/common/Text.h"
#include "platform/Json.h"

namespace Quenmar {

namespace pj = platform::json;

using Families::Roulette::RowNumber;
using Families::Roulette::RowText;

// An error means the body is not usable JSON. A readable reply without stakes is no error: it
// comes back with success filled in and no labels.
eng::Result<BetDataNewReply> ReadBetDataNew(std::string_view body)
{
    // The checked parse refuses what no reply holds (deep nesting, a top level that is no
    // object); the members are then read again in their document order.
    if (auto checked = pj::ParseObject(body); !checked) return eng::Error{checked.error()};
    pj::OrderedTree tree;
    try {
        tree = pj::OrderedTree::parse(body.begin(), body.end());
    } catch (const std::exception& e) {
        // The ordered parser throws; catching here keeps the promise that failures leave only as a
        // Result.
        return eng::Error{e.what()};
    }
    BetDataNewReply reply;
    const auto success = tree.find("success");
    // Only a JSON true counts; the text "true" or the number 1 reads as false.
    reply.success = success != tree.end() && success->is_boolean() && success->get<bool>();
    const auto data = tree.find("data");
    if (data == tree.end() || !data->is_object() || data->empty()) return reply;
    // Set for any non-empty object, even if every member turns out not to be an array and no label
    // is added.
    reply.hasMembers = true;
    bool glowLooked = false;
    for (const auto& [label, rows] : data->items()) {
        if (!rows.is_array()) continue;
        float amount = 0;
        for (const pj::OrderedTree& row : rows) {
            const double qty = RowNumber(row, "sumDrawQty");
            // A quantity that is not finite is passed over so that it cannot spoil the label's
            // sum: rows of 10 and 5.5 with a NaN between them give 15.5.
            if (std::isfinite(qty)) amount += static_cast<float>(qty);
            if (!glowLooked) {
                // Only the first row of the first array member names the number to light.
                glowLooked = true;
                // The flag is already set, so an empty text here is final and no later row is
                // tried.
                std::string drawno = RowText(row, "resultDrawno");
                if (!drawno.empty()) reply.glowNumber = std::move(drawno);
            }
        }
        // An empty array still adds its label with 0, and a sum that has outgrown float is stored
        // as 0 instead of infinity.
        reply.labels.push_back({label, std::isfinite(amount) ? RoundToCents(amount) : 0.0f});
    }
    return reply;
}

Common::OutcomeCodec RouletteOutcome()
{
    Common::OutcomeCodec codec;
    codec.failureLine = "❌ Failed to parse drawno to int. Value: {}";
    codec.read = [](std::string_view drawno) -> std::optional<Common::DrawOutcome> {
        // Tested before the integer parse, because as a number "00" could not be told from "0". It
        // leaves the number empty, so its part is the only mark of double zero.
        if (drawno == "00") return Common::DrawOutcome{std::string(drawno), {"00"}, std::nullopt, std::nullopt};
        const auto n = pj::ParseInteger(drawno);
        // The wheel holds a clip for 0 to 36 only; any other number has nothing to show.
        if (!n || *n < 0 || *n > 36) return std::nullopt;
        // The part doubles as the clip name that Play looks up, so it is spelled from the parsed
        // number: 17 gives "17".
        return Common::DrawOutcome{std::string(drawno), {std::to_string(*n)}, *n, std::nullopt};
    };
    return codec;
}

int RestNumber(const Common::DrawOutcome& outcome)
{
    // The part is checked first because double zero carries no number and would otherwise fall
    // through to 0, the single zero's pose.
    if (outcome.parts.size() == 1 && outcome.parts[0] == "00") return 37;
    return outcome.number ? static_cast<int>(*outcome.number) : 0;
}

namespace {

/// The number after `prefix` when `name` is exactly the prefix and a decimal number in [low, high].
bool NumberedIn(std::string_view name, std::string_view prefix, int low, int high)
{
    if (name.substr(0, prefix.size()) != prefix) return false;
    const std::string_view rest = name.substr(prefix.size());
    // Refusing a leading zero gives each number one spelling, and the three-digit limit keeps n at
    // 999 or less, far from overflow.
    if (rest.empty() || rest.size() > 3 || rest.front() == '0') return false;
    int n = 0;
    for (const char c : rest) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    // For "MLBet_Row_13" the digits build 1, then 13; the range 2 to 12 refuses it, and the caller
    // goes on to its next test.
    return n >= low && n <= high;
}

}  // namespace

// The MLBet_Row_ tests split 1 to 72 into ranges that do not overlap, so their order does not
// matter; moving one bound means moving its neighbour too. A name that matches nothing gets no
// tooltip.
std::optional<Tooltip> TooltipOf(std::string_view name)
{
    constexpr const char* kRed = "#E53935";
    constexpr const char* kBlue = "#2979FF";
    constexpr const char* kSplit = "This is Split Bet Win Points = Bet x 18";
    if (NumberedIn(name, "MBet_", 1, 36)) return Tooltip{"This is Straight Bet Win Points = Bet x 36", kRed};
    if (name == "MLBet_Row_1") return Tooltip{"This is Split Bet Win Points bet x 18", kBlue};
    if (NumberedIn(name, "MLBet_Row_", 2, 12) || NumberedIn(name, "MLBet_Row_", 26, 36) || NumberedIn(name, "MLBet_Row_", 49, 60) ||
        NumberedIn(name, "H1Bet_Row_", 1, 12) || NumberedIn(name, "H2Bet_Row_", 1, 12))
        return Tooltip{kSplit, kBlue};
    if (name == "MLBet_Row_13" || name == "MLBet_Row_25" || name == "MLBet_Row_37")
        return Tooltip{"This is Straight Bet Win Points = Bet x 12", kRed};
    if (NumberedIn(name, "MLBet_Row_", 14, 24) || NumberedIn(name, "MLBet_Row_", 38, 48))
        return Tooltip{"This is Square Bet Win Points = Bet x 9", "#0103e1"};
    if (name == "MLBet_Row_61") return Tooltip{"This is Five Number Bet Win Points = Bet x 7", kRed};
    if (NumberedIn(name, "MLBet_Row_", 62, 72)) return Tooltip{"This is Line Bet Win points = Bet x 6", kBlue};
    if (NumberedIn(name, "BLBet_Row_", 1, 12)) return Tooltip{"This is Street Bet Win Points = Bet x 12", kRed};
    if (name == "Bet_1to12" || name == "Bet_2to12" || name == "Bet_3to12") return Tooltip{"This is Dozen Bet Win Points = Bet x 3", kRed};
    if (name == "Bet_2to1(1)" || name == "Bet_2to1(2)" || name == "Bet_2to1(3)")
        return Tooltip{"This is Column Bet Win Points = Bet x 3", kRed};
    if (name == "Bet_1to18") return Tooltip{"This is 1 to 18 Bet Win Points = Bet x 2", kRed};
    if (name == "Bet_19to36") return Tooltip{"This is 19 to 36 Bet Win Points = Bet x 2", kBlue};
    if (name == "Bet_AllRed") return Tooltip{"This is Red Bet Win Points = Bet x 2", kRed};
    if (name == "Bet_Black") return Tooltip{"This is Black Bet Win Points = Bet x 2", kBlue};
    if (name == "Bet_Even") return Tooltip{"This is Even Bet Win Points = Bet x 2", kRed};
    if (name == "Bet_Odd") return Tooltip{"This is Odd Bet Win Points = Bet x 2", kBlue};
    return std::nullopt;
}

// Outside printer mode paidDraw has no effect and the first text stays empty.
RevealMessages RevealMessagesFor(bool printerMode, bool paidDraw)
{
    if (!printerMode) return {{}, "FOR AMUSEMENT ONLY NO CASH VALUE."};
    if (paidDraw) return {"Real Game", "FOR AMUSEMENT ONLY NO CASH VALUE."};
    return {"Demo Game", "This is Demo Game."};
}

}  // namespace Quenmar
