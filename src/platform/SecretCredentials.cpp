#include "platform/Credentials.h"

#include <libsecret/secret.h>

#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <variant>

namespace platform {
namespace {

const SecretSchema* Schema()
{
    static const SecretSchema schema = [] {
        SecretSchema s{};
        s.name = SecretCredentials::kSchema;
        s.flags = SECRET_SCHEMA_NONE;
        s.attributes[0].name = "account";
        s.attributes[0].type = SECRET_SCHEMA_ATTRIBUTE_STRING;
        return s;
    }();
    return &schema;
}

// Attributes of one account; the table borrows `account`, which outlives every call below.
struct Attributes {
    explicit Attributes(const std::string& account) : table(g_hash_table_new(g_str_hash, g_str_equal))
    {
        g_hash_table_insert(table, const_cast<char*>("account"), const_cast<char*>(account.c_str()));
    }
    ~Attributes() { g_hash_table_unref(table); }
    Attributes(const Attributes&) = delete;
    Attributes& operator=(const Attributes&) = delete;
    GHashTable* table;
};

Error Unavailable(GError* error)
{
    std::string text = "unavailable: ";
    text += error && error->message ? error->message : "secret service error";
    if (error)
        g_error_free(error);
    return Error{text};
}

void Wipe(std::string& secret)
{
    if (!secret.empty())
        explicit_bzero(secret.data(), secret.size());
    secret.clear();
}

enum class Kind { Store, Lookup, Clear };

struct Job {
    std::uint64_t id = 0;
    Kind kind = Kind::Lookup;
    std::string account;
    std::string secret;
};

using Outcome = std::variant<Result<void>, Result<std::optional<std::string>>>;

Outcome Run(Job& job, GCancellable* cancel)
{
    Attributes attributes(job.account);
    GError* error = nullptr;
    switch (job.kind) {
    case Kind::Store: {
        const std::string label = "Terminal password for " + job.account;
        const gboolean stored = secret_password_storev_sync(Schema(), attributes.table, SECRET_COLLECTION_DEFAULT,
                                                            label.c_str(), job.secret.c_str(), cancel, &error);
        Wipe(job.secret);
        if (!stored)
            return Result<void>(Unavailable(error));
        return Result<void>(eng::Ok());
    }
    case Kind::Lookup: {
        gchar* found = secret_password_lookupv_sync(Schema(), attributes.table, cancel, &error);
        if (error) {
            if (found)
                secret_password_free(found);
            return Result<std::optional<std::string>>(Unavailable(error));
        }
        if (!found)
            return Result<std::optional<std::string>>(std::optional<std::string>());
        std::optional<std::string> secret(std::in_place, found);
        secret_password_free(found);  // wipes the library's copy
        return Result<std::optional<std::string>>(std::move(secret));
    }
    case Kind::Clear: {
        // FALSE without an error means nothing was stored: clearing succeeded.
        secret_password_clearv_sync(Schema(), attributes.table, cancel, &error);
        if (error)
            return Result<void>(Unavailable(error));
        return Result<void>(eng::Ok());
    }
    }
    return Result<void>(Error{"unavailable: unknown call"});
}

}  // namespace

struct SecretCredentials::Worker {
    // Frame-loop side: the callbacks never leave this thread.
    std::uint64_t nextId = 1;
    std::unordered_map<std::uint64_t, std::variant<Done, Found>> callbacks;

    // Shared with the worker thread.
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Job> jobs;
    std::deque<std::pair<std::uint64_t, Outcome>> outcomes;
    bool stop = false;

    GCancellable* cancel = g_cancellable_new();
    std::thread thread;

    Worker() : thread([this] { Loop(); }) {}

    ~Worker()
    {
        {
            std::lock_guard lock(mutex);
            stop = true;
            for (Job& j : jobs)
                Wipe(j.secret);
            jobs.clear();
        }
        g_cancellable_cancel(cancel);
        wake.notify_all();
        thread.join();
        g_object_unref(cancel);
        for (auto& [id, outcome] : outcomes)
            if (auto* r = std::get_if<Result<std::optional<std::string>>>(&outcome); r && r->ok() && r->value())
                Wipe(*r->value());
    }

    void Loop()
    {
        for (;;) {
            Job job;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [this] { return stop || !jobs.empty(); });
                if (stop)
                    return;
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            Outcome outcome = Run(job, cancel);
            std::lock_guard lock(mutex);
            outcomes.emplace_back(job.id, std::move(outcome));
        }
    }

    void Post(Kind kind, const std::string& account, const std::string& secret, std::variant<Done, Found> callback)
    {
        const std::uint64_t id = nextId++;
        callbacks.emplace(id, std::move(callback));
        {
            std::lock_guard lock(mutex);
            jobs.push_back({id, kind, account, secret});
        }
        wake.notify_one();
    }
};

SecretCredentials::SecretCredentials() : m_worker(std::make_unique<Worker>()) {}

SecretCredentials::~SecretCredentials() = default;

void SecretCredentials::Store(const std::string& account, const std::string& secret, Done done)
{
    m_worker->Post(Kind::Store, account, secret, std::move(done));
}

void SecretCredentials::Lookup(const std::string& account, Found found)
{
    m_worker->Post(Kind::Lookup, account, {}, std::move(found));
}

void SecretCredentials::Clear(const std::string& account, Done done)
{
    m_worker->Post(Kind::Clear, account, {}, std::move(done));
}

void SecretCredentials::Pump()
{
    std::deque<std::pair<std::uint64_t, Outcome>> ready;
    {
        std::lock_guard lock(m_worker->mutex);
        ready.swap(m_worker->outcomes);
    }
    for (auto& [id, outcome] : ready) {
        auto it = m_worker->callbacks.find(id);
        if (it == m_worker->callbacks.end())
            continue;
        std::variant<Done, Found> callback = std::move(it->second);
        m_worker->callbacks.erase(it);
        if (auto* done = std::get_if<Done>(&callback)) {
            if (*done)
                (*done)(std::get<Result<void>>(std::move(outcome)));
        } else if (auto* found = std::get_if<Found>(&callback)) {
            if (*found)
                (*found)(std::get<Result<std::optional<std::string>>>(std::move(outcome)));
        }
    }
}

std::size_t SecretCredentials::InFlight() const { return m_worker->callbacks.size(); }

}  // namespace platform
