/*
 * Gives tests a real Socket.IO server in a child node process, plus a queue that moves closures
 * from other threads to the test thread. Commands go to the server line by line through its
 * standard input; its JSON lines come back through standard output and are kept in a growing list
 * that the waiting methods search. That list and its buffer have no lock, so a server object
 * belongs to one thread at a time, while the queue is guarded by a mutex. Small socket helpers
 * supply ports that stay silent or refuse connections, and openssl is run to make certificates.
 */
#include "platform/socketio/SocketTestSupport.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves the declaration of this variable to the program.
extern char** environ;

namespace sockettest {
namespace {

using Clock = std::chrono::steady_clock;

// The compiler joins these adjacent literals, so TERMINAL_SOURCE_DIR has to expand to a string
// literal.
const char* kServerScript = TERMINAL_SOURCE_DIR "/tests/platform/socketio/socket_server.js";
const char* kNodeModules = TERMINAL_SOURCE_DIR "/standin/node_modules";

// Asks the kernel for the port it picked, since LoopbackSocket binds to port 0. Returns 0 on
// failure, which callers pass on as "no port".
std::uint16_t BoundPort(int fd)
{
    sockaddr_in address{};
    socklen_t length = sizeof(address);
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return 0;
    return ntohs(address.sin_port);
}

// Returns a bound socket that is not yet listening, or -1; the caller owns the descriptor.
// Close-on-exec keeps it from being inherited by the programs started below.
int LoopbackSocket()
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free port, so test programs running side by side do not
    // collide.
    address.sin_port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Blocks until the program ends and returns its exit code, with its output discarded. A program
// that cannot be started or is ended by a signal gives -1, so callers need only compare with 0.
int RunProgram(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

}  // namespace

// ---------------------------------------------------------------------------------------------

TestQueue::TestQueue() : m_state(std::make_shared<State>()) {}

// The closure holds the shared state and not `this`, so a client thread may still post after the
// TestQueue itself is gone.
platform::PostFunction TestQueue::Poster() const
{
    return [state = m_state](std::function<void()> fn) {
        {
            std::lock_guard lock(state->mutex);
            state->items.push_back(std::move(fn));
        }
        // Notified after the lock is released, so the woken thread does not immediately block on
        // the mutex.
        state->posted.notify_all();
    };
}

// `done` is checked before each closure, so the loop stops as soon as it holds and leaves later
// closures queued for the next call.
bool TestQueue::RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout)
{
    const auto deadline = Clock::now() + timeout;
    while (!done()) {
        std::function<void()> next;
        {
            std::unique_lock lock(m_state->mutex);
            if (!m_state->posted.wait_until(lock, deadline, [&] { return !m_state->items.empty(); }))
                return done();
            next = std::move(m_state->items.front());
            m_state->items.pop_front();
        }
        // Runs without the lock, because the closure may post to this same queue and std::mutex
        // cannot be locked twice by one thread.
        next();
    }
    return true;
}

// The condition is never met, so only the timeout ends the run.
void TestQueue::RunFor(std::chrono::milliseconds duration)
{
    RunUntil([] { return false; }, duration);
}

// Takes the whole queue out first. Closures posted while these run wait for a later call, so one
// that posts itself again runs once here instead of looping.
void TestQueue::RunPending()
{
    std::deque<std::function<void()>> items;
    {
        std::lock_guard lock(m_state->mutex);
        items.swap(m_state->items);
    }
    for (auto& fn : items)
        fn();
}

std::size_t TestQueue::Pending() const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->items.size();
}

// ---------------------------------------------------------------------------------------------

