/*
 * Shows the web game in a platform web view on mobile devices, with a close button injected into
 * the page. Start launches StartUp, which creates the view, waits until it is initialized, then
 * loads either a web address or a page copied from the assets. Events return through callbacks,
 * and Update pumps the view. OnMessage compares a sender with m_loaded, so that is set before each
 * LoadURL. The Escape key, the page's button and the view's own closing all end in CloseWebView,
 * which goes back to the main menu.
 */
#include "shell/SampleWebView.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Tween.h"
#include "platform/Device.h"
#include "shell/DeviceCheck.h"
#include "shell/GamesLoadManager.h"
#include "shell/Services.h"

namespace {

// scheme://host[:port] in lower case; "" for a text that is no absolute address.
std::string Origin(std::string_view url)
{
    const std::size_t scheme = url.find("://");
    if (scheme == std::string_view::npos || scheme == 0)
        return {};
    const std::size_t end = url.find_first_of("/?#", scheme + 3);
    std::string origin(url.substr(0, end));
    std::transform(origin.begin(), origin.end(), origin.begin(), [](unsigned char c) { return std::tolower(c); });
    return origin;
}

std::string SpacesEscaped(std::string text)
{
    // The loop ends because the replacement holds no space: "a b c" becomes "a%20b%20c".
    for (std::size_t at; (at = text.find(' ')) != std::string::npos;)
        text.replace(at, 1, "%20");
    return text;
}

}  // namespace

void SampleWebView::Read(const eng::Props& props) { m_statusPath = props.Get<std::string>("status", m_statusPath); }

void SampleWebView::Start()
{
    status = m_statusPath.empty() ? nullptr : TryFind<eng::Label>(m_statusPath);
    StartRoutine(StartUp());
}

std::string SampleWebView::CloseButtonScript()
{
    return std::string(R"JS((function () {
  var id = ')JS") + kCloseButtonId + R"JS(';
  var old = document.getElementById(id);
  if (old) old.remove();
  if (!document.body) return;
  var b = document.createElement('button');
  b.id = id;
  b.textContent = '\u2715';
  b.style.cssText = 'position:fixed;top:8px;right:28px;width:40px;height:34px;background:rgb(191, 0, 0);' +
    'color:white;border:none;border-radius:4px;font-size:20px;font-weight:bold;text-align:center;' +
    'line-height:34px;z-index:999999;cursor:pointer;font-family:Arial, sans-serif;' +
    '-webkit-tap-highlight-color:transparent;';
  b.onclick = function () {
    var h = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.terminal;
    if (h) h.postMessage('closeWebView');
  };
  document.body.appendChild(b);
})();)JS";
}

eng::Routine SampleWebView::StartUp()
{
    // 1.
    Log::Info("Loaded URL : {}", DynamicWebURL::CurrentURL);
    // A copy, so the later steps do not depend on the shared value staying the same.
    Url = DynamicWebURL::CurrentURL;
    const DeviceCheck* device = DeviceCheck::Instance();
    if (device == nullptr || !device->isMobile) {
        Log::Info("The web view belongs to the mobile build; the desktop opens the web game through its launcher.");
        co_return;
    }
    // 2.
    const auto& factory = shell::ShellServices().webViewFactory;
    // Remains the logged reason when no factory is set; a factory that fails can put its own
    // reason here.
    std::string why = "this build has no web view";
    platform::WebViewCallbacks callbacks;
    // The callbacks ask this handle at each call instead of keeping `this`, so an event that
    // arrives after the behaviour has gone is dropped.
    const eng::Handle<SampleWebView> self(this);
    callbacks.onMessage = [self](const std::string& message, const std::string& page) {
        if (auto* me = self.Get())
            me->OnMessage(message, page);
    };
    const auto toStatus = [self](const char* name) {
        return [self, name](const std::string& message) {
            Log::Info("{}[{}]", name, message);
            if (auto* me = self.Get())
                me->ShowStatus(message);
        };
    };
    callbacks.onError = toStatus("CallOnError");
    callbacks.onHttpError = toStatus("CallOnHttpError");
    callbacks.onLoaded = [self](const std::string& url) {
        Log::Info("CallOnLoaded[{}]", url);
        if (auto* me = self.Get(); me && me->webViewObject) {
            // The page answers with a message starting "ua=", which comes back through OnMessage
            // and, being no close command, is shown as status text.
            me->webViewObject->EvaluateJS(
                "(function(){var h=window.webkit&&window.webkit.messageHandlers&&window.webkit.messageHandlers.terminal;"
                "if(h)h.postMessage('ua='+navigator.userAgent);})();");
            me->InjectCloseButton();
        }
    };
    callbacks.onStarted = [self](const std::string& url) {
        Log::Info("CallOnStarted[{}]", url);
        // The document may have no body this early, in which case the script does nothing and the
        // injection in onLoaded supplies the button. When both succeed, the script removes the old
        // button first, so one remains.
        if (auto* me = self.Get())
            me->InjectCloseButton();
    };
    callbacks.onClosed = [self] {
        if (auto* me = self.Get())
            me->CloseWebView();
    };
    webViewObject = factory ? factory(std::move(callbacks), why) : nullptr;
    if (!webViewObject) {
        Log::Error("❌ The web game cannot be shown: {}", why);
        ShowStatus("The web game cannot be shown on this terminal.");
        co_return;
    }
    // 3.
    co_await eng::WaitUntil([this] { return webViewObject == nullptr || webViewObject->IsInitialized(); });
    if (!webViewObject)
        co_return;
    // 4.
    webViewObject->SetMargins(0, 0, 0, 0);
    webViewObject->SetTextZoom(100);
    webViewObject->SetVisibility(true);
    // 5.
    if (Url.rfind("http", 0) == 0) {
        // Searching backwards from position 0 matches only at the beginning, so "http" further
        // inside the text does not count.
        m_loaded = SpacesEscaped(Url);
        webViewObject->LoadURL(m_loaded);
        co_return;
    }
    // An empty address names no page: trying one would only show nothing.
    if (Url.empty()) {
        Log::Error("❌ The web game has no address: open it from the lobby.");
        ShowStatus("The web game has no address.");
        co_return;
    }
    // 6.
    m_loaded = LocalPage(Url);
    // Empty means that the HTML file itself could not be copied.
    if (m_loaded.empty()) {
        Log::Error("❌ The page \"{}\" is not among the assets.", Url);
        ShowStatus("The web game's page is missing.");
        co_return;
    }
    webViewObject->LoadURL(m_loaded);
}

