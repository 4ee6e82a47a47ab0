/*
 * Turns the stakes of a race ticket into the printed list of horses and points. SetStakes fills
 * the twelve integers, UpdateTicketItems turns them into the text grid, and TicketPage reads that
 * grid, not the integers. Code that changes m_BetValues directly must therefore call
 * UpdateTicketItems before a page is made.
 */
#include "games/galdrin/Printer.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/Registry.h"
#include "games/galdrin/Horses.h"
#include "platform/Json.h"
#include "services/DigitTicket.h"

namespace Galdrin {

HorseTicketItems HorseItems(const std::array<int, 12>& stakes)
{
    HorseTicketItems items{};
    for (std::size_t r = 0; r < items.size(); ++r) {
        // Row 2, for example, holds horses 5 and 6 with stakes[4] and stakes[5].
        items[r] = {std::to_string(2 * r + 1), std::to_string(stakes[2 * r]), std::to_string(2 * r + 2),
                    std::to_string(stakes[2 * r + 1])};
    }
    return items;
}

std::vector<std::pair<std::string, std::string>> StakedHorses(const HorseTicketItems& items)
{
    std::vector<std::pair<std::string, std::string>> staked;
    for (const auto& row : items)
        for (std::size_t c = 0; c + 1 < row.size(); c += 2)
            if (auto points = platform::json::ParseInteger(row[c + 1]); points && *points > 0) staked.emplace_back(row[c], row[c + 1]);
    return staked;
}

void BarcodeGenerator_Galdrin::Start()
{
    Typed::Start();
    UpdateTicketItems();
}

void BarcodeGenerator_Galdrin::UpdateTicketItems() { horseItems = HorseItems(m_BetValues); }

void BarcodeGenerator_Galdrin::SetStakes(const std::map<std::string, double>& stakes)
{
    m_BetValues = {};
    // A stake is at most 10,000 a horse; the clamp only keeps a wild server value defined.
    constexpr double kLimit = 1e9;
    for (const auto& [drawno, points] : stakes) {
        const auto horse = HorseOf(drawno);
        if (!horse || !std::isfinite(points)) continue;
        // Map keys are unique and HorseOf takes one spelling per horse, so each slot is added to
        // at most once and stays within int. A stake of 12.9 becomes 12.
        m_BetValues[static_cast<std::size_t>(*horse - 1)] += static_cast<int>(std::trunc(std::clamp(points, -kLimit, kLimit)));
    }
    UpdateTicketItems();
}

services::TicketPrinter::TicketPage BarcodeGenerator_Galdrin::TicketPage() const
{
    // The page owns copies of the fields and entries, so zeroing or restaking afterwards doesn't
    // change it.
    return [t = TicketFields(), items = StakedHorses(horseItems)](platform::IPage& page, const std::filesystem::path& png) {
        return services::DrawPairsTicket(page, t, items, png);
    };
}

}  // namespace Galdrin
