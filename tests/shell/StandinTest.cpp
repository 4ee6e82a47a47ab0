// The shell's main roads against the stand-in server on 127.0.0.1: sign-in, lobby, sign-out,
// the device poll, the presence socket and the sign-out on quit.

#include <gtest/gtest.h>

#include "ShellWorld.h"
#include "Standin.h"
#include "engine/Input.h"
#include "shell/QuitWork.h"
#include "shell/SocketIOManager.h"

namespace {

using shelltest::ShellWorld;
using shelltest::Standin;
using shelltest::WorldOptions;

constexpr const char* kMessage = "Canvas/Panel/MessageText";

// The test framework builds a new fixture for each test, so each has its own server process with
// its own bindings and request log. That is why tests can expect exact request counts. The worlds
// are locals of the test bodies and are gone before the server is stopped.
class AgainstStandin : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test talks to port 0.
    void SetUp() override { ASSERT_EQ(server.StartError(), ""); }

    // HTTP is real in each world made here; the real socket is switched on just for the presence
    // tests, so the others see the device poll without it.
    std::unique_ptr<ShellWorld> MakeWorld(bool presence)
    {
        WorldOptions options;
        options.root = server.Root();
        options.realNetwork = true;
        options.realSocket = presence;
        auto world = std::make_unique<ShellWorld>(options);
        world->Open("Login");
        return world;
    }
    /// Types the name and password as a person would and presses Enter.
    static void TypeAndEnter(ShellWorld& world, std::string_view user, std::string_view password)
    {
        auto& input = eng::Input::Of(*world.engine);
        world.FieldAt("Canvas/Panel/UserName").ActivateInputField();
        input.Type(user);
        input.Press(eng::Key::Tab);
        world.Frame();
        input.Type(password);
        input.Type("\n");
        world.Frame();
    }
    // The screen changes before the balance has arrived, so the name alone is not enough. Waiting
    // until the label is neither empty nor "Loading..." lets the tests read the header's final
    // text straight afterwards.
    static bool InLobby(const ShellWorld& world)
    {
        if (world.Screen() != "MainMenu")
            return false;
        const std::string& balance = world.LabelAt("Canvas/Header/Balance").text;
        return !balance.empty() && balance != "Loading...";
    }

    Standin server;
};

TEST_F(AgainstStandin, ASeededAccountSignsInAndSeesItsLobby)
{
    auto world = MakeWorld(false);
    TypeAndEnter(*world, "retailer1", "counter-one");
    ASSERT_TRUE(world->RunUntil([&] { return InLobby(*world); }, 10));
    EXPECT_EQ(world->LabelAt("Canvas/Header/UserName").text, "retailer1");
    EXPECT_EQ(world->LabelAt("Canvas/Header/Balance").text, "10000");
    EXPECT_TRUE(world->log.Contains("📌 TOTAL ACTIVE GAMES: 19"));
    EXPECT_EQ(world->store.GetString("user_id"), "6650f0a1c2d3e4f5a6b70001");
    EXPECT_EQ(server.BoundDevice("retailer1"), shelltest::kDeviceId);

    const auto logins = server.Requests("/api/app/login");
    // Exactly one entry: a login sent twice would fail here. The body is compared as text, so the
    // order of its fields and the spacing count too.
    ASSERT_EQ(logins.size(), 1u);
    EXPECT_EQ(logins[0]["body"],
              R"({"username":"retailer1","password":"counter-one","deviceId":"DEV-LOCAL","userDevice":"Exe"})");
    EXPECT_EQ(logins[0]["headers"]["content-type"], "application/json");
}

TEST_F(AgainstStandin, AWrongPasswordShowsTheServersMessage)
{
    auto world = MakeWorld(false);
    TypeAndEnter(*world, "retailer1", "wrong");
    // Relies on the label already reading "Logging in..." after the last frame of TypeAndEnter;
    // with any other text the wait would end at once and the next check would read too early.
    ASSERT_TRUE(world->RunUntil([&] { return world->LabelAt(kMessage).text != "Logging in..."; }, 10));
    EXPECT_EQ(world->LabelAt(kMessage).text, "Invalid username or password");
    EXPECT_FALSE(world->store.HasKey("user_id"));
    EXPECT_EQ(world->Screen(), "Login");
}

TEST_F(AgainstStandin, CloseThenLogoutSignsOutOnTheServer)
{
    auto world = MakeWorld(false);
    TypeAndEnter(*world, "retailer2", "counter-two");
    ASSERT_TRUE(world->RunUntil([&] { return InLobby(*world); }, 10));
    EXPECT_EQ(world->LabelAt("Canvas/Header/Balance").text, "2500");
    world->Click("Canvas/Header/CloseButton");
    ASSERT_TRUE(world->RunUntil([&] { return world->Screen() == "Login"; }, 5));
    world->Frame();  // the screen's behaviours start
    EXPECT_EQ(server.BoundDevice("retailer2"), shelltest::kDeviceId);  // closing keeps the sign-in
    world->Click("Canvas/Panel/LogoutButton");
    ASSERT_TRUE(world->RunUntil([&] { return world->LabelAt(kMessage).text == "You have been logged out."; }, 10));
    // The account is still listed but has no device; user_id leaves the local store as well, so
    // both sides forget the sign-in.
    EXPECT_EQ(server.BoundDevice("retailer2"), "");
    EXPECT_FALSE(world->store.HasKey("user_id"));
}

