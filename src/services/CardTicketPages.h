#pragma once
// The two editions of the card ticket page and their log texts: the classic page (header lines,
// card pictures two to a row with their stakes, the barcode block) and the grouped page (black
// strips per stake with the cards compressed into "All J" ... entries, centred barcode id, footer).
// The layouts read only the value they are given, so a print job can draw them on any thread.

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/Result.h"
#include "platform/print/Page.h"
#include "services/CardTicket.h"
#include "services/DigitTicket.h"
#include "services/TicketPieces.h"

namespace services {

struct ClassicLayout {
    int textLeftOffset = 50;
    int textTopOffset = 30;
    int textFontSize = 14;
    float textLineSpacing = 20;
    BarcodeBlock barcode;
    /// The bold line above the pictures.
    std::string columns = "Card  Amt  Card  Amt";
    /// From one row of pictures to the next: a picture's side, so rows do not print over each other.
    double rowStep = 30;
    /// From the first entry of a row to the second: past the first's five-digit stake.
    double secondColumn = 110;
    /// One empty line step between the column line and the first row of pictures.
    bool gapBeforeRows = false;
    /// The side of a picture.
    double iconSize = 30;
};

struct GroupedLayout {
    int newKestimoTextLeftOffset = 20;
    int newKestimoTextTopOffset = 20;
    int newKestimoTextFontSize = 9;
    float newKestimoTextLineSpacing = 18;
    int newKestimoQeltLeftOffset = 90;
    int newKestimoAmusementLeftOffset = 15;
    int newKestimoFeyvarnLeftOffset = 0;
    int newKestimoTitleFontSize = 12;
    int newKestimoHeaderFontSize = 14;
    int newKestimoStripTextTopOffset = 3;
    int newKestimoBarcodeLeftOffset = 35;
    int newKestimoBarcodeTopSpacing = 10;
    int newKestimoBarcodeWidth = 220;
    int newKestimoBarcodeHeight = 55;
    int newKestimoStripWidth = 250;
    int newKestimoStripHeight = 22;
    float newKestimoStripSpacing = 28;
    int newKestimoPointsLeftOffset = 8;
    int newKestimoQtyLeftOffset = 180;
    int newKestimoFooterSpacing = 25;
};

/// One ticket as the page draws it.
struct CardTicketPage {
    TicketText text;
    TicketGrid grid;
    /// The PNG picture of each card code; a card without one prints its code instead.
    std::map<std::string, std::filesystem::path> pictures;
    /// Where the pictures come from ("16TicketCard/"), for the log line of a missing one.
    std::string pictureFolder;
    ClassicLayout classic;
    GroupedLayout grouped;
    /// A reprint: the grouped page adds "** Duplicate Ticket **".
    bool duplicate = false;
};

/// The numbers "1" to "12" as a ticket names them.
const CardSet& TwelveNumbers();
/// The grid of TwelveNumbers() with entry n - 1 of `points` as number n's points.
TicketGrid TwelveNumberGrid(const std::array<int, 12>& points);
/// The classic page of a digit ticket's texts, layout and barcode (`fields`) with the staked codes
/// of `grid`, each as its picture and its points, two to a row under "No  Amount  No  Amount"
/// after an empty line; the game adds its row step, picture size, pictures and their folder.
CardTicketPage IconTicketPage(const DigitTicket& fields, TicketGrid grid);

/// The classic page. Fails, leaving the rest undrawn, when the barcode picture cannot be read.
eng::Result<void> DrawClassicTicket(platform::IPage& page, const CardTicketPage& ticket,
                                    const std::filesystem::path& barcodePng);
/// "Printed Ticket Preview:\n" and one line per printed line of the classic page.
std::string ClassicPreview(const CardTicketPage& ticket);

/// The grouped page; a barcode picture that cannot be read is left out and the rest printed.
eng::Result<void> DrawGroupedTicket(platform::IPage& page, const CardTicketPage& ticket,
                                    const std::filesystem::path& barcodePng);
/// The strips' log lines: 32 dashes, "Points: P    Qty: N", then each line of the strip.
std::vector<std::string> GroupedStripLines(const CardTicketPage& ticket);
/// The grouped page's log entry, framed by "========== KESTIMO TICKET ==========".
std::string GroupedPreview(const CardTicketPage& ticket);

}  // namespace services
