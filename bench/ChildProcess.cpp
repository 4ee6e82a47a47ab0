/*
 * Starts programs with posix_spawn, each with one output stream on a pipe, and reads that pipe
 * with short polls until the awaited text, the end of the stream or a deadline. The display and
 * the background server keep their process for the object's lifetime and stop it in the
 * destructor, while a measured child is reaped before its result is returned. Failures throw
 * nothing here: they show as an empty name, line or URL, or as exit code -1. The last functions
 * reduce the collected timings to medians and benchmark counters.
 */
#include "ChildProcess.h"

#include "platform/Store.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

// The result points into the strings' own buffers, so the vector passed in must stay alive and
// unchanged until the spawn call has returned. The closing null is how exec finds the end of the
// list.
std::vector<char*> Pointers(std::vector<std::string>& strings)
{
    std::vector<char*> out;
    for (auto& s : strings)
        out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

// An inherited DISPLAY is dropped before the new one is added, so the child finds exactly one. The
// compare covers the "=" too, so a variable whose name merely starts with DISPLAY is kept.
std::vector<std::string> EnvironmentWith(const std::string& display)
{
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "DISPLAY=", 8) != 0)
            env.emplace_back(*e);
    env.push_back("DISPLAY=" + display);
    return env;
}

}  // namespace

VirtualDisplay::VirtualDisplay()
{
    int fds[2];
    if (pipe(fds) != 0)
        return;
    // Xvfb picks a free display number and writes it, ended by a newline, to the descriptor named
    // here. The number is valid in the child because pipe() leaves its descriptors open across
    // exec.
    std::vector<std::string> args{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1920x1080x24",
                                  "-nolisten", "tcp", "-noreset"};
    auto argv = Pointers(args);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environ) == 0)
        m_pid = pid;
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's write end closed, read reports end of file as soon as Xvfb exits;
    // otherwise a failed start would use up the whole ten seconds.
    close(fds[1]);
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (m_pid > 0 && Clock::now() < deadline && number.find('\n') == std::string::npos) {
        if (poll(&p, 1, 100) > 0) {
            char buf[16];
            const ssize_t n = read(fds[0], buf, sizeof buf);
            if (n <= 0)
                break;
            number.append(buf, static_cast<std::size_t>(n));
        }
    }
    close(fds[0]);
    // Only a newline proves the number is complete, since it may arrive in pieces: "99\n" gives
    // ":99", while a bare "9" leaves the name empty.
    if (auto nl = number.find('\n'); nl != std::string::npos)
        m_name = ":" + number.substr(0, nl);
}

VirtualDisplay::~VirtualDisplay()
{
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        // Waiting after the signal reaps the process, so no zombie stays behind.
        waitpid(m_pid, nullptr, 0);
    }
}

// If the pipe or the spawn fails, the result keeps its defaults: no marker time and exit code -1.
// The program is started without a PATH search, so its first argument must be a path.
ChildResult RunChild(const std::vector<std::string>& argvIn, const std::string& display, const std::string& marker,
                     double timeout)
{
    ChildResult result;
    int fds[2];
    if (pipe(fds) != 0)
        return result;
    std::vector<std::string> args = argvIn;
    auto argv = Pointers(args);
    auto envStrings = EnvironmentWith(display);
    auto env = Pointers(envStrings);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    // Taken before the spawn, so the marker time includes process creation and program loading.
    const auto start = Clock::now();
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        return result;
    }
    // Read stderr until it closes (the child ended) or the time is up.
    std::string seen;
    pollfd p{fds[0], POLLIN, 0};
    const auto deadline = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeout));
    while (Clock::now() < deadline) {
        if (poll(&p, 1, 50) <= 0)
            continue;
        char buf[4096];
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0)
            break;
        seen.append(buf, static_cast<std::size_t>(n));
        // The search covers the text gathered so far, so a marker split between two reads is still
        // found; only its first sighting sets the time.
        if (!result.toMarker && seen.find(marker) != std::string::npos)
            result.toMarker = std::chrono::duration<double>(Clock::now() - start).count();
        if (seen.size() > (1u << 20))
            seen.erase(0, seen.size() - 4096);  // keep only the tail of a chatty child
    }
    close(fds[0]);
    result.output = std::move(seen);
    // The child is not reaped yet, so its pid cannot have passed to another process, even if it
    // has just ended. A child killed by the signal did not exit normally and reports -1 below.
    if (Clock::now() >= deadline)
        kill(pid, SIGKILL);
    int status = 0;
    rusage usage{};
    // wait4 returns the usage of this one child, where getrusage would add up all the children
    // waited for so far.
    wait4(pid, &status, 0, &usage);
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    result.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    result.maxRssKb = usage.ru_maxrss;
    return result;
}

