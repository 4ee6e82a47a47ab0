// The real client against a plain socket.io 4 server (node, loopback, free port) and against
// listeners that refuse or never answer.

#include "platform/socketio/SocketClient.h"

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "platform/socketio/SocketTestSupport.h"

namespace {

using namespace std::chrono_literals;
using nlohmann::json;
using platform::SocketClient;
using platform::SocketOptions;
using sockettest::NodeServer;
using sockettest::TestQueue;

// What the handlers saw; only touched on the test thread, which plays the main thread.
struct Recorder {
    int connected = 0;
    std::vector<std::string> disconnects;
    std::vector<std::string> connectErrors;
    std::vector<std::pair<std::string, json>> events;
    // Handlers only OR into this, so a single callback on a wrong thread stays visible to the end
    // of the test.
    bool offMainThread = false;

    // The handlers capture this recorder, so it has to outlive any callback the client can still
    // deliver.
    void Attach(platform::ISocketClient& client, std::initializer_list<const char*> events_ = {})
    {
        // Taken from the calling thread, so Attach must run on the test thread for the comparisons
        // to mean anything.
        const auto main = std::this_thread::get_id();
        client.OnConnected([this, main] {
            offMainThread |= std::this_thread::get_id() != main;
            ++connected;
        });
        client.OnDisconnected([this, main](const std::string& reason) {
            offMainThread |= std::this_thread::get_id() != main;
            disconnects.push_back(reason);
        });
        client.OnConnectError([this, main](const std::string& message) {
            offMainThread |= std::this_thread::get_id() != main;
            connectErrors.push_back(message);
        });
        for (const char* name : events_) {
            // The name is copied into the handler as a std::string, and the arguments are stored
            // as one JSON array beside it, so a test can compare a whole event at once.
            client.On(name, [this, main, name = std::string(name)](const json& args) {
                offMainThread |= std::this_thread::get_id() != main;
                events.emplace_back(name, args);
            });
        }
    }
    // Covers both ways an attempt can finish, so a wait for a connection can also stop at a
    // failure instead of running into its timeout.
    bool Ended() const { return !disconnects.empty() || !connectErrors.empty(); }
};

// Owns the queue and the recorder as fixture members. Clients are locals of the test body and are
// therefore destroyed first, while the objects their callbacks use still exist.
class SocketClientTest : public ::testing::Test {
protected:
    SocketOptions Options(const NodeServer& server, std::string userId = "u-1")
    {
        SocketOptions options;
        options.root = server.Root();
        options.query = {{"userId", std::move(userId)}};
        return options;
    }

    // Connects a client to the server and waits for the namespace acknowledgement.
    std::unique_ptr<SocketClient> Connected(const NodeServer& server, std::initializer_list<const char*> events = {})
    {
        auto client = std::make_unique<SocketClient>(Options(server), queue.Poster());
        recorder.Attach(*client, events);
        client->Connect();
        EXPECT_TRUE(queue.RunUntil([&] { return recorder.connected == 1 || recorder.Ended(); }));
        // EXPECT is used because ASSERT needs a function returning void; a failed connection is
        // reported here and the client is still returned.
        EXPECT_EQ(recorder.connected, 1) << (recorder.connectErrors.empty() ? "" : recorder.connectErrors.front());
        EXPECT_TRUE(client->IsConnected());
        return client;
    }

