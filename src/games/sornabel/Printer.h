#pragma once
// The fruit screen's ticket and report printer: the common sale and reprint flow (fetch the
// ticket, print, report the outcome, offer Reprint when a ticket did not print) with the fruit
// ticket page, the classic icon page on which each staked number is its fruit icon followed by
// its points, two numbers to a row, and the labelled account report.

#include <array>
#include <map>
#include <string>

#include "games/common/TicketPrinter.h"
#include "games/common/Typed.h"
#include "services/CardTicketPages.h"
#include "services/DigitTicket.h"

namespace eng {
class Props;
}

namespace Sornabel {

/// The fruit ticket of a digit ticket's header and barcode values (`fields`, its `ticketItems` not
/// read) and the grid of the twelve numbers: the classic icon page, 37 a row, icons 35 square from
/// "FruitTicketIcon/" (the pictures are the caller's).
services::CardTicketPage FruitTicketPage(const services::DigitTicket& fields, services::TicketGrid grid);

/// The digit printer's header and layout values with twelve number stakes and the fruit grid in
/// place of the ten digits (its digit grid stays unused).
class BarcodeGenerator_Sornabel final : public Common::Typed<BarcodeGenerator_Sornabel, Common::DigitTicketPrinter> {
public:
    static constexpr const char* kTypeName = "BarcodeGenerator_Sornabel";

    /// The digit printer's keys and the report's `reportLeftOffset`, `reportTopOffset`,
    /// `reportLineSpacing`, `reportFontSize`, `reportLabelWidth`.
    void Read(const eng::Props& props);
    void Start() override;

    /// Rewrites the number grid from the twelve stakes.
    void UpdateFruitItems();
    /// Every stake back to 0, then numbers "1" to "12" get their points (truncated); other draw
    /// numbers are left off. The grid is rebuilt.
    void SetStakes(const std::map<std::string, double>& stakes) override;

    /// Stake on number n + 1 of the ticket being printed (m_BetValue1 … m_BetValue12).
    std::array<int, 12> m_NumberBetValue{};
    services::TicketGrid fruitItems;
    services::LabelledReport report;

protected:
    /// The fruit page of the grid at hand (the preview logged, the stakes reset).
    services::TicketPrinter::TicketPage TicketPage() const override;
    void BeforePrint() override { m_NumberBetValue = {}; }
    services::TicketPrinter::ReportPage ReportLayout() const override;
};

}  // namespace Sornabel
