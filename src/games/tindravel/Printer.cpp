/*
 * Puts the staked items on the lottery's ticket and the right game name on its statement pages.
 * SetStakes turns points by draw number into twelve integers and derives `itemLines` from them;
 * ItemsPage later hands those lines to the page drawing. Titles and the free StatementLines both
 * go through TitlesFor, so they use the same wording.
 */
#include "games/tindravel/Printer.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Registry.h"
#include "games/tindravel/Items.h"
#include "services/DigitTicket.h"

namespace Tindravel {

std::vector<std::pair<std::string, std::string>> StakedItems(const std::array<int, 12>& stakes)
{
    std::vector<std::pair<std::string, std::string>> staked;
    // Index i stands for item i + 1, and stakes of zero or less are left out: 20 at index 1 and 5
    // at index 11 give ("2", "20") and ("12", "5").
    for (std::size_t i = 0; i < stakes.size(); ++i)
        if (stakes[i] > 0) staked.emplace_back(std::to_string(i + 1), std::to_string(stakes[i]));
    return staked;
}

void BarcodeGenerator_Sornabel::SetStakes(const std::map<std::string, double>& stakes)
{
    // Without this reset, an item missing from the new map would keep its points from the previous
    // ticket.
    m_BetValues = {};
    // A stake is at most 10,000 an item; the clamp only keeps a wild server value defined.
    constexpr double kLimit = 1e9;
    for (const auto& [drawno, points] : stakes) {
        const auto item = ItemOf(drawno);
        // NaN has to be stopped here, since it would pass through the clamp and its conversion to
        // int is undefined.
        if (!item || !std::isfinite(points)) continue;
        // Cuts towards zero: 15.9 becomes 15, and 0.9 becomes 0 and so drops off the ticket. Map
        // keys are unique and ItemOf takes one spelling per item, so each entry is added to at
        // most once.
        m_BetValues[static_cast<std::size_t>(*item - 1)] += static_cast<int>(std::trunc(std::clamp(points, -kLimit, kLimit)));
    }
    // Built now because BeforePrint zeroes `m_BetValues`, after which the lines could no longer be
    // derived.
    itemLines = StakedItems(m_BetValues);
}

namespace {
// The counter-sale page's title has no blank before its colon and keeps the lottery's name.
Families::Lottery::StatementTitles TitlesFor(bool isPravonne, const std::string& retailerBonus)
{
    const std::string name = isPravonne ? "Pravonne" : "Tindravel";
    return {.netToPay = name + " : ", .counterSale = "Tindravel: ", .preview = name + " : ", .retailerBonus = retailerBonus};
}
}  // namespace

void BarcodeGenerator_Sornabel::Read(const eng::Props& props)
{
    Typed::Read(props);
    isPravonne = props.Get<bool>("isPravonne", isPravonne);
    reportRetailerBonus = props.Get<std::string>("reportRetailerBonus", reportRetailerBonus);
}

void BarcodeGenerator_Sornabel::Start()
{
    // Depends on `isPravonne`, so Read must have run; the name is in place before the common start
    // goes on.
    gameName = isPravonne ? "Pravonne" : "Tindravel";
    Typed::Start();
}

Families::Lottery::StatementTitles BarcodeGenerator_Sornabel::Titles() const { return TitlesFor(isPravonne, reportRetailerBonus); }

std::vector<std::pair<std::string, bool>> StatementLines(const Families::Lottery::StatementPrint& page, bool isPravonne,
                                                         const std::string& retailerBonus)
{
    return Families::Lottery::StatementLines(page, TitlesFor(isPravonne, retailerBonus));
}

services::TicketPrinter::TicketPage BarcodeGenerator_Sornabel::ItemsPage() const
{
    // The page callable owns copies of the fields and lines, so a later SetStakes does not change
    // a page already handed out.
    return [t = TicketFields(), items = itemLines](platform::IPage& page, const std::filesystem::path& png) {
        return services::DrawPairsTicket(page, t, items, png);
    };
}

}  // namespace Tindravel