    TestQueue queue;
    Recorder recorder;
};

// Both values are in milliseconds. Short ones let the ping tests see several heartbeats, or a
// missed one, within a second.
NodeServer::Options Heartbeat(int interval, int timeout)
{
    NodeServer::Options options;
    options.pingInterval = interval;
    options.pingTimeout = timeout;
    return options;
}

// A macro rather than a function, because ASSERT returns from the function it stands in, and here
// that has to be the test body.
#define REQUIRE_SERVER(server) ASSERT_EQ((server).StartError(), "")

TEST_F(SocketClientTest, ConnectsWithEscapedQueryAndRoundTripsEvents)
{
    NodeServer server;
    REQUIRE_SERVER(server);
    // Holds characters that would split or cut the query if sent raw. The server reports the
    // decoded value, so equality below shows that escaping lost nothing.
    const std::string userId = "a b&c=d/\xC3\xA9+%?#";
    auto client = std::make_unique<SocketClient>(Options(server, userId), queue.Poster());
    recorder.Attach(*client, {"echoed", "statusResponse"});
    client->Connect();
    ASSERT_TRUE(queue.RunUntil([&] { return recorder.connected == 1 || recorder.Ended(); }));
    ASSERT_EQ(recorder.connected, 1);

    auto query = server.WaitForKey("connection");
    ASSERT_TRUE(query);
    EXPECT_EQ((*query)["userId"], userId);
    EXPECT_EQ((*query)["EIO"], "4");
    EXPECT_EQ((*query)["transport"], "websocket");

    const json payload = {{"userId", "u-1"}, {"deviceId", "\xC3\xA9-device"}};
    client->Emit("echo", payload);
    // Each argument after the event name becomes one element of the args array, including the null
    // and the nested array, which must not be flattened.
    client->Emit("echo", payload, 5, "text", nullptr, json::array({1, 2}));
    ASSERT_TRUE(queue.RunUntil([&] { return recorder.events.size() == 2; }));
    EXPECT_EQ(recorder.events[0], std::make_pair(std::string("echoed"), json::array({payload})));
    EXPECT_EQ(recorder.events[1],
              std::make_pair(std::string("echoed"), json::array({payload, 5, "text", nullptr, json::array({1, 2})})));
    auto seen = server.WaitForKey("event");
    ASSERT_TRUE(seen);
    EXPECT_EQ(*seen, "echo");

    // An event the server starts, with an event nobody listens to before it.
    ASSERT_TRUE(server.Command(R"(emit ["unheard",1])"));
    // The single argument is itself an array, so args is [[{...}]] and the object is reached
    // through [0][0].
    ASSERT_TRUE(server.Command(R"(emit ["statusResponse",[{"isLoggedIn":true,"deviceId":"d-9","error":""}]])"));
    ASSERT_TRUE(queue.RunUntil([&] { return recorder.events.size() == 3; }));
    // As the third recorded event is this one, the unheard event before it reached no handler and
    // did not disturb the session.
    EXPECT_EQ(recorder.events[2].first, "statusResponse");
    EXPECT_EQ(recorder.events[2].second[0][0]["deviceId"], "d-9");
    EXPECT_FALSE(recorder.offMainThread);
    EXPECT_TRUE(client->IsConnected());
}

TEST_F(SocketClientTest, ParsesOnTheWorkerAndDeliversOnTheMainThread)
{
    NodeServer server;
    REQUIRE_SERVER(server);
    auto client = std::make_unique<SocketClient>(Options(server), queue.Poster());
    const auto main = std::this_thread::get_id();
    // Atomic because the parser writes it on the client's worker thread while the test thread
    // reads it later.
    std::atomic<bool> parsedOnMain{false};
    std::vector<std::string> devices;
    bool deliveredOnMain = true;
    // Works in two stages: the outer function reads the JSON on the worker and returns a closure,
    // which the queue then runs on the main thread. Slow parsing thus stays off the main thread,
    // while devices is touched there alone and needs no lock.
    client->OnParsed("statusResponse", [&](const json& args) -> std::function<void()> {
        parsedOnMain = std::this_thread::get_id() == main;
        std::string device = args.at(0).at(0).value("deviceId", "");
        // The device is captured by value, since the local string is gone by the time the closure
        // runs.
        return [&, device] {
            deliveredOnMain &= std::this_thread::get_id() == main;
            devices.push_back(device);
        };
    });
    recorder.Attach(*client);
    client->Connect();
    ASSERT_TRUE(queue.RunUntil([&] { return recorder.connected == 1 || recorder.Ended(); }));
    ASSERT_TRUE(server.Command(R"(emit ["statusResponse",[{"deviceId":"d-1"}]])"));
    ASSERT_TRUE(queue.RunUntil([&] { return !devices.empty(); }));
    EXPECT_EQ(devices, std::vector<std::string>{"d-1"});
    EXPECT_FALSE(parsedOnMain);
    EXPECT_TRUE(deliveredOnMain);
}

// Pairs a command for the test server with the disconnect reason the client must report for it.
struct ServerEnd {
    const char* name;
    std::string command;
    std::string reason;
    friend void PrintTo(const ServerEnd& c, std::ostream* os) { *os << c.name; }
};

// WithParamInterface adds just the parameter; TestWithParam would bring in a second
// ::testing::Test base beside the fixture's.
class ServerEndsTest : public SocketClientTest, public ::testing::WithParamInterface<ServerEnd> {};

TEST_P(ServerEndsTest, ReportsTheDisconnectOnceWithItsReason)
{
    NodeServer server;
    REQUIRE_SERVER(server);
    auto client = Connected(server);
    ASSERT_TRUE(server.Command(GetParam().command));
    ASSERT_TRUE(queue.RunUntil([&] { return recorder.Ended(); }));
    // Leaves time for a second report to arrive, so that the comparison with a one-element list
    // really shows a single disconnect.
    queue.RunFor(200ms);
    EXPECT_EQ(recorder.disconnects, std::vector<std::string>{GetParam().reason});
    EXPECT_TRUE(recorder.connectErrors.empty());
    EXPECT_FALSE(client->IsConnected());
    // No reconnection of its own.
    queue.RunFor(300ms);
    EXPECT_EQ(recorder.connected, 1);
    // Counts the server's own connection lines, which would also reveal a reconnection that the
    // client never reported.
    int connections = 0;
    for (const auto& line : server.Lines())
        connections += line.contains("connection") ? 1 : 0;
    EXPECT_EQ(connections, 1);
}

// Being removed from the namespace has its own reason; a closed WebSocket, a destroyed socket and
// an Engine.IO close packet "1" all count as a lost transport. The last argument names the tests,
// and GoogleTest accepts only letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Ends, ServerEndsTest,
                         ::testing::Values(ServerEnd{"namespace_kick", "kick", "io server disconnect"},
                                           ServerEnd{"websocket_close", "close", "transport close"},
                                           ServerEnd{"socket_destroyed", "destroy", "transport close"},
                                           ServerEnd{"engine_close_packet", R"(raw "1")", "transport close"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(SocketClientTest, AnswersPingsAndStaysConnected)
{
    // The server drops a client that misses a pong after 150 ms; eight pings go by.
    NodeServer server(Heartbeat(100, 150));
    REQUIRE_SERVER(server);
    auto client = Connected(server);
    queue.RunFor(900ms);
    EXPECT_TRUE(recorder.disconnects.empty());
    EXPECT_TRUE(client->IsConnected());
    // The zero wait asks for what the server has logged so far, without giving it more time.
    EXPECT_FALSE(server.WaitForKey("disconnect", 0ms));
    client->Emit("echo", "still here");
    // Being connected is also tested from the other side: the server must receive this emit after
    // the pings.
    EXPECT_TRUE(server.WaitFor([](const json& j) { return j.value("args", json()) == json::array({"still here"}); }));
}

TEST_F(SocketClientTest, TreatsMissingPingsAsADisconnect)
{
    // Interval and timeout add up to a deadline of 400 ms after the last ping.
    NodeServer server(Heartbeat(200, 200));
    REQUIRE_SERVER(server);
    auto client = Connected(server);
    queue.RunFor(250ms);  // a ping or two has been answered by now
    ASSERT_TRUE(recorder.disconnects.empty());
    ASSERT_TRUE(server.Command("mute"));
    const auto muted = std::chrono::steady_clock::now();
    ASSERT_TRUE(queue.RunUntil([&] { return recorder.Ended(); }, 5s));
    const auto waited = std::chrono::steady_clock::now() - muted;
    // The client has to notice this by its own clock, as the muted server leaves the connection
    // open and sends no close.
    EXPECT_EQ(recorder.disconnects, std::vector<std::string>{"ping timeout"});
    // The last ping came at most one interval before the mute; the deadline is interval + timeout.
    EXPECT_GE(waited, 150ms);
    EXPECT_LT(waited, 2s);
    EXPECT_FALSE(client->IsConnected());
}

TEST_F(SocketClientTest, ReportsTheServersRefusalAsConnectError)
{
    NodeServer server;
    REQUIRE_SERVER(server);
    // The test server refuses this user id with the message expected below.
    auto client = std::make_unique<SocketClient>(Options(server, "reject"), queue.Poster());
    recorder.Attach(*client);
    client->Connect();
    ASSERT_TRUE(queue.RunUntil([&] { return recorder.Ended(); }));
    // Lets a late connect or disconnect show up, since a refused attempt must end as one connect
    // error and nothing else.
    queue.RunFor(200ms);
    EXPECT_EQ(recorder.connectErrors, std::vector<std::string>{"not allowed here"});
    EXPECT_EQ(recorder.connected, 0);
    EXPECT_TRUE(recorder.disconnects.empty());
    EXPECT_FALSE(client->IsConnected());
}

TEST_F(SocketClientTest, LeavesCleanlyOnDisconnect)
{
    NodeServer server;
    REQUIRE_SERVER(server);
    auto client = Connected(server);
    client->Disconnect();
    // The state changes inside Disconnect itself, before the queue runs; the callback follows
    // through the queue.
    EXPECT_FALSE(client->IsConnected());
    ASSERT_TRUE(queue.RunUntil([&] { return !recorder.disconnects.empty(); }));
    EXPECT_EQ(recorder.disconnects, std::vector<std::string>{"io client disconnect"});
    // "client namespace disconnect" is the server's word for a received "41".
    EXPECT_EQ(server.WaitForKey("disconnect"), json("client namespace disconnect"));
    // Capture starts after the disconnect, so the warning found below comes from the emit that has
    // no connection to go to.
    Log::Capture log;
    client->Emit("echo", 1);
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "dropped"));
}

TEST_F(SocketClientTest, DestroyWhileConnectedLeavesAndRunsNoLateCallback)
{
    NodeServer server;
    REQUIRE_SERVER(server);
    auto client = Connected(server, {"late"});
    // An event reaches the queue but is not yet run when the client goes away.
    ASSERT_TRUE(server.Command(R"(emit ["late",1])"));
    // Polls Pending instead of calling RunUntil, which would run the queued event and leave
    // nothing to test.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (queue.Pending() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(5ms);
    ASSERT_GT(queue.Pending(), 0u);
    const auto start = std::chrono::steady_clock::now();
    client.reset();
    // The client still takes leave of the server, as the last check shows, but that must not hold
    // up its owner for long.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1500ms);
    // Gives the event queued before the destruction its chance to run. Unlike Disconnect,
    // destroying the client reports no disconnect either.
    queue.RunFor(200ms);
    EXPECT_TRUE(recorder.events.empty());
    EXPECT_TRUE(recorder.disconnects.empty());
    EXPECT_EQ(server.WaitForKey("disconnect"), json("client namespace disconnect"));
}

TEST_F(SocketClientTest, ReportsARefusedConnection)
{
    SocketOptions options;
    options.root = "ws://127.0.0.1:" + std::to_string(sockettest::ClosedPort()) + "/";
    SocketClient client(options, queue.Poster());
    recorder.Attach(client);
    client.Connect();
    ASSERT_TRUE(queue.RunUntil([&] { return recorder.Ended(); }));
    ASSERT_EQ(recorder.connectErrors.size(), 1u);
    // The system's own wording for the failed connect must come through in the message, so the
    // cause can be read from it.
    EXPECT_NE(recorder.connectErrors[0].find("Connection refused"), std::string::npos) << recorder.connectErrors[0];
    queue.RunFor(200ms);
    EXPECT_EQ(recorder.connected, 0);
    EXPECT_TRUE(recorder.disconnects.empty());
}

TEST_F(SocketClientTest, GivesUpWhenTheServerNeverAnswers)
{
    sockettest::SilentListener silent;
    ASSERT_NE(silent.Port(), 0);
    SocketOptions options;
    options.root = "ws://127.0.0.1:" + std::to_string(silent.Port()) + "/";
    // Far below the five seconds that RunUntil waits, so the client's own timeout is what ends the
    // attempt.
    options.connectTimeout = 300ms;
    SocketClient client(options, queue.Poster());
    recorder.Attach(client);
    // Taken before Connect, so the measured time cannot come out shorter than the timeout itself.
    const auto start = std::chrono::steady_clock::now();
    client.Connect();
    ASSERT_TRUE(queue.RunUntil([&] { return recorder.Ended(); }, 5s));
    EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);
    EXPECT_EQ(recorder.connectErrors, std::vector<std::string>{"connection timeout"});
}

