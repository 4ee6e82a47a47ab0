#include "games/families/cardwheel/Board.h"

#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Tween.h"

namespace Families::CardWheel {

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

std::optional<CardGroup> BetAmount::Group() const
{
    for (std::size_t i = 0; i < groupFlags.size(); ++i)
        if (groupFlags[i]) return Groups()[i].group;
    return std::nullopt;
}

void BetManager::Read(const eng::Props& props)
{
    Common::BetManager::Read(props);
    const auto& groups = Groups();
    for (std::size_t i = 0; i < groups.size(); ++i) m_groupPaths[i] = props.Get<std::vector<std::string>>(groups[i].list, {});
    m_currentBetButtonPath = props.Get<std::string>("currentBetButton", "");
}

void BetManager::Awake()
{
    Common::BetManager::Awake();
    for (std::size_t i = 0; i < m_groupPaths.size(); ++i)
        for (const std::string& path : m_groupPaths[i]) groupLists[i].emplace_back(Find<BetAmount>(path));
}

void BetManager::Start()
{
    Common::BetManager::Start();
    SetCurrentBet(m_defaultChip);
    if (!m_currentBetButtonPath.empty()) {
        if (eng::SceneObject* button = Find<eng::SceneObject>(m_currentBetButtonPath)) SetBetGlow(*button);
    }
}

void BetManager::PlaceChip(Common::BetAmount& position)
{
    const auto* card = dynamic_cast<const BetAmount*>(&position);
    if (position.Kind() != Common::PositionKind::Group || !card) {
        book.OnBetButtonClicked(position);
        return;
    }
    const auto group = card->Group();
    if (!group) {
        Log::Error("Unknown special bet type!");
        return;
    }
    book.PlaceOnGroup(position, GroupMembers(position), InfoOf(*group).title);
}

std::vector<Common::BetSpot*> BetManager::GroupMembers(const Common::BetAmount& group) const
{
    std::vector<Common::BetSpot*> members;
    const auto* card = dynamic_cast<const BetAmount*>(&group);
    const auto which = card ? card->Group() : std::nullopt;
    if (!which) return members;
    for (const auto& handle : groupLists[static_cast<std::size_t>(*which)])
        if (BetAmount* member = handle.Get()) members.push_back(member);
    return members;
}

bool BetManager::RestoresOnto(const Common::BetSpot& spot, const std::string& drawno) const
{
    return spot.Kind() != Common::PositionKind::Group && Common::BetManager::RestoresOnto(spot, drawno);
}

void BetManager::SetBetGlow(eng::SceneObject& button)
{
    eng::SceneObject* previous = lastSelectedButton.Get();
    const eng::Vec2 buttonScale = button.Rect().scale;
    const eng::Vec2 previousScale = previous ? previous->Rect().scale : eng::Vec2{1.0F, 1.0F};
    // The common step swaps the chip pictures and remembers the button; the sizes move by tween.
    Common::BetManager::SetBetGlow(button);
    button.Rect().scale = buttonScale;
    if (previous && previous != &button) {
        previous->Rect().scale = previousScale;
        eng::ScaleTo(*previous, 1.0F, {.seconds = 0.2, .ease = eng::Ease::InBack});
    }
    eng::ScaleTo(button, 1.1F, {.seconds = 0.5, .ease = eng::Ease::OutBack});
}

}  // namespace Families::CardWheel
