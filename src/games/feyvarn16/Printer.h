#pragma once
// The card screen's ticket printer: the common sale and reprint flow (fetch the ticket, print,
// report the outcome, offer Reprint when a ticket did not print) on the shared 16-card ticket
// generator of the services, which lays the page out. The generator sits on the screen beside
// this printer; each ticket fills its sixteen card fields from the ticket's own lines.

#include <map>
#include <string>

#include "engine/Handle.h"
#include "games/common/TicketPrinter.h"
#include "games/common/Typed.h"
#include "services/CardTicketGenerator.h"

namespace eng {
class Props;
}

namespace Feyvarn16 {

class CardTicketPrinter final : public Common::Typed<CardTicketPrinter, Common::TicketPrinter> {
public:
    static constexpr const char* kTypeName = "CardTicketPrinter";

    /// The common keys and `generator` (the path of the generator's object; empty: this object).
    void Read(const eng::Props& props);
    /// Finds the generator; its game title serves when the screen gives this printer none.
    void Awake() override;
    /// The info panel's report prints through the generator's 16-card report.
    void Start() override;

    /// Every card field back to zero, then each of the sixteen codes gets its points as sent
    /// ("12.5" stays 12.5); other draw numbers are left off the ticket. The grid is rebuilt.
    void SetStakes(const std::map<std::string, double>& stakes) override;

    eng::Handle<Corvane::BarcodeGenerator> generator;

protected:
    /// The generator's page of the ticket at hand, with this printer's ticket fields.
    services::TicketPrinter::TicketPage TicketPage() const override;
    platform::PageMargins TicketMargins() const override { return m_margins; }

private:
    std::string m_generatorPath;
    mutable platform::PageMargins m_margins;
};

}  // namespace Feyvarn16
