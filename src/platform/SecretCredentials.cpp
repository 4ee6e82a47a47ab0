/*
 * Keeps one secret per account in the desktop's Secret Service through libsecret, with the
 * blocking calls made on a worker thread. A public call becomes a Job; the worker passes it to
 * SecretSession::Call, which opens the service if needed, and Run turns the libsecret answer into
 * an Outcome that Post unpacks for the caller's callback. All jobs share one SecretSession, whose
 * connection is opened once and whose cancellable ends a running call at shutdown. A copy of a
 * secret held in a Job is wiped as soon as it is handed on or the call fails early.
 */
#include "platform/Credentials.h"

#include <libsecret/secret.h>

#include "platform/WorkerQueue.h"

#include <filesystem>
#include <cstring>
#include <variant>

namespace platform {
namespace {

// Built once and kept for the whole run, so the pointer stays valid for libsecret. Without the
// flag that ignores the name, kSchema is part of every match: items saved under another schema
// name are not found. The zeroed remainder of the attribute array ends the list after "account".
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
    // The table gets no destroy functions, so dropping it frees neither string. The casts only
    // satisfy the void pointers of GLib; hashing and comparing read the text and change nothing.
    explicit Attributes(const std::string& account) : table(g_hash_table_new(g_str_hash, g_str_equal))
    {
        g_hash_table_insert(table, const_cast<char*>("account"), const_cast<char*>(account.c_str()));
    }
    ~Attributes() { g_hash_table_unref(table); }
    Attributes(const Attributes&) = delete;
    Attributes& operator=(const Attributes&) = delete;
    GHashTable* table;
};

// Takes ownership of the GError and frees it, so a caller must not touch it afterwards. A null
// error is allowed and gives the general text.
Error Unavailable(GError* error)
{
    std::string text = "unavailable: ";
    text += error && error->message ? error->message : "secret service error";
    if (error)
        g_error_free(error);
    return Error{text};
}

// The bytes are overwritten before clear(), which only sets the length to zero and would leave
// them in memory. explicit_bzero is used because an ordinary memset on a string about to be
// emptied may be optimised away.
void Wipe(std::string& secret)
{
    if (!secret.empty())
        explicit_bzero(secret.data(), secret.size());
    secret.clear();
}

// A Secret Service client that answers every prompt the service asks for with a refusal, so no
// desktop dialog opens and no call waits on a person. libsecret runs its synchronous calls through
// the asynchronous ones, so both kinds of prompt hook refuse.
constexpr const char* kPromptNeeded =
    "the keyring is locked or does not exist yet, and opening it would need a desktop prompt";

struct NoPromptService {
    // Must stay the first member: GObject treats a pointer to this struct as a pointer to its
    // parent.
    SecretService parent;
};
struct NoPromptServiceClass {
    SecretServiceClass parent;
};

// Follows the GLib convention for failure: null is returned and the error is set.
GVariant* RefusePromptSync(SecretService*, SecretPrompt*, GCancellable*, const GVariantType*, GError** error)
{
    g_set_error_literal(error, G_IO_ERROR, G_IO_ERROR_PERMISSION_DENIED, kPromptNeeded);
    return nullptr;
}

// The refusal travels in a GTask: the callback receives the task as its result and gets the error
// out through RefusePromptFinish. The task keeps itself alive until the callback has run, so our
// reference can be dropped at once.
void RefusePromptAsync(SecretService* self, SecretPrompt*, const GVariantType*, GCancellable* cancellable,
                       GAsyncReadyCallback callback, gpointer data)
{
    GTask* task = g_task_new(self, cancellable, callback, data);
    g_task_return_new_error(task, G_IO_ERROR, G_IO_ERROR_PERMISSION_DENIED, "%s", kPromptNeeded);
    g_object_unref(task);
}

GVariant* RefusePromptFinish(SecretService*, GAsyncResult* result, GError** error)
{
    return static_cast<GVariant*>(g_task_propagate_pointer(G_TASK(result), error));
}

// The static makes registration happen once; GLib refuses a second type of the same name. The
// class initialiser replaces only the three prompt hooks, and everything else is inherited from
// SecretService.
GType NoPromptServiceType()
{
    static const GType type = g_type_register_static_simple(
        SECRET_TYPE_SERVICE, "TerminalNoPromptSecretService", sizeof(NoPromptServiceClass),
        [](gpointer klass, gpointer) {
            auto* c = static_cast<SecretServiceClass*>(klass);
            c->prompt_sync = RefusePromptSync;
            c->prompt_async = RefusePromptAsync;
            c->prompt_finish = RefusePromptFinish;
        },
        sizeof(NoPromptService), nullptr, static_cast<GTypeFlags>(0));
    return type;
}

enum class Kind { Store, Lookup, Clear };

struct Job {
    Kind kind = Kind::Lookup;
    std::string account;
    std::string secret;
};

using Outcome = std::variant<Result<void>, Result<std::optional<std::string>>>;

// The alternative chosen here must be the one Post takes out with std::get, which throws on a
// mismatch: Lookup carries an optional text, Store and Clear carry no value.
Outcome Failed(Kind kind, Error error)
{
    if (kind == Kind::Lookup)
        return Result<std::optional<std::string>>(std::move(error));
    return Result<void>(std::move(error));
}

// Needs a service that Open has already opened. Each branch returns the alternative that belongs
// to its kind, as Failed does.
Outcome Run(Job& job, SecretService* service, GCancellable* cancel)
{
    Attributes attributes(job.account);
    GError* error = nullptr;
    switch (job.kind) {
    case Kind::Store: {
        const std::string label = "Terminal password for " + job.account;
        // The value holds its own copy of the text, so the job's copy can be wiped before the call
        // that may block.
        SecretValue* value = secret_value_new(job.secret.c_str(), -1, "text/plain");
        Wipe(job.secret);
        // An item with the same schema and account is updated, so storing twice leaves one item
        // with the newer secret.
        const gboolean stored = secret_service_store_sync(service, Schema(), attributes.table, SECRET_COLLECTION_DEFAULT,
                                                          label.c_str(), value, cancel, &error);
        secret_value_unref(value);  // the library wipes its copy
        if (!stored)
            return Result<void>(Unavailable(error));
        return Result<void>(eng::Ok());
    }
    case Kind::Lookup: {
        SecretValue* found = secret_service_lookup_sync(service, Schema(), attributes.table, cancel, &error);
        // The error is checked before the null result, because null alone means that no item
        // matches. That case is a success holding an empty optional, so callers can tell "nothing
        // saved" from "could not ask".
        if (error) {
            if (found)
                secret_value_unref(found);
            return Result<std::optional<std::string>>(Unavailable(error));
        }
        if (!found)
            return Result<std::optional<std::string>>(std::optional<std::string>());
        gsize length = 0;
        const gchar* text = secret_value_get(found, &length);
        // Copied by length while `found` still owns the text; the pointer is dead after the unref
        // below.
        std::optional<std::string> secret(std::in_place, text ? text : "", text ? length : 0);
        secret_value_unref(found);
        return Result<std::optional<std::string>>(std::move(secret));
    }
    case Kind::Clear: {
        // FALSE without an error means nothing was stored: clearing succeeded.
        secret_service_clear_sync(service, Schema(), attributes.table, cancel, &error);
        if (error)
            return Result<void>(Unavailable(error));
        return Result<void>(eng::Ok());
    }
    }
    return Result<void>(Error{"unavailable: unknown call"});
}

}  // namespace

