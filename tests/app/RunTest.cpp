#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include "app/App.h"
#include "engine/Log.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// Per process: CTest runs these in parallel, and other builds may run them at the same time.
fs::path Scratch(const std::string& name)
{
    struct Cleanup {
        std::vector<fs::path> dirs;
        ~Cleanup()
        {
            std::error_code ec;
            for (const auto& d : dirs)
                fs::remove_all(d, ec);
        }
    };
    static Cleanup cleanup;
    auto dir = fs::path(testing::TempDir()) / (name + "-" + std::to_string(::getpid()));
    cleanup.dirs.push_back(dir);
    return dir;
}

Options Headless(const fs::path& dir)
{
    Options o;
    o.headless = true;
    o.dataDir = dir / "data";
    o.assetsDir = TERMINAL_ASSETS_DIR;
    o.inspectFile = dir / "dump.json";
    o.frames = 3;
    return o;
}

// A quit signal ends the program within a second even while its frame never returns (a frame
// stuck in some long work), so a desktop's logout or a service stop is never ignored.
TEST(QuitSignals, EndTheProcessWithinASecondWhateverItsFrameDoes)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const int signal : {SIGTERM, SIGINT}) {
        const auto started = std::chrono::steady_clock::now();
        EXPECT_EXIT(
            {
                app::InstallQuitSignals();
                std::raise(signal);
                for (;;) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            },
            testing::ExitedWithCode(128 + signal), "not answered in time");
        // The child starts afresh (the sanitizers too) before it installs the handlers.
        const auto elapsed = std::chrono::steady_clock::now() - started;
        EXPECT_LT(elapsed, std::chrono::milliseconds(1000) + std::chrono::milliseconds(600)) << "signal " << signal;
    }
}

TEST(RunTerminal, HeadlessRunsTheFramesAndDumpsTheScreen)
{
    const fs::path dir = Scratch("run_headless");
    fs::remove_all(dir);
    Options o = Headless(dir);
    o.baseUrl = "http://127.0.0.1:9/";
    Log::Capture log;
    EXPECT_EQ(app::Run(o, DefaultPlugins()), 0);
    Log::Shutdown();
    EXPECT_TRUE(log.Contains("Terminal stopping after 3 frames"));
    EXPECT_TRUE(log.Contains("Server root for this run: http://127.0.0.1:9/"));
    EXPECT_TRUE(fs::exists(dir / "data" / "logs" / "terminal.log"));
    std::ifstream in(dir / "dump.json");
    const auto dump = nlohmann::json::parse(in);
    EXPECT_EQ(dump["screen"], kStartScreen);
    EXPECT_FALSE(dump["objects"].empty());
}

TEST(RunTerminal, AStartScreenThatCannotOpenFailsTheRun)
{
    const fs::path dir = Scratch("run_missing");
    Options o = Headless(dir);
    o.screen = "NoSuchScreen";
    EXPECT_EQ(app::Run(o, DefaultPlugins()), 1);
    Log::Shutdown();
    EXPECT_FALSE(fs::exists(dir / "dump.json"));
}

TEST(RunTerminal, WithoutADisplayOnlyHeadlessRuns)
{
    const fs::path dir = Scratch("run_no_display");
    Options o = Headless(dir);
    o.headless = false;
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    Log::Capture log;
    EXPECT_EQ(app::Run(o, DefaultPlugins()), 1);
    Log::Shutdown();
    EXPECT_TRUE(log.Contains(Log::Level::Error, "use --headless"));
}

TEST(RunTerminal, PumpsRunOncePerFrame)
{
    const fs::path dir = Scratch("run_pumps");
    Options o = Headless(dir);
    o.frames = 5;
    Plugins plugins = DefaultPlugins();
    int runs = 0;
    plugins.pumps.push_back({"counter", [&](eng::Engine&) { ++runs; }});
    EXPECT_EQ(app::Run(o, plugins), 0);
    Log::Shutdown();
    EXPECT_EQ(runs, 5);
}

}  // namespace
}  // namespace app