// Unlike a measured child, this one is looked up in PATH, keeps the parent's environment
// unchanged, and has its stdout read and its stderr discarded.
Background::Background(const std::vector<std::string>& argvIn, const std::string& marker, double timeout)
{
    int fds[2];
    if (pipe(fds) != 0)
        return;
    std::vector<std::string> args = argvIn;
    auto argv = Pointers(args);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0)
        m_pid = pid;
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    // The read end stays open for the object's lifetime, because a server writing to a pipe
    // without a reader would get SIGPIPE.
    m_out = fds[0];
    std::string seen;
    pollfd p{m_out, POLLIN, 0};
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timeout));
    while (m_pid > 0 && Clock::now() < deadline) {
        if (poll(&p, 1, 50) <= 0)
            continue;
        char buf[1024];
        const ssize_t n = read(m_out, buf, sizeof buf);
        if (n <= 0)
            break;
        seen.append(buf, static_cast<std::size_t>(n));
        const auto at = seen.find(marker);
        // The line counts only once its newline has arrived, so a port number cannot be cut short.
        // With marker "ok" in "up\nok 80\n", the marker is at 3 and the newlines around it at 2
        // and 8, giving five characters from 3: "ok 80".
        const auto nl = at == std::string::npos ? std::string::npos : seen.find('\n', at);
        if (nl != std::string::npos) {
            const auto start = seen.rfind('\n', at);
            m_line = seen.substr(start == std::string::npos ? 0 : start + 1, nl - (start == std::string::npos ? 0 : start + 1));
            break;
        }
    }
}

Background::~Background()
{
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
    if (m_out >= 0)
        close(m_out);
}

SignedIn::SignedIn(const std::string& dataDir)
    : m_server({"node", STANDIN_SERVER, "--port", "0", "--quiet"}, "listening on http://")
{
    const auto at = m_server.Line().find("http://");
    if (at == std::string::npos)
        return;
    auto store = platform::SqliteStore::Open(dataDir);
    if (!store)
        return;
    // The first seeded retailer, as its sign-in leaves the store.
    (*store)->SetString("user_id", "6650f0a1c2d3e4f5a6b70001");
    (*store)->SetString("admin_id", "6650f0a1c2d3e4f5a6b7a001");
    (*store)->SetString("username", "retailer1");
    // Set last and only after a successful save, so a non-empty URL means that the server answered
    // and the store holds the sign-in.
    if ((*store)->Save())
        m_baseUrl = m_server.Line().substr(at);
}

// An even count averages the two middle values: 4, 1, 3, 2 gives 2.5. An empty series gives 0.
double Median(std::vector<double>& values)
{
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2.0;
}

// The scale multiplies both medians, so it changes the two counters but not the ratio: 0.2 s
// against 0.1 s at scale 1000 reports 200, 100 and 2.
void ReportAgainstBare(benchmark::State& state, std::vector<double>& terminal, std::vector<double>& bare,
                       double scale, const std::string& unit)
{
    const double t = Median(terminal) * scale;
    const double b = Median(bare) * scale;
    state.counters["terminal_" + unit] = t;
    state.counters["bare_sdl_" + unit] = b;
    state.counters["ratio"] = t / b;
}

}  // namespace bench
