#pragma once
// The stand-in game server run by node on 127.0.0.1 (a free port) for the shell's integration
// tests, with a small client of its control API. The server is stopped when the fixture goes.

#include <chrono>
#include <string>

#include <nlohmann/json.hpp>
#include <sys/types.h>

namespace shelltest {

class Standin {
public:
    Standin();
    ~Standin();
    Standin(const Standin&) = delete;
    Standin& operator=(const Standin&) = delete;

    /// Empty when the server runs; otherwise why it did not start.
    const std::string& StartError() const { return m_error; }
    /// "http://127.0.0.1:<port>", no trailing "/".
    std::string Root() const { return "http://127.0.0.1:" + std::to_string(m_port); }

    /// A control call; the reply's JSON, or null when the call failed.
    nlohmann::json Control(const std::string& method, const std::string& path, const nlohmann::json& body = nullptr) const;
    /// The device the account `username` is bound to ("" when none).
    std::string BoundDevice(const std::string& username) const;
    /// The request log entries of `path`.
    nlohmann::json Requests(const std::string& path) const;

private:
    pid_t m_pid = -1;
    int m_port = 0;
    std::string m_error;
};

}  // namespace shelltest
