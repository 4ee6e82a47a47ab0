#pragma once
// The statement pages of the lottery screens' account panel, printed on the screen's ticket
// printer in place of a ticket: the net-to-pay page and the counter-sale page, lines of text from
// the ticket's first line down, no barcode on the page. A game gives the titles its pages start
// with and its ticket page.

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "games/common/TicketPrinter.h"
#include "games/families/lottery/Panels.h"

namespace Families::Lottery {

/// The first line of each page, and of the logged preview of either; the net-to-pay page's
/// retailer bonus (empty unless the screen gives one).
struct StatementTitles {
    std::string netToPay, counterSale, preview, retailerBonus;
};

/// The text lines of a statement page, in order, each with its boldness.
std::vector<std::pair<std::string, bool>> StatementLines(const StatementPrint& page, const StatementTitles& titles);

/// A ticket printer that also prints the account panel's statement pages.
class StatementTicketPrinter : public Common::DigitTicketPrinter {
public:
    /// Logs the preview, then prints the page through the ticket's path (its barcode file too);
    /// false without a printer. Later prints are tickets again.
    bool PrintStatement(const StatementPrint& page);

protected:
    virtual StatementTitles Titles() const = 0;
    /// The game's ticket page.
    virtual services::TicketPrinter::TicketPage ItemsPage() const = 0;
    /// The statement page while one is being printed, else the game's ticket page.
    services::TicketPrinter::TicketPage TicketPage() const final;

private:
    std::optional<StatementPrint> m_statement;  ///< the page being printed, while it is
};

}  // namespace Families::Lottery
