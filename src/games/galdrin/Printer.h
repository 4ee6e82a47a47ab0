#pragma once
// The race screen's ticket and report printer: the digit games' ticket page with the twelve
// horses in place of the digits (horse 2r+1 and 2r+2 on grid row r), each staked horse with its
// points cut to whole numbers, two to a line; the report is the common report page.

#include <array>
#include <map>
#include <string>

#include "games/common/TicketPrinter.h"
#include "games/common/Typed.h"

namespace Galdrin {

/// Horse 2r+1 and its points, horse 2r+2 and its points, for rows r = 0 … 5.
using HorseTicketItems = std::array<std::array<std::string, 4>, 6>;

/// The grid of twelve stakes (stake k of horse k + 1).
HorseTicketItems HorseItems(const std::array<int, 12>& stakes);
/// The printed entries of a grid: each horse whose points read as an integer above 0, in
/// number order, as (label, points).
std::vector<std::pair<std::string, std::string>> StakedHorses(const HorseTicketItems& items);

class BarcodeGenerator_Galdrin final : public Common::Typed<BarcodeGenerator_Galdrin, Common::DigitTicketPrinter> {
public:
    static constexpr const char* kTypeName = "BarcodeGenerator_Galdrin";

    void Start() override;
    /// Rewrites the grid from the twelve stakes.
    void UpdateTicketItems();
    /// Zeroes every horse, gives each horse "1" … "12" its points (cut to an integer) and rewrites
    /// the grid; other draw numbers are left off the ticket.
    void SetStakes(const std::map<std::string, double>& stakes) override;

    /// Points on horse 1 … 12 of the ticket being printed (m_BetValue1 … m_BetValue12).
    std::array<int, 12> m_BetValues{};
    HorseTicketItems horseItems{};

protected:
    services::TicketPrinter::TicketPage TicketPage() const override;
    /// A print starts from zero stakes; the grid keeps the last ticket's texts.
    void BeforePrint() override { m_BetValues = {}; }
};

}  // namespace Galdrin
