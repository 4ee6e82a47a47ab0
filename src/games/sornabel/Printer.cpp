#include "games/sornabel/Printer.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "platform/Json.h"
#include "services/CardPictures.h"
#include "services/Printing.h"
#include "services/TicketPieces.h"

namespace Sornabel {

namespace {

constexpr const char* kIconFolder = "FruitTicketIcon/";
constexpr double kIcon = 35;
constexpr double kRowStep = 37;

const services::CardSet& Numbers()
{
    static const services::CardSet numbers{{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}};
    return numbers;
}

std::vector<std::string> HeaderLines(const services::DigitTicket& t)
{
    return {"Game Name: " + t.gameName,     "Terminal: " + t.terminal,       "Game ID: " + t.gameId,
            "Date: " + t.currentDate,       "Ticket Time: " + t.ticketTime, "Draw Time: " + t.drawTime,
            "Total Point: " + t.totalPoint, "Ticket ID: " + t.ticketId};
}

/// One fruit icon, or the number as text where its picture is missing or cannot be drawn.
void DrawIcon(platform::IPage& page, const FruitTicket& ticket, const std::string& number, double x, double y)
{
    const auto it = ticket.icons.find(number);
    if (it == ticket.icons.end()) {
        Log::Warning("⚠️ Could not load card image: {}{}", kIconFolder, number);
        page.DrawText(number, platform::Font{"Consolas", 10, true}, x, y);
        return;
    }
    const platform::PageRect rect{std::trunc(x), std::trunc(y), kIcon, kIcon};
    if (auto drawn = page.DrawImage(it->second, rect); !drawn) {
        Log::Error("❌ Failed to print card icon {}: {}", number, drawn.error());
        page.DrawText(number, platform::Font{"Consolas", 10, false}, x, y);
    }
}

}  // namespace

FruitItems FruitTicketItems(const std::array<int, 12>& stakes)
{
    FruitItems items;
    for (std::size_t r = 0; r < items.size(); ++r)
        items[r] = {std::to_string(2 * r + 1), std::to_string(stakes[2 * r]), std::to_string(2 * r + 2),
                    std::to_string(stakes[2 * r + 1])};
    return items;
}

std::vector<std::pair<std::string, std::string>> StakedNumbers(const FruitItems& items)
{
    std::vector<std::pair<std::string, std::string>> staked;
    for (const auto& row : items)
        for (std::size_t pair = 0; pair < 2; ++pair) {
            const auto points = platform::json::ParseInteger(row[2 * pair + 1]);
            if (points && *points > 0) staked.emplace_back(row[2 * pair], row[2 * pair + 1]);
        }
    return staked;
}

std::vector<std::string> PreviewLines(const FruitTicket& ticket)
{
    std::vector<std::string> lines = HeaderLines(ticket.header);
    lines.emplace_back(services::kDashes);
    lines.emplace_back("No  Amount  No  Amount");
    const auto staked = StakedNumbers(ticket.items);
    for (std::size_t i = 0; i < staked.size(); i += 2) {
        std::string line = staked[i].first + ": " + staked[i].second;
        if (i + 1 < staked.size()) line += "  " + staked[i + 1].first + ": " + staked[i + 1].second;
        lines.push_back(std::move(line));
    }
    lines.emplace_back(services::kDashes);
    lines.push_back(ticket.header.barcodeText);
    return lines;
}

eng::Result<void> DrawFruitTicket(platform::IPage& page, const FruitTicket& ticket, const std::filesystem::path& barcodePng)
{
    const services::DigitTicket& t = ticket.header;
    const platform::Font regular{"Consolas", static_cast<double>(t.textFontSize), false};
    const platform::Font bold{"Consolas", static_cast<double>(t.textFontSize), true};
    const auto x = static_cast<double>(t.textLeftOffset);
    const auto s = static_cast<double>(t.textLineSpacing);
    const auto y0 = static_cast<double>(t.textTopOffset);

    const std::vector<std::string> header = HeaderLines(t);
    for (std::size_t i = 0; i < header.size(); ++i) page.DrawText(header[i], i == 0 ? bold : regular, x, y0 + static_cast<double>(i) * s);
    page.DrawText(services::kDashes, regular, x, y0 + 8 * s);
    page.DrawText("No  Amount  No  Amount", bold, x, y0 + 9 * s);

    double h = y0 + 11 * s;
    const auto staked = StakedNumbers(ticket.items);
    for (std::size_t i = 0; i < staked.size(); i += 2) {
        DrawIcon(page, ticket, staked[i].first, x, h);
        page.DrawText(staked[i].second, regular, x + 40, h + 8);
        if (i + 1 < staked.size()) {
            DrawIcon(page, ticket, staked[i + 1].first, x + 80, h);
            page.DrawText(staked[i + 1].second, regular, x + 120, h + 8);
        }
        h += kRowStep;
    }
    page.DrawText(services::kDashes, regular, x, h);
    return services::DrawBarcodeBlock(page, t.barcode, barcodePng, t.barcodeText, regular, h + s);
}

// --- the printer ------------------------------------------------------------------------------------

void BarcodeGenerator_Sornabel::Read(const eng::Props& props)
{
    Common::DigitTicketPrinter::Read(props);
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

void BarcodeGenerator_Sornabel::UpdateFruitItems() { fruitItems = FruitTicketItems(m_NumberBetValue); }

void BarcodeGenerator_Sornabel::SetStakes(const std::map<std::string, double>& stakes)
{
    m_NumberBetValue = {};
    // A stake is at most 10,000 a position; the clamp only keeps a wild server value defined.
    constexpr double kLimit = 1e9;
    for (const auto& [drawno, points] : stakes) {
        const auto& numbers = Numbers().codes;
        const auto it = std::find(numbers.begin(), numbers.end(), drawno);
        if (it == numbers.end() || !std::isfinite(points)) continue;
        m_NumberBetValue[static_cast<std::size_t>(it - numbers.begin())] += static_cast<int>(std::trunc(std::clamp(points, -kLimit, kLimit)));
    }
    UpdateFruitItems();
}

services::TicketPrinter::TicketPage BarcodeGenerator_Sornabel::TicketPage() const
{
    FruitTicket ticket{TicketFields(), fruitItems, {}};
    ticket.icons = services::CardPicturePngs(Eng().AssetsDir(), kIconFolder, Numbers(), services::CardPictureFolder());
    std::string preview = "Printed Ticket Preview:\n";
    for (const std::string& line : PreviewLines(ticket)) preview += line + "\n";
    Log::Info(preview);
    Log::Info("Card points reset to zero.");
    return [ticket = std::move(ticket)](platform::IPage& page, const std::filesystem::path& png) {
        return DrawFruitTicket(page, ticket, png);
    };
}

services::TicketPrinter::ReportPage BarcodeGenerator_Sornabel::ReportLayout() const
{
    return [settings = report](platform::IPage& page, const services::ReportSummaryData& summary) {
        return services::DrawLabelledReport(page, summary, settings);
    };
}

}  // namespace Sornabel
