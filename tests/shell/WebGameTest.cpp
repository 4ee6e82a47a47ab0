// The web game's screen against a view the test plays: the start-up order, the callbacks, the
// bridge's rules, the back key and the empty address.

#include <gtest/gtest.h>

#include "ShellWorld.h"
#include "engine/Input.h"
#include "platform/WebView.h"
#include "shell/GamesLoadManager.h"
#include "shell/SampleWebView.h"

namespace {

using shelltest::ShellWorld;
using shelltest::WorldOptions;

// The smallest screen that works here: the component under test and the label its status property
// points to, which Status() reads.
constexpr const char* kScreen = R"({"objects":[{"name":"Canvas","components":[
  {"type":"SampleWebView","props":{"status":"Canvas/Status"}}],
  "children":[{"name":"Status","components":[{"type":"Label"}]}]}]})";

// Builds a world whose web view is a fake that the test drives. The factory captures this object's
// address, so it must stay where it was built. The services are declared last: they are in place
// before the constructor body opens the screens, and are destroyed before the world.
struct WebGameWorld {
    explicit WebGameWorld(std::string url, bool mobile = true)
        : world(Options(mobile)), services(WithFactory(this))
    {
        // The address is a global that the screen takes its page from, so it is set before the
        // screen opens; the destructor clears it so that it does not reach the next test.
        DynamicWebURL::CurrentURL = std::move(url);
        world.Open("Login");
        world.Open("Nesquel");
    }
    ~WebGameWorld() { DynamicWebURL::CurrentURL.clear(); }
    static WorldOptions Options(bool mobile)
    {
        WorldOptions options;
        options.mobile = mobile;
        options.screens = {{"Nesquel", kScreen}};
        return options;
    }
    static shell::Services WithFactory(WebGameWorld* self)
    {
        // Starts from the shell's usual services and replaces just the view factory.
        shell::Services s = shell::ShellServices();
        s.webViewFactory = [self](platform::WebViewCallbacks callbacks, std::string&) {
            auto view = std::make_unique<platform::FakeWebView>(std::move(callbacks));
            // The pointer is taken before ownership passes to the caller. It does not own the
            // view, so it is of use just while the screen keeps the view alive.
            self->view = view.get();
            return std::unique_ptr<platform::IWebView>(std::move(view));
        };
        return s;
    }
    const platform::WebViewCallbacks& Page() const { return view->Callbacks(); }
    std::string Status() const { return world.LabelAt("Canvas/Status").text; }
    platform::FakeWebView* view = nullptr;
    ShellWorld world;
    shell::ScopedServices services;
};

// The fake records requests as text, so a script counts when its whole entry matches, "eval "
// included.
std::size_t CloseScripts(const platform::FakeWebView& view)
{
    return static_cast<std::size_t>(std::count(view.asked.begin(), view.asked.end(),
                                               "eval " + SampleWebView::CloseButtonScript()));
}

TEST(WebGame, WaitsForTheViewThenFillsTheScreenAndLoadsTheAddress)
{
    WebGameWorld s("https://games.test/mobile.html?userId=u 1&gameId=nesquel");
    ASSERT_NE(s.view, nullptr);
    s.world.StepFor(0.2);
    EXPECT_TRUE(s.view->asked.empty());  // nothing before the view says it is ready
    s.view->initialized = true;
    s.world.Frame();
    // Compared as a whole list, so order and number matter: the layout is set and the view shown
    // before the load. The space in "u 1" is sent as %20, while the log line below keeps the
    // address as given.
    const std::vector<std::string> expected = {"margins 0 0 0 0", "textZoom 100", "visible 1",
                                               "load https://games.test/mobile.html?userId=u%201&gameId=nesquel"};
    EXPECT_EQ(s.view->asked, expected);
    EXPECT_TRUE(s.world.log.Contains("Loaded URL : https://games.test/mobile.html?userId=u 1&gameId=nesquel"));

    s.Page().onStarted("https://games.test/mobile.html");
    // The button script is sent when the page starts and again when it has loaded, so the count
    // goes from 1 to 2.
    EXPECT_EQ(CloseScripts(*s.view), 1u);
    s.Page().onLoaded("https://games.test/mobile.html");
    EXPECT_EQ(CloseScripts(*s.view), 2u);  // the page's script removes an earlier button first
    EXPECT_TRUE(s.world.log.Contains("CallOnStarted[https://games.test/mobile.html]"));
    EXPECT_TRUE(s.world.log.Contains("CallOnLoaded[https://games.test/mobile.html]"));
    EXPECT_NE(std::find_if(s.view->asked.begin(), s.view->asked.end(),
                           [](const std::string& a) { return a.find("'ua='+navigator.userAgent") != std::string::npos; }),
              s.view->asked.end());
}

