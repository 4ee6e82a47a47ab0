/*
 * Routes a click on a board position to the stake book and keeps the seven line totals in step
 * with it. Read stores the label paths and Awake turns them into handles, so Read has to come
 * first. PlaceChip tells cells from group buttons, lets `book` place the stake, then reprints the
 * lines concerned. A total is summed afresh from the members' stakes each time, so there is no
 * running sum to maintain; the only state kept between clicks is `lineClicked`.
 */
#include "games/tindravel/Board.h"

#include <algorithm>

#include "engine/Log.h"
#include "games/common/Text.h"
#include "games/tindravel/Tindravel.h"

namespace Tindravel {

BetManager::BetManager() : Typed(Tindravel::Profile()) {}

void BetManager::Read(const eng::Props& props)
{
    GroupBoard::Read(props);
    const auto& groups = Groups();
    // Stops at kLines because the groups after it have a null `lineLabel`, which must not be used
    // as a key.
    for (std::size_t i = 0; i < kLines; ++i) m_linePaths[i] = props.Get<std::string>(groups[i].lineLabel, "");
}

void BetManager::Awake()
{
    GroupBoard::Awake();
    for (std::size_t i = 0; i < kLines; ++i)
        if (!m_linePaths[i].empty()) lineLabels[i] = eng::Handle<eng::Label>(Find<eng::Label>(m_linePaths[i]));
}

void BetManager::PlaceChip(Common::BetAmount& position)
{
    if (TakesBackInRemoveMode(position)) return;
    auto* button = dynamic_cast<BetAmount*>(&position);
    if (!button) {
        // A position of another type carries no group flags, so it is staked without touching a
        // line.
        book.OnBetButtonClicked(position);
        return;
    }
    if (!button->isSpecialBet) {
        book.OnBetButtonClicked(position);
        for (std::size_t line = 0; line < kLines; ++line)
            if (button->groupFlags[line] && lineClicked[line]) PrintLineTotal(line);
        return;
    }
    const auto group = button->GroupIndex();
    if (!group) {
        Log::Error("Unknown special bet type!");
        return;
    }
    // With no chip value chosen the click ends here, without a log line or a sound.
    if (book.currentBetAmount <= 0) return;
    const std::size_t index = *group;
    const GroupInfo& info = Groups()[index];
    const auto members = GroupMembers(position);
    // Whether the group was staked is read from the members' sum before and after: three cells at
    // 10 go from 30 to 60 with chip 10, while a refused stake leaves 30 and marks no line.
    float before = 0;
    for (const Common::BetSpot* m : members) before += m->betAmount;
    book.PlaceOnGroup(position, members, info.title);
    float after = 0;
    for (const Common::BetSpot* m : members) after += m->betAmount;
    if (after > before) {
        Log::Info("{} bet placed: {} on each of {} cards", info.title, Common::PlainNumber(book.currentBetAmount), members.size());
        // Marked before the loop below, so the line's first stake already prints its total. A
        // group from index 7 on has no line of its own and only refreshes others.
        if (index < kLines) lineClicked[index] = true;
        // A group crosses other lines (Red takes in two Jacks): every staked line that shares a
        // card with it shows its new total.
        for (std::size_t line = 0; line < kLines; ++line)
            if (lineClicked[line] && SharesACard(line, members)) PrintLineTotal(line);
    }
    PlayButtonClickSound();
}

bool BetManager::SharesACard(std::size_t line, const std::vector<Common::BetSpot*>& cards) const
{
    if (line >= kLines) return false;
    // Compares object identity, not card numbers; the cast gives both sides the same pointer type.
    // Empty handles are skipped.
    for (const auto& handle : groupLists[line])
        if (const BetAmount* member = handle.Get();
            member && std::find(cards.begin(), cards.end(), static_cast<const Common::BetSpot*>(member)) != cards.end())
            return true;
    return false;
}

float BetManager::LineTotal(std::size_t line) const
{
    float total = 0;
    if (line >= kLines) return total;
    for (const auto& handle : groupLists[line])
        if (const BetAmount* member = handle.Get()) total += member->betAmount;
    return total;
}

void BetManager::PrintLineTotal(std::size_t line)
{
    if (line >= kLines) return;
    const float total = LineTotal(line);
    Log::Info("{} total: {}", Groups()[line].title, Common::PlainNumber(total));
    if (eng::Label* label = lineLabels[line].Get()) label->text = total > 0 ? Common::ShownNumber(total) : std::string{};
}

void BetManager::ClearAllLineTotalText()
{
    for (const auto& handle : lineLabels)
        if (eng::Label* label = handle.Get()) label->text.clear();
}

}  // namespace Tindravel
