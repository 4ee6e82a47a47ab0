// The Hestran screen's own ways with the common requests: the next-draw label of the opening time
// alone, the ticket-details popup that stays until its close button, the strip's cells sized by
// the window's shape, which request addresses are logged, and the printer's test print of an icon.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Fixture.h"

namespace hestran_test {
namespace {

constexpr const char* kDetails = "Canvas/TicketDetailsPopup";

std::string NextDraw(const std::string& timeopen)
{
    // The closing time is the same in every reply and appears in none of the expected labels, so a
    // label that also showed it would fail.
    return R"({"success":true,"data":[{"timeopen":")" + timeopen + R"(","timeclose":"23:59:00"}]})";
}

TEST(HestranNextDraw, TheLabelShowsOnlyTheOpeningTimesHoursAndMinutes)
{
    Fixture f;
    // The hour loses its leading zero, so "09:30:00" reads 9:30, and a date in front is dropped.
    // Text that is not such a time, like "7 PM", is shown as received.
    const struct { const char* timeopen; const char* label; } cases[] = {
        {"14:05:00", "14:05"}, {"09:30:00", "9:30"}, {"2025-06-01 07:05:00", "7:05"}, {"7 PM", "7 PM"},
    };
    for (const auto& c : cases) {
        f.Api().FetchNextDrawTime();
        f.Reply("*/api/app/nextdraw?*", NextDraw(c.timeopen));
        EXPECT_EQ(f.Text("Canvas/Timer/NextDraw"), c.label) << c.timeopen;
    }
    // A reply without draws keeps the label.
    f.Api().FetchNextDrawTime();
    f.Reply("*/api/app/nextdraw?*", R"({"success":true,"data":[]})");
    // "7 PM" is left over from the last case above, so this check depends on the order of the
    // cases.
    EXPECT_EQ(f.Text("Canvas/Timer/NextDraw"), "7 PM");
    EXPECT_TRUE(f.log.Contains("⚠️ No data found in next draw response."));
}

TEST(HestranDetails, ThePopupStaysOpenUntilItsCloseButtonIsPressed)
{
    Fixture f;
    f.Api().FetchTicketDetails("T7");
    f.Reply("*/api/app/ticketdetails?*",
            R"({"success":true,"data":{"ticketId":"T7","playPoints":"20","winPoints":"0","drawno":"4"}})");
    // Five seconds is well past the 2.1 s by which the popup of failed details has closed, so a
    // popup on that timer would be caught here.
    f.StepSeconds(5);
    ASSERT_TRUE(f.Active(kDetails));
    EXPECT_EQ(f.Text("Canvas/TicketDetailsPopup/Panel/TicketId"), "T7");
    EXPECT_EQ(f.Text("Canvas/TicketDetailsPopup/Panel/Result"), "4");
    f.Click("Canvas/TicketDetailsPopup/Panel/CloseButton");
    EXPECT_FALSE(f.Active(kDetails));

    // Details that never come still close the empty popup, with a notice of why.
    f.Api().FetchTicketDetails("T8");
    f.Reply("*/api/app/ticketdetails?*", R"({"success":false,"message":"No such ticket"})");
    // The popup is still open straight after the refusal and closes by itself within 2.1 s,
    // without its button.
    EXPECT_TRUE(f.Active(kDetails));
    f.StepSeconds(2.1);
    EXPECT_FALSE(f.Active(kDetails));
}

TEST(HestranStrip, TheCellsTakeTheirSizeAndSpacingFromTheWindowsAspectRatio)
{
    // The ratio decides, not the pixel count. From 1.7 (1700 x 1000) to 1.8 (1800 x 1000), both
    // ends included, cells are 75 wide with gaps of 11. Anything narrower, such as 1920 x 1200 at
    // 1.6, or wider, such as 1801 x 1000 at 1.801, gets 80 and 25.
    const struct { int width, height; float spacing, cell; } cases[] = {
        {1920, 1080, 11, 75}, {1280, 720, 11, 75}, {1366, 768, 11, 75}, {1700, 1000, 11, 75}, {1800, 1000, 11, 75},
        {2400, 1080, 25, 80}, {1920, 1200, 25, 80}, {1280, 1024, 25, 80}, {1801, 1000, 25, 80},
    };
    for (const auto& c : cases) {
        // The screen is made without loading so that the window size can be replaced before Open()
        // builds it. The shared fixture is not used here.
        games_test::GameScreen s("Hestran", [](eng::Registry& r) { Hestran::RegisterAll(r); }, {.load = false});
        Common::GameServices().screenSize = [&c] { return std::pair{c.width, c.height}; };
        s.Open();
        s.Reply("*/api/app/lastresults?*", R"({"success":true,"data":[{"drawno":"7","booster":1},{"drawno":"12","booster":2}]})");
        const auto cards = Hestran::GameHistoryHandler::Instance()->Cards();
        ASSERT_EQ(cards.size(), 2u);
        const eng::RectTransform& first = cards[0]->Object().Rect();
        const eng::RectTransform& second = cards[1]->Object().Rect();
        EXPECT_EQ(first.sizeDelta, (eng::Vec2{c.cell, c.cell})) << c.width << "x" << c.height;
        EXPECT_EQ(second.sizeDelta, (eng::Vec2{c.cell, c.cell})) << c.width << "x" << c.height;
        // The step from one card to the next is a cell plus a gap: 75 + 11 = 86 or 80 + 25 = 105.
        EXPECT_FLOAT_EQ(second.anchoredPosition.x - first.anchoredPosition.x, c.cell + c.spacing) << c.width << "x" << c.height;
    }
    // True for the ratios that gave the 75 cells above, both limits included, so the answer
    // follows the window's shape and not the kind of device.
    EXPECT_TRUE(Hestran::HistoryResponsive::IsMobile(1.7F));
    EXPECT_TRUE(Hestran::HistoryResponsive::IsMobile(1.8F));
    EXPECT_FALSE(Hestran::HistoryResponsive::IsMobile(1.6F));
}

TEST(HestranRequests, TheWinResultLogsItsAddressTheTemporaryWinDoesNot)
{
    Fixture f;
    f.log.Clear();
    f.DrawToZero(R"({"data":[{"drawno":"3","booster":1}]})", 60);
    // The address line is logged at Error level though nothing failed, so the level is part of
    // what is checked.
    EXPECT_TRUE(f.log.Contains(Log::Level::Error,
                               "Fetching win result from: http://server.test/api/app/winresult?gameId=hestran&adminId=admin-1"));
    // The request count proves that the temporary win was asked for, so the missing address line
    // below means it was not logged rather than not requested.
    EXPECT_GE(f.Count("*/api/app/tempwinamount?*"), 1u);
    EXPECT_TRUE(f.log.Contains(Log::Level::Error, "❌ AMT."));
    EXPECT_FALSE(f.log.Contains("Fetching temp win amount from: "));
}

// Follows the test print through its three outcomes: printed, failed at the printer, and stopped
// early because the icon is missing. The outcome of a print is logged only after a later Step(),
// so the checks of it come after one.
TEST(HestranPrinter, TheTestPrintPrintsTheFirstIconScaledIntoItsBox)
{
    Fixture f;
    f.Printer().TestImagePrint();
    const std::filesystem::path png = f.assets / "data" / "TempPrint.png";
    EXPECT_TRUE(std::filesystem::is_regular_file(png));
    ASSERT_EQ(f.printer.Pages().size(), 1u);
    const auto& ops = f.printer.Pages().back().Ops();
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0].kind, platform::RecordingPage::Op::Kind::Image);
    // The 128 x 128 icon is scaled to 30 x 30 at the page's corner, matching the size and offset
    // lines in the log.
    EXPECT_EQ(ops[0].rect, (platform::PageRect{0, 0, 30, 30}));
    for (const char* line : {"\r\n                    🖼️  Print Image Preview\r\n", "File: TempPrint.png\r\n",
                             "Original Size: 128 x 128\r\n", "Scaled To: 30 x 30\r\n", "Print Offset: (0, 0)\r\n"})
        EXPECT_TRUE(f.log.Contains(line)) << line;
    EXPECT_FALSE(f.log.Contains("✅ Successfully printed image: "));  // only once the printer said so
    f.Step();
    EXPECT_TRUE(f.log.Contains("✅ Successfully printed image: TempPrint.png"));
    // The file stays for the next test print.
    EXPECT_TRUE(std::filesystem::is_regular_file(png));

