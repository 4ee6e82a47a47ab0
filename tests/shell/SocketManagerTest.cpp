// The presence socket's rules with a scripted client and the stepped clock.

#include <gtest/gtest.h>

#include <functional>

#include "ShellWorld.h"
#include "shell/SocketIOManager.h"

namespace {

/// The lobby opened for a stored signed-in user, as after a restart with remember me on.
void OpenLobbySignedIn(shelltest::ShellWorld& world)
{
    // The keys must be in the store before the lobby opens, because the presence connection takes
    // its user id from there.
    world.StoreSignedInUser("u-1");
    world.Open("Login");
    world.Open("MainMenu");
}

using nlohmann::json;
using shelltest::ShellWorld;
using shelltest::WorldOptions;

// A TEST_F starts with the lobby open and one client that has been told to connect but has had no
// answer yet. Connecting is left to the test, so the time before it can be checked too.
class Presence : public ::testing::Test {
protected:
    explicit Presence(WorldOptions options = {}) : world(std::move(options)) {}

    void SetUp() override
    {
        OpenLobbySignedIn(world);
    }
    // Looks the client up anew on each call, since a reconnect replaces it; a reference kept
    // across one would point at the dropped client.
    platform::FakeSocketClient& Client() const
    {
        auto* client = world.sockets->Last();
        if (!client)
            throw std::runtime_error("no live socket client");
        return *client;
    }
    // The frame is needed because the client's callbacks are queued and run when the engine steps.
    void Connect()
    {
        Client().SimulateConnected();
        world.Frame();
    }
    // Counts the reports of the current client alone, so the number starts from 0 again after a
    // reconnect.
    std::size_t Emits() const { return world.sockets->Last() ? Client().Emitted().size() : 0; }
    // args is the array of the event's arguments, so a single object has to be passed as [{...}].
    void Answer(json args)
    {
        Client().SimulateEvent("statusResponse", std::move(args));
        world.Frame();
    }

