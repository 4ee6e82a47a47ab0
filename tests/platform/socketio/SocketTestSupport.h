#pragma once
// Fixtures for the Socket.IO client's tests: a main-thread queue the test drains, a plain socket.io
// server run by node on 127.0.0.1, a listener that never answers, and throw-away TLS certificates.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>
#include <sys/types.h>

#include "platform/socketio/ISocketClient.h"

namespace sockettest {

using namespace std::chrono_literals;

/// Stands in for the main-thread queue: any thread posts, the test thread runs the closures.
class TestQueue {
public:
    TestQueue();
    platform::PostFunction Poster() const;
    /// Runs posted closures on the calling thread until `done` holds or the time is up.
    bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 10s);
    /// Runs posted closures on the calling thread for the whole duration.
    void RunFor(std::chrono::milliseconds duration);
    /// Runs what is queued now, without waiting.
    void RunPending();
    std::size_t Pending() const;

private:
    struct State {
        mutable std::mutex mutex;
        std::condition_variable posted;
        std::deque<std::function<void()>> items;
    };
    std::shared_ptr<State> m_state;
};

/// tests/platform/socketio/socket_server.js under node; killed at the end of the test at the latest.
class NodeServer {
public:
    struct Options {
        int pingInterval = 25000;
        int pingTimeout = 20000;
        std::string tlsCert;
        std::string tlsKey;
    };

    explicit NodeServer(Options options);
    NodeServer() : NodeServer(Options{}) {}
    ~NodeServer();
    NodeServer(const NodeServer&) = delete;
    NodeServer& operator=(const NodeServer&) = delete;

    /// Empty when the server runs; otherwise why it could not start.
    const std::string& StartError() const { return m_error; }
    std::uint16_t Port() const { return m_port; }
    std::string Root(std::string_view scheme = "ws", std::string_view host = "127.0.0.1") const;

    /// Sends one command line and waits for the server to confirm it.
    bool Command(const std::string& line);
    /// The first line (old or new) whose JSON satisfies `match`, waiting up to `timeout`.
    std::optional<nlohmann::json> WaitFor(const std::function<bool(const nlohmann::json&)>& match,
                                          std::chrono::milliseconds timeout = 10s);
    /// Waits for a line holding `key`; returns that member.
    std::optional<nlohmann::json> WaitForKey(const std::string& key, std::chrono::milliseconds timeout = 10s);
    /// Every line read so far.
    std::vector<nlohmann::json> Lines();

private:
    bool ReadLines(std::chrono::milliseconds timeout);

    pid_t m_pid = -1;
    int m_in = -1;
    int m_out = -1;
    std::string m_buffer;
    std::vector<nlohmann::json> m_lines;
    std::uint16_t m_port = 0;
    std::string m_error;
};

/// A TCP listener that takes connections into its backlog and never says a word.
class SilentListener {
public:
    SilentListener();
    ~SilentListener();
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;
    std::uint16_t Port() const { return m_port; }

private:
    int m_fd = -1;
    std::uint16_t m_port = 0;
};

/// A loopback port with nothing listening on it.
std::uint16_t ClosedPort();

/// A throw-away root and a server certificate it signed for the name "localhost".
struct TestCertificates {
    std::filesystem::path dir;
    std::string caFile;
    std::string certFile;
    std::string keyFile;
    std::string error;  // empty when made
};
TestCertificates MakeTestCertificates();

}  // namespace sockettest
