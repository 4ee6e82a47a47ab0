/*
 * Checks two promises of the log: silencing the console does not hide lines from captures, and a
 * line is in the file as soon as the call that wrote it is over. The first test redirects stderr
 * and compares it with what a capture holds. The second forks a child that logs and kills itself,
 * and the parent then reads the file the child left behind.
 */
#include "engine/Log.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

TEST(LogQuiet, KeepsLinesOffTheConsoleButCapturesStillHoldThem)
{
    Log::Capture capture;
    testing::internal::CaptureStderr();
    {
        // The scopes nest: the end of the inner one must not bring the console back while the
        // outer one still lives.
        Log::Quiet outer;
        {
            Log::Quiet inner;
            Log::Warning("said while quiet, twice over");
        }
        Log::Info("said while still quiet");
    }
    Log::Error("said aloud again");
    const std::string console = testing::internal::GetCapturedStderr();

    EXPECT_EQ(console.find("quiet"), std::string::npos) << console;
    EXPECT_NE(console.find("said aloud again"), std::string::npos) << console;
    EXPECT_TRUE(capture.Contains(Log::Level::Warning, "said while quiet, twice over"));
    EXPECT_TRUE(capture.Contains(Log::Level::Info, "said while still quiet"));
}

// A process killed outright (power cut, kill -9) gets no chance to flush: whatever it logged must
// already be in the file. The child logs one line of each level and kills itself at once.
TEST(LogFile, EveryLineIsInTheFileWhenTheProcessIsKilledRightAfter)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "terminal-log-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs the string's own writable buffer,
    // and the pattern is the real path afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path dir = pattern;

    int status = 0;
    const pid_t killed = fork();
    ASSERT_GE(killed, 0);
    if (killed == 0) {
        Log::Init(dir);
        Log::Info("sale answered: ticket 4711");
        Log::Warning("a warning line");
        Log::Error("an error line");
        Log::Info("ticket 4711 printed");
        raise(SIGKILL);
        _exit(1);
    }
    // The file may be read only after the child is dead; before that a missing line could simply
    // not have been written yet.
    ASSERT_EQ(waitpid(killed, &status, 0), killed);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    std::ifstream file(dir / "logs" / "terminal.log");
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (const char* line : {"sale answered: ticket 4711", "a warning line", "an error line", "ticket 4711 printed"})
        EXPECT_NE(text.find(line), std::string::npos) << line << " is missing from:\n" << text;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