TEST_F(SocketClientTest, ConnectIsIgnoredWhileConnectedAndAllowedAfterTheEnd)
{
    NodeServer server;
    REQUIRE_SERVER(server);
    auto client = Connected(server);
    // A second session would raise connected to 2 during the wait that follows.
    client->Connect();
    queue.RunFor(200ms);
    EXPECT_EQ(recorder.connected, 1);
    ASSERT_TRUE(server.Command("kick"));
    ASSERT_TRUE(queue.RunUntil([&] { return !recorder.disconnects.empty(); }));
    // The same client and handlers are used again without another Attach, so registrations must
    // survive the end of a session.
    client->Connect();
    ASSERT_TRUE(queue.RunUntil([&] { return recorder.connected == 2; }));
    EXPECT_TRUE(client->IsConnected());
}

TEST_F(SocketClientTest, RefusesAnUnusableRootWithoutConnecting)
{
    SocketOptions options;
    options.root = "ftp://127.0.0.1/";
    SocketClient client(options, queue.Poster());
    recorder.Attach(client);
    client.Connect();
    // Even a root that cannot be parsed is reported through the queue, so owners handle it like
    // any other failed attempt.
    ASSERT_TRUE(queue.RunUntil([&] { return recorder.Ended(); }));
    ASSERT_EQ(recorder.connectErrors.size(), 1u);
    EXPECT_NE(recorder.connectErrors[0].find("ftp://127.0.0.1/"), std::string::npos);
}

