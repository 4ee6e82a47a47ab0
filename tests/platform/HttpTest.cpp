/*
 * Runs the libcurl client against real servers on the loopback interface: LocalServer for ordinary
 * replies, and bare sockets for connections that are refused, left silent or dropped. The client
 * moves forward only when the test calls Pump, while the servers work on threads of their own or
 * in the kernel. A typical test starts a request with Track, steps frames until nothing is in
 * flight and then reads the Outcome. A request ends in exactly one callback, or in none when its
 * owner or the client is gone first.
 */
#include "platform/Http.h"
#include "platform/Url.h"

#include "platform/LocalServer.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>
#include <set>

namespace platform {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Steps frames (Pump + a short sleep) until `done` holds or the bound passes; returns the frames.
template <class Pred>
int StepFrames(IHttp& http, Pred done, std::chrono::milliseconds bound = 5000ms)
{
    // The deadline is fixed once, so a request that never ends stops the loop and not the test
    // run. Reaching it is not reported, so callers have to check the outcome themselves.
    const auto until = Clock::now() + bound;
    int frames = 0;
    // The condition is tested before pumping, so a condition that already holds costs no frame and
    // returns 0.
    while (!done() && Clock::now() < until) {
        http.Pump();
        ++frames;
        std::this_thread::sleep_for(1ms);
    }
    return frames;
}

// Callbacks are counted instead of flagged, so one that runs twice shows up as 2.
struct Outcome {
    int successes = 0;
    int failures = 0;
    std::string body;
    long status = 0;
    HttpResponse failure;
};

// Starts a request whose two callbacks fill `out`.
void Track(IHttp& http, HttpRequest request, Outcome& out, Owner owner = {})
{
    // Both callbacks hold a reference to the outcome, so it must outlive the request or the
    // client. The default owner is empty and so never suppresses a callback.
    http.Request(
        std::move(request), std::move(owner),
        [&out](std::string_view body, long status) {
            ++out.successes;
            // The view does not own its bytes, so the text is copied before the callback returns.
            out.body = std::string(body);
            out.status = status;
        },
        [&out](const HttpResponse& r) {
            ++out.failures;
            out.failure = r;
        });
}

class CurlHttpTest : public testing::Test {
protected:
    // A fatal assertion in SetUp keeps the test body from running against a server that did not
    // start.
    void SetUp() override { ASSERT_TRUE(server.Running()); }
    test::LocalServer server;
    // Declared after the server and therefore destroyed first, so the client's connections are
    // gone before the server shuts down.
    CurlHttp http;
};

struct StatusCase {
    const char* name;
    int status;
    const char* body;
    bool success;
};

// GoogleTest finds this overload through the type's namespace. Without it a failing case would be
// printed as raw bytes.
void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.status << ' ' << testing::PrintToString(std::string(c.body)); }

class CurlHttpStatus : public CurlHttpTest, public testing::WithParamInterface<StatusCase> {};

TEST_P(CurlHttpStatus, SuccessIsAStatusBelow400AndOnlyOneCallbackRuns)
{
    const StatusCase c = GetParam();
    server.Server().Get("/reply", [&](const httplib::Request& req, httplib::Response& res) {
        server.Record(req);
        res.status = c.status;
        // With an empty body no content is set at all, so these cases also cover a reply that has
        // no content type.
        if (*c.body)
            res.set_content(c.body, "application/json");
    });

    Outcome out;
    Track(http, HttpRequest::Get(server.Url("/reply")), out);
    EXPECT_EQ(out.successes + out.failures, 0) << "nothing runs inside Send";
    StepFrames(http, [&] { return http.InFlight() == 0; });

    EXPECT_EQ(http.InFlight(), 0u) << "the request is released";
    EXPECT_EQ(out.successes + out.failures, 1);
    if (c.success) {
        EXPECT_EQ(out.successes, 1);
        EXPECT_EQ(out.status, c.status);
        EXPECT_EQ(out.body, c.body);
    } else {
        ASSERT_EQ(out.failures, 1) << "an error reply never reaches the success callback, even with a JSON body";
        EXPECT_EQ(out.failure.status, c.status);
        // The error text has to name the status, for example 404, while its wording stays free.
        EXPECT_NE(out.failure.error.find(std::to_string(c.status)), std::string::npos) << out.failure.error;
        EXPECT_EQ(out.failure.body, c.body) << "the body of an error reply stays readable for the caller";
        EXPECT_FALSE(out.failure.outcomeUnknown) << "an error reply is a refusal, not an unknown outcome";
    }
}

