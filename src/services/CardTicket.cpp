/*
 * Keeps the points staked on each card as text and turns them into the rows and strips of a
 * ticket. CardStakes::Grid lays cards and points out in pairs, StakedCards picks the positive
 * stakes back out of such a grid, and StripsByStake gathers those by value, shortening each card
 * list through CompressGroups. The text is kept as entered and parsed only where its value
 * matters.
 */
#include "services/CardTicket.h"

#include <algorithm>
#include <map>

#include "platform/Json.h"

namespace services {
namespace {

// Get returns a reference to this for an unknown card, so it has to outlive the call.
const std::string kNoStake = "0";

struct Group {
    const char* name;
    std::array<const char*, 4> codes;
};
// Order matters, since every card is in one rank and one suit group and the first whole group
// takes it. With all jacks and all hearts staked, "All J" removes JH, so "All H" no longer matches
// and QH, KH and AH stay single.
constexpr std::array<Group, 8> kGroups{{
    {"All J", {"JH", "JS", "JD", "JC"}},
    {"All Q", {"QH", "QS", "QD", "QC"}},
    {"All K", {"KH", "KS", "KD", "KC"}},
    {"All A", {"AH", "AS", "AD", "AC"}},
    {"All H", {"JH", "QH", "KH", "AH"}},
    {"All S", {"JS", "QS", "KS", "AS"}},
    {"All D", {"JD", "QD", "KD", "AD"}},
    {"All C", {"JC", "QC", "KC", "AC"}},
}};

}  // namespace

const CardSet& SixteenCards()
{
    static const CardSet set{{"JH", "JS", "JD", "JC", "QH", "QS", "QD", "QC", "KH", "KS", "KD", "KC", "AH", "AS",
                              "AD", "AC"}};
    return set;
}

const CardSet& TwelveCards()
{
    // Relies on the aces being the last four codes of SixteenCards.
    static const CardSet set{{SixteenCards().codes.begin(), SixteenCards().codes.begin() + 12}};
    return set;
}

// Only a pointer to the set is kept, so the set must outlive this object. Points share the index
// of their card in codes.
CardStakes::CardStakes(const CardSet& cards) : m_cards(&cards), m_points(cards.codes.size(), kNoStake) {}

bool CardStakes::Set(std::string_view card, std::string points)
{
    const auto& codes = m_cards->codes;
    const auto it = std::find(codes.begin(), codes.end(), card);
    if (it == codes.end())
        return false;
    m_points[static_cast<std::size_t>(it - codes.begin())] = std::move(points);
    return true;
}

const std::string& CardStakes::Get(std::string_view card) const
{
    const auto& codes = m_cards->codes;
    const auto it = std::find(codes.begin(), codes.end(), card);
    return it == codes.end() ? kNoStake : m_points[static_cast<std::size_t>(it - codes.begin())];
}

void CardStakes::Reset() { std::fill(m_points.begin(), m_points.end(), kNoStake); }

TicketGrid CardStakes::Grid() const
{
    TicketGrid grid;
    // Two cards share a row: card 5 goes to row 2, columns 2 and 3. Cards beyond the last row are
    // dropped.
    for (std::size_t i = 0; i < m_cards->codes.size() && i / 2 < grid.size(); ++i) {
        auto& row = grid[i / 2];
        row[(i % 2) * 2] = m_cards->codes[i];
        row[(i % 2) * 2 + 1] = m_points[i];
    }
    return grid;
}

std::vector<CardStake> StakedCards(const TicketGrid& grid)
{
    std::vector<CardStake> out;
    for (const auto& row : grid)
        for (std::size_t pair = 0; pair < 2; ++pair) {
            const std::string& card = row[pair * 2];
            const std::string& points = row[pair * 2 + 1];
            const auto value = platform::json::ParseNumber(points);
            if (!card.empty() && value && *value > 0)
                out.push_back({card, points});
        }
    return out;
}

std::vector<std::string> StakeStrip::Lines() const { return JoinLines(entries); }

std::vector<StakeStrip> StripsByStake(const std::vector<CardStake>& staked)
{
    // Keyed by value, highest first: "5" and "5.0" are one stake.
    std::map<double, StakeStrip, std::greater<>> byValue;
    std::map<double, std::vector<std::string>, std::greater<>> cards;
    for (const auto& s : staked) {
        const auto value = platform::json::ParseNumber(s.points);
        if (!value || *value <= 0)
            continue;
        auto& strip = byValue[*value];
        if (strip.points.empty())
            strip.points = s.points;
        cards[*value].push_back(s.card);
    }
    std::vector<StakeStrip> out;
    for (auto& [value, strip] : byValue) {
        // Counted before compression, so four jacks give quantity 4 but the single entry "All J".
        strip.quantity = cards[value].size();
        strip.entries = CompressGroups(cards[value]);
        out.push_back(std::move(strip));
    }
    return out;
}

std::vector<std::string> CompressGroups(std::vector<std::string> cards)
{
    for (const Group& group : kGroups) {
        const bool whole = std::all_of(group.codes.begin(), group.codes.end(), [&](const char* code) {
            return std::find(cards.begin(), cards.end(), code) != cards.end();
        });
        if (!whole)
            continue;
        // The check above found every code, so find cannot return end here.
        for (const char* code : group.codes)
            cards.erase(std::find(cards.begin(), cards.end(), code));
        cards.emplace_back(group.name);
    }
    return cards;
}

std::vector<std::string> JoinLines(const std::vector<std::string>& entries, std::size_t perLine)
{
    std::vector<std::string> lines;
    // perLine must be above 0, or i would not advance. Five entries at two per line give lines of
    // 2, 2 and 1.
    for (std::size_t i = 0; i < entries.size(); i += perLine) {
        std::string line;
        for (std::size_t k = i; k < std::min(entries.size(), i + perLine); ++k) {
            if (k > i)
                line += ", ";
            line += entries[k];
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace services
