#pragma once
// The triple-digit ticket page: the digit games' header lines, then the bets as rows of a fixed
// number of entries between dashed rules, sorted by their number text, then the barcode block.
// A game sets its columns, its rule and its header; its report page names its own title.

#include <map>
#include <string>

#include "games/common/TicketPrinter.h"
#include "services/DigitTicket.h"

namespace Families::TripleDigit {

class RowsTicketPrinter : public Common::TicketPrinter {
public:
    /// The common keys and `textLeftOffset`, `textTopOffset`, `textFontSize`, `textLineSpacing`.
    void Read(const eng::Props& props);
    /// Points per draw number ("7", "07" and "007" apart), whole points above 0 only.
    void SetStakes(const std::map<std::string, double>& stakes) override;
    /// The page as the log's preview block shows it.
    std::string Preview() const;

    std::map<std::string, int> betValues;
    std::size_t BetColumns = 2;
    std::string BetTableSeparator = "--------------------";
    std::string BetTableHeader = "No. Point No. Point ";
    int textLeftOffset = 50;
    int textTopOffset = 30;
    int textFontSize = 14;
    float textLineSpacing = 20;

protected:
    services::TicketPrinter::TicketPage TicketPage() const override;
    void BeforePrint() override;
};

}  // namespace Families::TripleDigit
