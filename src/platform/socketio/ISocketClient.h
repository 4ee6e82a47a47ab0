#pragma once
// The presence channel's client as its owner sees it: connect once, receive named events with JSON
// argument lists, emit events, be told of the end. A real client (SocketClient) and a scripted fake
// (FakeSocketClient) implement it.
//
// Threading contract, for every implementation: all methods are called on the main thread, and
// every handler runs on the main thread, delivered through the `post` function the client was given.
// No handler runs after the client is destroyed. There is no automatic reconnection.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/socketio/SocketAddress.h"

namespace platform {

/// Hands a closure to the main thread (the app passes the main-thread queue's Post); must be safe
/// to call from any thread and must not run the closure before returning.
using PostFunction = std::function<void(std::function<void()>)>;

struct SocketOptions {
    std::string root;                   // "ws://host[:port]/"; also wss, http, https
    std::string path = "/socket.io/";   // a trailing "/" is added when missing
    SocketQuery query;                  // after "EIO=4&transport=websocket", values escaped
    std::chrono::milliseconds connectTimeout{20000};  // until the namespace is joined
    std::chrono::milliseconds closeTimeout{1000};     // bound on a clean close before the socket is cut
    std::string extraCaFile;            // PEM trusted besides the system store (private roots, tests)
};

class ISocketClient {
public:
    using ConnectedHandler = std::function<void()>;
    using DisconnectedHandler = std::function<void(const std::string& reason)>;
    using ConnectErrorHandler = std::function<void(const std::string& message)>;
    using EventHandler = std::function<void(const nlohmann::json& args)>;
    /// Runs on the connection's worker thread with the event's argument list and returns the
    /// closure to run on the main thread (may be empty). It must touch no main-thread state.
    using EventParser = std::function<std::function<void()>(const nlohmann::json& args)>;

    virtual ~ISocketClient() = default;

    /// After the server acknowledged the root namespace.
    virtual void OnConnected(ConnectedHandler handler) = 0;
    /// After a connected session ended; reason is "io server disconnect", "io client disconnect",
    /// "transport close", "transport error" or "ping timeout".
    virtual void OnDisconnected(DisconnectedHandler handler) = 0;
    /// When a connection attempt fails before it is connected (refused, timeout, TLS, rejected).
    virtual void OnConnectError(ConnectErrorHandler handler) = 0;
    /// Delivers the named event's argument list (a JSON array, the name removed) on the main thread.
    virtual void On(std::string event, EventHandler handler);
    /// Like On, but lets the caller turn the arguments into records on the worker thread.
    virtual void OnParsed(std::string event, EventParser parser) = 0;

    /// Starts connecting; returns at once. Ignored while an attempt or a connection is under way.
    virtual void Connect() = 0;
    /// Leaves cleanly ("41", then the WebSocket close); OnDisconnected("io client disconnect")
    /// follows when it was connected. Returns at once.
    virtual void Disconnect() = 0;
    /// True between the delivery of OnConnected and the end of the session, as seen by the main thread.
    virtual bool IsConnected() const = 0;
    /// Sends the event with `args` as its argument list, objects' members in the order written;
    /// dropped with a warning when not connected.
    virtual void EmitArgs(std::string event, nlohmann::ordered_json::array_t args) = 0;

    /// Emit("name", a, b) sends "42[\"name\",a,b]".
    template <class... Args>
    void Emit(std::string event, Args&&... args)
    {
        nlohmann::ordered_json::array_t list;
        list.reserve(sizeof...(Args));
        (list.emplace_back(std::forward<Args>(args)), ...);
        EmitArgs(std::move(event), std::move(list));
    }
};

inline void ISocketClient::On(std::string event, EventHandler handler)
{
    OnParsed(std::move(event), [handler = std::move(handler)](const nlohmann::json& args) -> std::function<void()> {
        if (!handler)
            return {};
        return [handler, args] { handler(args); };
    });
}

/// Makes the client for a connection; owners take one so tests can hand them fakes.
using SocketClientFactory = std::function<std::unique_ptr<ISocketClient>(SocketOptions options)>;

}  // namespace platform
