#include "games/sornabel/Board.h"

#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Tween.h"
#include "games/sornabel/Sornabel.h"

namespace Sornabel {

const std::array<SideBet, 12>& SideBets()
{
    // The eight row and column groups share one wording; the last of them logs no success.
    static const std::array<SideBet, 12> bets{{
        {"isBottom1", "allBottom1", "AllHeartButtonsClicked", "All Hearts", true},
        {"isBottom2", "allBottom2", "AllClubsButtonsClicked", "All Hearts", true},
        {"isBottom3", "allBottom3", "AllDiamondsButtonsClicked", "All Hearts", true},
        {"isBottom4", "allBottom4", "AllSpadesButtonsClicked", "All Hearts", true},
        {"isLeft1", "allLeft1", "AllJacksButtonsClicked", "All Hearts", true},
        {"isLeft2", "allLeft2", "AllQueensButtonsClicked", "All Hearts", true},
        {"isLeft3", "allLeft3", "AllKingsButtonsClicked", "All Hearts", true},
        {"isLeft4", "allLeft4", "AllAcesButtonsClicked", "All Hearts", false},
        {"isTop_Red", "allRed", "AllRedButtonsClicked", "All Red", true},
        {"isTop_Black", "allBlack", "AllBlackButtonClicked", "All Black", true},
        {"isTop_Odd", "allOdd", "AllOddButtonClicked", "All Odd", true},
        {"isTop_Even", "allEven", "AllEvenButtonClicked", "All Even", true},
    }};
    return bets;
}

void BetAmount::Read(const eng::Props& props)
{
    Common::BetAmount::Read(props);
    isSpecialBet = props.Get<bool>("isSpecialBet", false);
    const auto& bets = SideBets();
    for (std::size_t i = 0; i < bets.size(); ++i) flags[i] = props.Get<bool>(bets[i].flag, false);
}

Common::PositionKind BetAmount::Kind() const
{
    return isSpecialBet ? Common::PositionKind::Group : Common::BetAmount::Kind();
}

std::optional<std::size_t> BetAmount::SideBetIndex() const
{
    for (std::size_t i = 0; i < flags.size(); ++i)
        if (flags[i]) return i;
    return std::nullopt;
}

BetManager::BetManager() : Typed(Sornabel::Profile()) {}

void BetManager::Read(const eng::Props& props)
{
    Families::Pellisk::BetManager::Read(props);
    const auto& bets = SideBets();
    for (std::size_t i = 0; i < bets.size(); ++i) m_groupPaths[i] = props.Get<std::vector<std::string>>(bets[i].list, {});
}

void BetManager::Awake()
{
    Families::Pellisk::BetManager::Awake();
    for (std::size_t i = 0; i < m_groupPaths.size(); ++i)
        for (const std::string& path : m_groupPaths[i]) groupLists[i].emplace_back(Find<BetAmount>(path));
}

void BetManager::PlaceChip(Common::BetAmount& position)
{
    const auto* side = dynamic_cast<const BetAmount*>(&position);
    if (position.Kind() != Common::PositionKind::Group || !side) {
        book.OnBetButtonClicked(position);
        return;
    }
    const auto index = side->SideBetIndex();
    if (!index) {
        Log::Error("Unknown special bet type!");
        return;
    }
    const SideBet& bet = SideBets()[*index];
    book.PlaceOnGroup(position, GroupMembers(position), bet.title, bet.logsSuccess);
}

std::vector<Common::BetSpot*> BetManager::GroupMembers(const Common::BetAmount& group) const
{
    std::vector<Common::BetSpot*> members;
    const auto* side = dynamic_cast<const BetAmount*>(&group);
    const auto index = side ? side->SideBetIndex() : std::nullopt;
    if (!index) return members;
    for (const auto& handle : groupLists[*index])
        if (BetAmount* member = handle.Get()) members.push_back(member);
    return members;
}

bool BetManager::RestoresOnto(const Common::BetSpot& spot, const std::string& drawno) const
{
    return spot.Kind() != Common::PositionKind::Group && Common::BetManager::RestoresOnto(spot, drawno);
}

void BetManager::SetBetGlow(eng::SceneObject& button)
{
    if (eng::SceneObject* previous = lastSelectedButton.Get(); previous && previous != &button)
        eng::ScaleTo(*previous, 1.0F, {.seconds = 0.2, .ease = eng::Ease::InBack});
    eng::ScaleTo(button, 1.1F, {.seconds = 0.5, .ease = eng::Ease::OutBack});
    lastSelectedButton = eng::Handle<eng::SceneObject>(&button);
}

}  // namespace Sornabel
