#pragma once
// Secure storage of the remembered password, by account name. Calls return at once; their
// completion runs later on the frame loop from Pump(). A missing or locked secret service gives an
// error whose text starts with "unavailable". Secrets never go to the key-value store, a file or
// the log.

#include "engine/Result.h"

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

/// The Secret Service (libsecret) over D-Bus, under the schema "org.terminal.Password" with the
/// attribute "account". Its calls are synchronous D-Bus round trips, so they run one after another
/// on one worker thread of this object; Pump() hands their outcomes to the frame loop. Destroying
/// it cancels the running call and drops completions not yet pumped.
class SecretCredentials final : public ICredentials {
public:
    static constexpr const char* kSchema = "org.terminal.Password";

    SecretCredentials();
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