std::string SampleWebView::LocalPage(const std::string& name)
{
    namespace fs = std::filesystem;
    // The name may come from outside: it is reduced to one plain file name first.
    const std::string page = platform::SafeFileName(name);
    const fs::path from = Eng().AssetsDir();
    const fs::path to = platform::Folders::FromEnvironment().cache / "webview";
    std::error_code ec;
    fs::create_directories(to, ec);
    // For "game.html" this copies game.jpg, game.js and game.html. The HTML file comes last
    // because its result alone decides: the error code of a missing picture or script is
    // overwritten by the next copy.
    for (const char* extension : {".jpg", ".js", ".html"}) {
        std::string file = page;
        if (const auto at = file.rfind(".html"); at != std::string::npos)
            file.replace(at, 5, extension);
        // Overwriting refreshes the cached copy at each start, so a changed asset takes effect.
        fs::copy_file(from / file, to / file, fs::copy_options::overwrite_existing, ec);
        // The view makes this a comparison of text; two plain character pointers would be compared
        // by address.
        if (std::string_view(extension) == ".html")
            return ec ? std::string() : SpacesEscaped("file://" + (to / file).string());
    }
    return {};
}

void SampleWebView::Update()
{
    if (webViewObject)
        webViewObject->Pump();
    if (eng::Input::Of(Eng()).GetKeyDown(eng::Key::Escape))
        CloseWebView();
}

void SampleWebView::OnDestroy() { webViewObject.reset(); }

void SampleWebView::OnMessage(const std::string& message, const std::string& pageUrl)
{
    Log::Info("CallFromJS[{}]", message);
    // Only the page we loaded may steer the terminal; frames of other sites are ignored.
    if (Origin(pageUrl).empty() || Origin(pageUrl) != Origin(m_loaded)) {
        Log::Warning("⚠ A page message from {} is ignored (the web game is {})", pageUrl, m_loaded);
        return;
    }
    // The text must equal the one posted by the button in CloseButtonScript; the two change
    // together.
    if (message == "closeWebView")
        CloseWebView();
    else
        ShowStatus(message);
}

void SampleWebView::ShowStatus(const std::string& message)
{
    // Null when no status label is configured or found; messages are then not displayed.
    auto* label = status.Get();
    if (label == nullptr)
        return;
    label->text = message;
    // Its animation: a short pulse.
    label->Object().Rect().scale = {1.15F, 1.15F};
    // Eases from the 1.15 set above back to normal size, so each new message restarts the pulse.
    eng::ScaleTo(label->Object(), 1.0F, {.seconds = 0.3, .ease = eng::Ease::OutQuad});
}

void SampleWebView::InjectCloseButton()
{
    if (webViewObject)
        webViewObject->EvaluateJS(CloseButtonScript());
}

void SampleWebView::CloseWebView()
{
    if (m_closing)
        return;
    // Set before anything is torn down, so a second close request cannot load the menu again.
    m_closing = true;
    if (webViewObject) {
        webViewObject->SetVisibility(false);
        webViewObject.reset();
    }
    // Reached without a view too, so Escape still leads back after a failed start or on a desktop.
    Eng().LoadScreen("MainMenu");
}
