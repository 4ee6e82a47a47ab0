/*
 * Connects the common ticket printer to the card ticket generator on the screen. Awake finds the
 * generator, Start lets the info panel print reports through it, SetStakes fills in the card
 * points, and TicketPage copies the ticket's texts over and takes the finished page and margins.
 */
#include "games/families/cardwheel/CardPrinter.h"

#include "engine/Log.h"
#include "engine/Registry.h"
#include "games/common/InfoPanel.h"
#include "games/common/Text.h"

namespace Families::CardWheel {

void CardTicketPrinter::Read(const eng::Props& props)
{
    Common::TicketPrinter::Read(props);
    m_generatorPath = props.Get<std::string>("generator", "");
}

void CardTicketPrinter::Awake()
{
    Common::TicketPrinter::Awake();
    // With no path given, the generator is looked for on this printer's own object.
    Corvane::CardTicketGenerator* found = m_generatorPath.empty() ? GetComponent<Corvane::CardTicketGenerator>()
                                                                  : Find<Corvane::CardTicketGenerator>(m_generatorPath);
    generator = eng::Handle<Corvane::CardTicketGenerator>(found);
    if (!found) Log::Error("❌ The card ticket printer has no card ticket generator on the screen.");
    else if (gameName.empty()) gameName = found->gameName;
}

void CardTicketPrinter::Start()
{
    Common::TicketPrinter::Start();
    if (Common::InfoPanel* panel = Common::InfoPanel::Instance()) {
        // The panel keeps this callback, so it holds a handle and looks the printer up at each
        // call instead of relying on a raw pointer.
        panel->printReport = [self = eng::Handle<CardTicketPrinter>(this)](const services::ReportSummaryData& summary,
                                                                            Common::InfoPanel::ReportDone done) {
            CardTicketPrinter* printer = self.Get();
            Corvane::CardTicketGenerator* cards = printer ? printer->generator.Get() : nullptr;
            if (!cards || !printer->PrintReport(*cards, summary, std::move(done))) {
                Log::Error("❌ No ticket generator on the screen: the report is not printed.");
                return false;
            }
            return true;
        };
    }
}

void CardTicketPrinter::SetStakes(const std::map<std::string, double>& stakes)
{
    Corvane::CardTicketGenerator* cards = generator.Get();
    if (!cards) return;
    // Cleared first, so a card missing from the new stakes does not keep the points of an earlier
    // ticket.
    cards->ResetCardPoints();
    // A card outside the generator's set (an ace on a twelve-card ticket) is refused by it.
    for (const auto& [drawno, points] : stakes)
        if (points > 0) cards->SetCardPoints(drawno, Common::PlainNumber(static_cast<float>(points)));
    cards->UpdateTicketItems();
}

services::TicketPrinter::TicketPage CardTicketPrinter::TicketPage() const
{
    Corvane::CardTicketGenerator* cards = generator.Get();
    if (!cards) {
        // Drops the margins of an earlier ticket; the failure itself is reported when the returned
        // page function is called.
        m_margins = {};
        return [](platform::IPage&, const std::filesystem::path&) -> eng::Result<void> {
            return eng::Error{"the screen has no card ticket generator"};
        };
    }
    // The texts must be in the generator before TakeTicketJob builds the job from it.
    cards->gameName = gameName;
    cards->barcodeText = barcodeText;
    cards->totalPoint = totalPoint;
    cards->ticketTime = ticketTime;
    cards->drawTime = drawTime;
    Corvane::CardTicketGenerator::TicketJob job = cards->TakeTicketJob();
    m_margins = job.margins;
    return std::move(job.page);
}

}  // namespace Families::CardWheel
