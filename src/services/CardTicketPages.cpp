/*
 * Draws a ticket in two editions, builds their log texts, and prepares classic pages for games
 * that bet on numbers. Both editions filter the grid through StakedCards; the classic page then
 * lays the cards out two to a row, while the grouped one passes them to StripsByStake and draws
 * one strip per stake. A running vertical position carries each layout downwards, so a block
 * starts where the one above it ended. Drawing and preview walk the same sequence in separate
 * functions, so a change to a layout may need its counterpart changed too.
 */
#include "services/CardTicketPages.h"

#include <cmath>
#include <utility>

#include "engine/Log.h"

namespace services {
namespace {

/// A card picture into (x, y, size, size), or its code when there is no usable picture.
void DrawCardIcon(platform::IPage& page, const CardTicketPage& ticket, const std::string& card, double x, double y)
{
    // A code can be absent from the map or mapped to an empty path; both print the code in bold,
    // whereas a picture that fails to draw gives it in regular weight. Neither case is returned as
    // an error, so the rest of the ticket goes on.
    const auto it = ticket.pictures.find(card);
    if (it == ticket.pictures.end() || it->second.empty()) {
        Log::Warning("⚠️ Could not load card image: {}{}", ticket.pictureFolder, card);
        page.DrawText(card, {"Consolas", 10, true}, x, y);
        return;
    }
    const eng::Result<void> drawn =
        page.DrawImage(it->second, {std::trunc(x), std::trunc(y), ticket.classic.iconSize, ticket.classic.iconSize});
    if (!drawn) {
        Log::Error("❌ Failed to print card icon {}: {}", card, drawn.error());
        page.DrawText(card, {"Consolas", 10, false}, x, y);
    }
}

// `first` must be a valid index. A pair reads "JH: 10  AC: 5"; the last card of an odd count
// stands alone.
std::string RowLog(const std::vector<CardStake>& staked, std::size_t first)
{
    std::string line = staked[first].card + ": " + staked[first].points;
    if (first + 1 < staked.size())
        line += "  " + staked[first + 1].card + ": " + staked[first + 1].points;
    return line;
}

}  // namespace

const CardSet& TwelveNumbers()
{
    static const CardSet set{{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}};
    return set;
}

// Set cannot refuse a code here, as the codes come from the very set the stakes were built on. A
// number with 0 points is written as "0", which StakedCards later drops.
TicketGrid TwelveNumberGrid(const std::array<int, 12>& points)
{
    CardStakes stakes(TwelveNumbers());
    for (std::size_t i = 0; i < points.size(); ++i) stakes.Set(TwelveNumbers().codes[i], std::to_string(points[i]));
    return stakes.Grid();
}

CardTicketPage IconTicketPage(const DigitTicket& fields, TicketGrid grid)
{
    CardTicketPage page;
    // This carries over the texts; the layout numbers and the barcode block go into page.classic
    // one by one below. rowStep, secondColumn and iconSize keep their card ticket defaults until
    // the caller sets them.
    page.text = fields;
    page.grid = std::move(grid);
    page.classic.textLeftOffset = fields.textLeftOffset;
    page.classic.textTopOffset = fields.textTopOffset;
    page.classic.textFontSize = fields.textFontSize;
    page.classic.textLineSpacing = fields.textLineSpacing;
    page.classic.barcode = fields.barcode;
    page.classic.columns = "No  Amount  No  Amount";
    page.classic.gapBeforeRows = true;
    return page;
}

eng::Result<void> DrawClassicTicket(platform::IPage& page, const CardTicketPage& ticket,
                                    const std::filesystem::path& barcodePng)
{
    const ClassicLayout& l = ticket.classic;
    const platform::Font regular{"Consolas", static_cast<double>(l.textFontSize), false};
    const platform::Font bold{"Consolas", static_cast<double>(l.textFontSize), true};
    const auto a = static_cast<double>(l.textLeftOffset);
    const auto s = static_cast<double>(l.textLineSpacing);
    double y = l.textTopOffset;

    // Kept in a named variable because the span below refers to its elements. The first line is
    // drawn apart in bold, so the list must not be empty.
    const auto header = TicketHeaderLines(ticket.text);
    page.DrawText(header[0], bold, a, y);
    y += s;
    y = DrawLines(page, regular, a, y, s, std::span(header).subspan(1));
    page.DrawText(std::string(kDashes), regular, a, y);
    y += s;
    page.DrawText(l.columns, bold, a, y);
    y += s;
    if (l.gapBeforeRows) y += s;

    const auto staked = StakedCards(ticket.grid);
    // The inner loop stops at the end of the list, so five cards give rows of two, two and one.
    // With the default layout the pictures of a row start at x 50 and 160 and their stakes at 90
    // and 200, ten units clear of a picture 30 wide.
    for (std::size_t i = 0; i < staked.size(); i += 2) {
        for (std::size_t k = i; k < std::min(i + 2, staked.size()); ++k) {
            const double x = a + (k == i ? 0 : l.secondColumn);
            DrawCardIcon(page, ticket, staked[k].card, x, y);
            page.DrawText(staked[k].points, regular, x + 40, y + 8);
        }
        y += l.rowStep;
    }
    page.DrawText(std::string(kDashes), regular, a, y);
    // The barcode block comes last and its result stands for the whole page; by then everything
    // above it has been drawn.
    return DrawBarcodeBlock(page, l.barcode, barcodePng, ticket.text.barcodeText, regular, y + s);
}

// Follows the drawing order of DrawClassicTicket, except that the empty step of gapBeforeRows is
// not shown.
std::string ClassicPreview(const CardTicketPage& ticket)
{
    std::string text = "Printed Ticket Preview:\n";
    auto line = [&text](const std::string& l) { text += l + "\n"; };
    for (const auto& l : TicketHeaderLines(ticket.text))
        line(l);
    line(std::string(kDashes));
    line(ticket.classic.columns);
    const auto staked = StakedCards(ticket.grid);
    for (std::size_t i = 0; i < staked.size(); i += 2)
        line(RowLog(staked, i));
    line(std::string(kDashes));
    line(ticket.text.barcodeText);
    return text;
}

eng::Result<void> DrawGroupedTicket(platform::IPage& page, const CardTicketPage& ticket,
                                    const std::filesystem::path& barcodePng)
{
    const GroupedLayout& l = ticket.grouped;
    const platform::Font title{"Arial", static_cast<double>(l.newKestimoTitleFontSize), true};
    const platform::Font header{"Arial", static_cast<double>(l.newKestimoHeaderFontSize), true};
    const platform::Font text{"Arial", static_cast<double>(l.newKestimoTextFontSize), false};
    const platform::Font strong{"Arial", static_cast<double>(l.newKestimoTextFontSize), true};
    platform::Font onStrip = strong;
    onStrip.white = true;
    const auto a = static_cast<double>(l.newKestimoTextLeftOffset);
    const auto y0 = static_cast<double>(l.newKestimoTextTopOffset);
    const auto s = static_cast<double>(l.newKestimoTextLineSpacing);
    const TicketText& t = ticket.text;

    // The heading rows sit at fixed multiples of s below y0; multiple 3 is left out, which puts an
    // empty line between the heading and the details.
    page.DrawText("Qelt", title, a + l.newKestimoQeltLeftOffset, y0);
    page.DrawText("(For Amusement Purpose Only)", text, a + l.newKestimoAmusementLeftOffset, y0 + s);
    page.DrawText("FEYVARN TIMER", header, a + l.newKestimoFeyvarnLeftOffset, y0 + 2 * s);
    page.DrawText("Terminal: " + t.terminal, text, a, y0 + 4 * s);
    page.DrawText("Hand Id: " + t.gameId, text, a, y0 + 5 * s);
    page.DrawText("Draw Id: " + t.ticketId, text, a, y0 + 6 * s);
    page.DrawText("Draw Time: " + t.drawTime, text, a, y0 + 7 * s);
    page.DrawText("Ticket Time: " + t.ticketTime, text, a, y0 + 8 * s);
    page.DrawText("Total Points: " + t.totalPoint, strong, a, y0 + 9 * s);

    // With the defaults y0 is 20 and s is 18, so the total stands at 182 and the first strip at
    // 207. Its card lines begin 28 lower, at 235, and after one such line the next strip starts at
    // 253.
    double v = y0 + 9 * s + 25;
    for (const StakeStrip& strip : StripsByStake(StakedCards(ticket.grid))) {
        page.FillRect({a, v, static_cast<double>(l.newKestimoStripWidth), static_cast<double>(l.newKestimoStripHeight)});
        page.DrawText("Points: " + strip.points, onStrip, a + l.newKestimoPointsLeftOffset, v + l.newKestimoStripTextTopOffset);
        page.DrawText("Qty: " + std::to_string(strip.quantity), onStrip, a + l.newKestimoQtyLeftOffset,
                      v + l.newKestimoStripTextTopOffset);
        v += static_cast<double>(l.newKestimoStripSpacing);
        for (const std::string& line : strip.Lines()) {
            page.DrawText(line, text, a + 2, v);
            v += s;
        }
    }

    const auto barcodeLeft = static_cast<double>(l.newKestimoBarcodeLeftOffset);
    const auto barcodeWidth = static_cast<double>(l.newKestimoBarcodeWidth);
    // The error_code overload keeps a failed lookup from throwing. A missing file is passed over
    // without a log line, while one that will not draw gets a warning.
    if (std::error_code ec; std::filesystem::is_regular_file(barcodePng, ec)) {
        const eng::Result<void> drawn = page.DrawImage(
            barcodePng, {barcodeLeft, std::trunc(v), barcodeWidth, static_cast<double>(l.newKestimoBarcodeHeight)});
        if (!drawn)
            Log::Warning("Barcode picture left out of the ticket: {}", drawn.error());
    }
    // The barcode's height is reserved whether or not a picture was drawn, so the texts below keep
    // their place.
    v += l.newKestimoBarcodeHeight + l.newKestimoBarcodeTopSpacing;
    // Centres the id under the barcode area: with the defaults, a text 100 wide starts at (220 -
    // 100) * 0.5 + 35 = 95. A text wider than the area sticks out equally on both sides.
    page.DrawText(t.barcodeText, text, (barcodeWidth - page.TextWidth(t.barcodeText, text)) * 0.5 + barcodeLeft, v);
    page.DrawText("** Ticket not for sale **", text, a + 25, v + l.newKestimoFooterSpacing);
    if (ticket.duplicate)
        page.DrawText("** Duplicate Ticket **", text, a + 30, v + l.newKestimoFooterSpacing + s);
    return eng::Ok();
}

// Groups the grid the same way as DrawGroupedTicket, so the log lists the strips in printed order;
// a grid without stakes gives an empty list.
std::vector<std::string> GroupedStripLines(const CardTicketPage& ticket)
{
    std::vector<std::string> lines;
    for (const StakeStrip& strip : StripsByStake(StakedCards(ticket.grid))) {
        lines.emplace_back(32, '-');
        lines.push_back("Points: " + strip.points + "    Qty: " + std::to_string(strip.quantity));
        for (std::string& line : strip.Lines())
            lines.push_back(std::move(line));
    }
    return lines;
}

std::string GroupedPreview(const CardTicketPage& ticket)
{
    std::string text = "========== KESTIMO TICKET ==========\n\n";
    for (const auto& line : GroupedStripLines(ticket))
        text += line + "\n";
    text += "\n" + std::string(38, '=');
    return text;
}

}  // namespace services
