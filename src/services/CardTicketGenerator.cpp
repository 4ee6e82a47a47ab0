/*
 * Turns the stakes of single cards and the screen's settings into a ticket page or an account
 * report for the printer. Stakes gather in m_stakes, UpdateTicketItems writes them into
 * ticketItems, and Snapshot copies that grid with the header fields and layouts into a page value
 * that the print job owns. Printing reads ticketItems rather than m_stakes, so UpdateTicketItems
 * has to run after the last SetCardPoints and before PrintTicket. The concrete generators at the
 * end supply a Profile and the report titles; the flow itself is shared.
 */
#include "services/CardTicketGenerator.h"

#include <chrono>

#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "platform/Store.h"
#include "services/CardPictures.h"
#include "services/Printing.h"
#include "services/TicketPrinter.h"
#include "shell/Services.h"

namespace Corvane {
namespace {

// Gives an empty text both when there is no store and when the store holds no username, so the
// ticket still prints, with a blank terminal.
std::string StoredUsername()
{
    const platform::IStore* store = shell::ShellServices().store;
    return store ? store->GetString("username", "") : std::string();
}

// Zero-padded to fixed widths, so 5 March 2024 gives "05/03/2024"; the casts turn the calendar
// types into plain numbers that those widths can apply to.
std::string TodayDayMonthYear()
{
    const auto today = eng::DatePicker::Today();
    return fmt::format("{:02}/{:02}/{:04}", static_cast<unsigned>(today.day()), static_cast<unsigned>(today.month()),
                       static_cast<int>(today.year()));
}

}  // namespace

// profile.cards must not be null, as it is dereferenced here. m_stakes is built from m_profile and
// not from the moved-from parameter, which works because the class declares m_profile before
// m_stakes; swapping the two declarations would read a profile not yet constructed.
CardTicketGenerator::CardTicketGenerator(Profile profile) : m_profile(std::move(profile)), m_stakes(*m_profile.cards) {}

void CardTicketGenerator::Read(const eng::Props& props)
{
    // Each helper passes the present value as the fallback, so a key the screen leaves out keeps
    // its default: without "textFontSize", classic.textFontSize stays 14.
    auto text = [&](const char* key, std::string& out) { out = props.Get<std::string>(key, out); };
    auto integer = [&](const char* key, int& out) { out = props.Get<int>(key, out); };
    auto real = [&](const char* key, float& out) { out = props.Get<float>(key, out); };
    text("barcodeText", barcodeText);
    text("gameName", gameName);
    text("gameId", gameId);
    text("drawTime", drawTime);
    text("ticketTime", ticketTime);
    text("totalPoint", totalPoint);
    text("ticketId", ticketId);
    integer("textLeftOffset", classic.textLeftOffset);
    integer("textTopOffset", classic.textTopOffset);
    integer("textFontSize", classic.textFontSize);
    real("textLineSpacing", classic.textLineSpacing);
    integer("targetWidth", classic.barcode.targetWidth);
    integer("targetHeight", classic.barcode.targetHeight);
    integer("leftOffset", classic.barcode.leftOffset);
    integer("barcodeTextLeftOffset", classic.barcode.barcodeTextLeftOffset);
    integer("barcodeTextTopSpacing", classic.barcode.barcodeTextTopSpacing);
    integer("reportLeftOffset", report.reportLeftOffset);
    integer("reportTopOffset", report.reportTopOffset);
    real("reportLineSpacing", report.reportLineSpacing);
    integer("reportFontSize", report.reportFontSize);
    integer("reportLabelWidth", report.reportLabelWidth);
    // For a profile without a toggle the path stays empty, and a "m_PrintToggle" key in the screen
    // data has no effect.
    if (m_profile.hasToggle)
        text("m_PrintToggle", m_togglePath);
    if (!m_profile.hasGroupedEdition)
        return;
    isNewKestimoTicket = props.Get<bool>("isNewKestimoTicket", isNewKestimoTicket);
    services::GroupedLayout& g = grouped;
    integer("newKestimoTextLeftOffset", g.newKestimoTextLeftOffset);
    integer("newKestimoTextTopOffset", g.newKestimoTextTopOffset);
    integer("newKestimoTextFontSize", g.newKestimoTextFontSize);
    real("newKestimoTextLineSpacing", g.newKestimoTextLineSpacing);
    integer("newKestimoQeltLeftOffset", g.newKestimoQeltLeftOffset);
    integer("newKestimoAmusementLeftOffset", g.newKestimoAmusementLeftOffset);
    integer("newKestimoFeyvarnLeftOffset", g.newKestimoFeyvarnLeftOffset);
    integer("newKestimoTitleFontSize", g.newKestimoTitleFontSize);
    integer("newKestimoHeaderFontSize", g.newKestimoHeaderFontSize);
    integer("newKestimoStripTextTopOffset", g.newKestimoStripTextTopOffset);
    integer("newKestimoBarcodeLeftOffset", g.newKestimoBarcodeLeftOffset);
    integer("newKestimoBarcodeTopSpacing", g.newKestimoBarcodeTopSpacing);
    integer("newKestimoBarcodeWidth", g.newKestimoBarcodeWidth);
    integer("newKestimoBarcodeHeight", g.newKestimoBarcodeHeight);
    integer("newKestimoStripWidth", g.newKestimoStripWidth);
    integer("newKestimoStripHeight", g.newKestimoStripHeight);
    real("newKestimoStripSpacing", g.newKestimoStripSpacing);
    integer("newKestimoPointsLeftOffset", g.newKestimoPointsLeftOffset);
    integer("newKestimoQtyLeftOffset", g.newKestimoQtyLeftOffset);
    integer("newKestimoFooterSpacing", g.newKestimoFooterSpacing);
}

void CardTicketGenerator::Start()
{
    if (m_profile.hasToggle && !m_togglePath.empty())
        m_PrintToggle = Find<eng::Toggle>(m_togglePath);
}

// The id goes into barcodeText, which TakeTicketJob later copies into ticketId. ticketItems still
// holds the previous ticket's grid until UpdateTicketItems runs.
void CardTicketGenerator::BeginTicket(std::string id)
{
    ResetCardPoints();
    barcodeText = std::move(id);
}

bool CardTicketGenerator::SetCardPoints(std::string_view card, std::string points)
{
    return m_stakes.Set(card, std::move(points));
}

void CardTicketGenerator::UpdateTicketItems() { ticketItems = m_stakes.Grid(); }

void CardTicketGenerator::ResetCardPoints()
{
    m_stakes.Reset();
    Log::Info("Card points reset to zero.");
}

services::CardTicketPage CardTicketGenerator::Snapshot(TicketCopy copy) const
{
    services::CardTicketPage page;
    // Filled by position, so the order must match the fields of TicketText. The values are all
    // strings, so a swapped pair would still compile and print under the wrong label.
    page.text = {gameName, terminal, gameId, currentDate, ticketTime, drawTime, totalPoint, ticketId, barcodeText};
    page.grid = ticketItems;
    page.classic = classic;
    page.grouped = grouped;
    page.duplicate = copy == TicketCopy::Duplicate;
    page.pictureFolder = m_profile.pictureFolder;
    return page;
}

void CardTicketGenerator::PrintTicket(TicketCopy copy)
{
    // A missing toggle counts as on. With the toggle off the method leaves before it changes the
    // stakes or the header fields.
    if (const auto* toggle = m_PrintToggle.Get(); toggle && !toggle->IsOn()) {
        Log::Info("Print Ticket Toggle is OFF. Skipping print.");
        return;
    }
    Log::Info("Print Ticket Button Clicked.................");
    services::TicketPrinter* printer = services::Tickets();
    // Without a printer no job is built, so terminal, ticketId and currentDate keep their old
    // values, while the stakes are still cleared for the next ticket.
    if (printer == nullptr) {
        Log::Error("Printing failed: no printer");
        ResetCardPoints();
        return;
    }
    TicketJob job = TakeTicketJob(copy);
    printer->GenerateAndPrintBarcode(barcodeText, std::move(job.page), platform::Owner(LifeToken()), {}, job.margins);
}

CardTicketGenerator::TicketJob CardTicketGenerator::TakeTicketJob(TicketCopy copy)
{
    // These fields are set before Snapshot because it copies them; set later, they would miss this
    // page.
    terminal = StoredUsername();
    ticketId = barcodeText;
    currentDate = TodayDayMonthYear();
    services::CardTicketPage page = Snapshot(copy);
    // Decided once and captured below, so the pictures, log text, margins and drawing function
    // agree even if isNewKestimoTicket changes before the page is drawn.
    const bool groupedPage = m_profile.hasGroupedEdition && isNewKestimoTicket;
    // The grouped page writes its cards as text, so pictures are gathered for the classic page
    // alone.
    if (!groupedPage)
        page.pictures = services::CardPicturePngs(Eng().AssetsDir(), m_profile.pictureFolder, *m_profile.cards,
                                                  services::CardPictureFolder());
    if (groupedPage) {
        for (const auto& line : services::GroupedStripLines(page))
            Log::Info(line);
        Log::Info(services::GroupedPreview(page));
    } else {
        Log::Error(services::ClassicPreview(page));
    }
    // The page now holds its own copy of the stakes: the next ticket starts from zero, printed or not.
    ResetCardPoints();
    TicketJob job;
    // The lambda owns the page and captures nothing of this generator, so later changes to its
    // fields or to ticketItems do not reach a job still waiting. The move has to come after the
    // previews, which read the same page.
    job.page = [page = std::move(page), groupedPage](platform::IPage& p, const std::filesystem::path& png) {
        return groupedPage ? services::DrawGroupedTicket(p, page, png) : services::DrawClassicTicket(p, page, png);
    };
    if (groupedPage)
        job.margins = {10, 10, 10, 10};
    return job;
}

// When there is no printer, `done` is called at once with an error if the caller gave one;
// otherwise it is handed on to the printer with the job.
void CardTicketGenerator::PrintReport(const services::ReportSummaryData& summary, std::string title,
                                      services::TicketPrinter::Done done)
{
    services::TicketPrinter* printer = services::Tickets();
    if (printer == nullptr) {
        Log::Error("Report printing failed: no printer");
        if (done) done(eng::Error{"no printer"});
        return;
    }
    // A copy takes the title, so the stored report settings stay free of it and the drawing lambda
    // holds values of its own.
    services::LabelledReport settings = report;
    settings.gameTitle = std::move(title);
    printer->PrintReportSummary(
        summary,
        [settings](platform::IPage& page, const services::ReportSummaryData& s) {
            return services::DrawLabelledReport(page, s, settings);
        },
        platform::Owner(LifeToken()), std::move(done));
}

// Serves two games: isNewKestimoTicket picks the edition of a ticket, while for a report the
// caller picks the method that carries the matching title.
BarcodeGenerator::BarcodeGenerator()
    : CardTicketGenerator({.cards = &services::SixteenCards(),
                           .pictureFolder = "16TicketCard/",
                           .hasToggle = true,
                           .hasGroupedEdition = true})
{
}

void BarcodeGenerator::PrintReportSummary_Card16(const services::ReportSummaryData& summary,
                                                services::TicketPrinter::Done done)
{
    PrintReport(summary, ": Feyvarn 16", std::move(done));
}

void BarcodeGenerator::PrintReportSummary_Kestimo(const services::ReportSummaryData& summary,
                                                 services::TicketPrinter::Done done)
{
    PrintReport(summary, ": Feyvarn 12 - Kestimo", std::move(done));
}

// Leaves hasToggle and hasGroupedEdition false, so Read skips their keys and TakeTicketJob picks
// the classic page whatever isNewKestimoTicket says.
BarcodeGenerator_Feyvarn12::BarcodeGenerator_Feyvarn12()
    : CardTicketGenerator({.cards = &services::TwelveCards(), .pictureFolder = "12TicketCard/"})
{
}

void BarcodeGenerator_Feyvarn12::PrintReportSummary(const services::ReportSummaryData& summary,
                                                   services::TicketPrinter::Done done)
{
    PrintReport(summary, ": Feyvarn 12 Card", std::move(done));
}

}  // namespace Corvane
