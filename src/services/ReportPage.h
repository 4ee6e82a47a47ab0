#pragma once
// The account report on paper: the record an info panel fills, the preview block written to the
// log, and the two report layouts (fixed, and labelled with padded labels).

#include "engine/Result.h"
#include "platform/print/Page.h"

#include <string>

namespace services {

/// The report row of an info panel, printed exactly as it arrives.
struct ReportSummaryData {
    std::string retailerName;
    std::string fromDate;  ///< "yyyy-MM-dd"
    std::string toDate;    ///< "yyyy-MM-dd"
    std::string salePoint;
    std::string winPoint;
    std::string claimPoint;
    std::string commiPoint;
    std::string ntpPoint;
};

/// The title line of the report pages unless a game names its own.
inline constexpr const char* kReportTitle = "Orvalis";

/// The preview block logged before a report prints: CR LF lines, each indented by 12 spaces.
std::string ReportPreview(const ReportSummaryData& summary, const std::string& title = kReportTitle);

/// The fixed layout: bold headings at (100, 50) and (130, 90), eight lines at x 50 from y 130
/// in steps of 20, "Consolas" 12.
eng::Result<void> DrawFixedReport(platform::IPage& page, const ReportSummaryData& summary);
/// The fixed layout with `title` as its second heading.
eng::Result<void> DrawTitledReport(platform::IPage& page, const ReportSummaryData& summary, const std::string& title);

/// Settings of the labelled layout.
struct LabelledReport {
    int reportLeftOffset = 0;
    int reportTopOffset = 50;
    float reportLineSpacing = 20;
    int reportFontSize = 9;
    int reportLabelWidth = 16;
    /// Printed after the padded "Game Name" label; begins with ": ".
    std::string gameTitle;
};

/// The labelled layout: headings, the game line and eight lines whose labels are padded to the
/// label width, one line step apart (an empty line after each heading).
eng::Result<void> DrawLabelledReport(platform::IPage& page, const ReportSummaryData& summary,
                                     const LabelledReport& settings);

}  // namespace services
