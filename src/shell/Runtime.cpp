/*
 * Creates the platform services, publishes pointers to them in ShellServices() and takes them back
 * at the end. Parts owns the objects, so the published pointers hold only while the Runtime lives.
 * Start fills Parts first, then publishes, then adds the engine system that pumps the services.
 * The destructor removes the pump before it empties the table, and the objects themselves are
 * freed last.
 */
#include "shell/Runtime.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/Credentials.h"
#include "platform/Device.h"
#include "platform/Http.h"
#include "platform/Process.h"
#include "platform/RealtimeDb.h"
#include "platform/WebView.h"
#include "platform/Store.h"
#include "platform/socketio/SocketClient.h"
#include "shell/ApiConfig.h"
#include "shell/Services.h"

namespace shell {
namespace {

// The web view's program: beside the terminal in an install, else where the build put it.
std::filesystem::path WebViewHost()
{
    // With an error code the file tests report a path that cannot be examined as no file instead
    // of throwing.
    std::error_code ec;
    if (auto self = platform::ExecutablePath()) {
        const auto beside = self->parent_path() / "terminal-webview";
        if (std::filesystem::is_regular_file(beside, ec))
            return beside;
    }
#ifdef TERMINAL_WEBVIEW_HOST
    if (std::filesystem::is_regular_file(TERMINAL_WEBVIEW_HOST, ec))
        return TERMINAL_WEBVIEW_HOST;
#endif
    return {};
}

}  // namespace

// Lives on the heap at a fixed address, because both the service table and the pump system keep
// pointers or references into it.
struct Runtime::Parts {
    platform::CurlHttp http;
    std::unique_ptr<platform::IStore> store;
    platform::SecretCredentials credentials;
    platform::RouteReachability reachability;
    platform::Launcher launcher;
    std::unique_ptr<platform::CurlRealtimeDb> realtimeDb;
    std::string deviceId;
    eng::Engine* engine = nullptr;
    eng::Engine::SystemId pumps = 0;
};

std::unique_ptr<Runtime> Runtime::Start(eng::Engine& engine, const RuntimeOptions& options)
{
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<Runtime> runtime(new Runtime());
    runtime->m_parts = std::make_unique<Parts>();
    Parts& p = *runtime->m_parts;
    p.engine = &engine;

    if (auto opened = platform::SqliteStore::Open(options.dataDir)) {
        p.store = std::move(*opened);
    } else {
        // The terminal still runs; nothing it stores outlives the process.
        Log::Error("The key-value store cannot be opened ({}); keeping values in memory only.", opened.error());
        p.store = std::make_unique<platform::MemoryStore>();
    }
    if (auto id = platform::DeviceId()) {
        p.deviceId = *id;
    } else {
        // Start goes on with an empty identifier.
        Log::Error("This device has no identifier: {}", id.error());
    }

    // An empty configDir is not joined with the file name: that would give a relative path, looked
    // up in the working folder.
    ApiConfig::SetSources({.commandLine = options.baseUrl.empty() ? std::nullopt : std::optional(options.baseUrl),
                           .userFile = options.configDir.empty() ? std::filesystem::path()
                                                                 : options.configDir / "ApiConfig.json",
                           .assetFile = options.assetsDir / "ApiConfig.json"});

    p.realtimeDb = std::make_unique<platform::CurlRealtimeDb>(options.realtimeUrl);
    Services services;
    services.http = &p.http;
    services.store = p.store.get();
    services.credentials = &p.credentials;
    services.reachability = &p.reachability;
    services.launcher = &p.launcher;
    services.realtimeDb = p.realtimeDb.get();
    // The host program is looked up at each call, not at start, and a failure returns null with
    // the reason in `error`.
    services.webViewFactory = [](platform::WebViewCallbacks callbacks, std::string& error) -> std::unique_ptr<platform::IWebView> {
        const std::filesystem::path host = WebViewHost();
        if (host.empty()) {
            error = "the web view program \"terminal-webview\" is not part of this build (WebKitGTK 4.1 was not found)";
            return nullptr;
        }
        return platform::ChildWebView::Start(host, std::move(callbacks), error);
    };
    // The closure holds its own copy of the identifier, unlike the service pointers above.
    services.deviceId = [id = p.deviceId] { return id; };
    // The closure keeps a pointer to the engine's queue, through which the socket client's work is
    // handed over.
    services.socketFactory =
        platform::SocketClient::Factory([queue = &engine.Queue()](std::function<void()> work) { queue->Post(std::move(work)); });
    ShellServices() = std::move(services);

    p.pumps = engine.AddSystem(eng::Stage::Pumps, [&p](eng::Engine&) {
        p.http.Pump();
        p.credentials.Pump();
        p.launcher.Pump();
        p.realtimeDb->Pump();
    });
    return runtime;
}

Runtime::~Runtime()
{
    if (!m_parts)
        return;
    // The engine may already be gone or replaced. The stored pointer is only compared, and the
    // call goes through the current engine when both are the same.
    if (eng::Engine* engine = eng::Engine::CurrentOrNull(); engine == m_parts->engine)
        engine->RemoveSystem(m_parts->pumps);
    // Cleared before the members are destroyed, so the table is not left pointing at freed
    // services.
    ShellServices() = Services{};
    ApiConfig::SetSources({});
}

platform::IHttp& Runtime::Http() const { return m_parts->http; }
platform::IStore& Runtime::Store() const { return *m_parts->store; }
const std::string& Runtime::DeviceId() const { return m_parts->deviceId; }

}  // namespace shell