    f.printer.FailWith("out of paper");
    f.Printer().TestImagePrint();
    f.Step();
    EXPECT_TRUE(f.log.Contains(Log::Level::Error, "❌ Image printing failed: out of paper"));

    std::filesystem::remove(f.assets / "pictures/hestran/ticket/1.svg");
    f.log.Clear();
    f.Printer().TestImagePrint();
    // The message names the icon without its .svg ending.
    EXPECT_TRUE(f.log.Contains(Log::Level::Error, "❌ Could not load texture from Resources: pictures/hestran/ticket/1"));
    // Two pages: the good print and the one the printer failed, which is recorded too. The missing
    // icon stops the work before a page is made.
    EXPECT_EQ(f.printer.Pages().size(), 2u);
}

TEST(HestranPrinter, AnImageIsPrintedOnlyFromTheTerminalsOwnFolders)
{
    Fixture f;
    // The test print is used here only to leave a real PNG in the data folder.
    f.Printer().TestImagePrint();
    const std::filesystem::path inside = f.assets / "data" / "TempPrint.png";
    const std::filesystem::path outside = f.assets.parent_path() / (f.assets.filename().string() + "-outside.png");
    // The outside file is a copy of a picture that does print, so its refusal can only come from
    // where it lies.
    std::filesystem::copy_file(inside, outside, std::filesystem::copy_options::overwrite_existing);
    const std::size_t pages = f.printer.Pages().size();
    // An empty path and a missing file are reported as not found. The last case starts inside the
    // data folder but climbs out to the same outside file, so the path has to be judged by where
    // it ends up, not by how it begins.
    const struct { std::filesystem::path path; const char* line; } cases[] = {
        {"", "❌ Image file not found: "},
        {f.assets / "data" / "none.png", "❌ Image file not found: "},
        {outside, "is outside the terminal's folders"},
        {f.assets / "data" / ".." / ".." / outside.filename(), "is outside the terminal's folders"},
    };
    for (const auto& c : cases) {
        f.log.Clear();
        f.Printer().PrintImageFromPath(c.path, 0, 0, 30, 30);
        EXPECT_TRUE(f.log.Contains(Log::Level::Error, c.line)) << c.path;
    }
    // None of the four paths may have added a page, whatever was logged.
    EXPECT_EQ(f.printer.Pages().size(), pages);
    // The copy lies beside the assets folder, not in it, so the test removes it itself.
    std::filesystem::remove(outside);

    // A wide picture keeps its shape inside the box.
    f.Printer().PrintImageFromPath(inside, 5, 7, 60, 30);
    // The picture is 128 x 128 and the box 60 x 30. The smaller scale, 30/128, applies to both
    // sides, giving 30 x 30 at the given offset (5, 7) instead of a stretched 60 x 30.
    EXPECT_EQ(f.printer.Pages().back().Ops().at(0).rect, (platform::PageRect{5, 7, 30, 30}));
}

}  // namespace
}  // namespace hestran_test
