#pragma once
// The real presence-channel client: Engine.IO 4 over WebSocket (Boost.Beast; OpenSSL for wss with
// the peer verified against the system store and its host name checked), Socket.IO on the root
// namespace. Each connection runs on one worker thread that owns all socket I/O and parses every
// frame; effects reach the main thread only through the post function.

#include <memory>
#include <string>

#include "platform/socketio/ISocketClient.h"

namespace platform {

class SocketClient final : public ISocketClient {
public:
    /// `post` must accept closures from the worker thread (see PostFunction).
    SocketClient(SocketOptions options, PostFunction post);
    /// Closes the connection cleanly and joins the worker thread; blocks for at most closeTimeout
    /// (plus a 2 s guard), longer only while a host-name lookup is still in the system resolver.
    ~SocketClient() override;
    SocketClient(const SocketClient&) = delete;
    SocketClient& operator=(const SocketClient&) = delete;

    /// A factory of real clients that deliver through `post`.
    static SocketClientFactory Factory(PostFunction post);

    void OnConnected(ConnectedHandler handler) override;
    void OnDisconnected(DisconnectedHandler handler) override;
    void OnConnectError(ConnectErrorHandler handler) override;
    void OnParsed(std::string event, EventParser parser) override;
    void Connect() override;
    void Disconnect() override;
    bool IsConnected() const override;
    void EmitArgs(std::string event, nlohmann::ordered_json::array_t args) override;

private:
    struct Shared;
    class Session;
    struct Worker;

    void StopWorker();
    void ReportConnectError(std::string message);

    SocketOptions m_options;
    PostFunction m_post;
    std::shared_ptr<Shared> m_shared;
    std::unique_ptr<Worker> m_worker;
};

}  // namespace platform
