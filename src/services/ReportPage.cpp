/*
 * Turns one summary record into a log text or a drawn page. A single table of labels and member
 * pointers, kLines, drives the preview and both page layouts, so a row added or moved there
 * changes all three alike. The functions keep no state and write the values as the strings they
 * receive, without parsing them.
 */
#include "services/ReportPage.h"

#include "services/TicketPieces.h"

#include <algorithm>
#include <array>
#include <utility>

namespace services {
namespace {

using Field = std::string ReportSummaryData::*;

// Labels and fields in print order.
constexpr std::array<std::pair<const char*, Field>, 8> kLines{{
    {"Retailer Name", &ReportSummaryData::retailerName},
    {"From Date", &ReportSummaryData::fromDate},
    {"To Date", &ReportSummaryData::toDate},
    {"Sale Point", &ReportSummaryData::salePoint},
    {"Win Point", &ReportSummaryData::winPoint},
    {"Claim Point", &ReportSummaryData::claimPoint},
    {"Commi Point", &ReportSummaryData::commiPoint},
    {"NTP Point", &ReportSummaryData::ntpPoint},
}};

}  // namespace

std::string ReportPreview(const ReportSummaryData& summary, const std::string& title)
{
    const std::string indent(12, ' ');
    std::string out;
    const auto line = [&](const std::string& text) { out += indent + text + "\r\n"; };
    line("");
    line("For Amusement Only");
    line("");
    line(title);
    line("");
    for (const auto& [label, field] : kLines)
        line(std::string(label) + " : " + summary.*field);
    // The last piece is the indent with no CR LF after it, so the text ends in the middle of a
    // line.
    out += indent;
    return out;
}

eng::Result<void> DrawFixedReport(platform::IPage& page, const ReportSummaryData& summary)
{
    return DrawTitledReport(page, summary, kReportTitle);
}

// Row n, counted from 0, lands at y 130 + 20 n, which puts the eighth at 270.
eng::Result<void> DrawTitledReport(platform::IPage& page, const ReportSummaryData& summary, const std::string& title)
{
    const platform::Font regular{"Consolas", 12, false};
    const platform::Font bold{"Consolas", 12, true};
    page.DrawText("For Amusement Only", bold, 100, 50);
    page.DrawText(title, bold, 130, 90);
    double y = 130;
    for (const auto& [label, field] : kLines) {
        page.DrawText(std::string(label) + " : " + summary.*field, regular, 50, y);
        y += 20;
    }
    return eng::Ok();
}

eng::Result<void> DrawLabelledReport(platform::IPage& page, const ReportSummaryData& summary,
                                     const LabelledReport& settings)
{
    const auto points = static_cast<double>(settings.reportFontSize);
    const platform::Font regular{"Consolas", points, false};
    const platform::Font bold{"Consolas", points, true};
    const auto x = static_cast<double>(settings.reportLeftOffset);
    // A negative width becomes 0 before the cast; as std::size_t it would wrap to a huge number
    // and PadRight would try to append that many spaces.
    const auto width = static_cast<std::size_t>(std::max(0, settings.reportLabelWidth));
    // The position advances by repeated addition of the step, as the lines are laid out.
    float y = static_cast<float>(settings.reportTopOffset);
    // Called twice after a heading to leave an empty line. With the default settings the headings
    // stand at 50 and 90, the game line at 130 and the rows from 150 to 290.
    const auto next = [&] { y += settings.reportLineSpacing; };
    page.DrawText("For Amusement Only", bold, x, static_cast<double>(y));
    next();
    next();
    page.DrawText("Orvalis", bold, x, static_cast<double>(y));
    next();
    next();
    page.DrawText(PadRight("Game Name", width) + settings.gameTitle, regular, x, static_cast<double>(y));
    next();
    for (const auto& [label, field] : kLines) {
        page.DrawText(PadRight(label, width) + ": " + summary.*field, regular, x, static_cast<double>(y));
        next();
    }
    return eng::Ok();
}

}  // namespace services
