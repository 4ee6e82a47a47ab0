#include "games/tindravel/Board.h"

#include "engine/Log.h"
#include "engine/Registry.h"
#include "games/common/Text.h"
#include "games/tindravel/Tindravel.h"

namespace Tindravel {

void BetAmount::Read(const eng::Props& props)
{
    Common::BetAmount::Read(props);
    isSpecialBet = props.Get<bool>("isSpecialBet", false);
    const auto& groups = Groups();
    for (std::size_t i = 0; i < groups.size(); ++i) groupFlags[i] = props.Get<bool>(groups[i].flag, false);
}

Common::PositionKind BetAmount::Kind() const
{
    return isSpecialBet ? Common::PositionKind::Group : Common::BetAmount::Kind();
}

std::optional<ItemGroup> BetAmount::Group() const
{
    for (std::size_t i = 0; i < groupFlags.size(); ++i)
        if (groupFlags[i]) return Groups()[i].group;
    return std::nullopt;
}

BetManager::BetManager() : Typed(Tindravel::Profile()) {}

void BetManager::Read(const eng::Props& props)
{
    Common::BetManager::Read(props);
    const auto& groups = Groups();
    for (std::size_t i = 0; i < groups.size(); ++i) {
        m_groupPaths[i] = props.Get<std::vector<std::string>>(groups[i].list, {});
        if (i < kLines) m_linePaths[i] = props.Get<std::string>(groups[i].lineLabel, "");
    }
    m_currentBetButtonPath = props.Get<std::string>("currentBetButton", "");
}

void BetManager::Awake()
{
    Common::BetManager::Awake();
    for (std::size_t i = 0; i < m_groupPaths.size(); ++i)
        for (const std::string& path : m_groupPaths[i]) groupLists[i].emplace_back(Find<BetAmount>(path));
    for (std::size_t i = 0; i < kLines; ++i)
        if (!m_linePaths[i].empty()) lineLabels[i] = eng::Handle<eng::Label>(Find<eng::Label>(m_linePaths[i]));
}

void BetManager::Start()
{
    Common::BetManager::Start();
    SetCurrentBet(Tindravel::Profile().defaultChip);
    if (!m_currentBetButtonPath.empty()) {
        if (eng::SceneObject* button = Find<eng::SceneObject>(m_currentBetButtonPath)) SetBetGlow(*button);
    }
}

void BetManager::PlaceChip(Common::BetAmount& position)
{
    auto* button = dynamic_cast<BetAmount*>(&position);
    if (!button) {
        book.OnBetButtonClicked(position);
        return;
    }
    if (!button->isSpecialBet) {
        book.OnBetButtonClicked(position);
        for (std::size_t line = 0; line < kLines; ++line)
            if (button->groupFlags[line] && lineClicked[line]) PrintLineTotal(line);
        return;
    }
    const auto group = button->Group();
    if (!group) {
        Log::Error("Unknown special bet type!");
        return;
    }
    if (book.currentBetAmount <= 0) return;
    const auto index = static_cast<std::size_t>(*group);
    const GroupInfo& info = Groups()[index];
    const auto members = GroupMembers(position);
    float before = 0;
    for (const Common::BetSpot* m : members) before += m->betAmount;
    book.PlaceOnGroup(position, members, info.title);
    float after = 0;
    for (const Common::BetSpot* m : members) after += m->betAmount;
    if (after > before) {
        Log::Info("{} bet placed: {} on each of {} cards", info.title, Common::PlainNumber(book.currentBetAmount), members.size());
        if (index < kLines) {
            lineClicked[index] = true;
            PrintLineTotal(index);
        }
    }
    PlayButtonClickSound();
}

std::vector<Common::BetSpot*> BetManager::GroupMembers(const Common::BetAmount& group) const
{
    std::vector<Common::BetSpot*> members;
    const auto* button = dynamic_cast<const BetAmount*>(&group);
    const auto which = button ? button->Group() : std::nullopt;
    if (!which) return members;
    for (const auto& handle : groupLists[static_cast<std::size_t>(*which)])
        if (BetAmount* member = handle.Get()) members.push_back(member);
    return members;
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
    if (eng::Label* label = lineLabels[line].Get()) label->text = total > 0 ? Common::PlainNumber(total) : std::string{};
}

void BetManager::ClearAllLineTotalText()
{
    for (const auto& handle : lineLabels)
        if (eng::Label* label = handle.Get()) label->text.clear();
}

}  // namespace Tindravel
