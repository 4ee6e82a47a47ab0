// Requests of the Pellisk screen where it mends the common road: a ticket-details popup whose
// request fails closes after its 2 s and says why, and the info panel's cancel-ticket action is
// off from the close of bets to the end of the draw; the panel asks the server only while it is shown.
#include <gtest/gtest.h>

#include "ScreenFixture.h"

namespace pellisk_test {
namespace {

constexpr const char* kPopup = "Canvas/TicketDetailsPopup";
constexpr const char* kNotice = "Canvas/BetNotAccepted";

TEST(PelliskTicketDetails, APopupWhoseDetailsDoNotComeClosesAfterTwoSecondsAndSaysWhy)
{
    const struct { platform::HttpResponse reply; const char* why; } cases[] = {
        {platform::FakeHttp::Ok(R"({"success":false,"message":"No such ticket"})"), "No such ticket"},
        {platform::FakeHttp::Ok(R"({"success":false})"), "Unknown error"},
        {platform::FakeHttp::Ok("not json"), "the server's reply could not be read."},
        {platform::HttpResponse::FromStatus(500, "{}"), "the server did not answer."},
    };
    for (const auto& c : cases) {
        Opened f;
        f.Api().FetchTicketDetails("T-1");
        f.http.Queue("*/api/app/ticketdetails?ticketId=T-1&gameId=pellisk", c.reply);
        f.Step(2);
        EXPECT_TRUE(f.Active(kPopup)) << c.why;
        EXPECT_TRUE(f.Active(kNotice)) << c.why;
        EXPECT_EQ(f.Text(std::string(kNotice) + "/Text"), std::string("The ticket details could not be shown: ") + c.why);
        EXPECT_EQ(f.Text(std::string(kPopup) + "/Panel/TicketId"), "") << c.why;
        f.StepSeconds(2.1);
        EXPECT_FALSE(f.Active(kPopup)) << c.why;
    }
    // A good reply fills the popup, which closes 2 s later as before.
    Opened f;
    f.Api().FetchTicketDetails("T-2");
    f.Reply("*/ticketdetails?*", R"({"success":true,"data":{"ticketId":"T-2","playPoints":"20","winPoints":"180","drawno":"7"}})");
    EXPECT_EQ(f.Text(std::string(kPopup) + "/Panel/Result"), "7");
    EXPECT_FALSE(f.Active(kNotice));
    f.StepSeconds(2.1);
    EXPECT_FALSE(f.Active(kPopup));
}

TEST(PelliskDrawEnd, TheCancelTicketActionIsOffFromTheCloseOfBetsToTheEndOfTheDraw)
{
    Opened f;
    constexpr const char* kCancel = "Canvas/InfoPanel/Window/HistoryPage/CancelButton";
    ASSERT_NE(f.At<eng::Button>(kCancel), nullptr);
    EXPECT_TRUE(f.Interactable(kCancel));
    f.Api().GetTimer();
    f.Timer("12");
    f.StepSeconds(1.5);
    EXPECT_FALSE(f.Interactable(kCancel));
    f.StepSeconds(10.5 + 4.1);  // zero, then the reveal's 4 s
    EXPECT_TRUE(f.Interactable(kCancel));
}

TEST(PelliskInfoPanel, AHiddenPanelAsksNothingAndHidingItEndsItsFetch)
{
    constexpr const char* kHistory = "*/api/app/gamehistory?*";
    constexpr const char* kRow0 = "Canvas/InfoPanel/Window/HistoryPage/Rows/Row0";
    Opened f;
    Pellisk::InfoPanel& panel = *Pellisk::InfoPanel::Instance();
    panel.RefreshInfo();  // what a claim made from the claim field asks for
    panel.GameReportRefresh();
    f.Step();
    EXPECT_EQ(f.Count(kHistory), 0U);
    EXPECT_EQ(f.Count("*/api/app/accounts?*"), 0U);

    f.Click("Canvas/Header/InfoButton");
    f.Step();
    ASSERT_EQ(f.Count(kHistory), 1U);
    f.Click("Canvas/InfoPanel/Window/CloseButton");
    f.Step();
    f.Reply(kHistory, R"({"success":true,"data":[{"ticketId":"T-1","gameId":"pellisk","statusName":"Pending"}]})");
    f.Step(2);
    const auto* row = f.At<Common::GameHistoryData>(kRow0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->currentTicketId, "");

    // Shown again, the same reply fills the row.
    f.Click("Canvas/Header/InfoButton");
    f.Step();
    f.Reply(kHistory, R"({"success":true,"data":[{"ticketId":"T-1","gameId":"pellisk","statusName":"Pending"}]})");
    f.Step(2);
    EXPECT_TRUE(f.Active(kRow0));
    EXPECT_EQ(f.Text(std::string(kRow0) + "/TicketId"), "T-1");
}

TEST(PelliskLastResults, AreAskedOnlyWithBothIdsAndTheFirstPosesTheWheel)
{
    for (const bool withAdmin : {true, false}) {
        SCOPED_TRACE(withAdmin);
        ScreenFixture f(Options{.load = false});
        if (!withAdmin) f.store.SetString("admin_id", "");
        f.Open();
        EXPECT_EQ(f.Count("*/api/app/lastresults?*"), withAdmin ? 1U : 0U);
        EXPECT_EQ(f.log.Contains(Log::Level::Error, "❌ Missing admin_id or game_id in store.sqlite3"), !withAdmin);
        if (!withAdmin) continue;
        EXPECT_TRUE(f.log.Contains(Log::Level::Error,
                                   "Fetching last draw results from: http://server.test/api/app/lastresults?adminId=admin-1&gameId="));
        f.Reply("*/api/app/lastresults?*", R"({"success":true,"data":[{"drawno":"8","booster":0}]})");
        EXPECT_TRUE(f.log.Contains("Initial history draw: 8"));
    }
}

}  // namespace
}  // namespace pellisk_test
