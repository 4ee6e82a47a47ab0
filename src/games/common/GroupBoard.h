#pragma once
// The board of the games whose group buttons stake a whole list of positions at once: a position
// is a group button when it says `isSpecialBet`, and the first of its group flags names its group;
// the bet manager reads one list of member paths a group and stakes every member of the clicked
// group or none. A group button's own stake (when its list holds the button itself) shows on its
// chip label but is never charged, counted or sent.
//
// The game gives its group table as a function returning a std::array of entries in flag order,
// each with `flag` (the button's screen flag, "isBottom1"), `list` (the manager's screen list of
// the group's members, "allBottom1") and `title` (the group in log lines); an entry with a
// `logsSuccess` member decides whether a placed group logs its success line.
//
//   class BetAmount final : public Common::GroupPosition<&Groups> {};
//   class BetManager final : public Common::Typed<BetManager, Common::GroupBoard<Common::BetManager, BetAmount>> { … };

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/Handle.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "games/common/BetAmount.h"
#include "games/common/BetManager.h"
#include "games/common/GameProfile.h"

namespace Common {

/// A member position or a group button of the group table `Table` (a function returning it).
template <auto Table>
class GroupPosition : public BetAmount {
public:
    static constexpr std::size_t kGroups = std::tuple_size_v<std::remove_cvref_t<decltype(Table())>>;
    /// The game's group table, in flag order.
    static const auto& Groups() { return Table(); }

    /// The common keys, `isSpecialBet` and one flag a group (the table's `flag` keys).
    void Read(const eng::Props& props)
    {
        BetAmount::Read(props);
        isSpecialBet = props.Get<bool>("isSpecialBet", false);
        const auto& groups = Groups();
        for (std::size_t i = 0; i < kGroups; ++i) groupFlags[i] = props.Get<bool>(groups[i].flag, false);
    }
    PositionKind Kind() const override { return isSpecialBet ? PositionKind::Group : BetAmount::Kind(); }
    /// The table index of the first flag set; nothing for a position or a group button without a flag.
    std::optional<std::size_t> GroupIndex() const
    {
        for (std::size_t i = 0; i < kGroups; ++i)
            if (groupFlags[i]) return i;
        return std::nullopt;
    }

    bool isSpecialBet = false;
    std::array<bool, kGroups> groupFlags{};
};

/// The bet manager `Base` with the group lists of `Position`'s table: a click on a group button
/// stakes every member of its list or none, through `BetBook::PlaceOnGroup`.
template <class Base, class Position>
class GroupBoard : public Base {
public:
    using Base::Base;
    static constexpr std::size_t kGroups = Position::kGroups;

    /// The base's keys and one list of member paths a group (the table's `list` keys).
    void Read(const eng::Props& props)
    {
        Base::Read(props);
        const auto& groups = Position::Groups();
        for (std::size_t i = 0; i < kGroups; ++i) m_groupPaths[i] = props.Get<std::vector<std::string>>(groups[i].list, {});
    }
    void Awake() override
    {
        Base::Awake();
        for (std::size_t i = 0; i < kGroups; ++i)
            for (const std::string& path : m_groupPaths[i]) groupLists[i].emplace_back(this->template Find<Position>(path));
    }

    /// A member takes the chip with the click's two checks; a group button stakes every member of
    /// its group or none ("Unknown special bet type!" for one without a flag).
    void PlaceChip(BetAmount& position) override
    {
        const auto* button = dynamic_cast<const Position*>(&position);
        if (position.Kind() != PositionKind::Group || !button) {
            this->book.OnBetButtonClicked(position);
            return;
        }
        const auto index = button->GroupIndex();
        if (!index) {
            Log::Error("Unknown special bet type!");
            return;
        }
        const auto& entry = Position::Groups()[*index];
        bool logsSuccess = true;
        if constexpr (requires { entry.logsSuccess; }) logsSuccess = entry.logsSuccess;
        this->book.PlaceOnGroup(position, GroupMembers(position), entry.title, logsSuccess);
    }
    /// The live members of the group button's list, in list order; none for a position that is
    /// no group button of this table.
    std::vector<BetSpot*> GroupMembers(const BetAmount& group) const override
    {
        std::vector<BetSpot*> members;
        const auto* button = dynamic_cast<const Position*>(&group);
        const auto index = button ? button->GroupIndex() : std::nullopt;
        if (!index) return members;
        for (const auto& handle : groupLists[*index])
            if (Position* member = handle.Get()) members.push_back(member);
        return members;
    }
    /// A restored stake goes onto a member position only, never a group button.
    bool RestoresOnto(const BetSpot& spot, const std::string& drawno) const override
    {
        return spot.Kind() != PositionKind::Group && Base::RestoresOnto(spot, drawno);
    }

    /// The group lists in table order.
    std::array<std::vector<eng::Handle<Position>>, kGroups> groupLists;

private:
    std::array<std::vector<std::string>, kGroups> m_groupPaths;
};

/// The bet manager `Base` that opens with the profile's chip chosen and the screen's
/// `currentBetButton` (a chip button's path) highlighted through `SetBetGlow`.
template <class Base>
class OpeningChip : public Base {
public:
    explicit OpeningChip(const GameProfile& profile) : Base(profile), m_openingChip(profile.defaultChip) {}

    /// The base's keys and `currentBetButton`.
    void Read(const eng::Props& props)
    {
        Base::Read(props);
        m_currentBetButtonPath = props.Get<std::string>("currentBetButton", "");
    }
    void Start() override
    {
        Base::Start();
        this->SetCurrentBet(m_openingChip);
        if (m_currentBetButtonPath.empty()) return;
        if (eng::SceneObject* button = this->template Find<eng::SceneObject>(m_currentBetButtonPath)) this->SetBetGlow(*button);
    }

private:
    std::string m_currentBetButtonPath;
    float m_openingChip;
};

}  // namespace Common
