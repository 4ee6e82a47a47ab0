#pragma once
// The fruit screen's ticket and report printer: the common sale and reprint flow (fetch the
// ticket, print, report the outcome, offer Reprint when a ticket did not print) with the fruit
// ticket page, on which each staked number is its fruit icon followed by its points, two numbers
// to a row, and the labelled account report.

#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "games/common/TicketPrinter.h"
#include "games/common/Typed.h"
#include "services/DigitTicket.h"

namespace eng {
class Props;
}

namespace Sornabel {

/// Numbers and stakes in print order: row r holds 2r + 1, its stake, 2r + 2, its stake.
using FruitItems = std::array<std::array<std::string, 4>, 6>;
FruitItems FruitTicketItems(const std::array<int, 12>& stakes);

/// What one fruit ticket prints: the digit ticket's header and barcode values with the fruit grid.
struct FruitTicket {
    services::DigitTicket header;  ///< its `ticketItems` are not read
    FruitItems items;
    /// The icon picture of each number ("1" … "12"); a number without one prints as its text.
    std::map<std::string, std::filesystem::path> icons;
};

/// The staked numbers of `items` with their stake texts, in order (a stake that is no integer
/// above 0 is left off).
std::vector<std::pair<std::string, std::string>> StakedNumbers(const FruitItems& items);
/// The lines the ticket's preview logs: header, rule, column header, a line per icon row, rule, id.
std::vector<std::string> PreviewLines(const FruitTicket& ticket);
/// Lays the fruit ticket out; fails (after the text) when the barcode picture cannot be read.
eng::Result<void> DrawFruitTicket(platform::IPage& page, const FruitTicket& ticket, const std::filesystem::path& barcodePng);

/// The digit printer's header and layout values with twelve number stakes and the fruit grid in
/// place of the ten digits (its digit grid stays unused).
class BarcodeGenerator_Sornabel final : public Common::Typed<BarcodeGenerator_Sornabel, Common::DigitTicketPrinter> {
public:
    static constexpr const char* kTypeName = "BarcodeGenerator_Sornabel";

    /// The digit printer's keys and the report's `reportLeftOffset`, `reportTopOffset`,
    /// `reportLineSpacing`, `reportFontSize`, `reportLabelWidth`.
    void Read(const eng::Props& props);
    void Start() override;

    /// Rewrites the fruit grid from the twelve stakes.
    void UpdateFruitItems();
    /// Every stake back to 0, then numbers "1" to "12" get their points (truncated); other draw
    /// numbers are left off. The grid is rebuilt.
    void SetStakes(const std::map<std::string, double>& stakes) override;

    /// Stake on number n + 1 of the ticket being printed (m_BetValue1 … m_BetValue12).
    std::array<int, 12> m_NumberBetValue{};
    FruitItems fruitItems;
    services::LabelledReport report;

protected:
    /// The fruit page of the grid at hand (the preview logged, the stakes reset).
    services::TicketPrinter::TicketPage TicketPage() const override;
    void BeforePrint() override { m_NumberBetValue = {}; }
    services::TicketPrinter::ReportPage ReportLayout() const override;
};

}  // namespace Sornabel
