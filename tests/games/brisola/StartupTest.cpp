// The screen's start-up fetches, the balance mirror, the device-binding poll, pause and resume.
#include <string>

#include <gtest/gtest.h>

#include "ScreenFixture.h"

namespace brisola_test {
namespace {

// Checks what the Brisola screen sends and shows from its start-up on, against a fake HTTP client
// that records requests and answers only when a test supplies a reply. Building the fixture opens
// the screen and sends the start-up fetches, so each test begins with those already recorded and
// unanswered. Urls lists the recorded addresses in sending order, for comparing a whole sequence
// or its last entries. Time moves only through stepped frames, which lets the tests probe just
// before and just after a two-second limit.
std::vector<std::string> Urls(const platform::FakeHttp& http)
{
    std::vector<std::string> urls;
    for (const auto& r : http.Requests()) urls.push_back(r.url);
    return urls;
}

TEST(BrisolaStartup, SendsTheStartupFetchesInOrderWithTheirParameterOrder)
{
    for (const bool mobile : {false, true}) {
        ScreenFixture f({.mobile = mobile});
        std::vector<std::string> expected = {
            "http://server.test/api/app/getBalance?id=user-1",
            "http://server.test/api/app/nextdraw?gameId=wbzegyzA",
            "http://server.test/api/app/lastresults?adminId=admin-1&gameId=wbzegyzA&limit=10",
            "http://server.test/api/app/gettimer?gameId=wbzegyzA",
            "http://server.test/api/app/checkdeviceid?userId=user-1",
        };
        // The mobile variant adds this fetch between the device check and the temporary win, so
        // its place in the list matters as much as its presence.
        if (mobile) expected.push_back("http://server.test/api/app/previousbets?userId=user-1&gameId=wbzegyzA");
        expected.push_back("http://server.test/api/app/tempwinamount?id=user-1&gameId=wbzegyzA");
        EXPECT_EQ(Urls(f.http), expected) << "mobile " << mobile;
        EXPECT_EQ(f.Api().isPrinterEnabled, !mobile);
        // No reply has been given yet, so the loader must still cover the screen.
        EXPECT_TRUE(f.Active("Canvas/Loader"));
        EXPECT_EQ(f.Text("Canvas/Header/GameId"), "wbzegyzA");
    }
}

TEST(BrisolaStartup, WinResultNamesTheGameFirstAndQueryValuesAreEscaped)
{
    ScreenFixture f;
    // Changed after start-up, so the two fetches below pass only if the id is read anew for each
    // request. Unescaped, the & would end the value and start another parameter.
    f.store.SetString("admin_id", "a&b=c d");
    f.Api().FetchWinResult();
    f.Api().FetchLastDrawResults();
    const auto urls = Urls(f.http);
    EXPECT_EQ(urls[urls.size() - 2], "http://server.test/api/app/winresult?gameId=wbzegyzA&adminId=a%26b%3Dc%20d");
    EXPECT_EQ(urls.back(), "http://server.test/api/app/lastresults?adminId=a%26b%3Dc%20d&gameId=wbzegyzA&limit=10");
}

TEST(BrisolaStartup, TheTemporaryWinRequestIsSentEvenWithAnEmptyGameId)
{
    ScreenFixture f;
    f.Api().m_gameId.clear();
    // Start-up has already sent one such request, so the test counts from there.
    const auto before = f.Count("*/api/app/tempwinamount?*");
    f.Api().FetchTempWinAmount();
    ASSERT_EQ(f.Count("*/api/app/tempwinamount?*"), before + 1);
    EXPECT_EQ(f.http.Requests().back().url, "http://server.test/api/app/tempwinamount?id=user-1&gameId=");
    f.Api().FetchWinResult();  // needs the game id: nothing sent
    EXPECT_NE(f.http.Requests().back().url.find("tempwinamount"), std::string::npos);
}

TEST(BrisolaBalance, TheReplySetsTheMirrorAndHidesTheLoader)
{
    // The balance may come as text or as a number, and a missing one counts as zero. The label has
    // two decimals while the stored text drops trailing zeros: 120.50 is kept as 120.5.
    const struct { const char* reply; bool fails; const char* label; bool loaderAfter; const char* stored; } cases[] = {
        {R"({"success":true,"balance":"120.50"})", false, "120.50", false, "120.5"},
        {R"({"success":true,"balance":120.5})", false, "120.50", false, "120.5"},
        {R"({"success":true})", false, "0.00", false, "0"},
        {R"({"balance":12.5})", false, "12.50", false, "12.5"},
        // A failure still lets the loader go: it would hold the whole screen for good; the last
        // known balance stays (0.00 would say the account is empty).
        {nullptr, true, "77.00", false, "77"},
        {"<html>busy</html>", false, "77.00", false, "77"},  // the mirror as it was
    };
    for (const auto& c : cases) {
        ScreenFixture f;
        // A known balance of 77 beforehand tells a kept value from one reset to zero.
        f.Player().OnBalanceReceived(77, false);
        if (c.fails) {
            f.http.Queue("*/api/app/getBalance?*", platform::HttpResponse::FromStatus(500, "{}"));
            f.Step();
        } else {
            f.Reply("*/api/app/getBalance?*", c.reply);
        }
        EXPECT_EQ(f.Text("Canvas/Header/Balance"), c.label) << (c.reply ? c.reply : "failure");
        EXPECT_EQ(f.Active("Canvas/Loader"), c.loaderAfter);
        EXPECT_EQ(f.store.GetString("PlayerCoins"), c.stored);
        // The fails flag is tested first because that row's reply is null, which must not be made
        // into a string. Otherwise a reply that does not open a JSON object counts as failed.
        const bool failed = c.fails || std::string(c.reply).front() != '{';
        EXPECT_EQ(f.Active("Canvas/BetNotAccepted"), failed);
        if (failed) {
            EXPECT_EQ(f.Text("Canvas/BetNotAccepted/Text"), "The balance is unavailable. Please check the connection.");
        }
    }
}

TEST(BrisolaDevicePoll, AnotherDeviceRedirectsToLoginAfterTwoSecondsAnEmptyOneNever)
{
    const struct { const char* reply; bool redirects; } cases[] = {
        {R"({"status":true,"deviceId":"device-elsewhere"})", true},
        {R"({"status":true,"deviceId":"device-here"})", false},
        {R"({"status":true,"deviceId":""})", false},
        {R"({"status":false})", false},
    };
    for (const auto& c : cases) {
        ScreenFixture f;
        f.Reply("*/api/app/checkdeviceid?*", c.reply);
        EXPECT_EQ(f.Active("Canvas/UserAlreadyLoginPopup"), c.redirects) << c.reply;
        // 1.9 seconds stay just short of the two-second delay, and the 0.2 that follow cross it at
        // 2.1.
        f.StepSeconds(1.9);
        EXPECT_EQ(f.engine->ActiveScreenName(), "Brisola");
        f.StepSeconds(0.2);
        EXPECT_EQ(f.engine->ActiveScreenName(), c.redirects ? "Login" : "Brisola") << c.reply;
    }
}

TEST(BrisolaDevicePoll, TheNextCheckGoesTwoSecondsAfterThePreviousEndedAndNeverOverlaps)
{
    ScreenFixture f;
    EXPECT_EQ(f.Count("*/checkdeviceid?*"), 1u);
    f.StepSeconds(5);  // unanswered: no second check while the first is in flight
    EXPECT_EQ(f.Count("*/checkdeviceid?*"), 1u);
    // The wait is counted from this reply and not from the sending, so the five seconds already
    // passed do not bring the next check forward.
    f.Reply("*/checkdeviceid?*", R"({"deviceId":""})");
    f.StepSeconds(1.9);
    EXPECT_EQ(f.Count("*/checkdeviceid?*"), 1u);
    f.StepSeconds(0.2);
    EXPECT_EQ(f.Count("*/checkdeviceid?*"), 2u);
    // A connection failure ends the check as a reply does: the error is logged and the two-second
    // wait starts over.
    f.http.Queue("*/checkdeviceid?*", platform::HttpResponse::Failure("Couldn't connect to server"));
    f.Step();
    EXPECT_TRUE(f.log.Contains(Log::Level::Error, "Url : http://server.test/api/app/checkdeviceid?userId=user-1"));
    EXPECT_TRUE(f.log.Contains(Log::Level::Error, "GET Error: Couldn't connect to server"));
    f.StepSeconds(2.1);
    EXPECT_EQ(f.Count("*/checkdeviceid?*"), 3u);  // a failure is followed by the next check too
}

TEST(BrisolaPause, PauseDropsTheStakesWithoutRefundAndResumeRestartsTheFetches)
{
    ScreenFixture f;
    f.Reply("*/api/app/getBalance?*", R"({"balance":100})");
    f.Timer("40");
    f.Click("Canvas/Board/Bet_3");
    // No chip was picked, so the stake is 1, and the balance goes from 100 to 99.
    ASSERT_FLOAT_EQ(f.Position(3).betAmount, 1);
    f.engine->SetPaused(true);
    EXPECT_TRUE(f.log.Contains(Log::Level::Error, "App paused. Disconnecting..."));
    // The stake is cleared but its point is not given back, so the balance stays at 99 until the
    // server's figure replaces it.
    EXPECT_FLOAT_EQ(f.Position(3).betAmount, 0);
    EXPECT_FLOAT_EQ(f.Player().GetTotalCoins(), 99);  // lowered until the balance reply after resume
    const auto timers = f.Count("*/gettimer?*");
    const auto polls = f.Count("*/checkdeviceid?*");
    f.engine->SetPaused(false);
    EXPECT_TRUE(f.log.Contains(Log::Level::Error, "App resumed. Re-fetching timer..."));
    // Taken before stepping, so that a countdown still running on the old time would show as a
    // changed label.
    const std::string label = f.Text("Canvas/Timer/Seconds");
    f.StepSeconds(3);
    EXPECT_EQ(f.Text("Canvas/Timer/Seconds"), label);  // stopped until the timer reply
    EXPECT_EQ(f.Count("*/gettimer?*"), timers + 1);
    // The first check is still unanswered, so resuming must not send another beside it.
    EXPECT_EQ(f.Count("*/checkdeviceid?*"), polls);  // the poll is not started twice
    f.Reply("*/api/app/getBalance?*", R"({"balance":100})");
    EXPECT_FLOAT_EQ(f.Player().GetTotalCoins(), 100);
    f.Timer("30");
    EXPECT_EQ(f.Text("Canvas/Timer/Seconds"), "30");
}

}  // namespace
}  // namespace brisola_test
