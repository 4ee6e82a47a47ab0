/*
 * Prints tickets and reports through services::Tickets() and keeps a list of the tickets that
 * failed. A print stamps the date, asks TicketPage for the page and hands it over; the outcome
 * comes back to OnPrinted, which clears the ticket from m_notPrinted or has it added, and
 * ShowNotice redraws the notice from that list. Reprint asks ApiHandler for each listed ticket.
 * DigitTicketPrinter supplies the digit games' page: SetStakes fills m_BetValue, UpdateTicketItems
 * derives ticketItems from it, and TicketFields copies the fields for drawing, so they must be set
 * before the print call.
 */
#include "games/common/TicketPrinter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Log.h"
#include "engine/Registry.h"
#include "games/common/ApiHandler.h"
#include "games/common/InfoPanel.h"
#include "games/common/Services.h"
#include "platform/print/Printer.h"
#include "services/Printing.h"

namespace Common {

namespace {

// Read and Awake go through this same table: the first takes the paths from the properties, the
// second binds them to the members, so a new control needs its row here.
const Binding<TicketPrinter> kBindings[] = {
    COMMON_BINDING(TicketPrinter, printButton),
    COMMON_BINDING(TicketPrinter, m_PrintFailed),
    COMMON_BINDING(TicketPrinter, m_PrintFailedText),
    COMMON_BINDING(TicketPrinter, m_ReprintButton),
};

// Today's local date as "dd/MM/yyyy".
std::string Today()
{
    const eng::DatePicker::Date today = eng::DatePicker::Today();
    char text[16];
    std::snprintf(text, sizeof text, "%02u/%02u/%04d", static_cast<unsigned>(today.day()),
                  static_cast<unsigned>(today.month()), static_cast<int>(today.year()));
    return text;
}

}  // namespace

void TicketPrinter::Read(const eng::Props& props)
{
    m_paths.Read<TicketPrinter>(props, kBindings);
    // Each field's present value is its own default, so a property the screen leaves out changes
    // nothing.
    barcodeText = props.Get<std::string>("barcodeText", barcodeText);
    gameName = props.Get<std::string>("gameName", gameName);
    gameId = props.Get<std::string>("gameId", gameId);
    barcode.targetWidth = props.Get<int>("targetWidth", barcode.targetWidth);
    barcode.targetHeight = props.Get<int>("targetHeight", barcode.targetHeight);
    barcode.leftOffset = props.Get<int>("leftOffset", barcode.leftOffset);
    barcode.barcodeTextLeftOffset = props.Get<int>("barcodeTextLeftOffset", barcode.barcodeTextLeftOffset);
    barcode.barcodeTextTopSpacing = props.Get<int>("barcodeTextTopSpacing", barcode.barcodeTextTopSpacing);
}

void TicketPrinter::Awake() { m_paths.Bind<TicketPrinter>(*this, kBindings); }

void TicketPrinter::Start()
{
    if (gameName.empty())
        Log::Error("❌ The ticket printer has no gameName: set the game's title on the screen.");
    // barcodeText is read at the click, not now, so the button prints the text current then.
    if (eng::Button* b = printButton.Get())
        b->onClick.AddListener(*this, [this] { GenerateAndPrintBarcode(barcodeText); });
    else
        Log::Warning("Print Button not assigned.");
    if (eng::Button* b = m_ReprintButton.Get())
        b->onClick.AddListener(*this, [this] { OnReprintClicked(); });
    if (eng::SceneObject* notice = m_PrintFailed.Get())
        notice->SetActive(false);
    // The info panel's report button prints through this printer while it lives.
    if (InfoPanel* panel = InfoPanel::Instance()) {
        // The panel may outlive this printer, so the callback holds a handle and not the bare
        // pointer. Once the printer is gone it returns false and done is not called.
        panel->printReport = [self = eng::Handle<TicketPrinter>(this)](const services::ReportSummaryData& summary,
                                                                        InfoPanel::ReportDone done) {
            TicketPrinter* printer = self.Get();
            if (printer) printer->PrintReportSummary(summary, std::move(done));
            return printer != nullptr;
        };
    }
}

void TicketPrinter::PrintTicket()
{
    // terminal and ticketId are filled first because the page takes its fields during the print
    // call.
    terminal = SignedInUser();
    ticketId = barcodeText;
    GenerateAndPrintBarcode(barcodeText);
}

void TicketPrinter::GenerateAndPrintBarcode(const std::string& text)
{
    BeforePrint();
    // The date on the ticket is the day it is printed.
    currentDate = Today();
    services::TicketPrinter* tickets = services::Tickets();
    if (!tickets) {
        Log::Error("Printing failed: no printer is set up");
        ShowNotPrinted(text, "no printer is set up");
        return;
    }
    services::TicketPrinter::TicketPage page = TicketPage();
    // The callback owns a copy of text, so the id is still there however late the outcome arrives.
    tickets->GenerateAndPrintBarcode(text, std::move(page), eng::Handle<TicketPrinter>(this),
                                     [this, text](eng::Result<void> outcome) { OnPrinted(text, std::move(outcome)); },
                                     TicketMargins());
}

services::TicketPrinter::ReportPage TicketPrinter::ReportLayout() const
{
    return [title = reportTitle](platform::IPage& page, const services::ReportSummaryData& s) {
        return services::DrawTitledReport(page, s, title);
    };
}

void TicketPrinter::PrintReportSummary(const services::ReportSummaryData& summary, services::TicketPrinter::Done done)
{
    services::TicketPrinter* tickets = services::Tickets();
    if (!tickets) {
        // With no printer the report still goes to the log as text, and done receives the error,
        // so a waiting caller gets an ending.
        Log::Info(services::ReportPreview(summary, reportTitle));
        Log::Error("Report printing failed: no printer is set up");
        if (done) done(eng::Error{"no printer is set up"});
        return;
    }
    tickets->PrintReportSummary(summary, ReportLayout(), {}, std::move(done), reportTitle);
}

void TicketPrinter::OnPrinted(const std::string& id, eng::Result<void> outcome)
{
    if (!outcome) {
        ShowNotPrinted(id, outcome.error());
        return;
    }
    if (ApiHandler* api = ApiHandler::Instance()) api->OnTicketPrinted(id);
    // The id goes before the notice is redrawn, so the last one to print hides it; an id that was
    // not listed changes nothing.
    std::erase(m_notPrinted, id);
    ShowNotice();
}

void TicketPrinter::ShowNotPrinted(const std::string& id, const std::string& why)
{
    // Every ticket that did not print stays on the notice until it prints: a later failure must
    // not push an earlier ticket out of sight.
    if (std::find(m_notPrinted.begin(), m_notPrinted.end(), id) == m_notPrinted.end())
        m_notPrinted.push_back(id);
    // One reason is kept for the whole list: the latest failure's, even beside tickets that failed
    // for another.
    m_notPrintedWhy = why;
    ShowNotice();
}

void TicketPrinter::ShowNotice()
{
    if (!m_notPrinted.empty()) {
        if (eng::Label* label = m_PrintFailedText.Get()) {
            if (m_notPrinted.size() == 1) {
                label->text = "Ticket " + m_notPrinted[0] + " was not printed: " + m_notPrintedWhy +
                              ". Press Reprint to print it.";
            } else {
                // The notice has room for a few ids; the rest are counted (Reprint prints them all).
                constexpr std::size_t kNamed = 3;
                // Five failed tickets A to E read "Tickets A, B, C and 2 more were not printed".
                std::string ids;
                for (std::size_t i = 0; i < m_notPrinted.size() && i < kNamed; ++i)
                    ids += (i == 0 ? "" : ", ") + m_notPrinted[i];
                if (m_notPrinted.size() > kNamed)
                    ids += " and " + std::to_string(m_notPrinted.size() - kNamed) + " more";
                label->text = "Tickets " + ids + " were not printed: " + m_notPrintedWhy + ". Press Reprint to print them.";
            }
        }
    }
    if (eng::SceneObject* notice = m_PrintFailed.Get())
        notice->SetActive(!m_notPrinted.empty());
}

void TicketPrinter::OnReprintClicked()
{
    // The reprint takes each ticket from the server again, so it prints what was sold.
    ApiHandler* api = ApiHandler::Instance();
    if (!api) return;
    // The loop runs over a copy, because a print outcome arriving inside the call would change
    // m_notPrinted under it. An id leaves the list when OnPrinted hears of success, not here.
    for (const std::string& id : std::vector<std::string>(m_notPrinted))
        api->OnReprintButtonClicked(id);
}

// --- digit games -----------------------------------------------------------------------------

void DigitTicketPrinter::Read(const eng::Props& props)
{
    TicketPrinter::Read(props);
    textLeftOffset = props.Get<int>("textLeftOffset", textLeftOffset);
    textTopOffset = props.Get<int>("textTopOffset", textTopOffset);
    textFontSize = props.Get<int>("textFontSize", textFontSize);
    textLineSpacing = props.Get<float>("textLineSpacing", textLineSpacing);
}

void DigitTicketPrinter::Start()
{
    TicketPrinter::Start();
    // Builds the items from m_BetValue once, so ticketItems matches it before the first SetStakes.
    UpdateTicketItems();
}

void DigitTicketPrinter::UpdateTicketItems()
{
    services::DigitStakes stakes{};
    for (std::size_t d = 0; d < stakes.size(); ++d)
        stakes[d] = m_BetValue[d];
    ticketItems = services::UpdateTicketItems(stakes);
}

void DigitTicketPrinter::SetStakes(const std::map<std::string, double>& stakes)
{
    // Starting from zero makes the map replace the earlier stakes instead of adding to them.
    services::DigitStakes digits{};
    // A stake is at most 10,000 a position; the clamp only keeps a wild server value defined.
    constexpr double kLimit = 1e9;
    // Infinite and NaN stakes are skipped: a clamp lets NaN through, and its cast to int is
    // undefined. 12.9 becomes 12, and 5e12 becomes 1000000000, which fits a 32-bit int.
    for (const auto& [drawno, points] : stakes)
        if (std::isfinite(points))
            services::AddDigitStake(digits, drawno, static_cast<int>(std::trunc(std::clamp(points, -kLimit, kLimit))));
    for (std::size_t d = 0; d < digits.size(); ++d)
        m_BetValue[d] = digits[d];
    UpdateTicketItems();
}

services::DigitTicket DigitTicketPrinter::TicketFields() const
{
    // The copy goes field by field, so a new ticket field stays off the page until it is added
    // here.
    services::DigitTicket t;
    t.gameName = gameName;
    t.terminal = terminal;
    t.gameId = gameId;
    t.currentDate = currentDate;
    t.ticketTime = ticketTime;
    t.drawTime = drawTime;
    t.totalPoint = totalPoint;
    t.ticketId = ticketId;
    t.barcodeText = barcodeText;
    t.ticketItems = ticketItems;
    t.textLeftOffset = textLeftOffset;
    t.textTopOffset = textTopOffset;
    t.textFontSize = textFontSize;
    t.textLineSpacing = textLineSpacing;
    t.barcode = barcode;
    return t;
}

services::TicketPrinter::TicketPage DigitTicketPrinter::TicketPage() const
{
    // The snapshot is taken when the page is made, so fields changed for the next sale do not
    // alter a ticket still waiting to be drawn.
    return [t = TicketFields()](platform::IPage& page, const std::filesystem::path& png) { return services::DrawDigitTicket(page, t, png); };
}

}  // namespace Common