// The name field becomes the end of the test's name, so it must be unique and made of letters,
// digits or underscores. The 404 whose JSON says "success":true shows that the status decides and
// not the body.
INSTANTIATE_TEST_SUITE_P(Statuses, CurlHttpStatus,
                         testing::Values(StatusCase{"Ok", 200, R"({"success":true})", true},
                                         StatusCase{"OkEmpty", 200, "", true},
                                         StatusCase{"NoContent", 204, "", true},
                                         StatusCase{"NotFoundJson", 404, R"({"success":true,"message":"x"})", false},
                                         StatusCase{"NotFoundEmpty", 404, "", false},
                                         StatusCase{"ServerErrorText", 500, "internal trouble", false},
                                         StatusCase{"ServerErrorEmpty", 500, "", false},
                                         StatusCase{"Unauthorized", 401, R"({"message":"Wrong password"})", false}),
                         [](const testing::TestParamInfo<StatusCase>& each) { return std::string(each.param.name); });

TEST_F(CurlHttpTest, FollowsARedirectToItsTarget)
{
    server.Server().Get("/old", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/new"); });
    server.Server().Get("/new", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("moved here", "text/plain");
    });
    Outcome out;
    Track(http, HttpRequest::Get(server.Url("/old")), out);
    StepFrames(http, [&] { return http.InFlight() == 0; });
    // The redirect itself must not surface as a reply: one request gives one callback, with the
    // body of the target.
    EXPECT_EQ(out.successes, 1);
    EXPECT_EQ(out.body, "moved here");
}

TEST(CurlHttpRefused, AConnectionNobodyAcceptsFailsWithTheClientsText)
{
    // A bound socket that never listens: connecting to it is refused, and no other test can take
    // its port meanwhile.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port was left at zero, so the kernel picks a free one, and getsockname then reads it
    // back for the URL.
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    socklen_t length = sizeof address;
    ASSERT_EQ(getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/api/app/login";

    CurlHttp http;
    Outcome out;
    Track(http, HttpRequest::PostJson(url, "{}"), out);
    StepFrames(http, [&] { return http.InFlight() == 0; });
    // The socket stays open until the request has ended, which keeps the port reserved during the
    // whole attempt.
    close(fd);

    EXPECT_EQ(out.successes, 0);
    ASSERT_EQ(out.failures, 1);
    // Status 0 means that no HTTP reply arrived, which separates a transport failure from an error
    // status such as 500.
    EXPECT_EQ(out.failure.status, 0);
    EXPECT_FALSE(out.failure.error.empty());
    EXPECT_NE(out.failure.error.find("Failed to connect"), std::string::npos) << out.failure.error;
    EXPECT_FALSE(out.failure.outcomeUnknown) << "a request that never left cannot have been acted on";
    EXPECT_FALSE(out.failure.timedOut);
}

// A socket on 127.0.0.1 with an ephemeral port, listening; -1 when that fails.
int ListeningSocket(int backlog, int& port)
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The order matters: bind lets the kernel choose the port, getsockname overwrites the address
    // with that choice, and listen opens it to clients. The short-circuit stops at the first step
    // that fails, and `port` is written only after all of them succeed.
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0 || listen(fd, backlog) != 0)
        return -1;
    // The port is stored in network byte order and has to be converted before it can go into a
    // URL.
    port = ntohs(address.sin_port);
    return fd;
}

