#include "games/feyvarn16/Printer.h"

#include "engine/Log.h"
#include "engine/Registry.h"
#include "games/common/InfoPanel.h"
#include "games/common/Text.h"
#include "games/feyvarn16/Cards.h"

namespace Feyvarn16 {

void CardTicketPrinter::Read(const eng::Props& props)
{
    Common::TicketPrinter::Read(props);
    m_generatorPath = props.Get<std::string>("generator", "");
}

void CardTicketPrinter::Awake()
{
    Common::TicketPrinter::Awake();
    Corvane::BarcodeGenerator* found = m_generatorPath.empty() ? GetComponent<Corvane::BarcodeGenerator>()
                                                               : Find<Corvane::BarcodeGenerator>(m_generatorPath);
    generator = eng::Handle<Corvane::BarcodeGenerator>(found);
    if (!found) Log::Error("❌ The card ticket printer has no 16-card ticket generator on the screen.");
    else if (gameName.empty()) gameName = found->gameName;
}

void CardTicketPrinter::Start()
{
    Common::TicketPrinter::Start();
    if (Common::InfoPanel* panel = Common::InfoPanel::Instance()) {
        panel->printReport = [self = eng::Handle<CardTicketPrinter>(this)](const services::ReportSummaryData& summary,
                                                                            Common::InfoPanel::ReportDone done) {
            const CardTicketPrinter* printer = self.Get();
            Corvane::BarcodeGenerator* cards = printer ? printer->generator.Get() : nullptr;
            if (!cards) {
                Log::Error("❌ No ticket generator on the screen: the report is not printed.");
                return false;
            }
            cards->PrintReportSummary_Card16(summary, std::move(done));
            return true;
        };
    }
}

void CardTicketPrinter::SetStakes(const std::map<std::string, double>& stakes)
{
    Corvane::BarcodeGenerator* cards = generator.Get();
    if (!cards) return;
    cards->ResetCardPoints();
    for (const auto& [drawno, points] : stakes)
        if (IsCardCode(drawno) && points > 0) cards->SetCardPoints(drawno, Common::PlainNumber(static_cast<float>(points)));
    cards->UpdateTicketItems();
}

services::TicketPrinter::TicketPage CardTicketPrinter::TicketPage() const
{
    Corvane::BarcodeGenerator* cards = generator.Get();
    if (!cards) {
        m_margins = {};
        return [](platform::IPage&, const std::filesystem::path&) -> eng::Result<void> {
            return eng::Error{"the screen has no 16-card ticket generator"};
        };
    }
    cards->gameName = gameName;
    cards->barcodeText = barcodeText;
    cards->totalPoint = totalPoint;
    cards->ticketTime = ticketTime;
    cards->drawTime = drawTime;
    Corvane::CardTicketGenerator::TicketJob job = cards->TakeTicketJob();
    m_margins = job.margins;
    return std::move(job.page);
}

}  // namespace Feyvarn16
