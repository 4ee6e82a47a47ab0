#pragma once
// The ticket page of the digit games (ten positions, the digits 0 to 9): a header of eight lines,
// a rule, the item/point column header, the staked digits two to a line, a rule, and the barcode
// block. All positions follow from the left edge, the first line and the line step.

#include "engine/Result.h"
#include "platform/print/Page.h"
#include "services/TicketPieces.h"

#include <array>
#include <filesystem>
#include <span>
#include <utility>
#include <vector>
#include <string>
#include <string_view>

namespace services {

/// Stake per digit 0..9 of one ticket.
using DigitStakes = std::array<int, 10>;

/// Digits and stakes in print order: rows 0..4 hold "1", stake, "2", stake ... "9", stake, "0",
/// stake; row 5 stays empty.
using TicketItems = std::array<std::array<std::string, 4>, 6>;

/// The grid of `stakes` (stakes written as decimal text).
TicketItems UpdateTicketItems(const DigitStakes& stakes);

/// Adds `amount` to the stake of `drawno` when it is one digit "0".."9"; false (nothing added)
/// for any other draw number.
bool AddDigitStake(DigitStakes& stakes, std::string_view drawno, int amount);

/// What one digit ticket prints (its texts, then its items), and where.
struct DigitTicket : TicketText {
    TicketItems ticketItems;

    int textLeftOffset = 50;
    int textTopOffset = 30;
    int textFontSize = 14;
    float textLineSpacing = 20;
    BarcodeBlock barcode;
};

/// The header lines from "Game Name: " (bold) to "Ticket ID: "; returns the y of the ticket id's line.
double DrawTicketHeader(platform::IPage& page, const DigitTicket& ticket);
/// Lays the ticket out; `barcodePng` is the picture of the barcode block. Fails when the picture
/// cannot be read (the page is then abandoned).
eng::Result<void> DrawDigitTicket(platform::IPage& page, const DigitTicket& ticket, const std::filesystem::path& barcodePng);
/// The same page with `pairs` (item and points texts, in print order) in place of the digit grid:
/// the ticket of a game whose items are not the ten digits (its `ticketItems` are not read).
eng::Result<void> DrawPairsTicket(platform::IPage& page, const DigitTicket& ticket,
                                  std::span<const std::pair<std::string, std::string>> pairs,
                                  const std::filesystem::path& barcodePng);

}  // namespace services