NodeServer::NodeServer(Options options)
{
    // A server that died must fail the test's write, not end the whole test program.
    std::signal(SIGPIPE, SIG_IGN);
    // Checked before starting anything, so a missing package gives a clear message instead of a
    // long wait for a port that is never reported.
    if (!std::filesystem::exists(std::filesystem::path(kNodeModules) / "socket.io")) {
        m_error = std::string("socket.io is not installed in ") + kNodeModules + " (run scripts/setup)";
        return;
    }
    // Named from the server's side: the test writes to in[1] and reads from out[0].
    int in[2];
    int out[2];
    // Close-on-exec matters for shutdown: if the child inherited in[1], it would hold its own
    // input open and not see it end when the destructor closes this side.
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) {
        m_error = "pipe failed";
        return;
    }
    std::vector<std::string> args = {"node",
                                     kServerScript,
                                     "--ping-interval",
                                     std::to_string(options.pingInterval),
                                     "--ping-timeout",
                                     std::to_string(options.pingTimeout),
                                     "--lifetime",
                                     "90000"};
    // The certificate alone decides whether TLS is requested, so tlsKey must be set together with
    // it.
    if (!options.tlsCert.empty()) {
        args.insert(args.end(), {"--tls-cert", options.tlsCert, "--tls-key", options.tlsKey});
    }
    // Pointers are collected only once `args` is complete, since growing the vector could move the
    // strings they point into.
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    // Copies the environment without an inherited NODE_PATH (10 is the length of "NODE_PATH="), so
    // the entry added below is the only one and decides where socket.io is found.
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        if (std::strncmp(*e, "NODE_PATH=", 10) != 0)
            env.emplace_back(*e);
    }
    env.push_back(std::string("NODE_PATH=") + kNodeModules);
    std::vector<char*> envp;
    for (auto& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copies made on descriptors 0 and 1 do not carry the close-on-exec flag, so they are the
    // pipe ends that survive into node.
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    const int rc = posix_spawnp(&m_pid, "node", &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The parent must drop the child's ends; while it held out[1], reading out[0] would not reach
    // end of file after the server exits.
    close(in[0]);
    close(out[1]);
    // Stored before the result is checked, so the destructor closes both pipes after a failed
    // start too.
    m_in = in[1];
    m_out = out[0];
    if (rc != 0) {
        // The destructor waits only for a positive pid, and a failed spawn may leave this one
        // unspecified.
        m_pid = -1;
        m_error = std::string("cannot start node: ") + std::strerror(rc);
        return;
    }
    // The server reports its own port: a line {"listening":43211} makes m_port 43211. Without such
    // a number in time the port stays 0 and StartError tells why.
    auto listening = WaitForKey("listening", 15s);
    if (!listening || !listening->is_number_unsigned()) {
        m_error = "the socket.io server did not report its port";
        return;
    }
    m_port = listening->get<std::uint16_t>();
}

// Closes the input first as the signal to quit, then checks every 10 ms for about 5 seconds before
// killing the process. Either way the child is reaped, and its output pipe stays open until then.
NodeServer::~NodeServer()
{
    if (m_in >= 0)
        close(m_in);  // the server ends itself when its input closes
    if (m_pid > 0) {
        const auto deadline = Clock::now() + 5s;
        int status = 0;
        // With WNOHANG, 0 means still running; the pid or -1 ends the loop.
        while (waitpid(m_pid, &status, WNOHANG) == 0) {
            if (Clock::now() > deadline) {
                kill(m_pid, SIGKILL);
                waitpid(m_pid, &status, 0);
                break;
            }
            usleep(10'000);
        }
    }
    if (m_out >= 0)
        close(m_out);
}

std::string NodeServer::Root(std::string_view scheme, std::string_view host) const
{
    return std::string(scheme) + "://" + std::string(host) + ":" + std::to_string(m_port) + "/";
}

// Does one poll and one read. True means that bytes arrived, not that a line was completed: after
// {"a":1}, a newline and {"b" one value is stored and {"b" waits in m_buffer for the rest.
bool NodeServer::ReadLines(std::chrono::milliseconds timeout)
{
    pollfd pfd{m_out, POLLIN, 0};
    const int ready = poll(&pfd, 1, static_cast<int>(timeout.count()));
    if (ready <= 0)
        return false;
    std::array<char, 4096> chunk{};
    const ssize_t n = read(m_out, chunk.data(), chunk.size());
    if (n <= 0)
        return false;
    m_buffer.append(chunk.data(), static_cast<std::size_t>(n));
    std::size_t newline = 0;
    while ((newline = m_buffer.find('\n')) != std::string::npos) {
        // Parsing with exceptions off turns text that is not JSON into a discarded value, so other
        // output of the script is skipped.
        auto value = nlohmann::json::parse(m_buffer.substr(0, newline), nullptr, false);
        if (!value.is_discarded())
            m_lines.push_back(std::move(value));
        m_buffer.erase(0, newline + 1);
    }
    return true;
}

// `checked` carries over between reads, so each line is offered to `match` once and in order,
// starting with those already stored. Command counts on that.
std::optional<nlohmann::json> NodeServer::WaitFor(const std::function<bool(const nlohmann::json&)>& match,
                                                  std::chrono::milliseconds timeout)
{
    if (m_out < 0)
        return std::nullopt;
    const auto deadline = Clock::now() + timeout;
    std::size_t checked = 0;
    while (true) {
        for (; checked < m_lines.size(); ++checked) {
            if (match(m_lines[checked]))
                return m_lines[checked];
        }
        // Rounds down to whole milliseconds and returns at zero, so poll is not given a negative
        // timeout, which would mean waiting without limit.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left <= 0ms)
            return std::nullopt;
        if (!ReadLines(left) && Clock::now() >= deadline)
            return std::nullopt;
    }
}

// Lines read earlier count as well, so asking twice for the same key returns the value from the
// same first line.
std::optional<nlohmann::json> NodeServer::WaitForKey(const std::string& key, std::chrono::milliseconds timeout)
{
    auto line = WaitFor([&](const nlohmann::json& j) { return j.is_object() && j.contains(key); }, timeout);
    if (!line)
        return std::nullopt;
    return (*line)[key];
}

// Sends the line and waits for its reply: "emit x" is confirmed by {"done":"emit"}. A line with an
// "error" member also ends the wait, and the result is then false.
bool NodeServer::Command(const std::string& line)
{
    if (m_in < 0)
        return false;
    const std::string text = line + "\n";
    if (write(m_in, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        return false;
    const std::string name = line.substr(0, line.find(' '));
    const std::size_t before = m_lines.size();
    std::size_t index = 0;
    auto done = WaitFor(
        [&](const nlohmann::json& j) {
            // The index advances on every call, even for rejected lines. With 3 lines stored
            // beforehand, indexes 0 to 2 are passed over, so an old reply to the same command does
            // not count.
            return index++ >= before && j.is_object() &&
                   ((j.contains("done") && j["done"] == name) || j.contains("error"));
        },
        5s);
    return done && done->contains("done");
}

// Drains whatever is waiting in the pipe without blocking, then returns a copy of the list.
std::vector<nlohmann::json> NodeServer::Lines()
{
    while (ReadLines(0ms)) {
    }
    return m_lines;
}

// ---------------------------------------------------------------------------------------------

SilentListener::SilentListener()
{
    m_fd = LoopbackSocket();
    // The kernel completes connections to a listening socket by itself, so clients connect
    // although accept is not called. The port stays 0 if any step fails.
    if (m_fd >= 0 && listen(m_fd, 8) == 0)
        m_port = BoundPort(m_fd);
}

SilentListener::~SilentListener()
{
    if (m_fd >= 0)
        close(m_fd);
}

// The port was free a moment ago, so connecting to it is refused. Nothing reserves it after the
// close, so use it soon.
std::uint16_t ClosedPort()
{
    const int fd = LoopbackSocket();
    if (fd < 0)
        return 0;
    const std::uint16_t port = BoundPort(fd);
    close(fd);
    return port;
}

// ---------------------------------------------------------------------------------------------

TestCertificates MakeTestCertificates()
{
    TestCertificates out;
    std::random_device random;
    out.dir = std::filesystem::temp_directory_path() / ("socket-tls-" + std::to_string(random()));
    std::filesystem::create_directories(out.dir);
    const std::string d = out.dir.string();
    out.caFile = d + "/ca.pem";
    out.certFile = d + "/server.pem";
    out.keyFile = d + "/server.key";
    {
        // The inner scope closes the file, and so flushes it, before openssl reads it. The
        // certificate names only localhost, so a client that checks host names will not match it
        // against 127.0.0.1.
        std::ofstream ext(d + "/ext.cnf");
        ext << "basicConstraints=CA:FALSE\nsubjectAltName=DNS:localhost\n";
    }
    // The order matters: the last step signs the second step's request with the root and key from
    // the first. -nodes leaves the keys unencrypted, so openssl does not stop to ask for a
    // passphrase.
    const std::vector<std::vector<std::string>> steps = {
        {"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
         d + "/ca.key", "-out", out.caFile, "-days", "2", "-subj", "/CN=Socket Test Root"},
        {"openssl", "req", "-new", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
         out.keyFile, "-out", d + "/server.csr", "-subj", "/CN=localhost"},
        {"openssl", "x509", "-req", "-in", d + "/server.csr", "-CA", out.caFile, "-CAkey", d + "/ca.key",
         "-CAcreateserial", "-out", out.certFile, "-days", "2", "-extfile", d + "/ext.cnf"},
    };
    for (const auto& step : steps) {
        if (RunProgram(step) != 0) {
            out.error = "openssl " + step[1] + " failed";
            return out;
        }
    }
    return out;
}

}  // namespace sockettest