// A socket that listens and never accepts: the kernel completes the connection, the request goes
// out, and no reply ever comes.
class SilentServer {
public:
    // ListeningSocket writes the port through a reference while m_fd is being initialised. Were
    // m_port declared later, its own initialiser would then reset the port to 0.
    SilentServer() : m_fd(ListeningSocket(16, m_port)) {}
    ~SilentServer() { close(m_fd); }
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }

private:
    int m_port = 0;  // before m_fd: the socket's set-up fills it in
    int m_fd = -1;
};

TEST(CurlHttpCeiling, AServerThatNeverAnswersEndsTheRequestAtItsCeilingAsAnUnknownOutcome)
{
    SilentServer server;
    // The ceiling is lowered to 300 ms so that the test can wait for it to pass.
    CurlHttp http({.requestCeilingMs = 300});
    Outcome sale;
    Outcome balance;
    const auto started = Clock::now();
    Track(http, HttpRequest::PostJson(server.Url("/api/app/createbet"), "{}"), sale);
    Track(http, HttpRequest::Get(server.Url("/api/app/getBalance?id=1")), balance);
    StepFrames(http, [&] { return http.InFlight() == 0; });
    const auto took = Clock::now() - started;

    // The GET is flagged as unknown just like the POST: what counts is that the request went out
    // without a reply, not its method.
    for (const Outcome* o : {&sale, &balance}) {
        EXPECT_EQ(o->successes, 0);
        ASSERT_EQ(o->failures, 1);
        EXPECT_TRUE(o->failure.timedOut) << o->failure.error;
        EXPECT_TRUE(o->failure.outcomeUnknown) << "the request went out; the server may have acted on it";
        EXPECT_EQ(o->failure.status, 0);
    }
    // The lower bound shows that the client did not give up early. The upper one lies below the 5
    // s limit of StepFrames, so a loop that ran into its own deadline would fail here.
    EXPECT_GE(took, 300ms);
    EXPECT_LT(took, 3000ms);
}

TEST_F(CurlHttpTest, ABurstIsSetUpAFewTransfersPerFrameAndEveryRequestCompletes)
{
    server.Server().Get("/burst", [&](const httplib::Request& req, httplib::Response& res) {
        server.Record(req);
        res.set_content("ok", "text/plain");
    });
    // A client of its own with a small limit, used in place of the fixture's default one.
    CurlHttp limited({.setupsPerPump = 3});
    constexpr int kBurst = 20;
    // Sized before the first request because the callbacks hold references to the elements;
    // growing the vector later would leave them dangling.
    std::vector<Outcome> outs(kBurst);
    for (auto& out : outs)
        Track(limited, HttpRequest::Get(server.Url("/burst")), out);
    EXPECT_EQ(limited.InFlight(), std::size_t{kBurst}) << "waiting requests count as in flight";

    // The server can only have seen what the frames so far have set up.
    int pumps = 0;
    // The number of pumps is bounded so a stuck transfer cannot hang the test. The longer sleep
    // gives the server time to record what one frame set up before the next one starts.
    while (limited.InFlight() > 0 && pumps < 2000) {
        limited.Pump();
        ++pumps;
        std::this_thread::sleep_for(5ms);
        // After the first pump the server may have seen at most 3 requests, after the second at
        // most 6, and so on.
        EXPECT_LE(server.Seen().size(), static_cast<std::size_t>(3 * pumps));
    }
    // Integer division makes this 6. Setting up 20 requests at 3 per pump really takes at least 7,
    // so the check is slightly loose.
    EXPECT_GE(pumps, kBurst / 3);
    for (const auto& out : outs)
        EXPECT_EQ(out.successes, 1);
    // Exactly twenty arrivals, so no request was lost or sent twice on the way.
    EXPECT_EQ(server.Seen().size(), std::size_t{kBurst});
}

