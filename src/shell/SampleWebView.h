#pragma once
// The web game's screen on the mobile kind: the page at DynamicWebURL::CurrentURL full-screen
// in the embedded web view, with a close button injected into the page. The page's
// "closeWebView" message, the injected button, the Escape (back) key and closing the view's
// window all return to "MainMenu"; other page messages, load errors and HTTP errors go to the
// optional status label.

#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Controls.h"
#include "engine/Handle.h"
#include "engine/Registry.h"
#include "platform/WebView.h"

class SampleWebView final : public eng::Behaviour {
public:
    /// The id of the injected close button.
    static constexpr const char* kCloseButtonId = "terminal-webview-close";

    std::string Url;
    eng::Handle<eng::Label> status;
    std::unique_ptr<platform::IWebView> webViewObject;

    /// Screen data: "status" (path of the label, optional).
    void Read(const eng::Props& props);
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void CloseWebView();
    void InjectCloseButton();
    /// The close-button script run in the page.
    static std::string CloseButtonScript();

private:
    eng::Routine StartUp();
    void OnMessage(const std::string& message, const std::string& pageUrl);
    void ShowStatus(const std::string& message);
    /// A page stored with the assets, copied to the cache folder; its address, or "" when it is
    /// not there.
    std::string LocalPage(const std::string& name);

    std::string m_statusPath;
    std::string m_loaded;  // the address loaded, whose origin the bridge trusts
    bool m_closing = false;
};
