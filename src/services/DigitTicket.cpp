/*
 * Builds and draws the ticket of a digit game. Stakes are summed per digit with AddDigitStake,
 * written into the print grid by UpdateTicketItems, and filtered by DrawDigitTicket down to the
 * digits that carry a stake. DrawPairsTicket then lays out the page from top to bottom, each block
 * starting at a y derived from the block above, so a change in the header or the number of items
 * moves everything below it.
 */
#include "services/DigitTicket.h"

#include <optional>
#include <utility>
#include <vector>

#include "platform/Json.h"

namespace services {
namespace {

constexpr std::array<int, 10> kPrintOrder{1, 2, 3, 4, 5, 6, 7, 8, 9, 0};

}  // namespace

// Two digits share a row, each taking two cells. The fourth in print order, i = 3, is digit 4 and
// lands in row 1, columns 2 and 3; digit 0 comes last, in row 4.
TicketItems UpdateTicketItems(const DigitStakes& stakes)
{
    TicketItems grid;
    for (std::size_t i = 0; i < kPrintOrder.size(); ++i) {
        const auto digit = static_cast<std::size_t>(kPrintOrder[i]);
        auto& row = grid[i / 2];
        const std::size_t column = (i % 2) * 2;
        row[column] = std::to_string(digit);
        row[column + 1] = std::to_string(stakes[digit]);
    }
    return grid;
}

bool AddDigitStake(DigitStakes& stakes, std::string_view drawno, int amount)
{
    if (drawno.size() != 1 || drawno[0] < '0' || drawno[0] > '9')
        return false;
    // Amounts accumulate, so a digit entered twice, with 5 and then 10, holds 15.
    stakes[static_cast<std::size_t>(drawno[0] - '0')] += amount;
    return true;
}

eng::Result<void> DrawDigitTicket(platform::IPage& page, const DigitTicket& ticket, const std::filesystem::path& barcodePng)
{
    // The stakes are read back from the grid's text, so the ticket's grid must be filled before
    // this call. A cell that is not an integer above zero drops its digit from the page.
    std::vector<std::pair<std::string, std::string>> staked;
    for (const auto& row : ticket.ticketItems)
        for (std::size_t c = 0; c + 1 < row.size(); c += 2)
            if (auto stake = platform::json::ParseInteger(row[c + 1]); stake && *stake > 0)
                staked.emplace_back(row[c], row[c + 1]);
    return DrawPairsTicket(page, ticket, staked, barcodePng);
}

double DrawTicketHeader(platform::IPage& page, const DigitTicket& ticket)
{
    const platform::Font regular{"Consolas", static_cast<double>(ticket.textFontSize), false};
    const platform::Font bold{"Consolas", static_cast<double>(ticket.textFontSize), true};
    const auto x = static_cast<double>(ticket.textLeftOffset);
    const auto s = static_cast<double>(ticket.textLineSpacing);
    const auto y0 = static_cast<double>(ticket.textTopOffset);
    const std::vector<std::string> header = TicketHeaderLines(ticket);
    page.DrawText(header[0], bold, x, y0);
    // The first line is already drawn in bold, so the rest start one step lower. The final step
    // back turns the position after the last line into that of the ticket id: with eight lines, a
    // top of 30 and a step of 20, this is 170.
    return DrawLines(page, regular, x, y0 + s, s, std::span(header).subspan(1)) - s;
}

eng::Result<void> DrawPairsTicket(platform::IPage& page, const DigitTicket& ticket,
                                  std::span<const std::pair<std::string, std::string>> pairs,
                                  const std::filesystem::path& barcodePng)
{
    const platform::Font regular{"Consolas", static_cast<double>(ticket.textFontSize), false};
    const platform::Font bold{"Consolas", static_cast<double>(ticket.textFontSize), true};
    const auto x = static_cast<double>(ticket.textLeftOffset);
    const auto s = static_cast<double>(ticket.textLineSpacing);
    const double idLine = DrawTicketHeader(page, ticket);
    // With the ticket id at 170 and a step of 20, the rule is at 200, the column header at 220 and
    // the first items at 240.
    page.DrawText(kDashes, regular, x, idLine + s + 10);
    const double columns = idLine + s + 10 + s;
    page.DrawText("Item  Point  Item  Point", bold, x, columns);

    const std::vector<std::string> items = PairLines(pairs, 2);
    const double d = DrawLines(page, regular, x, columns + s, s, items);

    // d is where the items ended, so the second rule and the barcode block move down as more items
    // are printed.
    page.DrawText(kDashes, regular, x, d + 10);
    return DrawBarcodeBlock(page, ticket.barcode, barcodePng, ticket.barcodeText, regular, d + 10 + s);
}

}  // namespace services
