// The connectivity watch with the reachability going down and up.

#include <gtest/gtest.h>

#include "ShellWorld.h"
#include "shell/NetworkConnectivity.h"

namespace {

using shelltest::ShellWorld;

// The tests switch the world's reachability off and on, step its time and look at the open screen
// and the login message. Opening Login brings the watch into being, so tests that need it open
// Login first. From another screen a loss leads back to Login, where the message follows a moment
// later; on Login itself it appears only when the login button is pressed.
constexpr const char* kMessage = "Canvas/Panel/MessageText";

TEST(Connectivity, ALostNetworkReturnsToLoginAndSaysSoThere)
{
    shelltest::WorldOptions options;
    options.screens = {shelltest::EmptyScreen("Brisola")};
    for (const char* away : {"MainMenu", "Brisola"}) {
        SCOPED_TRACE(away);
        ShellWorld world(options);
        world.StoreSignedInUser();
        world.Open("Login");
        world.Open(away);
        world.reachability.Set(false);
        world.StepFor(1.05);
        ASSERT_EQ(world.Screen(), "Login");
        // The message is still empty 0.1 s after the return and is there after 0.25 s, so it comes
        // as a separate, later step.
        world.StepFor(0.1);
        EXPECT_EQ(world.LabelAt(kMessage).text, "");
        world.StepFor(0.15);
        EXPECT_EQ(world.LabelAt(kMessage).text, "No Internet Connection!");
        EXPECT_TRUE(world.store.HasKey("user_id"));

        // Cleared so that the load that has just happened does not count in the check below.
        world.log.Clear();
        world.StepFor(5);  // still down: the login screen is left alone
        EXPECT_FALSE(world.log.Contains("Screen \"Login\" loaded"));
        world.reachability.Set(true);
        world.StepFor(2);
        EXPECT_EQ(world.Screen(), "Login");
    }
}

TEST(Connectivity, ALossShorterThanTheGapBetweenChecksGoesUnnoticed)
{
    ShellWorld world;
    world.Open("Login");
    world.Open("MainMenu");
    // The loss lasts from 0.2 s to 0.7 s after the lobby opens, between two checks.
    world.StepFor(0.2);
    world.reachability.Set(false);
    world.StepFor(0.5);
    world.reachability.Set(true);
    world.StepFor(2);
    EXPECT_EQ(world.Screen(), "MainMenu");
}

TEST(Connectivity, OnTheLoginScreenOnlyTheLoginButtonNotices)
{
    ShellWorld world;
    world.Open("Login");
    world.reachability.Set(false);
    world.StepFor(3);
    EXPECT_EQ(world.LabelAt(kMessage).text, "");
    ASSERT_NE(NetworkConnectivity::Instance(), nullptr);
    EXPECT_FALSE(NetworkConnectivity::Instance()->IsInternetAvailable());
    world.FieldAt("Canvas/Panel/UserName").SetText("retailer1");
    world.FieldAt("Canvas/Panel/Password").SetText("pw");
    world.Click("Canvas/Panel/LoginButton");
    EXPECT_EQ(world.LabelAt(kMessage).text, "No Internet Connection!");
    EXPECT_TRUE(world.http.Requests().empty());
}

TEST(Connectivity, AHandedOverLineOfAClosedScreenShowsNothing)
{
    shelltest::WorldOptions options;
    options.screens = {shelltest::EmptyScreen("Brisola")};
    ShellWorld world(options);
    world.Open("Login");
    auto* watch = NetworkConnectivity::Instance();
    ASSERT_NE(watch, nullptr);
    EXPECT_NE(watch->m_MessageText.Get(), nullptr);
    world.Open("Brisola");  // no binder: the old line stays handed over, and it is gone
    EXPECT_TRUE(watch->m_MessageText.Expired());
    // Passes by returning: the label behind the reference is gone, and the call has to cope with
    // that.
    watch->ShowMessage();
}

TEST(Connectivity, WithoutTheWatchCallersGoOnAsIfTheNetworkWereThere)
{
    ShellWorld world;
    world.reachability.Set(false);
    EXPECT_EQ(NetworkConnectivity::Instance(), nullptr);
    EXPECT_TRUE(shell::InternetAvailable());
    world.Open("Login");
    EXPECT_FALSE(shell::InternetAvailable());
}

}  // namespace
