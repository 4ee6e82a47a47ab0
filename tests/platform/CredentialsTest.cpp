/*
 * Exercises the credential stores through their asynchronous contract: a call only starts work,
 * and its completion runs later from Pump, which stands for one frame. The in-memory store is
 * checked for results, order and a switched-off state. The session-bus store is checked with no
 * bus, with an address nobody serves and with a bus that stays silent, timing each Pump so that a
 * slow bus cannot stall a frame. The bus lookup is tested on its own against an injected
 * environment, while default-constructed SecretCredentials objects follow process variables, which
 * therefore have to be set before construction.
 */
#include "platform/Credentials.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <thread>
#include <vector>

#if defined(__SANITIZE_THREAD__)
// GLib and GIO synchronise their own threads with futexes that ThreadSanitizer cannot see, so it
// reports races inside them (cancelling a D-Bus call, for one); our code is not in those reports.
extern "C" const char* __tsan_default_suppressions()
{
    // The sanitizer runtime finds this hook by its unmangled name, hence the C linkage. Each
    // newline-ended entry is one suppression, a report type followed by the pattern to match.
    return "race:libglib-2.0.so\nrace:libgio-2.0.so\nrace:libgobject-2.0.so\n";
}
#endif

namespace platform {
namespace {

using namespace std::chrono_literals;

// A Unix socket bound at `path`, listening; -1 on failure.
int ListenAt(const std::string& path)
{
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return -1;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path is a small fixed array, so the copy is bounded and keeps its terminator. Callers
    // must pass a short path, since the socket is bound at whatever fits.
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    // Binding creates the socket's file, which outlives the descriptor, so the caller has to
    // unlink it as well as close the result.
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(fd, 8) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

TEST(MemoryCredentials, StoresLooksUpAndClearsFromPump)
{
    MemoryCredentials c;
    std::vector<std::string> log;
    c.Store("ann", "s3cret", [&](Result<void> r) { log.push_back(r ? "stored" : r.error()); });
    // A lookup answers in two layers: the Result tells whether the call worked, the optional
    // whether a secret exists. The log folds a failure and an absent secret into "none".
    c.Lookup("ann", [&](Result<std::optional<std::string>> r) { log.push_back(r && *r ? **r : "none"); });
    c.Lookup("bob", [&](Result<std::optional<std::string>> r) { log.push_back(r && *r ? **r : "none"); });
    EXPECT_TRUE(log.empty()) << "completions wait for the frame loop";
    EXPECT_EQ(c.InFlight(), 3u);
    // One Pump runs all three completions in call order, so the lookup already sees the secret
    // stored just before it.
    c.Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"stored", "s3cret", "none"}));

    log.clear();
    c.Clear("ann", [&](Result<void> r) { log.push_back(r ? "cleared" : r.error()); });
    c.Clear("ann", [&](Result<void> r) { log.push_back(r ? "cleared" : r.error()); });
    c.Lookup("ann", [&](Result<std::optional<std::string>> r) { log.push_back(r && *r ? **r : "none"); });
    c.Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"cleared", "cleared", "none"})) << "clearing an absent secret succeeds";
    EXPECT_EQ(c.Peek("ann"), std::nullopt);
}

TEST(MemoryCredentials, AnUnavailableStoreFailsEveryCall)
{
    MemoryCredentials c;
    c.SetAvailable(false);
    std::vector<std::string> errors;
    // These completions read error() without testing the result first, which is valid only because
    // each call here has to fail.
    c.Store("ann", "x", [&](Result<void> r) { errors.push_back(r.error()); });
    c.Lookup("ann", [&](Result<std::optional<std::string>> r) { errors.push_back(r.error()); });
    c.Clear("ann", [&](Result<void> r) { errors.push_back(r.error()); });
    c.Pump();
    ASSERT_EQ(errors.size(), 3u);
    // rfind with position 0 can match only at the start, so this is a prefix test that leaves the
    // rest of the message free.
    for (const std::string& e : errors)
        EXPECT_EQ(e.rfind("unavailable", 0), 0u) << e;
    // The failed Store must not have kept the secret behind the error.
    EXPECT_EQ(c.Peek("ann"), std::nullopt);
}

