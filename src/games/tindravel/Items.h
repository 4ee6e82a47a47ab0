#pragma once
// The lottery's twelve items and its thirteen groups, free of the engine: item n is a face card,
// Jack, Queen and King of Hearts (1 … 3), Clubs (4 … 6), Diamonds (7 … 9) and Spades (10 … 12).
// The board shows them in three rows (Jacks, Queens, Kings) and four suit columns.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace Tindravel {

inline constexpr int kItems = 12;

/// The item of a draw number: "1" … "12" exactly, else nothing.
std::optional<int> ItemOf(std::string_view drawno);

/// The thirteen groups, in the order a group button's flags are tried.
enum class ItemGroup { Hearts, Clubs, Diamonds, Spades, Jacks, Queens, Kings, Aces, Red, Black, Odd, Even, All };

struct GroupInfo {
    ItemGroup group;
    const char* flag;       ///< the group button's screen flag ("isBottom1")
    const char* list;       ///< the BetManager's screen list of the group ("allBottom1")
    const char* title;      ///< the group in log lines ("Hearts")
    const char* lineLabel;  ///< the screen key of the group's line total, or nullptr for a group without one
};

/// The thirteen groups in flag order; the first seven are the lines with a total.
const std::array<GroupInfo, 13>& Groups();
inline constexpr std::size_t kLines = 7;

}  // namespace Tindravel
