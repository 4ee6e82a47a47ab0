/*
 * Drives a socket client by script: calls are recorded, and each Simulate call plays one step of
 * the server or the network. A step is first checked against `scripted`, which moves at once, and
 * then posted; the posted closure checks `state`, moves it and runs the handler. This relies on
 * the post function running closures in the order given. If SimulateConnected and SimulateEvent
 * are called back to back, the event passes because `scripted` is already Connected, and its
 * effect runs because the first closure has set `state` by then. The factory part keeps a list of
 * the living clients it made.
 */
#include "platform/socketio/FakeSocketClient.h"

#include <algorithm>
#include <unordered_map>

#include "engine/Log.h"
#include "platform/socketio/ClientDisconnect.h"

namespace platform {

struct FakeSocketClient::Shared {
    enum class State { Idle, Connecting, Connected, Ended };
    ConnectedHandler onConnected;
    DisconnectedHandler onDisconnected;
    ConnectErrorHandler onConnectError;
    std::unordered_map<std::string, EventParser> events;
    State state = State::Idle;
    // The state the script sees at once; `state` follows on delivery, as in the real client.
    State scripted = State::Idle;
};

FakeSocketClient::FakeSocketClient(PostFunction post, SocketOptions options)
    : m_post(std::move(post)), m_options(std::move(options)), m_shared(std::make_shared<Shared>())
{
}

FakeSocketClient::~FakeSocketClient()
{
    // Set only on clients made by FakeSocketFactory, where it takes this client off the list of
    // living ones; it is empty on a client built directly.
    if (m_onDestroy)
        m_onDestroy();
}

void FakeSocketClient::OnConnected(ConnectedHandler handler) { m_shared->onConnected = std::move(handler); }
void FakeSocketClient::OnDisconnected(DisconnectedHandler handler) { m_shared->onDisconnected = std::move(handler); }
void FakeSocketClient::OnConnectError(ConnectErrorHandler handler) { m_shared->onConnectError = std::move(handler); }

// An empty parser removes the event's entry, and a second parser for the same name replaces the
// first.
void FakeSocketClient::OnParsed(std::string event, EventParser parser)
{
    if (parser)
        m_shared->events[std::move(event)] = std::move(parser);
    else
        m_shared->events.erase(event);
}

// Ignored calls are counted too. Nothing is posted here: the attempt stays open until the test
// ends it with SimulateConnected or SimulateConnectError, or the owner calls Disconnect.
void FakeSocketClient::Connect()
{
    ++m_connectCalls;
    if (m_shared->scripted == Shared::State::Connecting || m_shared->scripted == Shared::State::Connected) {
        Log::Warning("Socket.IO connect ignored: already connecting or connected");
        return;
    }
    m_shared->scripted = Shared::State::Connecting;
    m_shared->state = Shared::State::Connecting;
}

void FakeSocketClient::Disconnect()
{
    ++m_disconnectCalls;
    // Taken from `state`, not `scripted`: if SimulateConnected was called but not yet delivered,
    // the owner never saw a connection, so no disconnect is reported to it.
    const bool wasConnected = m_shared->state == Shared::State::Connected;
    m_shared->scripted = Shared::State::Ended;
    // Changed at once rather than on delivery, so closures still queued by Simulate calls find a
    // state they don't expect and do nothing. A queued SimulateDisconnected therefore can't report
    // a second end.
    m_shared->state = Shared::State::Ended;
    if (wasConnected)
        detail::PostClientDisconnect(m_post, m_shared);
}

bool FakeSocketClient::IsConnected() const { return m_shared->state == Shared::State::Connected; }

void FakeSocketClient::EmitArgs(std::string event, nlohmann::ordered_json::array_t args)
{
    // Follows the delivered state, so an emit between SimulateConnected and the run of its closure
    // is still dropped.
    if (m_shared->state != Shared::State::Connected) {
        Log::Warning("Socket.IO emit of \"{}\" dropped: not connected", event);
        return;
    }
    m_emitted.push_back({std::move(event), nlohmann::ordered_json(std::move(args))});
}

void FakeSocketClient::SimulateConnected()
{
    if (m_shared->scripted != Shared::State::Connecting)
        return;
    m_shared->scripted = Shared::State::Connected;
    // The weak pointer lets the closure outlive the client: once the client has released Shared,
    // lock() gives null and the handler is not run.
    m_post([weak = std::weak_ptr<Shared>(m_shared)] {
        auto shared = weak.lock();
        if (!shared || shared->state != Shared::State::Connecting)
            return;
        shared->state = Shared::State::Connected;
        // Runs a copy, so the handler may replace itself or destroy the client while it is
        // running; the local `shared` keeps the state alive meanwhile.
        auto handler = shared->onConnected;
        if (handler)
            handler();
    });
}

void FakeSocketClient::SimulateDisconnected(std::string reason)
{
    if (m_shared->scripted != Shared::State::Connected)
        return;
    m_shared->scripted = Shared::State::Ended;
    m_post([weak = std::weak_ptr<Shared>(m_shared), reason = std::move(reason)] {
        auto shared = weak.lock();
        if (!shared || shared->state != Shared::State::Connected)
            return;
        shared->state = Shared::State::Ended;
        auto handler = shared->onDisconnected;
        if (handler)
            handler(reason);
    });
}

void FakeSocketClient::SimulateConnectError(std::string message)
{
    if (m_shared->scripted != Shared::State::Connecting)
        return;
    m_shared->scripted = Shared::State::Ended;
    m_post([weak = std::weak_ptr<Shared>(m_shared), message = std::move(message)] {
        auto shared = weak.lock();
        if (!shared || shared->state != Shared::State::Connecting)
            return;
        shared->state = Shared::State::Ended;
        auto handler = shared->onConnectError;
        if (handler)
            handler(message);
    });
}

void FakeSocketClient::SimulateEvent(const std::string& event, nlohmann::json args)
{
    if (m_shared->scripted != Shared::State::Connected)
        return;
    auto it = m_shared->events.find(event);
    if (it == m_shared->events.end() || !it->second)
        return;
    // Parsers expect an argument list, so a single value is wrapped: 5 becomes [5], and an object
    // becomes an array holding that object.
    if (!args.is_array())
        args = nlohmann::json::array({std::move(args)});
    // An empty effect means the parser has nothing to run on the main thread, so nothing is
    // posted.
    std::function<void()> effect = it->second(args);
    if (!effect)
        return;
    m_post([weak = std::weak_ptr<Shared>(m_shared), effect = std::move(effect)] {
        auto shared = weak.lock();
        if (shared && shared->state == Shared::State::Connected)
            effect();
    });
}

// Held by shared pointer because the functions returned by Factory() use it too and may outlive
// the FakeSocketFactory.
struct FakeSocketFactory::Registry {
    PostFunction post;
    std::vector<FakeSocketClient*> alive;
    std::size_t created = 0;
};

FakeSocketFactory::FakeSocketFactory(PostFunction post) : m_registry(std::make_shared<Registry>())
{
    m_registry->post = std::move(post);
}

SocketClientFactory FakeSocketFactory::Factory()
{
    return [registry = m_registry](SocketOptions options) -> std::unique_ptr<ISocketClient> {
        auto client = std::make_unique<FakeSocketClient>(registry->post, std::move(options));
        FakeSocketClient* raw = client.get();
        registry->alive.push_back(raw);
        ++registry->created;
        // The raw pointers in `alive` stay valid because each client removes its own on
        // destruction. The weak reference makes that a no-op when the registry has gone first.
        client->m_onDestroy = [weak = std::weak_ptr<Registry>(registry), raw] {
            if (auto r = weak.lock())
                r->alive.erase(std::remove(r->alive.begin(), r->alive.end(), raw), r->alive.end());
        };
        return client;
    };
}

// New clients are appended and removal keeps the order, so the back is the newest: with A, B and C
// made and C destroyed, this returns B.
FakeSocketClient* FakeSocketFactory::Last() const
{
    return m_registry->alive.empty() ? nullptr : m_registry->alive.back();
}

std::size_t FakeSocketFactory::CreatedCount() const { return m_registry->created; }
std::size_t FakeSocketFactory::AliveCount() const { return m_registry->alive.size(); }

}  // namespace platform
