/*
 * Pins down the scripted HTTP fake: replies are queued against URL patterns, requests are recorded
 * as they are sent, and callbacks run only from Pump. Pump also serves as the clock, since a delay
 * is counted in calls to it and not in time. Replies and requests may be queued in either order,
 * and a request without a reply stays in flight.
 */
#include "platform/FakeHttp.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(FakeHttpMatch, ExactOrStarPatterns)
{
    struct Case {
        const char* pattern;
        const char* url;
        bool match;
    };
    for (const Case& c : {Case{"http://h/a", "http://h/a", true}, Case{"http://h/a", "http://h/ab", false},
                          Case{"*/api/app/getBalance?id=*", "http://h/api/app/getBalance?id=u1", true},
                          Case{"*/api/app/getBalance?id=*", "http://h/api/app/getBalance", false},
                          Case{"*login", "http://h/api/app/login", true}, Case{"*", "", true},
                          Case{"a*b*c", "aXbYbZc", true}, Case{"a*b*c", "aXbYbZ", false}})
        EXPECT_EQ(FakeHttp::Matches(c.pattern, c.url), c.match) << c.pattern << " vs " << c.url;
}

TEST(FakeHttp, RepliesFromPumpInScriptOrderAndRecordsRequests)
{
    FakeHttp http;
    http.Queue("*/api/app/getBalance?id=*", FakeHttp::Ok(R"({"balance":"1"})"));
    http.Queue("*/api/app/login", HttpResponse::FromStatus(401, R"({"message":"no"})"));

    std::vector<std::string> seen;
    http.Get("http://h/api/app/getBalance?id=u1", {}, [&](std::string_view body, long) { seen.emplace_back(body); });
    // The scripted 401 has to arrive through the second callback with its status intact. The
    // success callback logs different text, so a wrong route would show.
    http.PostJson("http://h/api/app/login", R"({"username":"u"})", {}, [&](std::string_view, long) { seen.emplace_back("login ok"); },
                  [&](const HttpResponse& r) { seen.push_back("login failed " + std::to_string(r.status)); });
    EXPECT_TRUE(seen.empty()) << "completions never run inside Send";
    http.Pump();
    EXPECT_EQ(seen, (std::vector<std::string>{R"({"balance":"1"})", "login failed 401"}));
    EXPECT_EQ(http.InFlight(), 0u);

    ASSERT_EQ(http.Requests().size(), 2u);
    // Requests are kept in the order sent, so index 1 is the login. Its method and content type
    // were filled in by PostJson, not by the test.
    const HttpRequest& login = http.Requests()[1];
    EXPECT_EQ(login.method, HttpMethod::Post);
    EXPECT_EQ(login.url, "http://h/api/app/login");
    EXPECT_EQ(login.body, R"({"username":"u"})");
    EXPECT_EQ(login.contentType, "application/json");
    EXPECT_EQ(http.RequestsMatching("*getBalance*").size(), 1u);
}

TEST(FakeHttp, UnmatchedRequestsWaitAndDelayedRepliesLetOthersPass)
{
    FakeHttp http;
    std::vector<std::string> order;
    auto note = [&](std::string_view body, long) { order.emplace_back(body); };
    // A delay of 3 means that three Pumps pass without the reply and the fourth delivers it.
    http.Queue("*/slow", FakeHttp::Ok("slow"), {.afterPumps = 3});
    http.Get("http://h/slow", {}, note);
    http.Get("http://h/later", {}, note);
    http.Get("http://h/fast", {}, note);
    // Queued after its request was sent, and it still answers it.
    http.Queue("*/fast", FakeHttp::Ok("fast"));
    // The slow request is not listed: its reply is already assigned and merely delayed.
    EXPECT_EQ(http.Unanswered(), (std::vector<std::string>{"http://h/later"}));

    http.Pump();
    EXPECT_EQ(order, (std::vector<std::string>{"fast"}));
    http.Pump();
    http.Pump();
    EXPECT_EQ(order.size(), 1u);
    http.Pump();
    EXPECT_EQ(order, (std::vector<std::string>{"fast", "slow"}));
    EXPECT_EQ(http.InFlight(), 1u) << "an unanswered request stays in flight";
    http.Queue("http://h/later", FakeHttp::Ok("later"));
    http.Pump();
    EXPECT_EQ(order.back(), "later");
}

TEST(FakeHttp, RepeatingRepliesAndGoneOwners)
{
    FakeHttp http;
    // One repeating entry serves the three requests of the loop and also covers the fourth one
    // below.
    http.Queue("*/checkdeviceid*", FakeHttp::Ok(R"({"deviceId":"d"})"), {.repeat = true});
    int delivered = 0;
    auto owner = std::make_shared<int>(0);
    for (int i = 0; i < 3; ++i)
        http.Get("http://h/api/app/checkdeviceid?userId=u", owner, [&](std::string_view, long) { ++delivered; });
    http.Pump();
    EXPECT_EQ(delivered, 3);

    http.Get("http://h/api/app/checkdeviceid?userId=u", owner, [&](std::string_view, long) { ++delivered; });
    // This drops the last reference after sending but before Pump, so the client must not keep the
    // owner alive itself. An empty owner, as passed in the other tests, does not count as gone.
    owner.reset();
    http.Pump();
    EXPECT_EQ(delivered, 3) << "a reply for an owner that is gone never delivers";
    EXPECT_EQ(http.InFlight(), 0u);
}

TEST(FakeHttp, TransportFailuresReachOnlyTheFailureCallback)
{
    FakeHttp http;
    // A transport failure carries an error text instead of an HTTP reply, and the lone star
    // applies it to any URL.
    http.Queue("*", HttpResponse::Failure("Failed to connect"));
    int successes = 0;
    std::string error;
    http.Get("http://h/x", {}, [&](std::string_view, long) { ++successes; },
             [&](const HttpResponse& r) { error = r.error; });
    http.Pump();
    EXPECT_EQ(successes, 0);
    EXPECT_EQ(error, "Failed to connect");
}

}  // namespace
}  // namespace platform
