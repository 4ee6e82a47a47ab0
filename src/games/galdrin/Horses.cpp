/*
 * Maps draw numbers to the horses' names, race clips and bet groups. The name and group tables are
 * constants built on first use, so a caller may keep the reference Groups returns. HorseName goes
 * by integer, while HorseOf and RaceClipName take the draw number as text.
 */
#include "games/galdrin/Horses.h"

namespace Galdrin {

std::string HorseName(int number)
{
    static const std::array<const char*, kHorses> kNames{"Falcon", "Lucky", "Bravado", "Jeet",    "Tiger",   "Pebble",
                                                         "Toofan", "Meadow", "Archer", "Royal", "Thunder", "Star"};
    // Horses count from 1 and the table from 0, so this check must stay ahead of the subtraction;
    // 0 would wrap to a huge index.
    if (number < 1 || number > kHorses) return "Unknown";
    return kNames[static_cast<std::size_t>(number - 1)];
}

std::optional<int> HorseOf(std::string_view drawno)
{
    // Comparing whole texts refuses other spellings: "7" gives 7, while "07" gives nothing.
    for (int n = 1; n <= kHorses; ++n)
        if (drawno == std::to_string(n)) return n;
    return std::nullopt;
}

std::string RaceClipName(std::string_view drawno) { return "H" + std::string(drawno); }

const std::array<GroupInfo, 12>& Groups()
{
    static const std::array<GroupInfo, 12> kGroups{{
        {HorseGroup::Bottom1, "isBottom1", "allBottom1", "Column 1"},
        {HorseGroup::Bottom2, "isBottom2", "allBottom2", "Column 2"},
        {HorseGroup::Bottom3, "isBottom3", "allBottom3", "Column 3"},
        {HorseGroup::Bottom4, "isBottom4", "allBottom4", "Column 4"},
        {HorseGroup::Left1, "isLeft1", "allLeft1", "Horses 1-3"},
        {HorseGroup::Left2, "isLeft2", "allLeft2", "Horses 4-6"},
        {HorseGroup::Left3, "isLeft3", "allLeft3", "Horses 7-9"},
        {HorseGroup::Left4, "isLeft4", "allLeft4", "Horses 10-12"},
        {HorseGroup::Red, "isTop_Red", "allRed", "Red"},
        {HorseGroup::Black, "isTop_Black", "allBlack", "Black"},
        {HorseGroup::Odd, "isTop_Odd", "allOdd", "Odd"},
        {HorseGroup::Even, "isTop_Even", "allEven", "Even"},
    }};
    return kGroups;
}

}  // namespace Galdrin
