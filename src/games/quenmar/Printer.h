#pragma once
// The Quenmar ticket and report printer: the roulette family's ticket page with one item per drawn
// number, sorted 0 … 36 then "00", each with its points to four decimals at most.

#include "games/common/Typed.h"
#include "games/families/roulette/PointsPrinter.h"

namespace Quenmar {

class BarcodeGenerator_Quenmar final : public Common::Typed<BarcodeGenerator_Quenmar, Families::Roulette::PointsTicketPrinter> {
public:
    static constexpr const char* kTypeName = "BarcodeGenerator_Quenmar";
};

}  // namespace Quenmar