// A set address decides alone: "autolaunch:" or "disabled:" gives nothing, without trying the
// runtime folder. Otherwise the runtime folder must be an absolute path holding a socket named
// "bus": "/run/user/1000" gives "unix:path=/run/user/1000/bus".
std::optional<std::string> SessionBusAddress(const EnvLookup& env)
{
    if (auto address = env("DBUS_SESSION_BUS_ADDRESS"); address && !address->empty())
        return address->rfind("autolaunch:", 0) == 0 || address->rfind("disabled:", 0) == 0 ? std::nullopt : address;
    const auto runtime = env("XDG_RUNTIME_DIR");
    if (!runtime || runtime->empty() || (*runtime)[0] != '/')
        return std::nullopt;
    const std::filesystem::path bus = std::filesystem::path(*runtime) / "bus";
    std::error_code ec;
    if (!std::filesystem::is_socket(bus, ec))
        return std::nullopt;
    return "unix:path=" + bus.string();
}

// Returns whether there is a bus to use. When there is none, the variable is overwritten for the
// whole process, even if it held "autolaunch:". Call it before other threads start, since setenv
// may not run beside readers of the environment, and before anything connects to the session bus.
bool KeepToTheSessionBus()
{
    if (SessionBusAddress())
        return true;
    // Both D-Bus libraries read this variable first; an address they cannot use stops them from
    // launching a bus daemon that would outlive the terminal.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    return false;
}

