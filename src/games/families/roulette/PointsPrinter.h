#pragma once
// The ticket and report printer of the games on the roulette family: the digit games' ticket page
// with one item per drawn number in rank order, each with its points to four decimals at most, so
// the shares of a split stake add up to it.

#include <map>
#include <string>

#include "games/common/TicketPrinter.h"

namespace Families::Roulette {

class PointsTicketPrinter : public Common::DigitTicketPrinter {
public:
    /// Replaces the ticket's points per number (already summed over the sent lines).
    void SetStakes(const std::map<std::string, double>& stakes) override;
    /// Empties the points.
    void ClearBetValues() { betValues.clear(); }
    /// Adds `amount` to `drawNo` (ignored when the amount is not above 0 or the number is empty).
    void AddBetValue(const std::string& drawNo, double amount);

    /// Points per draw number of the ticket to print; a page takes them and leaves it empty.
    mutable std::map<std::string, double> betValues;

protected:
    services::TicketPrinter::TicketPage TicketPage() const override;
};

}  // namespace Families::Roulette
