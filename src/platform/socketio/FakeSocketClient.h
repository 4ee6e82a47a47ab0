#pragma once
// A scripted stand-in for SocketClient: the test plays the server and the network through the
// Simulate* calls, and reads what was emitted. Deliveries go through the same post function and
// follow the same rules as the real client (state flips on delivery, nothing after destruction),
// so code that owns a client behaves alike with either.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "platform/socketio/ISocketClient.h"

namespace platform {

struct EmittedSocketEvent {
    std::string event;
    nlohmann::ordered_json args;  // the argument list, a JSON array, members in the order sent
};

class FakeSocketClient final : public ISocketClient {
public:
    explicit FakeSocketClient(PostFunction post, SocketOptions options = {});
    ~FakeSocketClient() override;
    FakeSocketClient(const FakeSocketClient&) = delete;
    FakeSocketClient& operator=(const FakeSocketClient&) = delete;

    void OnConnected(ConnectedHandler handler) override;
    void OnDisconnected(DisconnectedHandler handler) override;
    void OnConnectError(ConnectErrorHandler handler) override;
    void OnParsed(std::string event, EventParser parser) override;
    void Connect() override;
    void Disconnect() override;
    bool IsConnected() const override;
    void EmitArgs(std::string event, nlohmann::ordered_json::array_t args) override;

    /// The server acknowledged the namespace; takes effect only while connecting.
    void SimulateConnected();
    /// The far side ended a connected session (for example "transport close").
    void SimulateDisconnected(std::string reason);
    /// The attempt failed before it was connected.
    void SimulateConnectError(std::string message);
    /// The server sent an event: its parser runs here and now (as on the worker), its effect is posted.
    void SimulateEvent(const std::string& event, nlohmann::json args);

    const SocketOptions& Options() const { return m_options; }
    int ConnectCalls() const { return m_connectCalls; }
    int DisconnectCalls() const { return m_disconnectCalls; }
    /// Events emitted while connected, oldest first; emits while not connected are dropped.
    const std::vector<EmittedSocketEvent>& Emitted() const { return m_emitted; }
    void ClearEmitted() { m_emitted.clear(); }

private:
    friend class FakeSocketFactory;
    struct Shared;

    PostFunction m_post;
    SocketOptions m_options;
    std::shared_ptr<Shared> m_shared;
    int m_connectCalls = 0;
    int m_disconnectCalls = 0;
    std::vector<EmittedSocketEvent> m_emitted;
    std::function<void()> m_onDestroy;
};

/// Makes fake clients for code that creates its own, and keeps track of those still alive.
class FakeSocketFactory {
public:
    explicit FakeSocketFactory(PostFunction post);

    SocketClientFactory Factory();
    /// The newest client that still exists, or nullptr.
    FakeSocketClient* Last() const;
    std::size_t CreatedCount() const;
    std::size_t AliveCount() const;

private:
    struct Registry;
    std::shared_ptr<Registry> m_registry;
};

}  // namespace platform