    ShellWorld world;
};

TEST_F(Presence, ConnectsToTheRootWithTheStoredUser)
{
    ASSERT_EQ(world.sockets->CreatedCount(), 1u);
    const auto& options = Client().Options();
    // The root is expected with a closing slash that the configured one lacks; the socket path is
    // a separate option.
    EXPECT_EQ(options.root, "http://api.test/");
    EXPECT_EQ(options.path, "/socket.io");
    EXPECT_EQ(options.query, (platform::SocketQuery{{"userId", "u-1"}}));
    EXPECT_EQ(options.connectTimeout, std::chrono::seconds(20));
    EXPECT_EQ(Client().ConnectCalls(), 1);
    EXPECT_TRUE(world.log.Contains("++Connecting to Socket.IO server..."));
}

TEST_F(Presence, ReportsAtConnectionAndThenOnceASecond)
{
    world.StepFor(3);
    EXPECT_EQ(Emits(), 0u);  // nothing before the connection
    Connect();
    EXPECT_TRUE(world.log.Contains("✅ Socket Successfully connected to the Socket.IO server"));
    ASSERT_EQ(Emits(), 1u);
    const auto& first = Client().Emitted()[0];
    EXPECT_EQ(first.event, "checkStatus");
    EXPECT_EQ(first.args.dump(), R"([{"userId":"u-1","deviceId":"DEV-LOCAL"}])");  // members in this order
    world.StepFor(1.0);
    // One report at the connection and one a second later make 2; two more seconds make 4.
    EXPECT_EQ(Emits(), 2u);
    world.StepFor(2.0);
    EXPECT_EQ(Emits(), 4u);
}

TEST_F(Presence, ThisDevicesIdWritesZeroAndChangesNothingElse)
{
    Connect();
    Answer(json::parse(R"([[{"isLoggedIn":true,"deviceId":"DEV-LOCAL"}]])"));  // the list as one argument
    // The fallback of -1 tells a written 0 from a key that was never set.
    EXPECT_EQ(world.store.GetInt("DeviceMismatchFlag", -1), 0);
    // The device id alone decides: a false isLoggedIn and an error text next to the right id are
    // no clash.
    Answer(json::parse(R"([{"isLoggedIn":false,"deviceId":"DEV-LOCAL","error":"whatever"}])"));
    EXPECT_EQ(world.store.GetInt("DeviceMismatchFlag", -1), 0);
    world.store.Restart();
    EXPECT_EQ(world.store.GetInt("DeviceMismatchFlag", -1), 0);  // saved
    world.StepFor(2.5);
    EXPECT_EQ(world.Screen(), "MainMenu");
    EXPECT_NE(SocketIOManager::Instance(), nullptr);
    EXPECT_EQ(Emits(), 3u);  // at the connection, then 1 s and 2 s later
}

TEST(PresenceClash, AnyOtherIdWritesOneAndOpensLoginOneSecondLaterForGood)
{
    // exe sets isExeCheck on the manager, which decides whether "Login-Exe" or "Login" opens after
    // the clash.
    struct Case {
        const char* args;
        bool exe;
    };
    // The comparison minds upper and lower case, so "dev-local" is another device, and an empty,
    // null or absent id counts as one too. With several elements the first decides: [{},
    // {"deviceId":"DEV-LOCAL"}] is a clash although the second would match.
    const Case cases[] = {
        {R"([{"isLoggedIn":true,"deviceId":"OTHER"}])", false},
        {R"([{"isLoggedIn":true,"deviceId":"dev-local"}])", false},
        {R"([{"isLoggedIn":true,"deviceId":""}])", false},
        {R"([{"isLoggedIn":true,"deviceId":null}])", false},
        {R"([{}, {"deviceId":"DEV-LOCAL"}])", false},
        {R"([null])", false},
        {R"([{"deviceId":"OTHER"}])", true},
        {R"([[{"isLoggedIn":true,"deviceId":"OTHER"}]])", false},
        {R"([[{"deviceId":"OTHER"}]])", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        WorldOptions options;
        // "Login-Exe" is not among the real screens copied into the folder, so an empty one is
        // needed for the switch to succeed.
        options.screens = {shelltest::EmptyScreen("Login-Exe")};
        ShellWorld world(options);
        OpenLobbySignedIn(world);
        SocketIOManager::Instance()->isExeCheck = c.exe;
        auto* client = world.sockets->Last();
        ASSERT_NE(client, nullptr);
        client->SimulateConnected();
        world.Frame();
        client->SimulateEvent("statusResponse", json::parse(c.args));
        world.Frame();
        EXPECT_EQ(world.store.GetInt("DeviceMismatchFlag", -1), 1);
        // Brackets the delay: at 0.9 s the lobby is still up, at 1.05 s the sign-in screen has
        // taken over.
        world.StepFor(0.9);
        EXPECT_EQ(world.Screen(), "MainMenu");
        world.StepFor(0.15);
        EXPECT_EQ(world.Screen(), c.exe ? "Login-Exe" : "Login");
        EXPECT_EQ(SocketIOManager::Instance(), nullptr);
        EXPECT_EQ(world.sockets->AliveCount(), 0u);
        // Longer than the first retry waits, so a reconnect after the clash would show up as a
        // second client.
        world.StepFor(3);
        EXPECT_EQ(world.sockets->CreatedCount(), 1u);
        // A clash ends the session on screen but leaves the stored account alone.
        EXPECT_TRUE(world.store.HasKey("user_id"));
        EXPECT_TRUE(world.store.HasKey("username"));
    }
}

// Whichever watcher notices the clash first, the sign-in screen says why the retailer is back,
// and the lobby poll's popup, once up, keeps its 2 s: the presence socket's shorter delay waits
// for it instead of switching under it.
TEST(ClashReturn, TheSignInScreenSaysWhyAndThePopupKeepsItsTwoSeconds)
{
    // Times are in seconds from the frame after the connection; loginAt is when the sign-in screen
    // must appear.
    struct Case {
        const char* what;
        double presenceAt;  ///< when the socket answers "another device"; negative: never
        double pollAt;      ///< when the lobby's device poll does; negative: never
        double loginAt;
    };
    // In the third row presence alone would switch at 0.5 + 1 = 1.5, but the popup up since 0
    // holds it to 2.0. In the fourth it would switch at 1.0, but the popup that comes up at 0.6
    // holds it to 0.6 + 2 = 2.6.
    const Case cases[] = {
        {"presence alone", 0.0, -1, 1.0},
        {"poll alone", -1, 0.0, 2.0},
        {"poll, then presence", 0.5, 0.0, 2.0},
        {"presence, then poll", 0.0, 0.6, 2.6},
    };
    constexpr const char* kPopup = "Canvas/UserAlreadyLoginPopup";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShellWorld world;
        OpenLobbySignedIn(world);
        world.sockets->Last()->SimulateConnected();
        world.Frame();

        const double dt = 1.0 / 60.0;
        double t = 0;
        bool presenceSaid = false;
        bool pollSaid = false;
        double popupFrom = -1;
        // Ends as soon as the lobby is left, so t is then the moment of the switch. The limit of
        // loginAt + 0.2 stops a switch that never comes from looping forever, and the checks below
        // then fail.
        for (; t < c.loginAt + 0.2 && world.Screen() == "MainMenu"; t += dt) {
            if (!presenceSaid && c.presenceAt >= 0 && t >= c.presenceAt) {
                world.sockets->Last()->SimulateEvent("statusResponse", json::parse(R"([{"deviceId":"OTHER"}])"));
                presenceSaid = true;
            }
            if (!pollSaid && c.pollAt >= 0 && t >= c.pollAt) {
                // The poll is a request that the lobby makes itself, so its answer is queued for
                // it, while the socket's answer above is pushed as an event.
                world.http.Queue("http://api.test/api/app/checkdeviceid?userId=*",
                                 platform::FakeHttp::Ok(R"({"status":true,"deviceId":"OTHER"})"));
                pollSaid = true;
            }
            world.Frame();
            // Notes just the first frame with the popup; -1 means that it has not been seen.
            if (popupFrom < 0 && world.Screen() == "MainMenu" && world.Shown(kPopup))
                popupFrom = t;
        }
        EXPECT_EQ(world.Screen(), "Login");
        EXPECT_NEAR(t, c.loginAt, 0.1);
        if (c.pollAt >= 0) {
            ASSERT_GE(popupFrom, 0.0) << "the popup never showed";
            // The allowance of 0.05 s is three frames, for the rounding of times to whole frames.
            EXPECT_GE(t - popupFrom, 2.0 - 0.05) << "the popup was cut short";
        }
        world.StepFor(0.5);
        EXPECT_EQ(world.Screen(), "Login");
        EXPECT_EQ(world.LabelAt("Canvas/Panel/MessageText").text, "This account is signed in on another device.");
    }
}

// The reason is said once: a later opening of the sign-in screen by the lobby's close button
// is the retailer's own doing and shows an empty line.
TEST(ClashReturn, TheReasonIsShownOnce)
{
    ShellWorld world;
    OpenLobbySignedIn(world);
    world.sockets->Last()->SimulateConnected();
    world.Frame();
    world.sockets->Last()->SimulateEvent("statusResponse", json::parse(R"([{"deviceId":"OTHER"}])"));
    // Covers the 1 s between the clash and the switch.
    world.StepFor(1.2);
    ASSERT_EQ(world.Screen(), "Login");
    // The clash left the user in the store, so the lobby can be opened again without a new
    // sign-in.
    world.Open("MainMenu");
    world.Click("Canvas/Header/CloseButton");
    world.StepFor(0.1);
    ASSERT_EQ(world.Screen(), "Login");
    EXPECT_EQ(world.LabelAt("Canvas/Panel/MessageText").text, "");
}

TEST_F(Presence, SigningOutHereIsNoClashAndTheMessageStays)
{
    Connect();
    // The close button leads to the sign-in screen without ending presence: the manager and its
    // client live on there, which is why Client() can still be used below.
    world.Click("Canvas/Header/CloseButton");
    world.StepFor(0.1);
    ASSERT_EQ(world.Screen(), "Login");
    // Has to be queued before the click, so that the logout request finds its answer.
    world.http.Queue("*logout*", platform::FakeHttp::Ok(R"({"message":"Logged out","status":true})"));
    // The server answers reports of a signed-out account with "no device": the answer that is
    // already on its way when the sign-out ends, and every later one, must not reopen the screen.
    Client().SimulateEvent("statusResponse", json::parse(R"([{"isLoggedIn":false,"deviceId":""}])"));
    world.Click("Canvas/Panel/LogoutButton");
    world.StepFor(0.1);
    // Signing out may already have dropped the client, and Client() throws when there is none.
    if (world.sockets->Last())
        Client().SimulateEvent("statusResponse", json::parse(R"([{"isLoggedIn":false,"deviceId":""}])"));
    // Far longer than the 1 s clash delay, so a switch started by one of the late answers would
    // have replaced the message by now.
    world.StepFor(4);
    EXPECT_EQ(world.LabelAt("Canvas/Panel/MessageText").text, "You have been logged out.");
    EXPECT_EQ(world.sockets->AliveCount(), 0u);
    EXPECT_EQ(SocketIOManager::Instance(), nullptr);

    // The next sign-in's lobby reports the new account on a new connection.
    world.StoreSignedInUser("u-2");
    world.Open("MainMenu");
    // The world's second client: the first was given up at the sign-out and not reused, since its
    // query names the old user.
    ASSERT_EQ(world.sockets->CreatedCount(), 2u);
    EXPECT_EQ(Client().Options().query, (platform::SocketQuery{{"userId", "u-2"}}));
}

TEST_F(Presence, EmptyAndUnreadableAnswersAreOnlyLogged)
{
    Connect();
    Answer(json::array());
    EXPECT_TRUE(world.log.Contains(Log::Level::Warning, "⚠️ statusResponse is empty."));
    Answer(json::parse(R"(["not an object"])"));
    EXPECT_TRUE(world.log.Contains(Log::Level::Error, "❌ Error parsing statusResponse: "));
    // The id would be a clash, but the mistyped isLoggedIn makes the whole answer unreadable, so
    // the id is not acted on and no flag is written.
    Answer(json::parse(R"([{"isLoggedIn":"yes","deviceId":"OTHER"}])"));
    EXPECT_EQ(world.log.Count("❌ Error parsing statusResponse: "), 2u);
    EXPECT_FALSE(world.store.HasKey("DeviceMismatchFlag"));
    world.StepFor(2);
    EXPECT_EQ(world.Screen(), "MainMenu");
}

// However the connection ends or fails, other than by our own leave, it is tried again after
// waits of 1, 2, 4 and 8 s and then every 10 s; the notice over the screen says the server cannot
// be reached until a connection is made, and the next outage starts from 1 s again.
TEST(PresenceOutage, ALostOrRefusedConnectionIsTriedAgainWithGrowingWaits)
{
    using platform::FakeSocketClient;
    // end brings about the failure on the first client. Three rows lose a connection that had been
    // made; the last never gets one.
    struct Case {
        const char* what;
        std::function<void(FakeSocketClient&)> end;
    };
    const Case cases[] = {
        {"transport close", [](FakeSocketClient& c) { c.SimulateConnected(); c.SimulateDisconnected("transport close"); }},
        {"server shut down", [](FakeSocketClient& c) { c.SimulateConnected(); c.SimulateDisconnected("io server disconnect"); }},
        {"ping timeout", [](FakeSocketClient& c) { c.SimulateConnected(); c.SimulateDisconnected("ping timeout"); }},
        {"refused", [](FakeSocketClient& c) { c.SimulateConnectError("Connection refused"); }},
    };
    constexpr const char* kNotice = "SocketIOManager/ServerUnreachable";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ShellWorld world;
        OpenLobbySignedIn(world);
        EXPECT_FALSE(world.Shown(kNotice));
        c.end(*world.sockets->Last());
        world.Frame();
        EXPECT_TRUE(world.Shown(kNotice));

        // Counts the clients created so far in this world; the one from opening the lobby is the
        // first.
        std::size_t clients = 1;
        // A wait runs from the failure of the attempt before it. The second 10 shows that the
        // growth has stopped and does not go on to 16.
        for (double wait : {1.0, 2.0, 4.0, 8.0, 10.0, 10.0}) {
            SCOPED_TRACE(wait);
            // Checks both sides of the wait: for 1 s there is no new client at 0.9 s and there is
            // one at 1.05 s.
            world.StepFor(wait - 0.1);
            ASSERT_EQ(world.sockets->CreatedCount(), clients) << "tried again too early";
            world.StepFor(0.15);
            ASSERT_EQ(world.sockets->CreatedCount(), ++clients) << "not tried again";
            // The failed client must be gone when its successor is made, or its late events could
            // still come in.
            EXPECT_EQ(world.sockets->AliveCount(), 1u);
            EXPECT_EQ(world.sockets->Last()->ConnectCalls(), 1);
            EXPECT_TRUE(world.Shown(kNotice));
            // Refusing this attempt too is what starts the next, longer wait.
            world.sockets->Last()->SimulateConnectError("Connection refused");
            world.Frame();
        }

        // The server is back: the notice goes and the reports start again.
        world.StepFor(10.0);
        // The eighth client: the first one, six from the loop and this one.
        ASSERT_EQ(world.sockets->CreatedCount(), ++clients);
        FakeSocketClient& back = *world.sockets->Last();
        back.SimulateConnected();
        world.Frame();
        EXPECT_FALSE(world.Shown(kNotice));
        world.StepFor(2.5);
        // Reports at the connection, after 1 s and after 2 s; the count belongs to the new client
        // alone.
        EXPECT_EQ(back.Emitted().size(), 3u);

        // A later outage waits 1 s again, not the ceiling.
        back.SimulateDisconnected("transport close");
        world.Frame();
        EXPECT_TRUE(world.Shown(kNotice));
        world.StepFor(1.05);
        EXPECT_EQ(world.sockets->CreatedCount(), clients + 1);
    }
}

