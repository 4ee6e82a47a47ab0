/*
 * Runs real child processes through Launcher and scripted ones through FakeLauncher, checking how
 * arguments reach a child and how its end comes back. A test starts a child with a completion
 * callback that captures the ExitStatus, then keeps pumping on its own thread until the launcher
 * reports no running child, and only then judges the status. Children that produce output write it
 * to a file in a temporary folder, which is read back byte for byte.
 */
#include "platform/Process.h"

#include "platform/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <thread>

namespace platform {
namespace {

using namespace std::chrono_literals;

std::string ReadAll(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Steps frames until the launcher has no running child (bounded); returns the longest Pump.
std::chrono::steady_clock::duration PumpUntilEnded(ILauncher& launcher, std::chrono::seconds bound = 10s)
{
    auto longest = std::chrono::steady_clock::duration::zero();
    // A child that outlives the bound only ends the loop; the callers notice it by their own
    // checks on the captured status.
    const auto until = std::chrono::steady_clock::now() + bound;
    while (launcher.Running() > 0 && std::chrono::steady_clock::now() < until) {
        // Only Pump is timed; the 1 ms sleep stays outside the measured span.
        const auto t = std::chrono::steady_clock::now();
        launcher.Pump();
        longest = std::max(longest, std::chrono::steady_clock::now() - t);
        std::this_thread::sleep_for(1ms);
    }
    return longest;
}

// The checker: a shell prints each argument it received, NUL-terminated, into the file $1.
const char* kPrintArgs = "out=$1; shift; printf '%s\\0' \"$@\" > \"$out\"";

TEST(Launcher, PassesEveryArgumentIntact)
{
    test::TempDir dir;
    const auto out = dir.Path() / "args";
    // Each argument would change if a shell read it again: spaces split it, quotes vanish, $(...)
    // runs, the empty one disappears and * becomes file names. The last is one letter in two UTF-8
    // bytes.
    const std::vector<std::string> args = {"with spaces", "\"double\" and 'single' quotes", "$(touch pwned); `x` | & ;",
                                           "", "*", "\xC3\xA9"};
    // After -c and the script, sh takes the next word as $0 and the one after as $1. So "sh" fills
    // $0, the output path is $1, and after the script's shift "$@" holds exactly the arguments
    // under test.
    std::vector<std::string> argv = {"-c", kPrintArgs, "sh", out.string()};
    argv.insert(argv.end(), args.begin(), args.end());

    Launcher launcher;
    std::optional<ExitStatus> ended;
    Result<int> pid = launcher.Start("sh", argv, {}, [&](const ExitStatus& s) { ended = s; });
    ASSERT_TRUE(pid) << pid.error();
    EXPECT_GT(*pid, 0);
    PumpUntilEnded(launcher);
    ASSERT_TRUE(ended);
    EXPECT_TRUE(ended->exited);
    EXPECT_EQ(ended->code, 0);

    // An argument cannot contain NUL, so the separator is unambiguous; the empty argument shows as
    // two NULs in a row.
    std::string expected;
    for (const std::string& a : args)
        expected += a + '\0';
    EXPECT_EQ(ReadAll(out), expected);
    EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST(Launcher, WaitingForTheEndDoesNotBlockFrames)
{
    Launcher launcher;
    std::optional<ExitStatus> ended;
    auto owner = std::make_shared<int>(0);
    ASSERT_TRUE(launcher.Start("sh", {"-c", "sleep 0.3; exit 3"}, owner, [&](const ExitStatus& s) { ended = s; }));
    // A Pump that waited for the child would return with the status set, which the next check
    // catches. The 200 ms limit below is likewise shorter than the child's 300 ms sleep.
    launcher.Pump();
    EXPECT_FALSE(ended) << "the child is still running";
    EXPECT_EQ(launcher.Running(), 1u);
    const auto longest = PumpUntilEnded(launcher);
    ASSERT_TRUE(ended);
    EXPECT_TRUE(ended->exited);
    EXPECT_EQ(ended->code, 3);
    EXPECT_LT(longest, 200ms);
}

TEST(Launcher, ReportsAKillingSignalAndDropsCompletionsOfGoneOwners)
{
    Launcher launcher;
    std::optional<ExitStatus> killed;
    bool goneRan = false;
    auto owner = std::make_shared<int>(0);
    // $$ is the shell's own pid, so the started child itself dies by the signal instead of exiting
    // with a code.
    ASSERT_TRUE(launcher.Start("sh", {"-c", "kill -9 $$"}, {}, [&](const ExitStatus& s) { killed = s; }));
    ASSERT_TRUE(launcher.Start("true", {}, owner, [&](const ExitStatus&) { goneRan = true; }));
    // Dropped before the first Pump, so the callback cannot run early even if the child has
    // already exited. The launcher must not keep the owner alive itself.
    owner.reset();
    PumpUntilEnded(launcher);
    ASSERT_TRUE(killed);
    EXPECT_FALSE(killed->exited);
    EXPECT_EQ(killed->signal, 9);
    EXPECT_FALSE(goneRan);
    EXPECT_EQ(launcher.Running(), 0u) << "the child is reaped anyway";
}

TEST(Launcher, AMissingProgramFailsToStart)
{
    Launcher launcher;
    Result<int> pid = launcher.Start("/nonexistent/terminal-program", {"a"});
    ASSERT_FALSE(pid);
    EXPECT_NE(pid.error().find("/nonexistent/terminal-program"), std::string::npos) << pid.error();
    EXPECT_EQ(launcher.Running(), 0u);
}

TEST(Launcher, OpenUrlHandsTheAddressToXdgOpenAsOneArgument)
{
    // A stand-in xdg-open first on PATH records what it was given.
    test::TempDir dir;
    const auto script = dir.Path() / "xdg-open";
    const auto out = dir.Path() / "opened";
    // The temporary stream closes at the end of this statement; Linux refuses to execute a file
    // that is still open for writing.
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\0' \"$@\" > '" << out.string() << "'\n";
    ASSERT_EQ(chmod(script.c_str(), 0755), 0);
    const char* oldPath = std::getenv("PATH");
    const std::string saved = oldPath ? oldPath : "";
    setenv("PATH", (dir.Path().string() + ":" + saved).c_str(), 1);

    Launcher launcher;
    const std::string url = "https://games.example.test/mobile.html?userId=a&b=c d;$(id)";
    Result<int> pid = launcher.OpenUrl(url);
    // PATH is put back before the assertion, which may leave the test early, so later tests do not
    // inherit the changed one.
    setenv("PATH", saved.c_str(), 1);
    ASSERT_TRUE(pid) << pid.error();
    PumpUntilEnded(launcher);
    EXPECT_EQ(ReadAll(out), url + '\0');
}

TEST(FakeLauncher, RecordsStartsAndEndsChildrenOnRequest)
{
    FakeLauncher launcher;
    std::optional<ExitStatus> ended;
    Result<int> pid = launcher.Start("app.exe", {"--user", "u 1"}, {}, [&](const ExitStatus& s) { ended = s; });
    ASSERT_TRUE(pid);
    // OpenUrl counts as a start too, which is why two are recorded below.
    ASSERT_TRUE(launcher.OpenUrl("https://x.test/"));
    ASSERT_EQ(launcher.Starts().size(), 2u);
    EXPECT_EQ(launcher.Starts()[0].program, "app.exe");
    EXPECT_EQ(launcher.Starts()[0].args, (std::vector<std::string>{"--user", "u 1"}));
    EXPECT_EQ(launcher.Starts()[1].program, "xdg-open");
    EXPECT_EQ(launcher.Starts()[1].args, (std::vector<std::string>{"https://x.test/"}));

    launcher.Pump();
    EXPECT_FALSE(ended);
    launcher.Finish(*pid, 4);
    EXPECT_FALSE(ended) << "the end is reported by Pump";
    launcher.Pump();
    ASSERT_TRUE(ended);
    EXPECT_EQ(ended->code, 4);

    launcher.FailStarts("No such file or directory");
    EXPECT_FALSE(launcher.Start("app.exe", {}));
}

}  // namespace
}  // namespace platform
