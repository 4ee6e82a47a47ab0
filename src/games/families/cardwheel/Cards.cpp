/*
 * Holds the fixed tables of card codes and card groups and answers questions about them. The
 * tables are function-local statics, built on the first call, so they are filled even for a caller
 * that runs during static initialisation. The checks compare whole strings with the table entries,
 * case included.
 */
#include "games/families/cardwheel/Cards.h"

#include <algorithm>

namespace Families::CardWheel {

const std::array<std::string, 16>& CardCodes()
{
    static const std::array<std::string, 16> codes{"AS", "AH", "AD", "AC", "JS", "JH", "JD", "JC",
                                                   "QS", "QH", "QD", "QC", "KS", "KH", "KD", "KC"};
    return codes;
}

bool IsCardCode(std::string_view code)
{
    const auto& codes = CardCodes();
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// IsCardCode must come first: it is false for an empty text, on which front() would be undefined.
bool IsTwelveCardCode(std::string_view code) { return IsCardCode(code) && code.front() != 'A'; }

const std::array<GroupInfo, 8>& Groups()
{
    // The rows must stay in the order of the CardGroup enumerators, because InfoOf uses the
    // enumerator's value as the row index.
    static const std::array<GroupInfo, 8> groups{{
        {CardGroup::Hearts, "isAllHearts", "allHeartsBets", "AllHeartBet", "All Hearts"},
        {CardGroup::Clubs, "isAllClubs", "allClubsBets", "AllClubsBet", "All Clubs"},
        {CardGroup::Diamonds, "isAllDiamonds", "allDiamondsBets", "AllDiamondBet", "All Diamonds"},
        {CardGroup::Spades, "isAllSpades", "allSpadesBets", "AllSpadeBet", "All Spades"},
        {CardGroup::Jacks, "isAllJacks", "alJacksBets", "AllJacksBet", "All Jacks"},
        {CardGroup::Queens, "isAllQueens", "allQuuensBets", "AllQueensBet", "All Queens"},
        {CardGroup::Kings, "isAllKings", "allKingsBets", "AllKingsBet", "All Kings"},
        {CardGroup::Aces, "isAllAce", "allAcesBets", "AllAceBet", "All Aces"},
    }};
    return groups;
}

// Kings has the value 6 and picks row 6, "All Kings". The index is not checked, so the argument
// must be one of the eight enumerators.
const GroupInfo& InfoOf(CardGroup group) { return Groups()[static_cast<std::size_t>(group)]; }

bool IsGroupButtonName(std::string_view name)
{
    const auto& groups = Groups();
    return std::any_of(groups.begin(), groups.end(), [&](const GroupInfo& g) { return name == g.buttonName; });
}

}  // namespace Families::CardWheel
