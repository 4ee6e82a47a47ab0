/*
 * Runs the app from the outside: a forked child is signalled to check how fast and with which code
 * it ends, and whole runs are checked by their return value, their log and the files they leave.
 * Those runs take their Options from Headless, with paths under a Scratch directory that is
 * removed when the process exits. The tests shut the log down after app::Run and before they check
 * what the run left behind.
 */
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <sys/wait.h>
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
            // The error_code overload doesn't throw on a file system error, and an exception
            // leaving this destructor would end the process. A directory that was never created
            // counts as no error.
            std::error_code ec;
            for (const auto& d : dirs)
                fs::remove_all(d, ec);
        }
    };
    static Cleanup cleanup;
    // The name keeps tests of one process apart, the pid keeps processes apart: "run_pumps" in
    // process 4711 gives "run_pumps-4711".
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
    for (const int signal : {SIGTERM, SIGINT}) {
        // The child writes one byte once its handlers are in place. A signal sent earlier would
        // meet the default action and kill the child instead of letting it exit.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            app::InstallQuitSignals();
            const char byte = 1;
            [[maybe_unused]] const auto written = ::write(ready[1], &byte, 1);
            for (;;) std::this_thread::sleep_for(std::chrono::milliseconds(5));  // a frame that never ends
        }
        ::close(ready[1]);
        char byte = 0;
        // Blocks until the byte arrives. The parent has closed its own write end, so a child that
        // dies early makes this return 0 and fail rather than hang.
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        const auto sent = std::chrono::steady_clock::now();
        ::kill(child, signal);
        int status = 0;
        pid_t ended = 0;
        // Polls for up to 5 seconds, longer than the 1 second allowed, to tell a slow exit from
        // none at all.
        while ((ended = ::waitpid(child, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() - sent < std::chrono::seconds(5))
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        if (ended == 0) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            FAIL() << "signal " << signal << " left the process running";
        }
        EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::seconds(1)) << "signal " << signal;
        // True only for a process that exited by itself, not one killed by the signal. The code is
        // then 143 for SIGTERM (15) and 130 for SIGINT (2).
        ASSERT_TRUE(WIFEXITED(status)) << "signal " << signal;
        EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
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
    // This changes the environment of the whole process, so tests that run later have no display
    // either.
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
