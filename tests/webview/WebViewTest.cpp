// The web game's screen with the real web view (the WebKitGTK child process) in a private Xvfb,
// against a page served on 127.0.0.1: page messages reach the status label, two load starts
// leave one injected close button, and a click on that button returns to the lobby.

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <httplib.h>
#include <gtest/gtest.h>

#include "shell/ShellWorld.h"
#include "platform/WebView.h"
#include "shell/GamesLoadManager.h"
#include "shell/SampleWebView.h"

extern char** environ;

namespace {

using shelltest::ShellWorld;
using shelltest::WorldOptions;

// Xvfb on a display number it picks itself, stopped with the fixture.
class Xvfb {
public:
    Xvfb()
    {
        int fds[2];
        if (::pipe(fds) != 0)
            return;
        const std::string fd = std::to_string(fds[1]);
        const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp", nullptr};
        if (::posix_spawnp(&m_pid, "Xvfb", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
            m_pid = -1;
            return;
        }
        ::close(fds[1]);
        std::string number;
        char c = 0;
        while (::read(fds[0], &c, 1) == 1 && c != '\n')
            number.push_back(c);
        ::close(fds[0]);
        if (!number.empty())
            m_display = ":" + number;
    }
    ~Xvfb()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGTERM);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    const std::string& Display() const { return m_display; }

private:
    pid_t m_pid = -1;
    std::string m_display;
};

constexpr const char* kPage = R"(<!doctype html><html><head><title>Web game</title></head>
<body style="background:#101A2E;color:#F4EFE3"><h1>Web game</h1></body></html>)";

constexpr const char* kScreen = R"({"objects":[{"name":"Canvas","components":[
  {"type":"SampleWebView","props":{"status":"Canvas/Status"}}],
  "children":[{"name":"Status","components":[{"type":"Label"}]}]}]})";

class RealWebView : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(display.Display().empty()) << "Xvfb did not start";
        ::setenv("DISPLAY", display.Display().c_str(), 1);
        server.Get("/mobile.html", [](const httplib::Request&, httplib::Response& res) { res.set_content(kPage, "text/html"); });
        port = server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(port, 0);
        thread = std::thread([this] { server.listen_after_bind(); });
    }
    void TearDown() override
    {
        server.stop();
        if (thread.joinable())
            thread.join();
    }
    static std::unique_ptr<ShellWorld> MakeWorld()
    {
        WorldOptions options;
        options.mobile = true;
        options.screens = {{"Nesquel", kScreen}};
        return std::make_unique<ShellWorld>(options);
    }
    static shell::Services WithRealView()
    {
        shell::Services s = shell::ShellServices();
        s.webViewFactory = [](platform::WebViewCallbacks callbacks, std::string& error) {
            return platform::ChildWebView::Start(TERMINAL_WEBVIEW_HOST, std::move(callbacks), error);
        };
        return s;
    }
    // The login screen, then the web game's screen with the real view on this fixture's page.
    std::unique_ptr<ShellWorld> OpenWebGame()
    {
        auto world = MakeWorld();
        services = std::make_unique<shell::ScopedServices>(WithRealView());
        DynamicWebURL::CurrentURL = "http://127.0.0.1:" + std::to_string(port) + "/mobile.html";
        world->Open("Login");
        world->Open("Nesquel");
        return world;
    }
    static std::size_t Count(const ShellWorld& world, const std::string& text)
    {
        const auto lines = world.log.Lines();
        return static_cast<std::size_t>(std::count_if(lines.begin(), lines.end(), [&](const Log::Line& l) {
            return l.text.find(text) != std::string::npos;
        }));
    }

    Xvfb display;
    std::unique_ptr<shell::ScopedServices> services;
    httplib::Server server;
    std::thread thread;
    int port = 0;
};

TEST_F(RealWebView, MessagesReachTheStatusAndTheInjectedButtonReturnsToTheLobby)
{
    auto world = OpenWebGame();
    auto* sample = world->Get<SampleWebView>("Canvas");
    ASSERT_NE(sample, nullptr);
    const auto status = [&] { return world->LabelAt("Canvas/Status").text; };

    // Loaded: the view reports the page's user agent as a page message, which goes to status.
    ASSERT_TRUE(world->RunUntil([&] { return status().rfind("ua=", 0) == 0; }, 60.0)) << status();
    EXPECT_TRUE(world->log.Contains("CallOnLoaded[http://127.0.0.1:"));
    EXPECT_TRUE(world->log.Contains("CallFromJS[ua="));

    // Two load starts in a row (a reload, then the injection twice more): one button.
    const std::size_t loads = Count(*world, "CallOnLoaded[");
    sample->webViewObject->LoadURL(DynamicWebURL::CurrentURL);
    ASSERT_TRUE(world->RunUntil([&] { return Count(*world, "CallOnLoaded[") > loads; }, 30.0));
    sample->InjectCloseButton();
    sample->InjectCloseButton();
    sample->webViewObject->EvaluateJS(std::string("window.webkit.messageHandlers.terminal.postMessage('buttons=' + "
                                                  "document.querySelectorAll('#") +
                                      SampleWebView::kCloseButtonId + "').length)");
    ASSERT_TRUE(world->RunUntil([&] { return status().rfind("buttons=", 0) == 0; }, 30.0)) << status();
    EXPECT_EQ(status(), "buttons=1");
    EXPECT_EQ(world->Screen(), "Nesquel");

    // The injected button, clicked in the page, closes the view and opens the lobby.
    sample->webViewObject->EvaluateJS(std::string("document.getElementById('") + SampleWebView::kCloseButtonId +
                                      "').click()");
    ASSERT_TRUE(world->RunUntil([&] { return world->Screen() == "MainMenu"; }, 30.0));
    EXPECT_TRUE(world->log.Contains("CallFromJS[closeWebView]"));
    DynamicWebURL::CurrentURL.clear();
}

TEST_F(RealWebView, EscapeInTheViewsWindowReturnsToTheLobby)
{
    // The view covers the terminal's window, so the back key reaches the view, not the terminal.
    auto world = OpenWebGame();
    ASSERT_TRUE(world->RunUntil([&] { return world->log.Contains("CallOnLoaded[http://127.0.0.1:"); }, 60.0));
    ASSERT_EQ(std::system("xdotool mousemove 640 360 key Escape"), 0);
    ASSERT_TRUE(world->RunUntil([&] { return world->Screen() == "MainMenu"; }, 30.0)) << world->Screen();
    DynamicWebURL::CurrentURL.clear();
}

}  // namespace
