#pragma once
// The embedded web view of the mobile kind: loads a page, runs script in it and passes the
// page's messages to the terminal. Every event reaches its callback on the frame loop, from
// Pump(), never from inside a call.
//
// The real view is a child process ("terminal-webview", WebKitGTK 4.1) with its own window beside
// the terminal's, spoken to over a pipe; see WebViewHost.cpp. Pages send messages with
// window.webkit.messageHandlers.terminal.postMessage(text).

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct WebViewCallbacks {
    /// A page message, with the address of the page that sent it.
    std::function<void(const std::string& message, const std::string& pageUrl)> onMessage;
    std::function<void(const std::string& message)> onError;
    std::function<void(const std::string& message)> onHttpError;
    std::function<void(const std::string& url)> onLoaded;
    std::function<void(const std::string& url)> onStarted;
    /// The view has gone by itself (its window was closed, or its process ended).
    std::function<void()> onClosed;
};

class IWebView {
public:
    IWebView() = default;
    IWebView(const IWebView&) = delete;
    IWebView& operator=(const IWebView&) = delete;
    virtual ~IWebView() = default;

    /// True once the view can take pages.
    virtual bool IsInitialized() const = 0;
    virtual void SetMargins(int left, int top, int right, int bottom) = 0;
    virtual void SetTextZoom(int percent) = 0;
    virtual void SetVisibility(bool visible) = 0;
    virtual void LoadURL(const std::string& url) = 0;
    virtual void EvaluateJS(const std::string& script) = 0;
    /// Hands what arrived to the callbacks; never blocks.
    virtual void Pump() = 0;
};

/// Makes a view with these callbacks (none when the build or the machine has no web view; the
/// reason is in `error`).
using WebViewFactory = std::function<std::unique_ptr<IWebView>(WebViewCallbacks callbacks, std::string& error)>;

/// The child-process view: starts `host` ("terminal-webview") with pipes. Destroying it closes
/// the child's input, which ends the child; it is reaped later without waiting.
class ChildWebView final : public IWebView {
public:
    static std::unique_ptr<IWebView> Start(const std::filesystem::path& host, WebViewCallbacks callbacks, std::string& error);
    ~ChildWebView() override;

    bool IsInitialized() const override { return m_ready; }
    void SetMargins(int left, int top, int right, int bottom) override;
    void SetTextZoom(int percent) override;
    void SetVisibility(bool visible) override;
    void LoadURL(const std::string& url) override;
    void EvaluateJS(const std::string& script) override;
    void Pump() override;

private:
    ChildWebView() = default;
    void Send(const std::string& line);
    void Event(const std::string& line);
    WebViewCallbacks m_callbacks;
    int m_pid = -1;
    int m_in = -1;   // the child's standard input
    int m_out = -1;  // the child's standard output
    std::string m_read;
    std::string m_write;  // commands the child has not taken yet
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    bool m_ready = false;
    bool m_closed = false;
};

/// A view the test drives: it records what the terminal asked and plays the page's side.
class FakeWebView final : public IWebView {
public:
    explicit FakeWebView(WebViewCallbacks callbacks) : m_callbacks(std::move(callbacks)) {}
    /// What the view was asked, in order ("load <url>", "eval <script>", "visible 1", ...).
    std::vector<std::string> asked;
    bool initialized = false;
    const WebViewCallbacks& Callbacks() const { return m_callbacks; }

    bool IsInitialized() const override { return initialized; }
    void SetMargins(int left, int top, int right, int bottom) override;
    void SetTextZoom(int percent) override;
    void SetVisibility(bool visible) override;
    void LoadURL(const std::string& url) override;
    void EvaluateJS(const std::string& script) override;
    void Pump() override {}

private:
    WebViewCallbacks m_callbacks;
};

}  // namespace platform
