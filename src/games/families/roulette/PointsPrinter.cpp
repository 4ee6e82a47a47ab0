/*
 * Collects points per draw number and turns them into a ticket page. Stakes arrive in bulk or one
 * at a time, both through the same filter, and building the page uses them up.
 */
#include "games/families/roulette/PointsPrinter.h"

#include <utility>
#include <vector>

#include "games/families/roulette/Labels.h"
#include "services/DigitTicket.h"

namespace Families::Roulette {

void PointsTicketPrinter::SetStakes(const std::map<std::string, double>& stakes)
{
    betValues.clear();
    for (const auto& [drawno, points] : stakes) AddBetValue(drawno, points);
}

void PointsTicketPrinter::AddBetValue(const std::string& drawNo, double amount)
{
    if (amount <= 0 || drawNo.empty()) return;
    betValues[drawNo] += amount;
}

services::TicketPrinter::TicketPage PointsTicketPrinter::TicketPage() const
{
    std::vector<std::pair<std::string, std::string>> items = TicketItems(betValues);
    // Each ticket is fed before it prints: a second print without new points prints no rows.
    betValues.clear();
    // The page function owns its items and fields, so it can still draw after `betValues` has been
    // cleared or refilled.
    return [t = TicketFields(), items = std::move(items)](platform::IPage& page, const std::filesystem::path& png) {
        return services::DrawPairsTicket(page, t, items, png);
    };
}

}  // namespace Families::Roulette
