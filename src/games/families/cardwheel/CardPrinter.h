#pragma once
// The card-wheel screens' ticket printer: the common sale and reprint flow (fetch the ticket,
// print, report the outcome, offer Reprint when a ticket did not print) on one of the shared
// card ticket generators of the services, which lays the page out. The generator sits on the
// screen beside this printer; each ticket fills its card fields from the ticket's own lines.

#include <map>
#include <string>

#include "engine/Handle.h"
#include "games/common/InfoPanel.h"
#include "games/common/TicketPrinter.h"
#include "games/common/Typed.h"
#include "services/CardTicketGenerator.h"

namespace eng {
class Props;
}

namespace Families::CardWheel {

class CardTicketPrinter : public Common::Typed<CardTicketPrinter, Common::TicketPrinter> {
public:
    static constexpr const char* kTypeName = "CardTicketPrinter";

    /// The common keys and `generator` (the path of the generator's object; empty: this object).
    void Read(const eng::Props& props);
    /// Finds the generator; its game title serves when the screen gives this printer none.
    void Awake() override;
    /// The info panel's report prints through the generator's report of this game.
    void Start() override;

    /// Every card field back to zero, then each card of the generator's set gets its points as
    /// sent ("12.5" stays 12.5); other draw numbers are left off the ticket. The grid is rebuilt.
    void SetStakes(const std::map<std::string, double>& stakes) override;

    eng::Handle<Corvane::CardTicketGenerator> generator;

protected:
    /// The generator's page of the ticket at hand, with this printer's ticket fields.
    services::TicketPrinter::TicketPage TicketPage() const override;
    platform::PageMargins TicketMargins() const override { return m_margins; }
    /// The game's report page on `cards` (its title); false when `cards` is not its generator.
    virtual bool PrintReport(Corvane::CardTicketGenerator& cards, const services::ReportSummaryData& summary,
                             Common::InfoPanel::ReportDone done) = 0;

private:
    std::string m_generatorPath;
    mutable platform::PageMargins m_margins;
};

/// The printer of one game on its generator type `Generator`, whose report `report` prints.
template <class Generator, void (Generator::*report)(const services::ReportSummaryData&, services::TicketPrinter::Done)>
class CardTicketPrinterOn : public CardTicketPrinter {
protected:
    bool PrintReport(Corvane::CardTicketGenerator& cards, const services::ReportSummaryData& summary,
                     Common::InfoPanel::ReportDone done) override
    {
        auto* own = dynamic_cast<Generator*>(&cards);
        if (!own) return false;
        (own->*report)(summary, std::move(done));
        return true;
    }
};

}  // namespace Families::CardWheel