namespace {

// Only a successful lookup that found an item carries a secret. The checks run in this order
// because value() may be read only after ok().
void WipeFound(Outcome& outcome)
{
    if (auto* r = std::get_if<Result<std::optional<std::string>>>(&outcome); r && r->ok() && r->value())
        Wipe(*r->value());
}

// The Secret Service connection of the worker thread; its hooks keep it alive while the thread runs.
struct SecretSession {
    explicit SecretSession(std::optional<std::string> bus) : sessionBus(std::move(bus)) {}
    ~SecretSession()
    {
        if (service)
            g_object_unref(service);
        g_object_unref(cancel);
    }
    SecretSession(const SecretSession&) = delete;
    SecretSession& operator=(const SecretSession&) = delete;

    const std::optional<std::string> sessionBus;
    GCancellable* const cancel = g_cancellable_new();  // cancelled from the frame loop at the end
    SecretService* service = nullptr;                  // worker thread only

    // The service, opened on first use; an error (and no service) while there is none to use.
    // Nothing here may start a process: the bus must exist, and so must a Secret Service on it.
    std::optional<Error> Open()
    {
        // Only success is remembered. After a failure the next call goes through all the steps
        // again, so a Secret Service started later is picked up.
        if (service)
            return std::nullopt;
        if (!sessionBus)
            return Error{"unavailable: no session bus"};
        GError* error = nullptr;
        GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, cancel, &error);
        if (!bus)
            return Unavailable(error);
        // The question goes to the bus daemon itself, which answers whether the name has an owner
        // without starting its service. The wait is limited to 5000 ms.
        GVariant* reply = g_dbus_connection_call_sync(bus, "org.freedesktop.DBus", "/org/freedesktop/DBus",
                                                      "org.freedesktop.DBus", "NameHasOwner",
                                                      g_variant_new("(s)", "org.freedesktop.secrets"),
                                                      G_VARIANT_TYPE("(b)"), G_DBUS_CALL_FLAGS_NO_AUTO_START, 5000,
                                                      cancel, &error);
        g_object_unref(bus);
        if (!reply)
            return Unavailable(error);
        gboolean running = FALSE;
        g_variant_get(reply, "(b)", &running);
        g_variant_unref(reply);
        if (!running)
            return Error{"unavailable: no Secret Service is running on the session bus"};
        // The session is opened together with the service, as secrets can only be transferred
        // within one. The custom type brings in the refusing prompt hooks.
        service = secret_service_open_sync(NoPromptServiceType(), nullptr, SECRET_SERVICE_OPEN_SESSION, cancel, &error);
        if (!service)
            return Unavailable(error);
        return std::nullopt;
    }

    // When Open fails, Run never sees the job, so the secret is wiped here instead.
    Outcome Call(Job& job)
    {
        if (auto failed = Open()) {
            Wipe(job.secret);
            return Failed(job.kind, std::move(*failed));
        }
        return Run(job, service, cancel);
    }
};

}  // namespace

struct SecretCredentials::Worker {
    using Queue = WorkerQueue<Job, Outcome>;

    // The run and interrupt hooks each hold a reference to the session, so it outlives this Worker
    // if a call is still running when the wait ends. The cancellable is never reset: once
    // interrupted, every later call on this session fails as cancelled.
    static Queue::Hooks Hooks(const std::shared_ptr<SecretSession>& session)
    {
        return {.run = [session](Job& job, const Queue::Control&) { return session->Call(job); },
                .interrupt = [session] { g_cancellable_cancel(session->cancel); },
                .dropJob = [](Job& job) { Wipe(job.secret); },
                .dropOutcome = WipeFound};
    }

    explicit Worker(std::optional<std::string> bus)
        : queue("credential worker", Hooks(std::make_shared<SecretSession>(std::move(bus))), kStopWait)
    {
    }

    // R is deduced from the callback, not from the kind, so the two must agree: Result<void> for
    // Store and Clear, the optional text for Lookup. A wrong pair compiles and throws in std::get.
    // An empty callback is allowed.
    template <class R>
    void Post(Kind kind, const std::string& account, const std::string& secret, std::function<void(R)> callback)
    {
        queue.Post({kind, account, secret}, [callback = std::move(callback)](Outcome outcome) {
            if (callback)
                callback(std::get<R>(std::move(outcome)));
        });
    }

    Queue queue;
};

// Without a bus address the object still works, and each call is answered with "unavailable: no
// session bus".
SecretCredentials::SecretCredentials(std::optional<std::string> sessionBus)
    : m_worker(std::make_unique<Worker>(std::move(sessionBus)))
{
}

// Destroying the queue cancels the running call and waits at most kStopWait for it.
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

void SecretCredentials::Pump() { m_worker->queue.Pump(); }

std::size_t SecretCredentials::InFlight() const { return m_worker->queue.InFlight(); }

}  // namespace platform