TEST(SessionBus, OnlyAnAddressOrARuntimeSocketCountsAsABus)
{
    // mkdtemp writes the final name over the X characters, so the templates must be writable
    // arrays and not pointers to literals.
    char dir[] = "/tmp/terminal-runtime-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    char empty[] = "/tmp/terminal-runtime-XXXXXX";
    ASSERT_NE(mkdtemp(empty), nullptr);
    const std::string socketPath = std::string(dir) + "/bus";
    const int fd = ListenAt(socketPath);
    ASSERT_GE(fd, 0);

    // An empty optional means the variable is unset, which is a different input from a variable
    // set to an empty string.
    struct Case {
        const char* what;
        std::optional<std::string> busVariable;
        std::optional<std::string> runtimeDir;
        std::optional<std::string> expected;
    };
    // The first three rows use the folder that does hold a live socket. A refused address such as
    // "autolaunch:" must therefore give no bus at all instead of falling through to that socket,
    // while an empty one does fall through.
    const Case cases[] = {
        {"a set address", "unix:path=/run/user/7/bus", dir, "unix:path=/run/user/7/bus"},
        {"an autolaunch address would start a daemon", "autolaunch:", dir, std::nullopt},
        {"a disabled bus", "disabled:", dir, std::nullopt},
        {"the runtime folder's socket", std::nullopt, dir, "unix:path=" + socketPath},
        {"an empty address falls back to the socket", "", dir, "unix:path=" + socketPath},
        {"a runtime folder without a socket", std::nullopt, empty, std::nullopt},
        {"a relative runtime folder", std::nullopt, "run/user", std::nullopt},
        {"nothing at all", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        // Stands in for getenv with just two variables. The names are compared as string_view
        // because == on two char pointers would compare addresses.
        const EnvLookup env = [&](const char* name) -> std::optional<std::string> {
            if (std::string_view(name) == "DBUS_SESSION_BUS_ADDRESS")
                return c.busVariable;
            if (std::string_view(name) == "XDG_RUNTIME_DIR")
                return c.runtimeDir;
            return std::nullopt;
        };
        EXPECT_EQ(SessionBusAddress(env), c.expected) << c.what;
    }
    // Closing leaves the socket's file in place, and rmdir removes only empty folders, so the
    // unlink has to come before it.
    close(fd);
    unlink(socketPath.c_str());
    rmdir(dir);
    rmdir(empty);
}

TEST(SecretCredentials, WithoutASessionBusEveryCallSaysSoAndNothingIsAsked)
{
    SecretCredentials c(std::nullopt);
    std::vector<std::string> errors;
    c.Store("ann", "x", [&](Result<void> r) { errors.push_back(r ? "stored" : r.error()); });
    c.Lookup("ann", [&](Result<std::optional<std::string>> r) { errors.push_back(r ? "found" : r.error()); });
    // The loop does not assume that one Pump is enough, and the deadline turns a lost completion
    // into a failed comparison instead of a hang.
    const auto until = std::chrono::steady_clock::now() + 5s;
    while (errors.size() < 2 && std::chrono::steady_clock::now() < until) {
        c.Pump();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_EQ(errors, (std::vector<std::string>{"unavailable: no session bus", "unavailable: no session bus"}));
}

TEST(SecretCredentials, WithoutASessionBusItReportsUnavailableWithoutBlockingFrames)
{
    // No Secret Service can be reached on a bus that does not exist.
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/terminal-test-bus", 1);
    // D-Bus autolaunch depends on an X display, so without one no fresh bus can take the place of
    // the missing one.
    unsetenv("DISPLAY");
    SecretCredentials c;
    std::optional<std::string> error;
    const auto start = std::chrono::steady_clock::now();
    c.Lookup("ann", [&](Result<std::optional<std::string>> r) { error = r ? "found" : r.error(); });
    EXPECT_LT(std::chrono::steady_clock::now() - start, 50ms) << "the call itself returns at once";

    // Only the time inside Pump is measured, not the sleep. The answer may take up to 20 s to
    // arrive, yet no single frame may take 200 ms.
    auto longest = std::chrono::steady_clock::duration::zero();
    const auto until = start + 20s;
    while (!error && std::chrono::steady_clock::now() < until) {
        const auto t = std::chrono::steady_clock::now();
        c.Pump();
        longest = std::max(longest, std::chrono::steady_clock::now() - t);
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(error);
    EXPECT_EQ(error->rfind("unavailable", 0), 0u) << *error;
    EXPECT_LT(longest, 200ms);
    EXPECT_EQ(c.InFlight(), 0u);
}

TEST(SecretCredentials, ASecretServiceThatNeverAnswersHoldsUpNoFrame)
{
    // A bus socket that takes connections and never says a word: every D-Bus call hangs.
    char dir[] = "/tmp/terminal-bus-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string path = std::string(dir) + "/bus";
    const int fd = ListenAt(path);
    ASSERT_GE(fd, 0);
    setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + path).c_str(), 1);

    bool ran = false;
    // The clock starts outside the block, so the 5 s limit below also covers the destructor, which
    // must not wait for the silent bus.
    const auto start = std::chrono::steady_clock::now();
    {
        SecretCredentials c;
        c.Store("ann", "x", [&](Result<void>) { ran = true; });
        c.Lookup("ann", [&](Result<std::optional<std::string>>) { ran = true; });
        auto longest = std::chrono::steady_clock::duration::zero();
        for (int frame = 0; frame < 100; ++frame) {
            const auto t = std::chrono::steady_clock::now();
            c.Pump();
            longest = std::max(longest, std::chrono::steady_clock::now() - t);
            std::this_thread::sleep_for(2ms);
        }
        EXPECT_LT(longest, 200ms);
        // Both calls are still outstanding here, so the destructor really has something to cancel.
        EXPECT_EQ(c.InFlight(), 2u);
    }  // destroying it cancels the hanging call
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    EXPECT_FALSE(ran);
    close(fd);
    unlink(path.c_str());
    rmdir(dir);
}

TEST(SecretCredentials, DestroyingItWithCallsOutstandingRunsNoCompletion)
{
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/terminal-test-bus", 1);
    bool ran = false;
    {
        // Pump is not called in this block, so a completion could run only from the calls
        // themselves or from the destructor, and neither may run one.
        SecretCredentials c;
        for (int i = 0; i < 5; ++i)
            c.Store("ann", "x", [&](Result<void>) { ran = true; });
    }
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace platform
