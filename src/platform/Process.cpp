/*
 * Starts child programs and reports their ends, with a real launcher and a test double. Spawn puts
 * a started child in m_children with its owner and completion; Pump first moves the ended ones out
 * of the list and only then runs the completions whose owner is still alive. Ends are noticed in
 * Pump alone, so until it is called an ended child of the real launcher stays a zombie.
 */
#include "platform/Process.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <csignal>
#include <cstring>

extern char** environ;

namespace platform {
namespace {

ExitStatus Decode(int status)
{
    ExitStatus s;
    if (WIFEXITED(status)) {
        s.exited = true;
        s.code = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        s.signal = WTERMSIG(status);
    }
    return s;
}

struct SpawnAttributes {
    posix_spawnattr_t attr{};
    bool ready = false;
    SpawnAttributes()
    {
        if (posix_spawnattr_init(&attr) != 0)
            return;
        ready = true;
        // Ignored signals stay ignored across exec and the signal mask is inherited, so both are
        // reset; otherwise a child could start with SIGPIPE ignored or SIGTERM blocked.
        sigset_t none, defaults;
        sigemptyset(&none);
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGPIPE);
        sigaddset(&defaults, SIGINT);
        sigaddset(&defaults, SIGTERM);
        sigaddset(&defaults, SIGCHLD);
        posix_spawnattr_setsigmask(&attr, &none);
        posix_spawnattr_setsigdefault(&attr, &defaults);
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnAttributes()
    {
        if (ready)
            posix_spawnattr_destroy(&attr);
    }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
};

}  // namespace

Result<int> Launcher::Spawn(const std::string& program, const std::vector<std::string>& args, Owner owner,
                            OnExit onExit)
{
    std::vector<char*> argv;
    // The two extra slots hold the program name as argv[0] and the closing null.
    argv.reserve(args.size() + 2);
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    SpawnAttributes attributes;
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program.c_str(), nullptr, attributes.ready ? &attributes.attr : nullptr,
                                argv.data(), environ);
    // posix_spawnp returns the error number instead of setting errno, so strerror gets rc.
    if (rc != 0)
        return Error{"cannot start " + program + ": " + std::strerror(rc)};
    m_children.push_back({pid, std::move(owner), std::move(onExit)});
    return static_cast<int>(pid);
}

void Launcher::Pump()
{
    std::vector<std::pair<Child, ExitStatus>> ended;
    for (auto it = m_children.begin(); it != m_children.end();) {
        int status = 0;
        // With WNOHANG a child that is still running gives 0 and stays in the list.
        const pid_t r = waitpid(it->pid, &status, WNOHANG);
        if (r == it->pid || (r < 0 && errno == ECHILD)) {
            // ECHILD: someone else reaped it; its end is all we can report.
            ended.emplace_back(std::move(*it), r == it->pid ? Decode(status) : ExitStatus{});
            it = m_children.erase(it);
        } else {
            ++it;
        }
    }
    // A completion may start another child, which appends to m_children and would invalidate the
    // iterator of the loop above.
    for (auto& [child, status] : ended)
        if (child.onExit && child.owner.Alive())
            child.onExit(status);
}

Result<int> FakeLauncher::Spawn(const std::string& program, const std::vector<std::string>& args, Owner owner,
                                OnExit onExit)
{
    if (!m_failure.empty())
        return Error{"cannot start " + program + ": " + m_failure};
    // A refused start returns before this, so it uses up no id and leaves no entry in m_starts.
    const int pid = m_nextPid++;
    m_starts.push_back({pid, program, args});
    m_children.push_back({pid, std::move(owner), std::move(onExit), false, {}});
    return pid;
}

void FakeLauncher::Finish(int pid, int code)
{
    // This only marks the child. A second Finish for the same pid keeps the first code, and an
    // unknown pid changes nothing.
    for (Child& c : m_children)
        if (c.pid == pid && !c.ended) {
            c.ended = true;
            c.status.exited = true;
            c.status.code = code;
        }
}

void FakeLauncher::Pump()
{
    std::vector<Child> ended;
    for (auto it = m_children.begin(); it != m_children.end();) {
        if (it->ended) {
            ended.push_back(std::move(*it));
            it = m_children.erase(it);
        } else {
            ++it;
        }
    }
    for (Child& c : ended)
        if (c.onExit && c.owner.Alive())
            c.onExit(c.status);
}

std::size_t FakeLauncher::Running() const
{
    // A finished child stops counting at once here, while Launcher::Running counts it until Pump
    // reaps it.
    std::size_t n = 0;
    for (const Child& c : m_children)
        n += c.ended ? 0u : 1u;
    return n;
}

}  // namespace platform
