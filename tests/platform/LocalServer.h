#pragma once
// An HTTP server on 127.0.0.1 with an ephemeral port, serving from its own threads, for tests of
// the HTTP client. Records every request; a gate lets a test hold a reply back for frames.

#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform::test {

struct SeenRequest {
    std::string method;
    std::string path;
    std::string target;  // path and query as sent
    std::multimap<std::string, std::string> headers;
    std::multimap<std::string, std::string> params;
    std::string body;
};

class LocalServer {
public:
    LocalServer()
    {
        m_port = m_server.bind_to_any_port("127.0.0.1");
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!m_server.is_running() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LocalServer()
    {
        Open();
        m_server.stop();
        m_thread.join();
    }
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    httplib::Server& Server() { return m_server; }
    bool Running() const { return m_port > 0 && m_server.is_running(); }
    std::string Root() const { return "http://127.0.0.1:" + std::to_string(m_port); }
    std::string Url(const std::string& path) const { return Root() + path; }

    /// Records a request; handlers call it first.
    void Record(const httplib::Request& req)
    {
        SeenRequest seen{req.method, req.path, req.target, {}, {}, req.body};
        for (const auto& [k, v] : req.headers)
            seen.headers.emplace(k, v);
        for (const auto& [k, v] : req.params)
            seen.params.emplace(k, v);
        std::lock_guard lock(m_mutex);
        m_seen.push_back(std::move(seen));
    }
    std::vector<SeenRequest> Seen() const
    {
        std::lock_guard lock(m_mutex);
        return m_seen;
    }

    /// Blocks a handler thread until the test opens the gate (bounded, so a failing test ends).
    void WaitForGate()
    {
        std::unique_lock lock(m_mutex);
        m_gateCv.wait_for(lock, std::chrono::seconds(10), [this] { return m_open; });
    }
    void Open()
    {
        {
            std::lock_guard lock(m_mutex);
            m_open = true;
        }
        m_gateCv.notify_all();
    }

private:
    httplib::Server m_server;
    int m_port = -1;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::condition_variable m_gateCv;
    bool m_open = false;
    std::vector<SeenRequest> m_seen;
};

}  // namespace platform::test