TEST_F(CurlHttpTest, ASlowReplyArrivesFramesLaterWhileOthersFinishFirst)
{
    // The handler blocks a server thread until the gate opens, which makes the reply late by order
    // of events and not by a timed delay.
    server.Server().Get("/slow", [&](const httplib::Request& req, httplib::Response& res) {
        server.Record(req);
        server.WaitForGate();
        res.set_content("slow", "text/plain");
    });
    server.Server().Get("/fast", [&](const httplib::Request& req, httplib::Response& res) {
        res.set_content("fast " + req.get_param_value("n"), "text/plain");
    });

    std::vector<std::string> order;
    auto note = [&order](std::string_view body, long) { order.emplace_back(body); };
    http.Get(server.Url("/slow"), {}, note);
    http.Get(Url::Build(server.Root(), "/fast", {{"n", "1"}}), {}, note);
    http.Get(Url::Build(server.Root(), "/fast", {{"n", "2"}}), {}, note);

    // Frames keep stepping while the slow reply is held back; no Pump() waits for it.
    auto longest = Clock::duration::zero();
    int frames = 0;
    const auto until = Clock::now() + 5s;
    // Written out instead of using StepFrames because the duration of each Pump has to be
    // measured.
    while (order.size() < 2 && Clock::now() < until) {
        const auto start = Clock::now();
        http.Pump();
        longest = std::max(longest, Clock::now() - start);
        ++frames;
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_EQ(order.size(), 2u);
    // The two fast replies have overtaken the slow one, which was sent first and is the only
    // request left.
    EXPECT_EQ(http.InFlight(), 1u);
    for (int i = 0; i < 20; ++i) {  // more frames pass with the slow one still outstanding
        const auto start = Clock::now();
        http.Pump();
        longest = std::max(longest, Clock::now() - start);
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(order.size(), 2u);

    // From here on the slow reply can be sent, so its place at the end of the list is certain.
    server.Open();
    frames += StepFrames(http, [&] { return order.size() == 3; });
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order.back(), "slow");
    EXPECT_GT(frames, 2);
    EXPECT_LT(longest, 200ms) << "a frame's Pump never waits on the network";
}

TEST_F(CurlHttpTest, AReplyForAnOwnerThatIsGoneNeverDelivers)
{
    server.Server().Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
        server.WaitForGate();
        res.set_content(R"({"balance":"1"})", "application/json");
    });
    auto owner = std::make_shared<int>(0);
    auto survivor = std::make_shared<int>(0);
    Outcome gone, kept;
    Track(http, HttpRequest::Get(server.Url("/slow")), gone, owner);
    Track(http, HttpRequest::Get(server.Url("/slow")), kept, survivor);
    // These frames let the transfers get under way, so the owner disappears during a transfer and
    // not before it.
    for (int i = 0; i < 5; ++i)
        http.Pump();
    // The gate is still shut, so no reply can have been delivered before the owner goes.
    owner.reset();
    server.Open();
    StepFrames(http, [&] { return http.InFlight() == 0; });

    EXPECT_EQ(http.InFlight(), 0u) << "the dropped request is still released";
    // The failure callback must stay silent as well: a lost owner is not reported as an error.
    EXPECT_EQ(gone.successes + gone.failures, 0);
    // The second request differs only in its living owner, which shows that the reply itself did
    // arrive.
    EXPECT_EQ(kept.successes, 1);
}

TEST_F(CurlHttpTest, CompletionsMayStartTheNextRequest)
{
    int polls = 0;
    server.Server().Get("/poll", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content("{}", "application/json");
    });
    // The function captures itself by reference so that the completion can call it again. That
    // call happens inside Pump, so the client has to accept a new request while it is delivering.
    // The counter goes 1, 2, 3 and the third completion starts nothing, giving three requests in
    // all.
    std::function<void()> poll = [&] {
        http.Get(server.Url("/poll"), {}, [&](std::string_view, long) {
            if (++polls < 3)
                poll();
        });
    };
    poll();
    // Both conditions are needed: the count alone could hold while the last request has not been
    // released yet.
    StepFrames(http, [&] { return polls == 3 && http.InFlight() == 0; });
    EXPECT_EQ(polls, 3);
}

