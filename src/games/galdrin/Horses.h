#pragma once
// The horse-race vocabulary, free of the engine: the twelve horses (draw numbers "1" … "12"),
// their names, and the twelve groups a group button spreads its chip over.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace Galdrin {

inline constexpr int kHorses = 12;

/// The name of horse `number`; "Unknown" outside 1 … 12.
std::string HorseName(int number);
/// The horse of a draw number: "1" … "12" exactly, else nothing.
std::optional<int> HorseOf(std::string_view drawno);
/// The race clip of a draw number as the win result names it ("H" + the text as sent).
std::string RaceClipName(std::string_view drawno);

/// The twelve groups, in the order a group button's flags are tried.
enum class HorseGroup { Bottom1, Bottom2, Bottom3, Bottom4, Left1, Left2, Left3, Left4, Red, Black, Odd, Even };

struct GroupInfo {
    HorseGroup group;
    const char* flag;   ///< the group button's screen flag ("isBottom1")
    const char* list;   ///< the BetManager's screen list of the group ("allBottom1")
    const char* title;  ///< the group in log lines ("Column 1")
};

/// The twelve groups in flag order.
const std::array<GroupInfo, 12>& Groups();

}  // namespace Galdrin
