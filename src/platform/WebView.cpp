/*
 * Runs a web view in a child process and talks to it in lines of JSON, one object a line, over two
 * socket pairs that serve as its standard input and output. Commands go through Send, which keeps
 * what the socket does not take; Pump sends that rest, collects the child's output, and turns
 * complete lines into callbacks through Event. Process ids of children still running when their
 * view is destroyed go to a shared list, which later starts and pumps clear. A second, in-memory
 * view only records its commands as text.
 */
#include "platform/WebView.h"

#include <cerrno>
#include <cstring>
#include <csignal>
#include <memory>

#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/Log.h"

extern char** environ;

namespace platform {
namespace {

// Children whose view has gone and that have not been reaped yet.
std::vector<int>& Ended()
{
    static std::vector<int> pids;
    return pids;
}

void ReapEnded()
{
    // With WNOHANG, waitpid gives 0 while the child still runs, so such a pid stays listed. A
    // reaped child gives its pid and a failed call gives -1; both leave the list.
    std::erase_if(Ended(), [](int pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

}  // namespace

std::unique_ptr<IWebView> ChildWebView::Start(const std::filesystem::path& host, WebViewCallbacks callbacks,
                                              std::string& error)
{
    ReapEnded();
    int in[2] = {-1, -1};
    int out[2] = {-1, -1};
    // Sockets rather than pipes: a write to a child that has gone fails with EPIPE instead of
    // raising SIGPIPE in the terminal (MSG_NOSIGNAL).
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, in) != 0 ||
        ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, out) != 0) {
        // The errno text is taken before the close calls below, which could overwrite it.
        error = std::string("no socket pair for the web view: ") + std::strerror(errno);
        for (int fd : {in[0], in[1], out[0], out[1]})
            if (fd >= 0)
                ::close(fd);
        return nullptr;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copies made by dup2 do not inherit close-on-exec, so the child keeps descriptors 0 and
    // 1, while the socket originals, opened with SOCK_CLOEXEC, close when the program starts.
    posix_spawn_file_actions_adddup2(&actions, in[1], 0);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    const std::string program = host.string();
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t pid = -1;
    // posix_spawn returns its error number instead of setting errno, which is why the message
    // below is built from the result.
    const int spawned = ::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[1]);
    ::close(out[1]);
    if (spawned != 0) {
        error = "cannot start " + program + ": " + std::strerror(spawned);
        ::close(in[0]);
        ::close(out[0]);
        return nullptr;
    }
    std::unique_ptr<ChildWebView> view(new ChildWebView());
    view->m_callbacks = std::move(callbacks);
    view->m_pid = pid;
    view->m_in = in[0];
    view->m_out = out[0];
    ::fcntl(view->m_in, F_SETFL, ::fcntl(view->m_in, F_GETFL) | O_NONBLOCK);
    ::fcntl(view->m_out, F_SETFL, ::fcntl(view->m_out, F_GETFL) | O_NONBLOCK);
    // Sent before the view is handed out, so "init" comes ahead of any command from the caller.
    view->Send(nlohmann::json{{"cmd", "init"}}.dump());
    return view;
}

ChildWebView::~ChildWebView()
{
    // The socket is non-blocking, so this line may not get through in full; closing the input
    // below is what the child sees in either case.
    Send(nlohmann::json{{"cmd", "close"}}.dump());
    // The end of its input ends the child; it is reaped by a later start or view.
    ::close(m_in);
    ::close(m_out);
    // A result of 0 means the child has not exited yet, so its pid is kept for ReapEnded rather
    // than waited for here.
    if (m_pid > 0 && ::waitpid(m_pid, nullptr, WNOHANG) == 0)
        Ended().push_back(m_pid);
    *m_alive = false;
}

void ChildWebView::Send(const std::string& line)
{
    // New text joins the end of the buffer, behind anything unsent, so commands keep their order.
    // A partial send removes only the bytes taken, and the next call continues in the middle of
    // the line.
    m_write += line;
    m_write += '\n';
    while (!m_write.empty()) {
        const ssize_t sent = ::send(m_in, m_write.data(), m_write.size(), MSG_NOSIGNAL);
        if (sent <= 0)
            return;  // full (the rest goes from Pump) or gone (the end shows in Pump)
        m_write.erase(0, static_cast<std::size_t>(sent));
    }
}

void ChildWebView::SetMargins(int left, int top, int right, int bottom)
{
    Send(nlohmann::json{{"cmd", "margins"}, {"left", left}, {"top", top}, {"right", right}, {"bottom", bottom}}.dump());
}

void ChildWebView::SetTextZoom(int percent) { Send(nlohmann::json{{"cmd", "textZoom"}, {"percent", percent}}.dump()); }

void ChildWebView::SetVisibility(bool visible) { Send(nlohmann::json{{"cmd", visible ? "show" : "hide"}}.dump()); }

void ChildWebView::LoadURL(const std::string& url) { Send(nlohmann::json{{"cmd", "load"}, {"url", url}}.dump()); }

void ChildWebView::EvaluateJS(const std::string& script)
{
    // By default dump throws on invalid UTF-8. The replace handler puts U+FFFD in place of bad
    // bytes instead, so a script with broken text still goes out.
    Send(nlohmann::json{{"cmd", "eval"}, {"js", script}}.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void ChildWebView::Pump()
{
    ReapEnded();
    if (!m_write.empty())
        Send("");  // flushes what was left (plus one empty line the child skips)
    bool ended = false;
    char buffer[8192];
    for (;;) {
        const ssize_t got = ::recv(m_out, buffer, sizeof buffer, 0);
        if (got > 0) {
            m_read.append(buffer, static_cast<std::size_t>(got));
            continue;
        }
        // A result of 0 is the end of the stream. EAGAIN means nothing more for now, and EINTR
        // also just ends this round; the next Pump reads on. Other errors count as the end.
        if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
            ended = true;
        break;
    }
    // Complete lines are moved out before a callback runs, since a callback may destroy m_read
    // with the view. An unfinished last line stays in m_read until its newline arrives.
    std::vector<std::string> lines;
    for (std::size_t end; (end = m_read.find('\n')) != std::string::npos;) {
        lines.push_back(m_read.substr(0, end));
        m_read.erase(0, end + 1);
    }
    // A callback may destroy this view (closing it does): stop as soon as it has.
    const std::shared_ptr<bool> alive = m_alive;
    for (const auto& line : lines) {
        Event(line);
        if (!*alive)
            return;
    }
    // Lines received before the end have been delivered by now. The flag keeps a child that first
    // reports "closed" and then exits from being announced a second time.
    if (ended && !m_closed) {
        m_closed = true;
        if (m_callbacks.onClosed)
            m_callbacks.onClosed();
    }
}

void ChildWebView::Event(const std::string& line)
{
    // Parsing with exceptions off turns bad input into a discarded value, which is not an object.
    // Stray output and empty lines are therefore dropped.
    const auto event = nlohmann::json::parse(line, nullptr, false);
    if (!event.is_object())
        return;
    const std::string ev = event.value("ev", "");
    // A field that is missing or not a string reads as empty text, so the callback still runs.
    const auto text = [&](const char* key) {
        const auto it = event.find(key);
        return it != event.end() && it->is_string() ? it->get<std::string>() : std::string();
    };
    const auto call = [](const auto& fn, const std::string& value) {
        if (fn)
            fn(value);
    };
    if (ev == "ready") {
        m_ready = true;
    } else if (ev == "started") {
        call(m_callbacks.onStarted, text("url"));
    } else if (ev == "loaded") {
        call(m_callbacks.onLoaded, text("url"));
    } else if (ev == "error") {
        call(m_callbacks.onError, text("msg"));
    } else if (ev == "httpError") {
        call(m_callbacks.onHttpError, text("msg"));
    } else if (ev == "message") {
        if (m_callbacks.onMessage)
            m_callbacks.onMessage(text("msg"), text("uri"));
    } else if (ev == "closed") {
        // Set before the callback, because the callback may destroy this view and no member may be
        // touched after that.
        m_closed = true;
        if (m_callbacks.onClosed)
            m_callbacks.onClosed();
    }
}

// --- FakeWebView -----------------------------------------------------------------------------

void FakeWebView::SetMargins(int left, int top, int right, int bottom)
{
    // Numbers are joined by single spaces, so margins of 1, 2, 3 and 4 are recorded as "margins 1
    // 2 3 4".
    asked.push_back("margins " + std::to_string(left) + " " + std::to_string(top) + " " + std::to_string(right) + " " +
                    std::to_string(bottom));
}

void FakeWebView::SetTextZoom(int percent) { asked.push_back("textZoom " + std::to_string(percent)); }

void FakeWebView::SetVisibility(bool visible) { asked.push_back(std::string("visible ") + (visible ? "1" : "0")); }

void FakeWebView::LoadURL(const std::string& url) { asked.push_back("load " + url); }

void FakeWebView::EvaluateJS(const std::string& script) { asked.push_back("eval " + script); }

}  // namespace platform
