#pragma once
// What a stake on a position becomes: which positions are charged, counted and sent, how one
// position's stake is written as the lines of a create-bet body, what cancel-last takes back, and
// the points per number of a ticket. Values of a game's profile; pure functions over them.

#include <map>
#include <string>
#include <vector>

#include "games/common/Records.h"

namespace Common {

/// What a bet position is to the book.
enum class PositionKind {
    Ordinary,  ///< charged, counted in the total, sent
    Group,     ///< fans a chip out to its members; never charged, counted or sent itself
    Special,   ///< charged and sent (and in the sent total), but not counted, refunded or re-charged by Rebet
};

struct KindRules {
    bool charged;       ///< a placement takes its points from the mirror
    bool counted;       ///< the stake is in the shown total (and the Double check)
    bool sent;          ///< the stake becomes lines of the create-bet body
    bool refunded;      ///< clears, cancel and right-click give its points back
    bool rebetCharged;  ///< Rebet takes its points again
    bool inSentTotal;   ///< the stake is in the body's `totalBet`
};

constexpr KindRules RulesOf(PositionKind kind)
{
    switch (kind) {
    case PositionKind::Group: return {false, false, false, false, false, false};
    case PositionKind::Special: return {true, false, true, false, false, true};
    case PositionKind::Ordinary: break;
    }
    return {true, true, true, true, true, true};
}

/// The lines one position's stake is sent as; `key` is the position's draw number or label.
/// A split key gives one line per number, each with the same share: the stake divided by their count,
/// unrounded. A split key with no numbers, or no stake, gives no lines.
std::vector<SimpleDraw> EncodeLines(const LineCodec& codec, const std::string& key, float stake);

/// The numbers of a label: split at "-", each piece trimmed, empty pieces dropped.
std::vector<std::string> LabelNumbers(const std::string& label);

/// The points per draw number of one ticket's lines: every line of a number adds to it (a Rebet
/// line or a covering split adds to the earlier stake instead of replacing it).
std::map<std::string, double> StakesPerNumber(const std::vector<SimpleDraw>& lines);

/// What cancel-last takes back.
enum class CancelLast {
    LastPlacement,  ///< the last chip placed (one record per placement)
    LastPosition,   ///< the whole stake of the last-touched position
    LastEntry,      ///< the newest line of the book, whole
    None,           ///< the game has no cancel-last
};

}  // namespace Common
