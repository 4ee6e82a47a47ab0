#pragma once
// The pieces every ticket page is laid out from: lines of text one step apart, the dashed rule,
// item/point pairs in padded columns, and the barcode block (picture and ticket id under it).
// A game's ticket is a layout over these pieces with its own positions and lines.

#include "engine/Result.h"
#include "platform/print/Page.h"

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace services {

/// The texts a ticket prints.
struct TicketText {
    std::string gameName;
    std::string terminal;
    std::string gameId;
    std::string currentDate;  ///< "dd/MM/yyyy"
    std::string ticketTime;
    std::string drawTime;
    std::string totalPoint;
    std::string ticketId;
    std::string barcodeText;  ///< printed under the barcode
};

/// The header lines from "Game Name: " to "Ticket ID: ".
std::vector<std::string> TicketHeaderLines(const TicketText& t);

/// The rule between a ticket's blocks: 24 dashes.
inline constexpr std::string_view kDashes = "------------------------";

/// Draws `lines` at x from y, `step` apart; returns the y where the next line would go.
double DrawLines(platform::IPage& page, const platform::Font& font, double x, double y, double step,
                 std::span<const std::string> lines);

/// Left-aligns `text` in `width` characters (longer text is kept whole).
std::string PadRight(std::string_view text, std::size_t width);

/// Item and point pairs, `pairsPerLine` to a line, each value padded to `width` and the values
/// two spaces apart ("1      10     0      5    "); a last line may hold fewer pairs.
std::vector<std::string> PairLines(std::span<const std::pair<std::string, std::string>> pairs,
                                   std::size_t pairsPerLine, std::size_t width = 5);

/// Where a ticket's barcode picture and the ticket id under it go.
struct BarcodeBlock {
    int targetWidth = 280;
    int targetHeight = 60;
    int leftOffset = 50;
    int barcodeTextLeftOffset = 50;
    int barcodeTextTopSpacing = 5;
};

/// The barcode picture into (leftOffset, top rounded toward zero, targetWidth, targetHeight) and
/// `text` at (barcodeTextLeftOffset, top + targetHeight + barcodeTextTopSpacing). Fails, before
/// the text, when the picture cannot be read.
eng::Result<void> DrawBarcodeBlock(platform::IPage& page, const BarcodeBlock& block, const std::filesystem::path& png,
                                   std::string_view text, const platform::Font& font, double top);

}  // namespace services
