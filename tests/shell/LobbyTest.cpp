// The lobby header against a scripted transport: name and balance, the device-binding poll and
// its popup, close and reload.

#include <gtest/gtest.h>

#include "ShellWorld.h"
#include "shell/DeviceCheck.h"

namespace {

using platform::FakeHttp;
using platform::HttpResponse;
using shelltest::ShellWorld;

// The tests open the lobby, look at the requests it has sent and then queue the answers, so both
// the waiting state and the final one can be checked. The lobby sends two kinds of request: the
// balance once per opening, and the device check again and again until the lobby closes. A device
// check that names another device shows a popup and, two seconds later, leads to Login. Leaving
// the lobby in this way or by its close button keeps the stored user.
constexpr const char* kName = "Canvas/Header/UserName";
constexpr const char* kBalance = "Canvas/Header/Balance";
constexpr const char* kPopup = "Canvas/UserAlreadyLoginPopup";
constexpr const char* kBalanceUrl = "http://api.test/api/app/getBalance?id=*";
constexpr const char* kCheckUrl = "http://api.test/api/app/checkdeviceid?userId=*";

TEST(Lobby, ShowsTheStoredNameAndTheBalanceAsItArrives)
{
    struct Case {
        const char* what;
        HttpResponse reply;
        const char* shown;
        const char* logged;
    };
    // A successful reply without a balance counts as 0, and a balance sent as text is shown as it
    // is. With status 500 the body is ignored, although it holds a valid balance. A reply that is
    // not JSON leaves the label at "Loading...".
    const Case cases[] = {
        {"zero", FakeHttp::Ok(R"({"success":true,"balance":0})"), "0", "Balance Response: "},
        {"number", FakeHttp::Ok(R"({"success":true,"balance":10000})"), "10000", "Balance Response: "},
        {"negative", FakeHttp::Ok(R"({"success":true,"balance":-25})"), "-25", "Balance Response: "},
        {"text", FakeHttp::Ok(R"({"success":true,"balance":"2500"})"), "2500", "Balance Response: "},
        {"absent", FakeHttp::Ok(R"({"success":true})"), "0", "Balance Response: "},
        {"refused", FakeHttp::Ok(R"({"success":false})"), "Balance: Error", R"(Balance fetch failed: {"success":false})"},
        {"server error", HttpResponse::FromStatus(500, R"({"success":true,"balance":5})"), "Balance: Error",
         "Failed to fetch balance: The requested URL returned error: 500"},
        {"not JSON", FakeHttp::Ok("balance=5"), "Loading...", "Error parsing balance response"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShellWorld world;
        // The id holds a space and an "&" on purpose: unencoded, the "&" would end the id and
        // begin another query parameter. It has to arrive as u%201%26x.
        world.StoreSignedInUser("u 1&x", "retailer1");
        world.Open("MainMenu");
        EXPECT_EQ(world.LabelAt(kName).text, "retailer1");
        EXPECT_EQ(world.LabelAt(kBalance).text, "Loading...");
        ASSERT_EQ(world.Sent("*getBalance*"), 1u);
        EXPECT_EQ(world.http.RequestsMatching("*getBalance*")[0].url, "http://api.test/api/app/getBalance?id=u%201%26x");
        // Queued only now, after the request has gone out, so that "Loading..." could be seen
        // first.
        world.http.Queue(kBalanceUrl, c.reply);
        world.StepFor(0.1);
        EXPECT_EQ(world.LabelAt(kBalance).text, c.shown);
        EXPECT_TRUE(world.log.Contains(c.logged));
        world.StepFor(5);
        EXPECT_EQ(world.Sent("*getBalance*"), 1u);  // fetched once per opening
    }
}

TEST(Lobby, WithoutAStoredUserTheBalanceIsNotFetchedButThePollRuns)
{
    ShellWorld world;
    world.Open("MainMenu");
    EXPECT_EQ(world.LabelAt(kName).text, "Unknown");
    EXPECT_EQ(world.LabelAt(kBalance).text, "Balance: N/A");
    EXPECT_TRUE(world.log.Contains(Log::Level::Warning, "User ID not found. Cannot fetch balance."));
    EXPECT_EQ(world.Sent("*getBalance*"), 0u);
    ASSERT_EQ(world.Sent("*checkdeviceid*"), 1u);
    // The poll does not look for a user first; its request goes out with an empty userId.
    EXPECT_EQ(world.http.RequestsMatching("*checkdeviceid*")[0].url, "http://api.test/api/app/checkdeviceid?userId=");
}

TEST(Lobby, ThePollAsksTwoSecondsAfterEachAnswerAndNeverOverlaps)
{
    ShellWorld world;
    world.StoreSignedInUser("u-1");
    world.Open("MainMenu");
    EXPECT_EQ(world.Sent("*checkdeviceid?userId=u-1"), 1u);  // as the lobby opens
    world.StepFor(3);
    EXPECT_EQ(world.Sent("*checkdeviceid*"), 1u);  // still waiting for the first answer
    world.http.Queue(kCheckUrl, FakeHttp::Ok(R"({"status":true,"deviceId":"DEV-LOCAL"})"));
    // The two seconds run from the answer, not from the request: 1.9 s after it nothing new has
    // been sent, and at 2.1 s the second request is out.
    world.StepFor(1.9);
    EXPECT_EQ(world.Sent("*checkdeviceid*"), 1u);
    world.StepFor(0.2);
    EXPECT_EQ(world.Sent("*checkdeviceid*"), 2u);
    world.http.Queue(kCheckUrl, HttpResponse::Failure("Connection reset"));  // a failed pass goes on too
    world.StepFor(2.1);
    EXPECT_EQ(world.Sent("*checkdeviceid*"), 3u);
    EXPECT_TRUE(world.log.Contains(Log::Level::Error, "GET Error: Connection reset"));
}

TEST(Lobby, OnlyAnotherNamedDeviceOpensThePopupAndThenTheLoginScreen)
{
    struct Case {
        const char* body;
        bool clash;
        bool parseError;
    };
    // Only the device id decides, not the status: "dev-local" clashes even with status false,
    // because ids are compared with their case. An empty, null or missing id is no clash. A status
    // that is not a boolean makes the whole reply unreadable, so its "OTHER" has no effect.
    const Case cases[] = {
        {R"({"status":true,"deviceId":""})", false, false},
        {R"({"status":true})", false, false},
        {R"({"status":true,"deviceId":null})", false, false},
        {R"({"status":true,"deviceId":"DEV-LOCAL"})", false, false},
        {R"({"status":"maybe","deviceId":"OTHER"})", false, true},
        {"not json", false, true},
        {R"({"status":false,"deviceId":"dev-local"})", true, false},
        {R"({"status":true,"deviceId":"OTHER"})", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.body);
        ShellWorld world;
        world.StoreSignedInUser("u-1");
        world.Open("MainMenu");
        world.http.Queue(kCheckUrl, FakeHttp::Ok(c.body));
        world.StepFor(0.1);
        EXPECT_EQ(world.Shown(kPopup), c.clash);
        EXPECT_EQ(world.log.Contains(Log::Level::Error, "❌ Error parsing CheckDeviceId response: "), c.parseError);
        // Brings the time since the answer was queued to 1.9 s, with the lobby still open; the
        // next step makes it 2.1 s, past the popup's two seconds.
        world.StepFor(1.8);
        EXPECT_EQ(world.Screen(), "MainMenu");
        world.StepFor(0.2);
        EXPECT_EQ(world.Screen(), c.clash ? "Login" : "MainMenu");
        // Being sent back to Login by another device does not sign the user out here: the stored
        // entries stay.
        for (const char* key : {"user_id", "admin_id", "username"})
            EXPECT_TRUE(world.store.HasKey(key)) << key;
    }
}

TEST(Lobby, CloseReturnsToLoginWithoutSigningOutAndReloadRepeatsTheOpening)
{
    ShellWorld world;
    world.StoreSignedInUser("u-1");
    world.Open("MainMenu");
    world.Click("Canvas/Header/RefreshButton");
    world.StepFor(0.1);
    EXPECT_EQ(world.Screen(), "MainMenu");
    // The second balance request is the sign that the lobby was opened anew, since it is fetched
    // once per opening.
    EXPECT_EQ(world.Sent("*getBalance*"), 2u);

    world.Click("Canvas/Header/CloseButton");
    world.StepFor(0.1);
    EXPECT_EQ(world.Screen(), "Login");
    EXPECT_TRUE(world.log.Contains("Close Button Clicked"));
    EXPECT_EQ(world.Sent("*logout*"), 0u);
    EXPECT_TRUE(world.store.HasKey("user_id"));
    world.StepFor(4);
    // One request for each of the two openings. Neither was answered, and none follows in the 4 s
    // on Login.
    EXPECT_EQ(world.Sent("*checkdeviceid*"), 2u);  // the poll ended with the lobby
}

TEST(Lobby, ThePanelButtonsShowAndHideTheirPanels)
{
    ShellWorld world;
    world.Open("MainMenu");
    const std::pair<const char*, const char*> panels[] = {
        {"Canvas/Header/ChangePasswordButton", "Canvas/ChangePasswordPanel"},
        {"Canvas/Header/InfoButton", "Canvas/InfoPanel"},
    };
    for (const auto& [open, panel] : panels) {
        EXPECT_FALSE(world.Shown(panel));
        world.Click(open);
        EXPECT_TRUE(world.Shown(panel));
        // The close button is a child of the panel it hides, so its path is built from the
        // panel's.
        world.Click(std::string(panel) + "/CloseButton");
        EXPECT_FALSE(world.Shown(panel));
    }
}

TEST(Lobby, ASecondDeviceCheckKeepsTheFirstOnesKind)
{
    shelltest::WorldOptions options;
    options.mobile = true;
    ShellWorld world(options);
    world.Open("Login");
    auto* first = DeviceCheck::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isMobile);
    // Changes the build kind after the first check has read it; a check made anew on the second
    // visit to Login would report false.
    shell::ShellServices().isMobileBuild = false;
    world.Open("MainMenu");
    world.Open("Login");
    EXPECT_EQ(DeviceCheck::Instance(), first);
    EXPECT_TRUE(DeviceCheck::Instance()->isMobile);
    // A single line in the log shows that the kind was worked out once, although Login was opened
    // twice.
    EXPECT_EQ(world.log.Count("Is Mobile Device: "), 1u);
}

}  // namespace
