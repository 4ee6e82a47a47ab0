/*
 * Keeps secrets in a map and defers the work: Store, Lookup and Clear only queue a closure, and
 * Pump later runs it, touching the map and calling the completion in one step. Availability is
 * therefore judged when the closure runs, not when the call was made.
 */
#include "platform/Credentials.h"

namespace platform {
namespace {
const char* const kUnavailable = "unavailable: no secret service";
}

std::optional<std::string> MemoryCredentials::Peek(const std::string& account) const
{
    auto it = m_secrets.find(account);
    if (it == m_secrets.end())
        return std::nullopt;
    return it->second;
}

void MemoryCredentials::Store(const std::string& account, const std::string& secret, Done done)
{
    m_queue.push_back([this, account, secret, done = std::move(done)] {
        Result<void> r = eng::Ok();
        if (m_available)
            m_secrets[account] = secret;
        else
            r = Error{kUnavailable};
        if (done)
            done(r);
    });
}

void MemoryCredentials::Lookup(const std::string& account, Found found)
{
    m_queue.push_back([this, account, found = std::move(found)] {
        // A lookup changes nothing, so without a completion it is skipped; Store and Clear still
        // do their work.
        if (!found)
            return;
        if (!m_available)
            found(Error{kUnavailable});
        else
            found(Peek(account));
    });
}

void MemoryCredentials::Clear(const std::string& account, Done done)
{
    m_queue.push_back([this, account, done = std::move(done)] {
        Result<void> r = eng::Ok();
        if (m_available)
            m_secrets.erase(account);
        else
            r = Error{kUnavailable};
        if (done)
            done(r);
    });
}

void MemoryCredentials::Pump()
{
    // Only calls made before this Pump run now; their completions may queue new calls.
    std::deque<std::function<void()>> due;
    // Swapping first keeps the loop's deque untouched when a completion queues another call.
    due.swap(m_queue);
    for (auto& call : due)
        call();
}

}  // namespace platform
