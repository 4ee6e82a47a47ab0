/*
 * Builds the text of the two statement pages and sends it through the ticket printer's normal
 * print path. Printing sets the pending statement, starts the print and clears it again; the page
 * callback looks at that field to decide between the statement and the game's own ticket. Log
 * preview and printed page both come from the same line builder.
 */
#include "games/families/lottery/Statement.h"

#include "engine/Log.h"
#include "services/Printing.h"

namespace Families::Lottery {

std::vector<std::pair<std::string, bool>> StatementLines(const StatementPrint& page, const StatementTitles& titles)
{
    // Parentheses matter here: braces would make a two-character string instead of 27 equals
    // signs.
    const std::string rule(27, '=');
    const std::string range = page.fromDate + " TO " + page.toDate;
    if (page.netToPay)
        return {{titles.netToPay, true},
                {"Net To Pay", false},
                {range, false},
                {rule, false},
                {"Play : " + page.play, false},
                {"Win : " + page.win, false},
                {"Commission : " + page.commission, false},
                {"Retailer Bonus : " + titles.retailerBonus, false},
                {rule, false},
                {"Net To Pay :  " + page.netToPayAmount, true}};
    return {{titles.counterSale, true}, {"Counter Sale", false},       {range, false}, {rule, false},
            {"Play : " + page.play, false}, {"Win : " + page.win, false}, {rule, false},
            {"OutStanding :  " + page.outStanding, true}};
}

bool StatementTicketPrinter::PrintStatement(const StatementPrint& page)
{
    if (!services::Tickets()) return false;
    const StatementTitles titles = Titles();
    const auto lines = StatementLines(page, titles);
    // The preview leaves the rules out and names the game as the preview title does.
    std::string preview = titles.preview + "\n";
    for (std::size_t i = 1; i < lines.size(); ++i)
        if (lines[i].first.front() != '=') preview += lines[i].first + "\n";
    Log::Error("Printed Ticket Preview:\n{}{}", preview, barcodeText);
    // The page is chosen when the print takes it, at once; later prints are tickets again.
    m_statement = page;
    PrintTicket();
    m_statement.reset();
    return true;
}

services::TicketPrinter::TicketPage StatementTicketPrinter::TicketPage() const
{
    if (!m_statement) return ItemsPage();
    // The ticket fields and the lines are captured by value, so the drawing does not depend on
    // m_statement, which is cleared after the print.
    return [t = TicketFields(), lines = StatementLines(*m_statement, Titles())](platform::IPage& page, const std::filesystem::path&) {
        const auto x = static_cast<double>(t.textLeftOffset);
        const auto s = static_cast<double>(t.textLineSpacing);
        double y = static_cast<double>(t.textTopOffset);
        // Line i lands at the top offset plus i times the spacing; with offset 10 and spacing 12,
        // the third line is at 34.
        for (const auto& [text, bold] : lines) {
            page.DrawText(text, platform::Font{"Consolas", static_cast<double>(t.textFontSize), bold}, x, y);
            y += s;
        }
        return eng::Result<void>{};
    };
}

}  // namespace Families::Lottery