TEST_F(AgainstStandin, TheDevicePollReturnsToLoginWhenAnotherDeviceTakesTheAccount)
{
    auto world = MakeWorld(false);
    TypeAndEnter(*world, "retailer1", "counter-one");
    ASSERT_TRUE(world->RunUntil([&] { return InLobby(*world); }, 10));
    // The condition is never true, so this runs for its full time limit and its result is ignored.
    // It gives the device poll time to act on an unchanged binding.
    world->RunUntil([] { return false; }, 2.2);
    EXPECT_EQ(world->Screen(), "MainMenu");  // our own binding changes nothing
    // Moves the account on the server behind the client's back, as a sign-in on a second device
    // would.
    server.Control("POST", "/__control/bind", {{"username", "retailer1"}, {"deviceId", "OTHER-DEVICE"}});
    ASSERT_TRUE(world->RunUntil([&] { return world->Shown("Canvas/UserAlreadyLoginPopup"); }, 5));
    ASSERT_TRUE(world->RunUntil([&] { return world->Screen() == "Login"; }, 4));
    // Being displaced is not a logout: the popup comes first, then Login, and the stored user_id
    // stays, unlike after the logout button.
    EXPECT_TRUE(world->store.HasKey("user_id"));
}

TEST_F(AgainstStandin, ThePresenceSocketReportsAndReturnsToLoginOnAClash)
{
    auto world = MakeWorld(true);
    TypeAndEnter(*world, "retailer1", "counter-one");
    ASSERT_TRUE(world->RunUntil([&] { return InLobby(*world); }, 10));
    // The key appears once the presence channel has reported, so its existence is the signal to
    // wait for. Its value is then 0 for our own device and 1 after the clash below; the default of
    // -1 matches neither, so a missing key fails both checks.
    ASSERT_TRUE(world->RunUntil([&] { return world->store.HasKey("DeviceMismatchFlag"); }, 10));
    EXPECT_EQ(world->store.GetInt("DeviceMismatchFlag", -1), 0);
    const auto sockets = server.Control("GET", "/__control/presence")["sockets"];
    ASSERT_EQ(sockets.size(), 1u);
    EXPECT_EQ(sockets[0]["userId"], "6650f0a1c2d3e4f5a6b70001");

    server.Control("POST", "/__control/bind", {{"username", "retailer1"}, {"deviceId", "OTHER-DEVICE"}});
    // When the switch comes is the clash table's to time; here only that it comes, on a busy machine too.
    ASSERT_TRUE(world->RunUntil([&] { return world->Screen() == "Login"; }, 8));
    EXPECT_EQ(world->store.GetInt("DeviceMismatchFlag", -1), 1);
    EXPECT_EQ(SocketIOManager::Instance(), nullptr);
    // The client's side is already gone, but the server hears of the closing in its own time, so
    // its list is polled instead of read once.
    ASSERT_TRUE(world->RunUntil([&] { return server.Control("GET", "/__control/presence")["sockets"].empty(); }, 5));
}

TEST_F(AgainstStandin, TheServerDroppingThePresenceSocketIsFollowedByANewConnection)
{
    auto world = MakeWorld(true);
    TypeAndEnter(*world, "retailer1", "counter-one");
    ASSERT_TRUE(world->RunUntil([&] { return world->store.HasKey("DeviceMismatchFlag"); }, 10));
    // An empty object is sent as "{}", while a null body would be sent as empty text.
    server.Control("POST", "/__control/presence/disconnect", nlohmann::json::object());
    ASSERT_TRUE(world->RunUntil([&] { return world->log.Contains("❌ Disconnected from Socket.IO Server: "); }, 5));
    // The first try again comes a second after the drop; the channel then reports as before (the
    // server may list the new socket a frame before the client hears that it is connected).
    ASSERT_TRUE(world->RunUntil([&] {
        // The log keeps the line of the first connection, so a count of 2 means one reconnection.
        // A presence call that fails reads as an empty list and just prolongs the wait.
        return world->log.Count("✅ Socket Successfully connected to the Socket.IO server") == 2 &&
               !server.Control("GET", "/__control/presence")["sockets"].empty();
    }, 5));
    // A dropped connection must not be taken for a device clash, which would have led back to
    // Login.
    EXPECT_EQ(world->Screen(), "MainMenu");
}

TEST_F(AgainstStandin, QuittingWithRememberMeOffSignsOutBeforeTheProcessEnds)
{
    auto world = MakeWorld(false);
    TypeAndEnter(*world, "retailer1", "counter-one");
    ASSERT_TRUE(world->RunUntil([&] { return InLobby(*world); }, 10));
    // The two close buttons differ: the lobby's leads back to Login with the account still bound,
    // and the one on Login asks to quit.
    world->Click("Canvas/Header/CloseButton");
    ASSERT_TRUE(world->RunUntil([&] { return world->Screen() == "Login"; }, 5));
    world->Frame();  // the screen's behaviours start
    world->Click("Canvas/CloseButton");  // quits the application
    ASSERT_TRUE(world->engine->QuitRequested());
    // The click has just raised the request, so the engine still runs. Each call of this step
    // waits 10 ms for the network and then runs a frame, in which the sign-out can move on.
    shell::FinishQuit(*world->engine, [&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        world->Frame();
    });
    // Checked without another wait, so the sign-out has to be complete on the server by the time
    // FinishQuit returns.
    EXPECT_EQ(server.Requests("/api/app/logout").size(), 1u);
    EXPECT_EQ(server.BoundDevice("retailer1"), "");
}

}  // namespace
