#pragma once
// What the shell takes from the program around it: the HTTP client, the key-value store, the
// secure credential storage, reachability, the browser launcher, the presence client factory,
// this device's identifier and the build kind. The program fills it once at start-up (tests per
// case, through ScopedServices); the shell's behaviours only read it.

#include <filesystem>
#include <functional>
#include <string>

#include "platform/WebView.h"

#include "platform/socketio/ISocketClient.h"

namespace platform {
class IHttp;
class IStore;
class ICredentials;
class IReachability;
class ILauncher;
class IRealtimeDb;
}  // namespace platform

namespace shell {

struct Services {
    platform::IHttp* http = nullptr;
    platform::IStore* store = nullptr;
    /// Where the remembered password lives; without it the password is never remembered.
    platform::ICredentials* credentials = nullptr;
    /// Without it the network counts as reachable.
    platform::IReachability* reachability = nullptr;
    /// Opens the external lottery site; without it the site is not opened.
    platform::ILauncher* launcher = nullptr;
    /// The hosted realtime database of the remote switch; without it the switch's target stays hidden.
    platform::IRealtimeDb* realtimeDb = nullptr;
    /// Makes the web game's view (mobile kind); without it the web game cannot be shown.
    platform::WebViewFactory webViewFactory;
    /// The terminal's install folder (the desktop launcher's "ExternalApps" is in it); empty:
    /// the folder of the running program.
    std::filesystem::path installDir;
    /// Makes the presence client; without it the presence socket never connects.
    platform::SocketClientFactory socketFactory;
    /// This device's unique identifier.
    std::function<std::string()> deviceId;
    /// The build kind DeviceCheck takes when it is created (the build's own by default).
    bool isMobileBuild = TERMINAL_MOBILE != 0;
    /// Keeps the screen from going to sleep while the terminal runs (the window's part).
    std::function<void()> keepScreenAwake;
};

/// The shell's services; filled by the program before the first screen loads.
Services& ShellServices();

/// Replaces the shell's services while it lives, restoring the previous ones after (tests).
class ScopedServices {
public:
    explicit ScopedServices(Services services);
    ~ScopedServices();
    ScopedServices(const ScopedServices&) = delete;
    ScopedServices& operator=(const ScopedServices&) = delete;

private:
    Services m_previous;
};

/// This device's identifier from the services ("" when none is set).
std::string LocalDeviceId();

}  // namespace shell
