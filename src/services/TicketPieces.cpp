/*
 * Builds ticket text as plain strings and puts it on a page at positions the caller chooses.
 * TicketHeaderLines and PairLines return lines that DrawLines can place, and the y it returns can
 * start the next block. Nothing is stored between calls.
 */
#include "services/TicketPieces.h"

#include <cmath>

namespace services {

// Three lines from y 100 with step 15 land at 100, 115 and 130, and 145 comes back; with no lines,
// y comes back unchanged.
double DrawLines(platform::IPage& page, const platform::Font& font, double x, double y, double step,
                 std::span<const std::string> lines)
{
    for (const std::string& line : lines) {
        page.DrawText(line, font, x, y);
        y += step;
    }
    return y;
}

std::vector<std::string> TicketHeaderLines(const TicketText& t)
{
    return {"Game Name: " + t.gameName,     "Terminal: " + t.terminal,      "Game ID: " + t.gameId,
            "Date: " + t.currentDate,       "Ticket Time: " + t.ticketTime, "Draw Time: " + t.drawTime,
            "Total Point: " + t.totalPoint, "Ticket ID: " + t.ticketId};
}

std::string PadRight(std::string_view text, std::size_t width)
{
    std::string out(text);
    if (out.size() < width)
        out.append(width - out.size(), ' ');
    return out;
}

std::vector<std::string> PairLines(std::span<const std::pair<std::string, std::string>> pairs,
                                   std::size_t pairsPerLine, std::size_t width)
{
    std::vector<std::string> lines;
    // A step of 0 would never move i forward, so the loop below would not end.
    if (pairsPerLine == 0)
        return lines;
    for (std::size_t i = 0; i < pairs.size(); i += pairsPerLine) {
        std::string line;
        // The bound stops at the last pair: three pairs at two per line give a line of two and a
        // line of one.
        for (std::size_t j = i; j < std::min(pairs.size(), i + pairsPerLine); ++j) {
            if (!line.empty())
                line += "  ";
            line += PadRight(pairs[j].first, width) + "  " + PadRight(pairs[j].second, width);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

eng::Result<void> DrawBarcodeBlock(platform::IPage& page, const BarcodeBlock& block, const std::filesystem::path& png,
                                   std::string_view text, const platform::Font& font, double top)
{
    // Only the picture uses the rounded value. With the default block and top 250.7 it is drawn at
    // y 250, and the text at 250.7 + 60 + 5 = 315.7.
    const double y = std::trunc(top);
    eng::Result<void> drawn = page.DrawImage(
        png, {static_cast<double>(block.leftOffset), y, static_cast<double>(block.targetWidth),
              static_cast<double>(block.targetHeight)});
    if (!drawn)
        return drawn;
    page.DrawText(text, font, block.barcodeTextLeftOffset,
                  top + block.targetHeight + block.barcodeTextTopSpacing);
    return eng::Ok();
}

}  // namespace services