// Sends one bad or unexpected frame after another and then a good one. Each bad frame must be
// skipped without ending the session or reaching a handler.
TEST_F(SocketClientTest, SurvivesMalformedFrames)
{
    NodeServer server;
    REQUIRE_SERVER(server);
    auto client = Connected(server, {"after"});
    Log::Capture log;
    // Each frame is written as a JSON string for the server's raw command, hence the inner
    // escapes. Among them are a cut-off array, an unknown packet type, an event whose name is a
    // number, a binary event and an event for another namespace. The second open packet carries 1
    // ms timings: if the client adopted them, the session would soon end with a ping timeout.
    for (const char* frame : {R"("42[")", R"("")", R"("9")", R"("4")", R"("42{}")", R"("42[1]")",
                              R"("0{\"sid\":\"again\",\"pingInterval\":1,\"pingTimeout\":1}")", R"("43[1]")",
                              R"("451-[\"file\",{\"_placeholder\":true,\"num\":0}]")", R"("40")",
                              R"("42/other,[\"after\",0]")"}) {
        ASSERT_TRUE(server.Command(std::string("raw ") + frame)) << frame;
    }
    ASSERT_TRUE(server.Command(R"(rawbin "binary")"));
    // Sent last on purpose. WebSocket keeps the order of messages, so once this event arrives the
    // frames before it have been dealt with.
    ASSERT_TRUE(server.Command(R"(raw "42[\"after\",1]")"));
    ASSERT_TRUE(queue.RunUntil([&] { return !recorder.events.empty(); }));
    queue.RunFor(100ms);
    // Exactly one event with 1 is expected; a 0 would mean that the event for "/other" was
    // delivered to this namespace.
    EXPECT_EQ(recorder.events, (std::vector<std::pair<std::string, json>>{{"after", json::array({1})}}));
    EXPECT_TRUE(recorder.disconnects.empty());
    EXPECT_TRUE(client->IsConnected());
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "Socket.IO frame ignored"));
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "binary frame ignored"));
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "namespace \"/other\""));
    client->Emit("echo", "alive");
    EXPECT_TRUE(server.WaitFor([](const json& j) { return j.value("args", json()) == json::array({"alive"}); }));
}

