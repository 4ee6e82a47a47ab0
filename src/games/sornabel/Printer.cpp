/*
 * Turns number stakes into a fruit ticket ready to draw. SetStakes sorts the stakes into twelve
 * slots and rebuilds the grid, and TicketPage joins that grid to the header fields and returns a
 * closure that draws the page later. The grid is a snapshot of the stakes: BeforePrint zeroes the
 * slots without touching it, so it changes only when UpdateFruitItems runs.
 */
#include "games/sornabel/Printer.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "services/CardPictures.h"
#include "services/Printing.h"

namespace Sornabel {

namespace {

constexpr const char* kIconFolder = "FruitTicketIcon/";

}  // namespace

services::CardTicketPage FruitTicketPage(const services::DigitTicket& fields, services::TicketGrid grid)
{
    services::CardTicketPage page = services::IconTicketPage(fields, std::move(grid));
    page.classic.rowStep = 37;
    page.classic.iconSize = 35;
    page.pictureFolder = kIconFolder;
    return page;
}

// --- the printer ------------------------------------------------------------------------------------

void BarcodeGenerator_Sornabel::Read(const eng::Props& props)
{
    Common::DigitTicketPrinter::Read(props);
    // The present value is also the fallback, so a key left out of the props keeps its setting.
    report.reportLeftOffset = props.Get<int>("reportLeftOffset", report.reportLeftOffset);
    report.reportTopOffset = props.Get<int>("reportTopOffset", report.reportTopOffset);
    report.reportLineSpacing = props.Get<float>("reportLineSpacing", report.reportLineSpacing);
    report.reportFontSize = props.Get<int>("reportFontSize", report.reportFontSize);
    report.reportLabelWidth = props.Get<int>("reportLabelWidth", report.reportLabelWidth);
    report.gameTitle = ": Sornabel";
}

void BarcodeGenerator_Sornabel::Start()
{
    Common::DigitTicketPrinter::Start();
    UpdateFruitItems();
}

void BarcodeGenerator_Sornabel::UpdateFruitItems() { fruitItems = services::TwelveNumberGrid(m_NumberBetValue); }

void BarcodeGenerator_Sornabel::SetStakes(const std::map<std::string, double>& stakes)
{
    // The loop below adds to the slots, so without this reset a second ticket would also carry the
    // first one's points.
    m_NumberBetValue = {};
    // A stake is at most 10,000 a position; the clamp only keeps a wild server value defined.
    constexpr double kLimit = 1e9;
    for (const auto& [drawno, points] : stakes) {
        const auto& numbers = services::TwelveNumbers().codes;
        const auto it = std::find(numbers.begin(), numbers.end(), drawno);
        // The position in `codes` is the slot, so "1" goes to index 0 and "12" to index 11. NaN
        // has to be dropped here because the clamp would let it through to an undefined int
        // conversion.
        if (it == numbers.end() || !std::isfinite(points)) continue;
        m_NumberBetValue[static_cast<std::size_t>(it - numbers.begin())] += static_cast<int>(std::trunc(std::clamp(points, -kLimit, kLimit)));
    }
    UpdateFruitItems();
}

services::TicketPrinter::TicketPage BarcodeGenerator_Sornabel::TicketPage() const
{
    services::CardTicketPage ticket = FruitTicketPage(TicketFields(), fruitItems);
    ticket.pictures =
        services::CardPicturePngs(Eng().AssetsDir(), kIconFolder, services::TwelveNumbers(), services::CardPictureFolder());
    Log::Info(services::ClassicPreview(ticket));
    Log::Info("Card points reset to zero.");
    // The closure owns its ticket, so stakes set later cannot alter a page that is still waiting
    // to be drawn.
    return [ticket = std::move(ticket)](platform::IPage& page, const std::filesystem::path& png) {
        return services::DrawClassicTicket(page, ticket, png);
    };
}

services::TicketPrinter::ReportPage BarcodeGenerator_Sornabel::ReportLayout() const
{
    return [settings = report](platform::IPage& page, const services::ReportSummaryData& summary) {
        return services::DrawLabelledReport(page, summary, settings);
    };
}

}  // namespace Sornabel
