#include "games/tindravel/Printer.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Registry.h"
#include "services/Printing.h"
#include "games/tindravel/Items.h"
#include "services/DigitTicket.h"

namespace Tindravel {

std::vector<std::pair<std::string, std::string>> StakedItems(const std::array<int, 12>& stakes)
{
    std::vector<std::pair<std::string, std::string>> staked;
    for (std::size_t i = 0; i < stakes.size(); ++i)
        if (stakes[i] > 0) staked.emplace_back(std::to_string(i + 1), std::to_string(stakes[i]));
    return staked;
}

void BarcodeGenerator_Sornabel::SetStakes(const std::map<std::string, double>& stakes)
{
    m_BetValues = {};
    // A stake is at most 10,000 an item; the clamp only keeps a wild server value defined.
    constexpr double kLimit = 1e9;
    for (const auto& [drawno, points] : stakes) {
        const auto item = ItemOf(drawno);
        if (!item || !std::isfinite(points)) continue;
        m_BetValues[static_cast<std::size_t>(*item - 1)] += static_cast<int>(std::trunc(std::clamp(points, -kLimit, kLimit)));
    }
    itemLines = StakedItems(m_BetValues);
}

void BarcodeGenerator_Sornabel::Read(const eng::Props& props)
{
    Typed::Read(props);
    isPravonne = props.Get<bool>("isPravonne", isPravonne);
    reportRetailerBonus = props.Get<std::string>("reportRetailerBonus", reportRetailerBonus);
}

void BarcodeGenerator_Sornabel::Start()
{
    gameName = isPravonne ? "Pravonne" : "Tindravel";
    Typed::Start();
}

std::vector<std::pair<std::string, bool>> StatementLines(const Families::Lottery::StatementPrint& page, const StatementTitle& title)
{
    const std::string rule(27, '=');
    const std::string range = page.fromDate + " TO " + page.toDate;
    // Only the net-to-pay page follows the game's name; the counter-sale page keeps its own title.
    if (page.netToPay)
        return {{title.isPravonne ? "Pravonne : " : "Tindravel : ", true},  {"Net To Pay", false},
                {range, false},          {rule, false},
                {"Play : " + page.play, false}, {"Win : " + page.win, false},
                {"Commission : " + page.commission, false}, {"Retailer Bonus : " + title.reportRetailerBonus, false},
                {rule, false},           {"Net To Pay :  " + page.netToPayAmount, true}};
    return {{"Tindravel: ", true}, {"Counter Sale", false}, {range, false}, {rule, false}, {"Play : " + page.play, false},
            {"Win : " + page.win, false}, {rule, false}, {"OutStanding :  " + page.outStanding, true}};
}

bool BarcodeGenerator_Sornabel::PrintStatement(const Families::Lottery::StatementPrint& page)
{
    if (!services::Tickets()) return false;
    std::string preview;
    for (const auto& [text, bold] : StatementLines(page, Title()))
        if (text.front() != '=') preview += (text == "Tindravel: " ? std::string("Tindravel : ") : text) + "\n";
    Log::Error("Printed Ticket Preview:\n{}{}", preview, barcodeText);
    // The page is chosen when the print takes it, at once; later prints are tickets again.
    m_statement = page;
    PrintTicket();
    m_statement.reset();
    return true;
}

services::TicketPrinter::TicketPage BarcodeGenerator_Sornabel::TicketPage() const
{
    if (m_statement) {
        return [t = TicketFields(), lines = StatementLines(*m_statement, Title())](platform::IPage& page, const std::filesystem::path&) {
            const auto x = static_cast<double>(t.textLeftOffset);
            const auto s = static_cast<double>(t.textLineSpacing);
            double y = static_cast<double>(t.textTopOffset);
            for (const auto& [text, bold] : lines) {
                page.DrawText(text, platform::Font{"Consolas", static_cast<double>(t.textFontSize), bold}, x, y);
                y += s;
            }
            return eng::Result<void>{};
        };
    }
    return [t = TicketFields(), items = itemLines](platform::IPage& page, const std::filesystem::path& png) {
        return services::DrawPairsTicket(page, t, items, png);
    };
}

}  // namespace Tindravel
