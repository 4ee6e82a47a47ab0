#pragma once
// Secure storage of the remembered password, by account name. Calls return at once; their
// completion runs later on the frame loop from Pump(). A missing or locked secret service gives an
// error whose text starts with "unavailable". Secrets never go to the key-value store, a file or
// the log.

#include "engine/Result.h"
#include "platform/Device.h"

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace platform {
using eng::Error;
using eng::Result;

class ICredentials {
public:
    /// Store/Clear outcome.
    using Done = std::function<void(Result<void>)>;
    /// Lookup outcome: the secret, or nothing when none is stored for the account.
    using Found = std::function<void(Result<std::optional<std::string>>)>;

    ICredentials() = default;
    ICredentials(const ICredentials&) = delete;
    ICredentials& operator=(const ICredentials&) = delete;
    virtual ~ICredentials() = default;

    /// Stores (or replaces) the secret of `account`.
    virtual void Store(const std::string& account, const std::string& secret, Done done) = 0;
    virtual void Lookup(const std::string& account, Found found) = 0;
    /// Removes the secret of `account`; clearing an absent one succeeds.
    virtual void Clear(const std::string& account, Done done) = 0;
    /// Runs the completions of finished calls, in the order they were made; never blocks.
    virtual void Pump() = 0;
    /// Calls made and not yet completed.
    virtual std::size_t InFlight() const = 0;
};

/// The session bus this process may use without starting one: DBUS_SESSION_BUS_ADDRESS when set
/// (not an "autolaunch:" or "disabled:" one), else $XDG_RUNTIME_DIR/bus when it is a socket.
/// Nothing when there is none: asking D-Bus for the bus then would start a bus daemon of its own
/// that outlives the terminal.
std::optional<std::string> SessionBusAddress(const EnvLookup& env = ProcessEnvironment);

/// Where this process has no session bus, marks the bus as disabled in its own environment (to
/// be called before any library starts threads), so that no library of the process starts a bus
/// daemon of its own. Returns whether there is a session bus.
bool KeepToTheSessionBus();

/// The Secret Service (libsecret) over D-Bus, under the schema "org.terminal.Password" with the
/// attribute "account". Its calls are synchronous D-Bus round trips, so they run one after another
/// on one worker thread of this object; Pump() hands their outcomes to the frame loop.
///
/// It never shows or waits on a desktop prompt: where the keyring would have to be created or
/// unlocked first, the call fails "unavailable" and says so. Without a session bus, or with no
/// Secret Service running on it, every call fails "unavailable" and nothing is started (no bus
/// daemon, no keyring daemon). Destroying it cancels the running call, drops completions not yet
/// pumped, and waits at most kStopWait for the worker before leaving it to end on its own.
class SecretCredentials final : public ICredentials {
public:
    static constexpr const char* kSchema = "org.terminal.Password";
    /// As long as a sign-out at quit may take: the terminal never waits longer on this worker.
    static constexpr std::chrono::milliseconds kStopWait{2000};

    /// `sessionBus`: the bus address to use, nothing for none.
    explicit SecretCredentials(std::optional<std::string> sessionBus = SessionBusAddress());
    ~SecretCredentials() override;

    void Store(const std::string& account, const std::string& secret, Done done) override;
    void Lookup(const std::string& account, Found found) override;
    void Clear(const std::string& account, Done done) override;
    void Pump() override;
    std::size_t InFlight() const override;

private:
    struct Worker;
    std::unique_ptr<Worker> m_worker;
};

/// In-memory credentials for tests: completions run from Pump() like the real one's.
class MemoryCredentials final : public ICredentials {
public:
    /// When false, every call fails with an "unavailable" error.
    void SetAvailable(bool available) { m_available = available; }
    /// The stored secret, for assertions.
    std::optional<std::string> Peek(const std::string& account) const;

    void Store(const std::string& account, const std::string& secret, Done done) override;
    void Lookup(const std::string& account, Found found) override;
    void Clear(const std::string& account, Done done) override;
    void Pump() override;
    std::size_t InFlight() const override { return m_queue.size(); }

private:
    std::map<std::string, std::string> m_secrets;
    std::deque<std::function<void()>> m_queue;
    bool m_available = true;
};

}  // namespace platform
