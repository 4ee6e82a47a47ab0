// The presence socket's rules with a scripted client and the stepped clock.

#include <gtest/gtest.h>

#include "ShellWorld.h"
#include "shell/SocketIOManager.h"

namespace {

using nlohmann::json;
using shelltest::ShellWorld;
using shelltest::WorldOptions;

class Presence : public ::testing::Test {
protected:
    explicit Presence(WorldOptions options = {}) : world(std::move(options)) {}

    void SetUp() override
    {
        world.StoreSignedInUser("u-1");
        world.Open("Login");
        world.Open("MainMenu");
    }
    platform::FakeSocketClient& Client() const
    {
        auto* client = world.sockets->Last();
        if (!client)
            throw std::runtime_error("no live socket client");
        return *client;
    }
    void Connect()
    {
        Client().SimulateConnected();
        world.Frame();
    }
    std::size_t Emits() const { return world.sockets->Last() ? Client().Emitted().size() : 0; }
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
    EXPECT_EQ(Emits(), 2u);
    world.StepFor(2.0);
    EXPECT_EQ(Emits(), 4u);
}

TEST_F(Presence, ThisDevicesIdWritesZeroAndChangesNothingElse)
{
    Connect();
    Answer(json::parse(R"([[{"isLoggedIn":true,"deviceId":"DEV-LOCAL"}]])"));  // the list as one argument
    EXPECT_EQ(world.store.GetInt("DeviceMismatchFlag", -1), 0);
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
    struct Case {
        const char* args;
        bool exe;
    };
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
        options.screens = {shelltest::EmptyScreen("Login-Exe")};
        ShellWorld world(options);
        world.StoreSignedInUser("u-1");
        world.Open("Login");
        world.Open("MainMenu");
        SocketIOManager::Instance()->isExeCheck = c.exe;
        auto* client = world.sockets->Last();
        ASSERT_NE(client, nullptr);
        client->SimulateConnected();
        world.Frame();
        client->SimulateEvent("statusResponse", json::parse(c.args));
        world.Frame();
        EXPECT_EQ(world.store.GetInt("DeviceMismatchFlag", -1), 1);
        world.StepFor(0.9);
        EXPECT_EQ(world.Screen(), "MainMenu");
        world.StepFor(0.15);
        EXPECT_EQ(world.Screen(), c.exe ? "Login-Exe" : "Login");
        EXPECT_EQ(SocketIOManager::Instance(), nullptr);
        EXPECT_EQ(world.sockets->AliveCount(), 0u);
        world.StepFor(3);
        EXPECT_EQ(world.sockets->CreatedCount(), 1u);
        EXPECT_TRUE(world.store.HasKey("user_id"));
        EXPECT_TRUE(world.store.HasKey("username"));
    }
}

TEST_F(Presence, SigningOutHereIsNoClashAndTheMessageStays)
{
    Connect();
    world.Click("Canvas/Header/CloseButton");
    world.StepFor(0.1);
    ASSERT_EQ(world.Screen(), "Login");
    world.http.Queue("*logout*", platform::FakeHttp::Ok(R"({"message":"Logged out","status":true})"));
    // The server answers reports of a signed-out account with "no device": the answer that is
    // already on its way when the sign-out ends, and every later one, must not reopen the screen.
    Client().SimulateEvent("statusResponse", json::parse(R"([{"isLoggedIn":false,"deviceId":""}])"));
    world.Click("Canvas/Panel/LogoutButton");
    world.StepFor(0.1);
    if (world.sockets->Last())
        Client().SimulateEvent("statusResponse", json::parse(R"([{"isLoggedIn":false,"deviceId":""}])"));
    world.StepFor(4);
    EXPECT_EQ(world.LabelAt("Canvas/Panel/MessageText").text, "You have been logged out.");
    EXPECT_EQ(world.sockets->AliveCount(), 0u);
    EXPECT_EQ(SocketIOManager::Instance(), nullptr);

    // The next sign-in's lobby reports the new account on a new connection.
    world.StoreSignedInUser("u-2");
    world.Open("MainMenu");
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
    Answer(json::parse(R"([{"isLoggedIn":"yes","deviceId":"OTHER"}])"));
    EXPECT_EQ(world.log.Count("❌ Error parsing statusResponse: "), 2u);
    EXPECT_FALSE(world.store.HasKey("DeviceMismatchFlag"));
    world.StepFor(2);
    EXPECT_EQ(world.Screen(), "MainMenu");
}

TEST_F(Presence, AServerCloseStopsTheReportsAndNothingReconnects)
{
    Connect();
    Client().SimulateDisconnected("transport close");
    world.Frame();
    EXPECT_TRUE(world.log.Contains("❌ Disconnected from Socket.IO Server: transport close"));
    const auto sent = Emits();
    world.StepFor(5);
    EXPECT_EQ(Emits(), sent);
    EXPECT_EQ(world.sockets->CreatedCount(), 1u);
    EXPECT_EQ(Client().ConnectCalls(), 1);
}

TEST_F(Presence, AFailedConnectionIsNotRetried)
{
    Client().SimulateConnectError("Connection refused");
    world.Frame();
    EXPECT_TRUE(world.log.Contains(Log::Level::Error, "Connection refused"));
    world.StepFor(5);
    EXPECT_EQ(world.sockets->CreatedCount(), 1u);
    EXPECT_EQ(Client().ConnectCalls(), 1);
    EXPECT_EQ(Emits(), 0u);
}

TEST_F(Presence, PauseDropsTheSocketAndResumeReconnectsBehindTheLoader)
{
    Connect();
    EXPECT_EQ(SocketIOManager::Instance()->loaderUI.Get(), world.Get("Canvas/Loading"));
    world.engine->SetPaused(true);
    EXPECT_TRUE(world.log.Contains("App paused. Disconnecting socket..."));
    EXPECT_TRUE(world.log.Contains("..Disposing previous socket connection..."));
    EXPECT_EQ(world.sockets->AliveCount(), 0u);

    world.engine->SetPaused(false);
    EXPECT_TRUE(world.log.Contains("App resumed. Checking login status..."));
    EXPECT_TRUE(world.Shown("Canvas/Loading"));
    world.StepFor(0.45);
    EXPECT_EQ(world.sockets->CreatedCount(), 1u);
    world.StepFor(0.1);
    ASSERT_EQ(world.sockets->CreatedCount(), 2u);
    EXPECT_EQ(Client().ConnectCalls(), 1);
    EXPECT_TRUE(world.Shown("Canvas/Loading"));
    Connect();
    EXPECT_FALSE(world.Shown("Canvas/Loading"));
    EXPECT_EQ(Emits(), 1u);
}

TEST_F(Presence, ANewSignInChangesTheReportsButNotTheConnection)
{
    Connect();
    world.store.SetString("user_id", "u-2");
    world.StepFor(1.0);
    EXPECT_EQ(Client().Options().query, (platform::SocketQuery{{"userId", "u-1"}}));
    EXPECT_EQ(Client().Emitted().back().args[0]["userId"], "u-2");
}

TEST_F(Presence, ReopeningTheLobbyKeepsTheOneManagerAndItsConnection)
{
    Connect();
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
        world.Open("MainMenu");
        ASSERT_NE(world.sockets->Last(), nullptr) << root;
        EXPECT_EQ(world.sockets->Last()->Options().root, address);
    }
}

TEST(PresenceRoot, WithoutAReadableRootNothingConnects)
{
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
        EXPECT_EQ(world.sockets->CreatedCount(), 0u);
    }
}

}  // namespace
