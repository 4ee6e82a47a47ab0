/*
 * Starts a node server as a child process, learns its port from what it prints, and then talks to
 * it over HTTP. The constructor does the waiting and leaves either a port or an error text, so
 * StartError has to be looked at before a request is made. BoundDevice and Requests both go
 * through Control and turn a failed call into a fallback value. The pid kept from the start is
 * what the destructor uses to stop the child and reap it.
 */
#include "Standin.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <regex>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <httplib.h>

extern char** environ;

namespace shelltest {
namespace {

const std::filesystem::path kStandinDir = std::filesystem::path(TERMINAL_SOURCE_DIR) / "standin";

}  // namespace

Standin::Standin()
{
    // This holds for the whole test process: a write to a connection the peer has closed then
    // returns an error instead of ending the run.
    std::signal(SIGPIPE, SIG_IGN);
    if (!std::filesystem::exists(kStandinDir / "node_modules" / "socket.io")) {
        m_error = "the stand-in's packages are not installed (run scripts/setup)";
        return;
    }
    int out[2];
    // Both ends close on exec, but the copy that adddup2 puts on the child's stdout does not carry
    // the flag, so that copy stays open in node.
    if (pipe2(out, O_CLOEXEC) != 0) {
        m_error = "pipe failed";
        return;
    }
    const std::string script = (kStandinDir / "server.js").string();
    std::vector<std::string> args = {"node", script, "--port", "0", "--seed", "7"};
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    const int rc = posix_spawnp(&m_pid, "node", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The child must hold the last write end; with ours still open, the reads below would never
    // see end of file after node exits.
    close(out[1]);
    if (rc != 0) {
        m_pid = -1;
        close(out[0]);
        m_error = std::string("cannot start node: ") + std::strerror(rc);
        return;
    }
    // The first line names the port; wait for it a bounded time.
    std::string text;
    const std::regex listening(R"(listening on http://127\.0\.0\.1:(\d+))");
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    std::smatch match;
    while (std::chrono::steady_clock::now() < until) {
        pollfd p{out[0], POLLIN, 0};
        if (poll(&p, 1, 100) > 0) {
            char buffer[512];
            const ssize_t n = read(out[0], buffer, sizeof buffer);
            // End of file means node closed its output, usually by exiting, so the wait ends early
            // with the port still 0.
            if (n <= 0)
                break;
            text.append(buffer, static_cast<std::size_t>(n));
            if (std::regex_search(text, match, listening)) {
                m_port = std::stoi(match[1].str());
                break;
            }
        }
    }
    // Its later lines are drained: a full pipe would stall a server that logs every request.
    std::thread([fd = out[0]] {
        // The thread owns the descriptor and captures nothing of this object, so it may outlive
        // it; it ends when the write end closes.
        char sink[4096];
        while (read(fd, sink, sizeof sink) > 0) {
        }
        close(fd);
    }).detach();
    if (m_port == 0)
        m_error = "the stand-in did not report its port: " + text;
}

Standin::~Standin()
{
    // A pid of -1 or 0 would make kill signal a whole set of processes, not one child.
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGTERM);
    // 100 looks 20 ms apart give the server about 2 seconds to end by itself before SIGKILL.
    for (int i = 0; i < 100; ++i) {
        if (waitpid(m_pid, nullptr, WNOHANG) == m_pid)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
}

nlohmann::json Standin::Control(const std::string& method, const std::string& path, const nlohmann::json& body) const
{
    httplib::Client client("127.0.0.1", m_port);
    client.set_connection_timeout(5);
    client.set_read_timeout(5);
    const std::string text = body.is_null() ? "" : body.dump();
    httplib::Result reply = method == "GET"      ? client.Get(path)
                            : method == "DELETE" ? client.Delete(path)
                                                 : client.Post(path, text, "application/json");
    if (!reply)
        return nullptr;
    // Text that is not JSON gives a discarded value instead of an exception; it is not an object,
    // so the readers below use their fallbacks.
    return nlohmann::json::parse(reply->body, nullptr, false);
}

std::string Standin::BoundDevice(const std::string& username) const
{
    const auto state = Control("GET", "/__control/state");
    if (state.is_object() && state.contains("accounts"))
        for (const auto& account : state["accounts"])
            if (account.value("username", "") == username)
                return account.value("deviceId", "");
    // Differs from "", which means an account without a device, so a failed call cannot pass for a
    // signed-out account.
    return "(no such account)";
}

nlohmann::json Standin::Requests(const std::string& path) const
{
    const auto log = Control("GET", "/__control/requests?path=" + path);
    return log.is_object() ? log.value("requests", nlohmann::json::array()) : nlohmann::json::array();
}

}  // namespace shelltest