TEST(WebGame, PageMessagesErrorsAndTheBridgesOrigin)
{
    struct Case {
        const char* what;
        std::function<void(const platform::WebViewCallbacks&)> page;
        const char* status;
        const char* screen;
        const char* logged;
    };
    const Case cases[] = {
        {"another message", [](auto& p) { p.onMessage("score=7", "https://games.test/mobile.html#x"); }, "score=7",
         "Nesquel", "CallFromJS[score=7]"},
        {"close", [](auto& p) { p.onMessage("closeWebView", "https://GAMES.test/other.html"); }, "", "MainMenu",
         "CallFromJS[closeWebView]"},
        {"close from another site", [](auto& p) { p.onMessage("closeWebView", "https://ads.test/frame.html"); }, "",
         "Nesquel", "is ignored"},
        {"close from another port", [](auto& p) { p.onMessage("closeWebView", "https://games.test:8443/"); }, "",
         "Nesquel", "is ignored"},
        {"page error", [](auto& p) { p.onError("Could not connect"); }, "Could not connect", "Nesquel",
         "CallOnError[Could not connect]"},
        {"HTTP error", [](auto& p) { p.onHttpError("HTTP 404"); }, "HTTP 404", "Nesquel", "CallOnHttpError[HTTP 404]"},
        {"window closed", [](auto& p) { p.onClosed(); }, "", "MainMenu", "Loaded URL"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each row, so that neither a log line nor a screen change from an earlier
        // row can satisfy a later one.
        WebGameWorld s("https://games.test/mobile.html");
        s.view->initialized = true;
        s.world.Frame();
        c.page(s.Page());
        s.world.Frame();
        s.world.Frame();
        EXPECT_EQ(s.world.Screen(), c.screen);
        // The status label belongs to the game's screen, so it can be read just in the rows that
        // stay there; rows that end in the lobby leave their status text unused.
        if (std::string_view(c.screen) == "Nesquel") {
            EXPECT_EQ(s.Status(), c.status);
        }
        EXPECT_TRUE(s.world.log.Contains(c.logged));
    }
}

TEST(WebGame, TheBackKeyReturnsToTheLobby)
{
    WebGameWorld s("https://games.test/mobile.html");
    s.view->initialized = true;
    s.world.Frame();
    // Escape plays the back key here, and it has to work without a message from the page.
    eng::Input::Of(*s.world.engine).Press(eng::Key::Escape);
    s.world.Frame();
    s.world.Frame();
    EXPECT_EQ(s.world.Screen(), "MainMenu");
}

TEST(WebGame, AnEmptyAddressShowsAnErrorAndLoadsNothing)
{
    WebGameWorld s("");
    s.view->initialized = true;
    s.world.Frame();
    EXPECT_EQ(s.Status(), "The web game has no address.");
    // Other requests to the view are allowed; what must be absent is an entry that starts with
    // "load ", which is what finding it at position 0 tests.
    EXPECT_TRUE(std::none_of(s.view->asked.begin(), s.view->asked.end(),
                             [](const std::string& a) { return a.rfind("load ", 0) == 0; }));
}

TEST(WebGame, TheDesktopOpensNoView)
{
    WebGameWorld s("https://games.test/mobile.html", false);
    s.world.StepFor(0.2);
    // The factory is what sets this pointer, so null shows that it was not called; Page() must not
    // be used in this state.
    EXPECT_EQ(s.view, nullptr);
}

}  // namespace
