// The lobby's totals panel against a scripted transport: the first showing asks for today, the
// view button for the picked range, the value rule, failures that say they failed, replies
// that arrive out of order, and one calendar open at a time.

#include <gtest/gtest.h>

#include <chrono>

#include "engine/Input.h"
#include "shell/ShellWorld.h"
#include "services/MenuInfoPanel.h"
#include "services/RegisterAll.h"

namespace {

using namespace std::chrono;
using platform::FakeHttp;
using platform::HttpResponse;

constexpr const char* kPanel = "Canvas/InfoPanel";
constexpr const char* kWindow = "Canvas/InfoPanel/Window/";
// The trailing * is a wildcard over the query. The same pattern picks out recorded requests and
// says which request a queued reply may answer.
constexpr const char* kTotalsUrl = "http://api.test/api/app/totalsinfo?*";
constexpr year_month_day kToday{year{2026}, December, day{27}};

/// The lobby with the services' behaviours, today fixed at kToday.
class Lobby {
public:
    Lobby()
    {
        // The today source is shared by the whole process, so it is set before a screen opens and
        // cleared again in the destructor.
        eng::DatePicker::SetTodaySource([] { return kToday; });
        services::RegisterAll(world.engine->Types());
    }
    ~Lobby() { eng::DatePicker::SetTodaySource(nullptr); }
    // Copying is ruled out because destroying a copy would clear the shared today source while the
    // other lobby still relied on it.
    Lobby(const Lobby&) = delete;
    Lobby& operator=(const Lobby&) = delete;

    /// Opens the lobby and then the panel (which starts on its first showing).
    void OpenPanel()
    {
        // The panel's behaviours start when the info button first shows it, so the frame at the
        // end is what sends the first totals request.
        world.Open("MainMenu");
        world.Click("Canvas/Header/InfoButton");
        world.Frame();
    }
    std::string Text(const char* child) const { return world.LabelAt(std::string(kWindow) + child).text; }
    std::vector<std::string> Shown() const { return {Text("TotalPlayPoints"), Text("TotalWinPoints"), Text("TotalEndPoints")}; }
    // Static because the case table needs these labels before a lobby exists. The panel puts the
    // same word in all three when it has no totals.
    static std::vector<std::string> Labels(const std::string& value)
    {
        return {"Total Play Points: " + value, "Total Win Points: " + value, "Total End Points: " + value};
    }
    void Pick(const char* picker, year_month_day date) const
    {
        world.Get<eng::DatePicker>(std::string(kWindow) + picker)->SetValue(date);
    }
    // Keeps the order of sending: index 0 is the request of the first showing, and each press of
    // the view button adds one behind it.
    std::vector<std::string> TotalsUrls() const
    {
        std::vector<std::string> urls;
        for (const auto& r : world.http.RequestsMatching(kTotalsUrl))
            urls.push_back(r.url);
        return urls;
    }