TEST_F(CurlHttpTest, DestroyingTheClientDropsTransfersWithoutCallbacks)
{
    server.Server().Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
        server.WaitForGate();
        res.set_content("late", "text/plain");
    });
    // Lives outside the block because the callbacks refer to it, and they must still be countable
    // after the client is gone.
    Outcome out;
    {
        CurlHttp local;
        Track(local, HttpRequest::Get(server.Url("/slow")), out);
        // A few frames start the transfer, so the destructor has an active one to drop and not
        // just a waiting one.
        for (int i = 0; i < 5; ++i)
            local.Pump();
    }
    // The handler may still be waiting at the gate; opening it lets the server thread finish
    // although nobody reads the reply.
    server.Open();
    EXPECT_EQ(out.successes + out.failures, 0);
}

// Headers a request may carry that are not ours: libcurl's own and the test server's bookkeeping.
const std::set<std::string> kForeignHeaders = {"Host", "Accept", "Content-Length", "Content-Type",
                                               "REMOTE_ADDR", "REMOTE_PORT", "LOCAL_ADDR", "LOCAL_PORT"};

TEST_F(CurlHttpTest, PostsRawJsonWithOnlyItsContentType)
{
    server.Server().Post("/api/app/login", [&](const httplib::Request& req, httplib::Response& res) {
        server.Record(req);
        res.set_content(R"({"success":true})", "application/json");
    });
    // Long enough that libcurl would otherwise announce "Expect: 100-continue" and stall.
    const std::string json = R"({"username":"r\u00e9t \"q\"","password":"p","pad":")" + std::string(3000, 'x') +
                             "\",\"name\":\"\xC3\xA9\"}";
    Outcome out;
    const auto start = Clock::now();
    Track(http, HttpRequest::PostJson(server.Url("/api/app/login"), json), out);
    StepFrames(http, [&] { return http.InFlight() == 0; });
    // By default libcurl waits about one second for the answer to "Expect: 100-continue", so a
    // limit of 900 ms catches that pause even if the header went unnoticed.
    EXPECT_LT(Clock::now() - start, 900ms);

    ASSERT_EQ(out.successes, 1);
    const auto seen = server.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    // The body mixes a JSON escape, which the raw string keeps as six characters, with the raw
    // UTF-8 bytes of the same letter. Neither may be converted into the other.
    EXPECT_EQ(seen[0].body, json) << "the body is sent as its bytes";
    // Headers may repeat, so the count proves that libcurl's default form type was replaced and
    // not sent alongside.
    ASSERT_EQ(seen[0].headers.count("Content-Type"), 1u);
    EXPECT_EQ(seen[0].headers.find("Content-Type")->second, "application/json");
    for (const auto& [name, value] : seen[0].headers)
        EXPECT_TRUE(kForeignHeaders.count(name)) << "unexpected header " << name << ": " << value;
}

TEST_F(CurlHttpTest, AGetCarriesNoBodyAndNoHeaderOfOurs)
{
    server.Server().Get("/api/app/getBalance", [&](const httplib::Request& req, httplib::Response& res) {
        server.Record(req);
        res.set_content("{}", "application/json");
    });
    Outcome out;
    // The value holds characters with a meaning in a query. Unescaped, "a&b=c d" would split into
    // a second parameter named b, so they must travel as %26, %3D and %20.
    Track(http, HttpRequest::Get(Url::Append(server.Root(), "/api/app/getBalance?id=", "a&b=c d")), out);
    StepFrames(http, [&] { return http.InFlight() == 0; });
    ASSERT_EQ(out.successes, 1);
    const auto seen = server.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "GET");
    EXPECT_TRUE(seen[0].body.empty());
    EXPECT_EQ(seen[0].target, "/api/app/getBalance?id=a%26b%3Dc%20d");
    ASSERT_EQ(seen[0].params.count("id"), 1u) << "the escaped value arrives as one query value";
    EXPECT_EQ(seen[0].params.find("id")->second, "a&b=c d");
    EXPECT_EQ(seen[0].params.size(), 1u);
    for (const auto& [name, value] : seen[0].headers) {
        EXPECT_TRUE(kForeignHeaders.count(name)) << "unexpected header " << name << ": " << value;
        // Content-Type is on the allowed list for the sake of the POST tests, so its absence from
        // a GET needs a check of its own.
        EXPECT_NE(name, "Content-Type");
    }
}