// Leaving on purpose is no outage: a pause, and the sign-out here, try nothing again by themselves.
TEST_F(Presence, OurOwnLeaveIsNoOutage)
{
    Connect();
    world.engine->SetPaused(true);
    // Longer than the 10 s ceiling, so a retry still pending from any step of the waits would have
    // come due.
    world.StepFor(12);
    EXPECT_EQ(world.sockets->CreatedCount(), 1u);
    EXPECT_FALSE(world.Shown("SocketIOManager/ServerUnreachable"));
    world.engine->SetPaused(false);
    // Resuming connects again after half a second, which the extra 0.1 s covers.
    world.StepFor(0.6);
    EXPECT_EQ(world.sockets->CreatedCount(), 2u);
}

// A connection refused while paused is not retried behind the retailer's back after the pause.
TEST_F(Presence, APauseEndsTheRetries)
{
    // Leaves a retry due in 1 s, which the pause has to cancel.
    Client().SimulateConnectError("Connection refused");
    world.Frame();
    world.engine->SetPaused(true);
    world.StepFor(12);
    EXPECT_EQ(world.sockets->CreatedCount(), 1u);
}

TEST_F(Presence, PauseDropsTheSocketAndResumeReconnectsBehindTheLoader)
{
    Connect();
    EXPECT_EQ(SocketIOManager::Instance()->loaderUI.Get(), world.Get("Canvas/Loading"));
    // The checks below run without a frame in between, so the socket must be dropped within the
    // call itself; a paused app may get no further frame.
    world.engine->SetPaused(true);
    EXPECT_TRUE(world.log.Contains("App paused. Disconnecting socket..."));
    EXPECT_TRUE(world.log.Contains("..Disposing previous socket connection..."));
    EXPECT_EQ(world.sockets->AliveCount(), 0u);

    world.engine->SetPaused(false);
    EXPECT_TRUE(world.log.Contains("App resumed. Checking login status..."));
    EXPECT_TRUE(world.Shown("Canvas/Loading"));
    // Brackets the half second between resuming and connecting: nothing at 0.45 s, a second client
    // at 0.55 s.
    world.StepFor(0.45);
    EXPECT_EQ(world.sockets->CreatedCount(), 1u);
    world.StepFor(0.1);
    ASSERT_EQ(world.sockets->CreatedCount(), 2u);
    EXPECT_EQ(Client().ConnectCalls(), 1);
    // The loader covers the whole attempt and goes when the connection is made, not when the
    // client is created.
    EXPECT_TRUE(world.Shown("Canvas/Loading"));
    Connect();
    EXPECT_FALSE(world.Shown("Canvas/Loading"));
    EXPECT_EQ(Emits(), 1u);
}

