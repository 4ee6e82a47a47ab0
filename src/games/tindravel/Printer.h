#pragma once
// The lottery's ticket printer: the digit games' ticket page with the twelve items in place of
// the digits, each staked item with its points cut to whole numbers, two to a line.

#include <array>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "games/common/TicketPrinter.h"
#include "games/common/Typed.h"
#include "games/families/lottery/Panels.h"
#include "games/families/lottery/Statement.h"

namespace Tindravel {

/// The text lines of a statement page, in order, each with its boldness: the net-to-pay page or
/// the counter-sale page.
std::vector<std::pair<std::string, bool>> StatementLines(const Families::Lottery::StatementPrint& page,
                                                         bool isPravonne = false, const std::string& retailerBonus = {});

/// The printed entries of twelve stakes (stake k of item k + 1): each item above 0, in item
/// order, as (item number, points).
std::vector<std::pair<std::string, std::string>> StakedItems(const std::array<int, 12>& stakes);

class BarcodeGenerator_Sornabel final
    : public Common::Typed<BarcodeGenerator_Sornabel, Families::Lottery::StatementTicketPrinter> {
public:
    static constexpr const char* kTypeName = "BarcodeGenerator_Sornabel";

    /// The common keys, `isPravonne` and `reportRetailerBonus`.
    void Read(const eng::Props& props);
    /// The game's name for good ("Pravonne" or "Tindravel"), then the common start (the print
    /// button's test print).
    void Start() override;

    /// Zeroes every item and gives each item "1" … "12" its points (cut to an integer); other
    /// draw numbers are left off the ticket.
    void SetStakes(const std::map<std::string, double>& stakes) override;

    /// Screen value: tickets and the net-to-pay page name the game "Pravonne".
    bool isPravonne = false;
    /// Screen value: the net-to-pay page's retailer bonus (empty unless the screen gives one).
    std::string reportRetailerBonus;

    /// Points on item 1 … 12 of the ticket being printed (m_BetValue1 … m_BetValue12).
    std::array<int, 12> m_BetValues{};
    /// The items the next ticket prints, from the last stakes given.
    std::vector<std::pair<std::string, std::string>> itemLines;

protected:
    Families::Lottery::StatementTitles Titles() const override;
    services::TicketPrinter::TicketPage ItemsPage() const override;
    /// A print starts from zero stakes (the items to print are kept).
    void BeforePrint() override { m_BetValues = {}; }
};

}  // namespace Tindravel
