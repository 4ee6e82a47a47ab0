#pragma once
// Starting other programs: always an argument vector, never a shell, so no argument is ever
// interpreted. Starting returns at once; a child's end is noticed by Pump() on the frame loop
// (waitpid without waiting) and reported through its completion; the frame loop pumps it in
// stage 4: engine.AddSystem(eng::Stage::Pumps, [&launcher](eng::Engine&) { launcher.Pump(); });

#include "engine/Result.h"
#include "engine/Routine.h"
#include "platform/Owner.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {
using eng::Error;
using eng::Result;

struct ExitStatus {
    bool exited = false;  ///< ended by itself (then `code` holds its exit code)
    int code = -1;
    int signal = 0;       ///< the signal that ended it, when !exited
};

class ILauncher {
public:
    /// Runs from Pump() on the frame loop once the child has ended (unless the owner has gone).
    using OnExit = std::function<void(const ExitStatus&)>;

    ILauncher() = default;
    ILauncher(const ILauncher&) = delete;
    ILauncher& operator=(const ILauncher&) = delete;
    virtual ~ILauncher() = default;

    /// Starts `program` (a path, or a name looked up in PATH) with `args` as its arguments and
    /// returns its process id; `onExit`, when given, reports its end. Children are reaped either way.
    Result<int> Start(const std::string& program, const std::vector<std::string>& args, Owner owner = {},
                      OnExit onExit = {})
    {
        return Spawn(program, args, std::move(owner), std::move(onExit));
    }
    /// Starts like Start and returns what a routine awaits to wait for the child's end:
    ///   auto child = launcher.StartAndWait("app.exe", {...});
    ///   if (child) { ExitStatus end = co_await *child; ... }
    Result<eng::Signal<ExitStatus>> StartAndWait(const std::string& program, const std::vector<std::string>& args)
    {
        eng::Signal<ExitStatus> ended;
        Result<int> pid = Start(program, args, {}, [ended](const ExitStatus& s) mutable { ended.Complete(s); });
        if (!pid)
            return Error{pid.error()};
        return ended;
    }
    /// Opens `url` in the desktop's browser ("xdg-open" `url`) without waiting for it; `onExit`,
    /// when given, reports how xdg-open ended (not 0: no browser took the address).
    Result<int> OpenUrl(const std::string& url, Owner owner = {}, OnExit onExit = {})
    {
        return Start("xdg-open", {url}, std::move(owner), std::move(onExit));
    }

    /// Notices ended children and runs their completions; never blocks.
    virtual void Pump() = 0;
    /// Children started and not yet noticed as ended.
    virtual std::size_t Running() const = 0;

protected:
    virtual Result<int> Spawn(const std::string& program, const std::vector<std::string>& args, Owner owner,
                              OnExit onExit) = 0;
};

/// posix_spawnp with the process environment, default signal handling and an empty signal mask.
/// Children still running when it is destroyed are left running.
class Launcher final : public ILauncher {
public:
    void Pump() override;
    std::size_t Running() const override { return m_children.size(); }

private:
    struct Child {
        int pid;
        Owner owner;
        OnExit onExit;
    };
    Result<int> Spawn(const std::string& program, const std::vector<std::string>& args, Owner owner,
                      OnExit onExit) override;
    std::vector<Child> m_children;
};

/// Records what would be started; the test ends children with Finish().
class FakeLauncher final : public ILauncher {
public:
    struct Started {
        int pid;
        std::string program;
        std::vector<std::string> args;
    };
    const std::vector<Started>& Starts() const { return m_starts; }
    /// Makes the next starts fail with `message` (empty: succeed again).
    void FailStarts(std::string message) { m_failure = std::move(message); }
    /// Ends child `pid` with `code`; its completion runs from the next Pump().
    void Finish(int pid, int code);

    void Pump() override;
    std::size_t Running() const override;

private:
    struct Child {
        int pid;
        Owner owner;
        OnExit onExit;
        bool ended = false;
        ExitStatus status;
    };
    Result<int> Spawn(const std::string& program, const std::vector<std::string>& args, Owner owner,
                      OnExit onExit) override;
    std::vector<Started> m_starts;
    std::vector<Child> m_children;
    std::string m_failure;
    int m_nextPid = 1000;
};

}  // namespace platform