// wss: the peer's certificate must chain to a trusted root and name the host that was dialled.
struct TlsCase {
    const char* name;
    std::string host;
    // Decides whether the test root is passed to the client as an extra CA file.
    bool trustTestRoot;
    bool connects;
    friend void PrintTo(const TlsCase& c, std::ostream* os) { *os << c.name; }
};

// Shares one set of certificates between the cases, since making them once per suite is enough.
// They are static because GoogleTest runs the suite's setup before any fixture object exists.
class SocketClientTlsTest : public SocketClientTest, public ::testing::WithParamInterface<TlsCase> {
protected:
    static void SetUpTestSuite() { certificates = sockettest::MakeTestCertificates(); }
    static void TearDownTestSuite()
    {
        std::error_code ec;
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not disturb the teardown.
        std::filesystem::remove_all(certificates.dir, ec);
    }
    static sockettest::TestCertificates certificates;
};
sockettest::TestCertificates SocketClientTlsTest::certificates;

TEST_P(SocketClientTlsTest, ChecksTheCertificateChainAndHostName)
{
    // The suite setup does not check for failure, so each case stops here with the stored message
    // if the certificates could not be made.
    ASSERT_EQ(certificates.error, "");
    NodeServer::Options serverOptions;
    serverOptions.tlsCert = certificates.certFile;
    serverOptions.tlsKey = certificates.keyFile;
    NodeServer server(serverOptions);
    REQUIRE_SERVER(server);
    SocketOptions options;
    // The host is both the name dialled and the name the certificate is checked against, while the
    // server stays the same.
    options.root = server.Root("wss", GetParam().host);
    if (GetParam().trustTestRoot)
        options.extraCaFile = certificates.caFile;
    SocketClient client(options, queue.Poster());
    recorder.Attach(client, {"echoed"});
    client.Connect();
    ASSERT_TRUE(queue.RunUntil([&] { return recorder.connected == 1 || recorder.Ended(); }));
    if (GetParam().connects) {
        ASSERT_EQ(recorder.connected, 1) << (recorder.connectErrors.empty() ? "" : recorder.connectErrors.front());
        client.Emit("echo", "over tls");
        ASSERT_TRUE(queue.RunUntil([&] { return !recorder.events.empty(); }));
        EXPECT_EQ(recorder.events[0].second, json::array({"over tls"}));
    } else {
        ASSERT_EQ(recorder.connectErrors.size(), 1u);
        // An unknown root and a wrong name both surface as this OpenSSL error, so the text alone
        // does not tell the two cases apart.
        EXPECT_NE(recorder.connectErrors[0].find("certificate verify failed"), std::string::npos)
            << recorder.connectErrors[0];
        // The refusal has to come during the TLS handshake, so the server must not see a Socket.IO
        // connection even after a short wait.
        EXPECT_FALSE(server.WaitForKey("connection", 200ms));
    }
}

// Each failing case breaks one condition and keeps the other: unknown_root dials the matching name
// without the test root, and name_mismatch trusts the root but dials 127.0.0.1.
INSTANTIATE_TEST_SUITE_P(Tls, SocketClientTlsTest,
                         ::testing::Values(TlsCase{"trusted_root_matching_name", "localhost", true, true},
                                           TlsCase{"unknown_root", "localhost", false, false},
                                           TlsCase{"name_mismatch", "127.0.0.1", true, false}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