TEST_F(CurlHttpTest, PostsFormFieldsUrlEncoded)
{
    server.Server().Post("/api/app/cancel", [&](const httplib::Request& req, httplib::Response& res) {
        server.Record(req);
        res.set_content("{}", "application/json");
    });
    Outcome out;
    // The plus sign is the telling case: form decoding reads a bare "+" as a space, so it has to
    // be sent as %2B to survive. The "&" and "=" in the first value must likewise not start a new
    // field.
    Track(http, HttpRequest::PostForm(server.Url("/api/app/cancel"), {{"ticketid", "T&1=2"}, {"id", "\xC3\xA9 /+"}}),
          out);
    StepFrames(http, [&] { return http.InFlight() == 0; });
    ASSERT_EQ(out.successes, 1);
    const auto seen = server.Seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].headers.find("Content-Type")->second, "application/x-www-form-urlencoded");
    // Two fields were sent and two arrive, so no value was split at its separator characters.
    ASSERT_EQ(seen[0].params.size(), 2u);
    EXPECT_EQ(seen[0].params.find("ticketid")->second, "T&1=2");
    EXPECT_EQ(seen[0].params.find("id")->second, "\xC3\xA9 /+");
}

TEST_F(CurlHttpTest, ARootWithATrailingSlashIsSentWithTheDoubledSlash)
{
    // Matches any path, so the request reaches the handler and is recorded whatever the slashes
    // look like.
    server.Server().Get(R"(.*)", [&](const httplib::Request& req, httplib::Response& res) {
        server.Record(req);
        res.set_content("{}", "application/json");
    });
    Outcome out;
    Track(http, HttpRequest::Get(Url::Append(server.Root() + "/", "/api/app/getBalance?id=", "u1")), out);
    StepFrames(http, [&] { return http.InFlight() == 0; });
    const auto seen = server.Seen();
    ASSERT_EQ(seen.size(), 1u);
    // The path is neither merged nor normalised: a root ending in "/" and a path beginning with
    // one give "//" on the wire, so callers who want one slash must trim the root.
    EXPECT_EQ(seen[0].target, "//api/app/getBalance?id=u1");
}