TEST_F(Presence, ANewSignInChangesTheReportsButNotTheConnection)
{
    Connect();
    // Changes the user in the store while the connection stays up. The next report reads the new
    // id, but the query was fixed when the client was made.
    world.store.SetString("user_id", "u-2");
    world.StepFor(1.0);
    EXPECT_EQ(Client().Options().query, (platform::SocketQuery{{"userId", "u-1"}}));
    EXPECT_EQ(Client().Emitted().back().args[0]["userId"], "u-2");
}

TEST_F(Presence, ReopeningTheLobbyKeepsTheOneManagerAndItsConnection)
{
    Connect();
    // The same pointer after reopening shows that the manager outlives the screen; a second one
    // would mean a second connection and doubled reports.
    SocketIOManager* manager = SocketIOManager::Instance();
    world.Open("MainMenu");
    EXPECT_EQ(SocketIOManager::Instance(), manager);
    EXPECT_EQ(world.sockets->CreatedCount(), 1u);
    EXPECT_EQ(world.sockets->AliveCount(), 1u);
    EXPECT_EQ(manager->loaderUI.Get(), world.Get("Canvas/Loading"));  // the new screen's binder
    EXPECT_FALSE(world.Shown("Canvas/Loading"));
}

TEST_F(Presence, QuittingDropsTheSocket)
{
    Connect();
    // As with the pause, the socket must be gone when the call returns, since no frame follows.
    world.engine->Quit();
    EXPECT_EQ(world.sockets->AliveCount(), 0u);
    EXPECT_TRUE(world.log.Contains("..Disposing previous socket connection..."));
}

