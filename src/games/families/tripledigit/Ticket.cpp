/*
 * Builds a ticket page from the stakes of a draw. SetStakes reduces them to whole points, BetRows
 * formats those as text rows, and TicketPage packs rows, header fields and barcode into a RowsPage
 * that the returned callback hands to DrawRowsPage. SetStakes therefore has to run before
 * TicketPage, or the page shows the previous betValues.
 */
#include "games/families/tripledigit/Ticket.h"

#include "engine/Log.h"
#include "engine/Registry.h"
#include "games/families/tripledigit/TripleDigit.h"
#include "services/TicketPieces.h"

namespace Families::TripleDigit {

namespace {

struct RowsPage {
    services::DigitTicket fields;
    std::vector<std::string> rows;
    std::string separator, header;
};

// Works down the page, each y derived from the one before: with spacing 20 and idLine at 200, the
// first rule is at 230, the column header at 250, the second rule at 270 and the first row at 290.
// The rows' returned y places the closing rule and the barcode, so the page grows with the number
// of rows.
eng::Result<void> DrawRowsPage(platform::IPage& page, const RowsPage& p, const std::filesystem::path& png)
{
    const services::DigitTicket& t = p.fields;
    const platform::Font regular{"Consolas", static_cast<double>(t.textFontSize), false};
    const platform::Font bold{"Consolas", static_cast<double>(t.textFontSize), true};
    const auto x = static_cast<double>(t.textLeftOffset);
    const auto s = static_cast<double>(t.textLineSpacing);
    const double idLine = services::DrawTicketHeader(page, t);
    const double rule = idLine + s + 10;
    page.DrawText(p.separator, regular, x, rule);
    page.DrawText(p.header, bold, x, rule + s);
    page.DrawText(p.separator, regular, x, rule + 2 * s);
    const double afterRows = services::DrawLines(page, regular, x, rule + 3 * s, s, p.rows);
    page.DrawText(p.separator, regular, x, afterRows + 10);
    return services::DrawBarcodeBlock(page, t.barcode, png, t.barcodeText, regular, afterRows + 10 + s);
}

}  // namespace

void RowsTicketPrinter::Read(const eng::Props& props)
{
    Common::TicketPrinter::Read(props);
    // The current value is the default, so a setting made before Read survives a missing key.
    textLeftOffset = props.Get<int>("textLeftOffset", textLeftOffset);
    textTopOffset = props.Get<int>("textTopOffset", textTopOffset);
    textFontSize = props.Get<int>("textFontSize", textFontSize);
    textLineSpacing = props.Get<float>("textLineSpacing", textLineSpacing);
}

// Replaces the whole table. Fractions are cut before the test, so 12.9 becomes 12 and 0.5 is
// dropped.
void RowsTicketPrinter::SetStakes(const std::map<std::string, double>& stakes)
{
    betValues.clear();
    for (const auto& [drawno, points] : stakes) {
        const auto whole = static_cast<long long>(points);
        // The cap keeps the narrowing to int in range.
        if (whole > 0) betValues[drawno] = static_cast<int>(std::min<long long>(whole, 2147483647));
    }
}

void RowsTicketPrinter::BeforePrint() {}

std::string RowsTicketPrinter::Preview() const
{
    std::string out = "========== TICKET PREVIEW ==========\n";
    out += "Game Name   : " + gameName + "\n";
    out += "Terminal    : " + terminal + "\n";
    out += "Game ID     : " + gameId + "\n";
    out += "Draw Time   : " + drawTime + "\n";
    out += "Ticket Time : " + ticketTime + "\n";
    out += "Total Point : " + totalPoint + "\n";
    out += "Ticket ID   : " + ticketId + "\n";
    out += BetTableSeparator + "\n" + BetTableHeader + "\n" + BetTableSeparator + "\n";
    // The same BetRows call as in TicketPage, so the log and the page list identical rows.
    for (const std::string& row : BetRows(betValues, BetColumns)) out += row + "\n";
    out += BetTableSeparator + "\n";
    out += "Barcode: " + barcodeText + "\n";
    out += std::string(36, '=');
    return out;
}

services::TicketPrinter::TicketPage RowsTicketPrinter::TicketPage() const
{
    Log::Info(Preview());
    RowsPage p;
    p.fields.gameName = gameName;
    p.fields.terminal = terminal;
    p.fields.gameId = gameId;
    p.fields.currentDate = currentDate;
    p.fields.ticketTime = ticketTime;
    p.fields.drawTime = drawTime;
    p.fields.totalPoint = totalPoint;
    p.fields.ticketId = ticketId;
    p.fields.barcodeText = barcodeText;
    p.fields.textLeftOffset = textLeftOffset;
    p.fields.textTopOffset = textTopOffset;
    p.fields.textFontSize = textFontSize;
    p.fields.textLineSpacing = textLineSpacing;
    p.fields.barcode = barcode;
    p.rows = BetRows(betValues, BetColumns);
    p.separator = BetTableSeparator;
    p.header = BetTableHeader;
    // The callback owns its RowsPage, so a later SetStakes does not change the rows of a page
    // already handed out.
    return [p = std::move(p)](platform::IPage& page, const std::filesystem::path& png) { return DrawRowsPage(page, p, png); };
}

}  // namespace Families::TripleDigit