TEST(CurlHttpScheme, OnlyHttpAndHttpsAreSpoken)
{
    CurlHttp http;
    Outcome out;
    // libcurl itself can read file URLs, so without a limit on schemes this could return local
    // content. The refusal has to arrive through the ordinary failure callback.
    Track(http, HttpRequest::Get("file:///etc/hostname"), out);
    StepFrames(http, [&] { return http.InFlight() == 0; });
    EXPECT_EQ(out.successes, 0);
    EXPECT_EQ(out.failures, 1);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// A bare HTTP/1.1 server that answers GETs with keep-alive and drops every POST unanswered; it
// counts the POSTs that reach it. Bounded: it serves at most a few connections, each with a timeout.
class DroppingServer {
public:
    // The thread starts in the constructor's body, when every member has been initialised, so
    // Serve finds the port, the flag and the counter ready.
    DroppingServer() : m_fd(ListeningSocket(4, m_port)) { m_thread = std::thread([this] { Serve(); }); }
    ~DroppingServer()
    {
        // The flag is set first so that Serve takes no further connection. The shutdown wakes an
        // accept that is still blocked, and the join then waits for the loop to end, at worst
        // until an open connection reaches its receive timeout.
        m_stop = true;
        shutdown(m_fd, SHUT_RDWR);
        close(m_fd);
        m_thread.join();
    }
    DroppingServer(const DroppingServer&) = delete;
    DroppingServer& operator=(const DroppingServer&) = delete;

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(m_port) + path; }
    int Posts() const { return m_posts.load(); }

private:
    void Serve()
    {
        // The limit of four leaves room for a second connection, so a POST sent again would be
        // accepted and counted.
        for (int served = 0; served < 4 && !m_stop; ++served) {
            const int client = accept(m_fd, nullptr, nullptr);
            if (client < 0)
                return;
            // A connection left idle for two seconds makes recv fail, which ends the inner loop.
            // An idle keep-alive client therefore cannot hold the thread forever.
            timeval timeout{2, 0};
            setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
            std::string buffer;
            char chunk[4096];
            for (;;) {
                // A blank line ends the request head. The buffer is searched before receiving, so
                // a request that already arrived with the previous one is answered without waiting
                // for more bytes.
                const auto end = buffer.find("\r\n\r\n");
                if (end != std::string::npos) {
                    const bool post = buffer.rfind("POST", 0) == 0;
                    // Removes the head and its four-byte terminator, leaving what follows as the
                    // start of the next request.
                    buffer.erase(0, end + 4);
                    if (post) {
                        // Counted before the connection is closed, so the total is already up to
                        // date when the client notices the drop.
                        ++m_posts;
                        break;  // drop the connection without a reply
                    }
                    // The length of 2 matches "ok", which tells the client where the reply ends
                    // while the connection stays open for reuse.
                    const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: keep-alive\r\n\r\nok";
                    // With MSG_NOSIGNAL a client that has gone away gives an error here instead of
                    // a SIGPIPE that would kill the test program.
                    if (send(client, reply.data(), reply.size(), MSG_NOSIGNAL) < 0)
                        break;
                    continue;
                }
                const auto got = recv(client, chunk, sizeof chunk, 0);
                // Zero means the client closed the connection, a negative value an error or the
                // timeout; both end this connection only.
                if (got <= 0)
                    break;
                buffer.append(chunk, static_cast<std::size_t>(got));
            }
            close(client);
        }
    }

    int m_port = 0;  // before m_fd: the socket's set-up fills it in
    int m_fd = -1;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_posts{0};
    std::thread m_thread;
};

TEST(CurlHttpPost, APostDroppedByTheServerIsNeverSentAgain)
{
    DroppingServer server;
    CurlHttp http;
    // This GET leaves an open keep-alive connection behind for the POST to reuse. That matters
    // because libcurl may by itself repeat a request when a reused connection closes before any
    // reply byte, which for a POST could carry out the same action twice.
    Outcome warm;
    Track(http, HttpRequest::Get(server.Url("/api/app/getBalance?id=1")), warm);
    StepFrames(http, [&] { return http.InFlight() == 0; });
    ASSERT_EQ(warm.successes, 1);

    Outcome sale;
    Track(http, HttpRequest::PostJson(server.Url("/api/app/createbet"), "{}"), sale);
    StepFrames(http, [&] { return http.InFlight() == 0; });

    EXPECT_EQ(sale.successes, 0);
    EXPECT_EQ(sale.failures, 1);
    EXPECT_TRUE(sale.failure.outcomeUnknown) << "dropped after the request went out";
    // The drop ends the request well before any ceiling, so an unknown outcome does not imply a
    // timeout; the two flags are independent.
    EXPECT_FALSE(sale.failure.timedOut);
    // The server's own count is the proof: the client's single failure would look the same if the
    // POST had gone out twice.
    EXPECT_EQ(server.Posts(), 1);
}

}  // namespace
}  // namespace platform