TEST(PresenceRoot, KeepsTheRootsPortAndDropsItsPath)
{
    const std::pair<const char*, const char*> cases[] = {
        {"http://127.0.0.1:3000/api/base", "http://127.0.0.1:3000/"},
        {"https://api.example.test/x/y", "https://api.example.test/"},
    };
    for (const auto& [root, address] : cases) {
        WorldOptions options;
        options.root = root;
        ShellWorld world(options);
        // No user has been stored here; a client is created all the same, which is enough to read
        // its address.
        world.Open("MainMenu");
        ASSERT_NE(world.sockets->Last(), nullptr) << root;
        EXPECT_EQ(world.sockets->Last()->Options().root, address);
    }
}

TEST(PresenceRoot, WithoutAReadableRootNothingConnects)
{
    // The first case has no root at all; the second has one without a scheme, which can't be split
    // into an address.
    const std::pair<std::optional<std::string>, const char*> cases[] = {
        {std::nullopt, "ApiConfig not found in Resources"},
        {"api.example.test", "Invalid base URL format: api.example.test | Error: "},
    };
    for (const auto& [root, logged] : cases) {
        WorldOptions options;
        options.root = root;
        ShellWorld world(options);
        world.Open("MainMenu");
        EXPECT_TRUE(world.log.Contains(Log::Level::Error, logged)) << logged;
        // The lobby still opens; the failure is logged and no client is created, so there is
        // nothing to retry either.
        EXPECT_EQ(world.sockets->CreatedCount(), 0u);
    }
}

}  // namespace