    shelltest::ShellWorld world;
};

// Lobby is kept apart from the test base class so that the value test can build a new one for each
// case, while these tests have one each through inheritance.
class TotalsPanel : public ::testing::Test, public Lobby {};

TEST_F(TotalsPanel, FirstShowingAsksForTodayOnceAndOnlyThen)
{
    // The blank and the ampersand are chosen to need escaping: sent raw, "&x" would end the userId
    // value and start another parameter. They must go out as %20 and %26.
    world.StoreSignedInUser("u 1&x");
    world.Open("MainMenu");
    world.StepFor(0.5);
    EXPECT_TRUE(TotalsUrls().empty());  // hidden: not started yet
    world.Click("Canvas/Header/InfoButton");
    world.Frame();
    ASSERT_EQ(TotalsUrls(), std::vector<std::string>{
                                "http://api.test/api/app/totalsinfo?fromdate=2026-12-27&todate=2026-12-27&userId=u%201%26x"});
    EXPECT_TRUE(world.log.Contains("Info URL: http://api.test/api/app/totalsinfo?fromdate=2026-12-27"));
    // The request is already out and waiting. The scripted transport answers it once a matching
    // reply is queued, which lets a test look at the panel before the answer.
    world.http.Queue(kTotalsUrl, FakeHttp::Ok(
        R"({"success":true,"totalPlaypoints":"100","totalWinpoints":"40.5","totalEndpoints":"59.5"})"));
    world.Frame();
    world.Frame();
    EXPECT_EQ(Shown(), (std::vector<std::string>{"Total Play Points: 100.00", "Total Win Points: 40.50",
                                                 "Total End Points: 59.50"}));
    // When both ends of the range are the same day, the status names it once instead of as a
    // range.
    EXPECT_EQ(Text("Status"), "Totals for 2026-12-27");
    world.Click("Canvas/InfoPanel/CloseButton");
    world.Frame();
    world.Click("Canvas/Header/InfoButton");
    world.StepFor(0.5);
    EXPECT_EQ(TotalsUrls().size(), 1u);  // showing it again changes nothing
}

TEST(TotalsPanelValues, ShowsEachTotalWithTwoExactDecimals)
{
    struct Case {
        const char* what;
        HttpResponse reply;
        std::vector<std::string> shown;
        const char* logged;
    };
    const auto ok = [](const char* body) { return FakeHttp::Ok(body); };
    // Totals may come as strings, as numbers or not at all, and text that is no decimal counts as
    // 0.00. The JSON number 2.675 must give 2.68 although its nearest double lies below. Totals in
    // a reply are ignored unless it succeeded: success false or absent, or status 500, gives
    // "Error" on all three labels. The body null is valid JSON but is reported like unreadable
    // text.
    const Case cases[] = {
        {"rounded, empty and letters",
         ok(R"({"success":true,"totalPlaypoints":"12.345","totalWinpoints":"","totalEndpoints":"abc"})"),
         {"Total Play Points: 12.35", "Total Win Points: 0.00", "Total End Points: 0.00"}, "Menu Info Response: "},
        {"beyond a float", ok(R"({"success":true,"totalPlaypoints":"200000.01","totalWinpoints":"16777217.07","totalEndpoints":"-3.1"})"),
         {"Total Play Points: 200000.01", "Total Win Points: 16777217.07", "Total End Points: -3.10"}, "Menu Info Response: "},
        {"numbers and an absent total", ok(R"({"success":true,"totalPlaypoints":7,"totalWinpoints":2.675})"),
         {"Total Play Points: 7.00", "Total Win Points: 2.68", "Total End Points: 0.00"}, "Menu Info Response: "},
        {"refused with totals", ok(R"({"success":false,"message":"no","totalPlaypoints":"5","totalWinpoints":"5","totalEndpoints":"5"})"),
         Lobby::Labels("Error"), "API returned false or null response."},
        {"no success key", ok(R"({"totalPlaypoints":"5"})"), Lobby::Labels("Error"), "API returned false or null response."},
        {"server error", HttpResponse::FromStatus(500, R"({"success":true,"totalPlaypoints":"5"})"), Lobby::Labels("Error"),
         "API Error: The requested URL returned error: 500"},
        {"no connection", HttpResponse::Failure("Couldn't connect to server"), Lobby::Labels("Error"),
         "API Error: Couldn't connect to server"},
        {"not JSON", ok("<html>"), Lobby::Labels("Error"), "Error parsing totals response"},
        {"null", ok("null"), Lobby::Labels("Error"), "Error parsing totals response"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new lobby for each case, so no label, log line or pending request carries over from
        // the case before.
        Lobby lobby;
        lobby.world.StoreSignedInUser();
        lobby.OpenPanel();
        // Opening the panel has already sent today's request; this reply answers that one, and the
        // steps below deliver it.
        lobby.world.http.Queue(kTotalsUrl, c.reply);
        lobby.world.StepFor(0.1);
        EXPECT_EQ(lobby.Shown(), c.shown);
        EXPECT_TRUE(lobby.world.log.Contains(c.logged));
        const std::string status = lobby.Text("Status");
        // Checking the first label is enough, since failures show the same word in all three.
        if (c.shown[0].ends_with("Error")) {
            EXPECT_TRUE(status.starts_with("Could not") || status.starts_with("The server refused")) << status;
        }
        // No reply at all reads as a person says it; the client's words stay in the log.
        if (c.reply.status == 0) {
            // Status 0 marks a reply that never came. The transport's own wording is checked in
            // the log above, and the panel must show its own sentence instead.
            EXPECT_TRUE(status.ends_with("The server cannot be reached.")) << status;
        }
    }
}

TEST_F(TotalsPanel, TheViewButtonAsksForTheDatesPickedSoFarAndTodayForOneNeverPicked)
{
    world.StoreSignedInUser("u-1");
    OpenPanel();
    // Pressed before a date is picked, and with today's request still unanswered: the button does
    // not wait for it, and both ends go out as today.
    world.Click("Canvas/InfoPanel/Window/ViewButton");
    world.Frame();
    Pick("ToDate", year_month_day{year{2026}, December, day{30}});
    world.Click("Canvas/InfoPanel/Window/ViewButton");
    world.Frame();
    // One request from the first showing and one for each of the two presses.
    ASSERT_EQ(TotalsUrls().size(), 3u);
    EXPECT_EQ(TotalsUrls()[1], "http://api.test/api/app/totalsinfo?fromdate=2026-12-27&todate=2026-12-27&userId=u-1");
    // Only the end date was picked, so the start still goes out as today.
    EXPECT_EQ(TotalsUrls()[2], "http://api.test/api/app/totalsinfo?fromdate=2026-12-27&todate=2026-12-30&userId=u-1");
    EXPECT_TRUE(world.log.Contains("[DateSelected MenuInfo] TO date set to: 2026-12-30"));
    // The store still hands out the unset date after several requests: today is put in when the
    // request is built and is not written back to the store.
    EXPECT_TRUE(world.log.Contains("[DateSelected] Returning MENU INFO FROM date: 0001-01-01"));
}

TEST_F(TotalsPanel, WithoutAUserIdNothingIsSent)
{
    // No user was stored, so the first showing already runs into the missing id.
    OpenPanel();
    world.StepFor(0.5);
    EXPECT_TRUE(world.http.RequestsMatching("*totalsinfo*").empty());
    EXPECT_TRUE(world.log.Contains(Log::Level::Error, "User ID missing."));
    // "N/A" sets a request that was not sent apart from "Error", which stands for one that failed.
    EXPECT_EQ(Shown(), Labels("N/A"));
    // The view button must apply the same check as the first showing.
    world.Click("Canvas/InfoPanel/Window/ViewButton");
    world.StepFor(0.5);
    EXPECT_TRUE(world.http.RequestsMatching("*totalsinfo*").empty());
}

TEST_F(TotalsPanel, TheViewButtonAsksForThePickedRange)
{
    world.StoreSignedInUser("u-1");
    OpenPanel();
    // Answers today's request first, so the next reply queued can belong only to the picked range.
    world.http.Queue(kTotalsUrl, FakeHttp::Ok(R"({"success":true,"totalPlaypoints":"1"})"));
    world.StepFor(0.1);
    Pick("FromDate", year_month_day{year{2026}, November, day{1}});
    Pick("ToDate", year_month_day{year{2026}, November, day{30}});
    world.Click("Canvas/InfoPanel/Window/ViewButton");
    world.Frame();
    ASSERT_EQ(TotalsUrls().size(), 2u);
    EXPECT_EQ(TotalsUrls()[1], "http://api.test/api/app/totalsinfo?fromdate=2026-11-01&todate=2026-11-30&userId=u-1");
    auto* panel = world.Get<Corvane::MenuInfoPanel>("Canvas/InfoPanel/Window");
    // The panel keeps the range as the texts it sent, in the same year-month-day form as the URL.
    EXPECT_EQ(panel->menuStartDate, "2026-11-01");
    EXPECT_EQ(panel->menuEndDate, "2026-11-30");
    // No reply is queued for the second request yet, so this sees the state between sending and
    // answer.
    EXPECT_EQ(Text("Status"), "Loading the totals for 2026-11-01 to 2026-11-30...");
    world.http.Queue(kTotalsUrl, FakeHttp::Ok(R"({"success":true,"totalPlaypoints":"300","totalWinpoints":"0","totalEndpoints":"300"})"));
    world.StepFor(0.1);
    EXPECT_EQ(Text("TotalPlayPoints"), "Total Play Points: 300.00");
    EXPECT_EQ(Text("Status"), "Totals for 2026-11-01 to 2026-11-30");
}

TEST_F(TotalsPanel, AReplyToAnOlderRequestNeverOverwritesTheNewerOne)
{
    // Answers arrive newest first, then oldest: the labels keep the newest request's totals.
    world.StoreSignedInUser("u-1");
    OpenPanel();  // today's request, still unanswered
    // Picking dates sends nothing by itself; the second request goes out with the press of the
    // view button.
    Pick("FromDate", year_month_day{year{2026}, October, day{1}});
    Pick("ToDate", year_month_day{year{2026}, October, day{31}});
    world.Click("Canvas/InfoPanel/Window/ViewButton");
    world.Frame();
    ASSERT_EQ(TotalsUrls().size(), 2u);
    // Matching on the start date lets the second request be answered while the first, from
    // 2026-12-27, stays pending.
    world.http.Queue("*fromdate=2026-10-01*", FakeHttp::Ok(R"({"success":true,"totalPlaypoints":"31"})"));
    world.StepFor(0.1);
    EXPECT_EQ(Text("TotalPlayPoints"), "Total Play Points: 31.00");
    // The older request now ends in a failure. If it were handled, it would put "Error" over the
    // 31.00 and replace the status.
    world.http.Queue("*fromdate=2026-12-27*", HttpResponse::Failure("Connection reset"));
    world.StepFor(0.1);
    EXPECT_EQ(Text("TotalPlayPoints"), "Total Play Points: 31.00");
    EXPECT_EQ(Text("Status"), "Totals for 2026-10-01 to 2026-10-31");
    // A reply that has been overtaken is dropped before it is handled, so its failure does not
    // reach the log either.
    EXPECT_FALSE(world.log.Contains("API Error"));
}

TEST_F(TotalsPanel, OneCalendarIsOpenAtATime)
{
    world.StoreSignedInUser("u-1");
    OpenPanel();
    auto* from = world.Get<eng::DatePicker>(std::string(kWindow) + "FromDate");
    auto* to = world.Get<eng::DatePicker>(std::string(kWindow) + "ToDate");
    // Each step gives the clicked field and which calendars must be open afterwards. Opening one
    // closes the other in both directions, and the last step clicks the field whose calendar is
    // open, which closes it and leaves none.
    const struct {
        const char* clicked;
        bool fromShown, toShown;
    } steps[] = {{"FromDate", true, false}, {"ToDate", false, true}, {"FromDate", true, false}, {"FromDate", false, false}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.clicked);
        // A pointer click on the field, as the window delivers it.
        eng::Input::Of(*world.engine).Click(world.Get(std::string(kWindow) + s.clicked)->WorldRect().Center());
        world.Frame();
        EXPECT_EQ(from->IsShown(), s.fromShown);
        EXPECT_EQ(to->IsShown(), s.toShown);
    }
}

}  // namespace
