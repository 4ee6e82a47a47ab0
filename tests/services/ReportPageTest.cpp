// The report pages and the preview block, drawn on a recording page.

#include "platform/print/Page.h"
#include "services/ReportPage.h"

#include <gtest/gtest.h>

namespace {

using platform::RecordingPage;
using services::ReportSummaryData;

ReportSummaryData Summary()
{
    return {"Counter One", "2026-12-01", "2026-12-27", "1500", "700.5", "650", "45", "805"};
}

TEST(ReportPage, FixedLayoutPrintsEveryValueAsItArrives)
{
    RecordingPage page;
    ASSERT_TRUE(services::DrawFixedReport(page, Summary()));
    EXPECT_EQ(page.Dump(),
              "text 100 50 Consolas 12 bold |For Amusement Only|\n"
              "text 130 90 Consolas 12 bold |Orvalis|\n"
              "text 50 130 Consolas 12 regular |Retailer Name : Counter One|\n"
              "text 50 150 Consolas 12 regular |From Date : 2026-12-01|\n"
              "text 50 170 Consolas 12 regular |To Date : 2026-12-27|\n"
              "text 50 190 Consolas 12 regular |Sale Point : 1500|\n"
              "text 50 210 Consolas 12 regular |Win Point : 700.5|\n"
              "text 50 230 Consolas 12 regular |Claim Point : 650|\n"
              "text 50 250 Consolas 12 regular |Commi Point : 45|\n"
              "text 50 270 Consolas 12 regular |NTP Point : 805|\n");
}

TEST(ReportPage, EmptyValuesLeaveTheLabelsAlone)
{
    RecordingPage page;
    ASSERT_TRUE(services::DrawFixedReport(page, {}));
    const auto texts = page.Texts();
    ASSERT_EQ(texts.size(), 10U);
    EXPECT_EQ(texts[2], "Retailer Name : ");
    EXPECT_EQ(texts[9], "NTP Point : ");
}

TEST(ReportPage, LabelledLayoutPadsLabelsAndStepsLines)
{
    RecordingPage page;
    services::LabelledReport settings;
    settings.gameTitle = ": Feyvarn16";
    ASSERT_TRUE(services::DrawLabelledReport(page, Summary(), settings));
    EXPECT_EQ(page.Dump(),
              "text 0 50 Consolas 9 bold |For Amusement Only|\n"
              "text 0 90 Consolas 9 bold |Orvalis|\n"
              "text 0 130 Consolas 9 regular |Game Name       : Feyvarn16|\n"
              "text 0 150 Consolas 9 regular |Retailer Name   : Counter One|\n"
              "text 0 170 Consolas 9 regular |From Date       : 2026-12-01|\n"
              "text 0 190 Consolas 9 regular |To Date         : 2026-12-27|\n"
              "text 0 210 Consolas 9 regular |Sale Point      : 1500|\n"
              "text 0 230 Consolas 9 regular |Win Point       : 700.5|\n"
              "text 0 250 Consolas 9 regular |Claim Point     : 650|\n"
              "text 0 270 Consolas 9 regular |Commi Point     : 45|\n"
              "text 0 290 Consolas 9 regular |NTP Point       : 805|\n");

    // A label longer than the width is kept whole; the step is added line by line.
    RecordingPage narrow;
    settings.reportLabelWidth = 4;
    settings.reportLeftOffset = 12;
    settings.reportTopOffset = 10;
    settings.reportLineSpacing = 12.5F;
    ASSERT_TRUE(services::DrawLabelledReport(narrow, {}, settings));
    ASSERT_EQ(narrow.Ops().size(), 11U);
    EXPECT_EQ(narrow.Ops()[3].text, "Retailer Name: ");
    EXPECT_DOUBLE_EQ(narrow.Ops()[3].rect.y, 10 + 5 * 12.5);
    EXPECT_DOUBLE_EQ(narrow.Ops()[10].rect.y, 10 + 12 * 12.5);
    EXPECT_DOUBLE_EQ(narrow.Ops()[10].rect.x, 12);
}

TEST(ReportPage, PreviewBlockIsIndentedCrLfLines)
{
    const std::string i(12, ' ');
    EXPECT_EQ(services::ReportPreview(Summary()),
              i + "\r\n" + i + "For Amusement Only\r\n" + i + "\r\n" + i + "Orvalis\r\n" + i + "\r\n" + i +
                  "Retailer Name : Counter One\r\n" + i + "From Date : 2026-12-01\r\n" + i + "To Date : 2026-12-27\r\n" +
                  i + "Sale Point : 1500\r\n" + i + "Win Point : 700.5\r\n" + i + "Claim Point : 650\r\n" + i +
                  "Commi Point : 45\r\n" + i + "NTP Point : 805\r\n" + i);
}

}  // namespace
