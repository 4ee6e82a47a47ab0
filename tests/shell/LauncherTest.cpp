// The desktop launcher of the web game against a recording process launcher: the cooldown, the
// mobile kind, a missing program, names that could leave the install's folder, and the argument
// vector it starts.

#include <fstream>

#include <unistd.h>

#include <gtest/gtest.h>

#include "ShellWorld.h"
#include "platform/Device.h"
#include "shell/ExternalGameLauncher.h"

namespace {

using shelltest::ShellWorld;
using shelltest::WorldOptions;

// Each test builds a LauncherWorld: a temporary install folder with or without the program, and a
// world whose Nesquel screen, made here, holds one launch button with the given program name.
// Starts are recorded, so no process runs. A click either records one start or logs why it
// refuses, and either way the button is off for three seconds. The web address is worked out when
// the screen opens, so the user and the server root must be set before that.
std::string Screen(const std::string& exeName)
{
    return R"({"objects":[{"name":"Launch","components":[{"type":"Button"},
      {"type":"ExternalGameLauncher","props":{"launcherExeName":")" + exeName + R"("}}]}]})";
}

struct LauncherWorld {
    LauncherWorld(bool mobile, const std::string& exeName, bool programThere)
        : install(std::filesystem::temp_directory_path() / ("launcher-test-" + std::to_string(::getpid()))),
          world(Options(mobile, exeName)),
          services(WithInstall(install))
    {
        std::filesystem::create_directories(install / "ExternalApps");
        // Only the file's presence matters, since the recording launcher does not run it.
        if (programThere)
            std::ofstream(install / "ExternalApps" / "app.exe") << "#!/bin/sh\n";
        // The space in the user id makes the encoding visible: "u 1" appears in the address as
        // u%201.
        world.StoreSignedInUser("u 1", "retailer1");
        world.Open("Login");  // the device check, as the first screen makes it
        world.Open("Nesquel");
    }
    ~LauncherWorld() { std::filesystem::remove_all(install); }
    static WorldOptions Options(bool mobile, const std::string& exeName)
    {
        WorldOptions options;
        options.mobile = mobile;
        options.root = "https://api.games.test/api";
        options.screens = {{"Nesquel", Screen(exeName)}};
        return options;
    }
    static shell::Services WithInstall(const std::filesystem::path& dir)
    {
        // Works on a copy of the current services and changes the install folder alone, so
        // whatever the world has set up there stays in place.
        shell::Services s = shell::ShellServices();
        s.installDir = dir;
        return s;
    }
    bool Interactable() const { return world.Get<eng::Button>("Launch")->interactable; }
    // The order of these three members matters. install is built first because services reads it,
    // and services comes after world so that it copies the services as the world left them; it is
    // also destroyed before world.
    std::filesystem::path install;
    ShellWorld world;
    shell::ScopedServices services;
};

TEST(Launcher, StartsTheProgramOnceInThreeSecondsWithThisTerminalAndTheAddress)
{
    LauncherWorld s(false, "app.exe", true);
    EXPECT_TRUE(s.world.log.Contains("Dynamic URL: https://games.test/mobile.html?userId=u%201&adminId=a-1&gameId=nesquel"));
    s.world.Click("Launch");
    ASSERT_EQ(s.world.launcher.Starts().size(), 1u);
    const auto& start = s.world.launcher.Starts()[0];
    EXPECT_EQ(start.program, (s.install / "ExternalApps" / "app.exe").string());
    ASSERT_EQ(start.args.size(), 2u);
    // The program gets two arguments: the path of this running executable, then the whole address
    // as one string.
    EXPECT_EQ(start.args[0], platform::ExecutablePath()->string());
    EXPECT_EQ(start.args[1], "https://games.test/mobile.html?userId=u%201&adminId=a-1&gameId=nesquel");
    EXPECT_TRUE(s.world.log.Contains("External launcher started!"));
    EXPECT_FALSE(s.Interactable());

    s.world.StepFor(1.0);  // a second click 1 s later starts nothing: the button is off, and a
    s.world.Click("Launch");  // call that does not go through the button meets the cooldown
    s.world.Get<ExternalGameLauncher>("Launch")->OpenExternalLauncher();
    EXPECT_EQ(s.world.launcher.Starts().size(), 1u);
    EXPECT_TRUE(s.world.log.Contains("Launcher cooldown active..."));

    s.world.StepFor(2.1);  // 3 s after the first: clickable again, and a click starts another
    EXPECT_TRUE(s.Interactable());
    s.world.Click("Launch");
    EXPECT_EQ(s.world.launcher.Starts().size(), 2u);
}

TEST(Launcher, RefusalsStartNothingButTheCooldownStillRuns)
{
    struct Case {
        const char* what;
        bool mobile;
        std::string exeName;
        bool programThere;
        const char* logged;
    };
    // The last row holds no slash: two dots in a row are enough for a name to be refused.
    const Case cases[] = {
        {"mobile", true, "app.exe", true, "Mobile device detected. Cannot launch external EXE."},
        {"missing", false, "app.exe", false, "Launcher EXE NOT FOUND!"},
        {"a path up", false, "../app.exe", true, "is not a plain file name"},
        {"a folder", false, "bin/app.exe", true, "is not a plain file name"},
        {"dots inside", false, "app..exe", true, "is not a plain file name"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        LauncherWorld s(c.mobile, c.exeName, c.programThere);
        s.world.Click("Launch");
        EXPECT_TRUE(s.world.log.Contains(c.logged));
        EXPECT_TRUE(s.world.launcher.Starts().empty());
        EXPECT_FALSE(s.Interactable());
        s.world.StepFor(1.0);
        // Calls the launcher directly because a click on the switched-off button would not reach
        // it. The cooldown message shows that a refused click started the wait too.
        s.world.Get<ExternalGameLauncher>("Launch")->OpenExternalLauncher();
        EXPECT_TRUE(s.world.log.Contains("Launcher cooldown active..."));
        // This makes 3.1 s since the click, so the call at 1 s has not lengthened the wait.
        s.world.StepFor(2.1);
        EXPECT_TRUE(s.Interactable());
    }
}

}  // namespace
