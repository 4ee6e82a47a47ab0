/*
 * Turns draw numbers into item numbers and holds the table that ties each group to its screen keys
 * and title. The board works by position in this table, for flags, lists and line totals alike, so
 * its order is part of the contract.
 */
#include "games/tindravel/Items.h"

namespace Tindravel {

std::optional<int> ItemOf(std::string_view drawno)
{
    // Compares text instead of parsing it, so "01", " 1" and "1a" all give nothing.
    for (int n = 1; n <= kItems; ++n)
        if (drawno == std::to_string(n)) return n;
    return std::nullopt;
}

const std::array<GroupInfo, 13>& Groups()
{
    // Rows follow the order of ItemGroup, and the first kLines rows need a line label. Moving Aces
    // above Kings would put a null label among the lines.
    static const std::array<GroupInfo, 13> kGroups{{
        {ItemGroup::Hearts, "isBottom1", "allBottom1", "Hearts", "m_Bottom1Text"},
        {ItemGroup::Clubs, "isBottom2", "allBottom2", "Clubs", "m_Bottom2Text"},
        {ItemGroup::Diamonds, "isBottom3", "allBottom3", "Diamonds", "m_Bottom3Text"},
        {ItemGroup::Spades, "isBottom4", "allBottom4", "Spades", "m_Bottom4Text"},
        {ItemGroup::Jacks, "isLeft1", "allLeft1", "Jacks", "m_Left1Text"},
        {ItemGroup::Queens, "isLeft2", "allLeft2", "Queens", "m_Left2Text"},
        {ItemGroup::Kings, "isLeft3", "allLeft3", "Kings", "m_Left3Text"},
        {ItemGroup::Aces, "isLeft4", "allLeft4", "Aces", nullptr},
        {ItemGroup::Red, "isTop_Red", "allRed", "Red", nullptr},
        {ItemGroup::Black, "isTop_Black", "allBlack", "Black", nullptr},
        {ItemGroup::Odd, "isTop_Odd", "allOdd", "Odd", nullptr},
        {ItemGroup::Even, "isTop_Even", "allEven", "Even", nullptr},
        {ItemGroup::All, "isAll_Bets", "allBets", "All", nullptr},
    }};
    return kGroups;
}

}  // namespace Tindravel
