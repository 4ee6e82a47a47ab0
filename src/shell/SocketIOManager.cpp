#include "shell/SocketIOManager.h"

#include <utility>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/Store.h"
#include "shell/Addresses.h"
#include "shell/ApiConfig.h"
#include "shell/Records.h"
#include "shell/Services.h"

namespace {

std::string StoredUserId()
{
    const platform::IStore* store = shell::ShellServices().store;
    return store ? store->GetString("user_id") : std::string();
}

/// What the worker thread makes of one "statusResponse": the parsed list or the parser's message.
struct StatusAnswer {
    eng::Result<std::vector<shell::StatusResponseData>> list;
};

}  // namespace

SocketIOManager::SocketIOManager() { Log::Info("SocketIOManager created."); }

void SocketIOManager::Read(const eng::Props& props) { isExeCheck = props.Get<bool>("isExeCheck", isExeCheck); }

void SocketIOManager::Awake()
{
    const auto config = ApiConfig::Load();
    if (!config) {
        Log::Error("ApiConfig not found in Resources");
        return;
    }
    m_BaseUrl = config->baseUrl;
    const shell::SocketAddress address = shell::SocketAddressFromRoot(m_BaseUrl);
    if (!address.error.empty()) {
        Log::Error("Invalid base URL format: {} | Error: {}", m_BaseUrl, address.error);
        return;
    }
    serverUrl = address.url;
}

void SocketIOManager::Start() { ConnectSocket(); }

void SocketIOManager::DisposeSocket()
{
    if (!socket)
        return;
    Log::Info("..Disposing previous socket connection...");
    socket->Disconnect();
    socket.reset();
}

void SocketIOManager::ConnectSocket()
{
    if (socket && socket->IsConnected()) {
        Log::Info("...⚠️ Socket already connected. Skipping ConnectSocket.");
        return;
    }
    DisposeSocket();
    Log::Info("++Connecting to Socket.IO server...");
    const auto& factory = shell::ShellServices().socketFactory;
    if (serverUrl.empty() || !factory) {
        Log::Error("❌ No socket address or client; the presence socket stays closed.");
        return;
    }
    platform::SocketOptions options;
    options.root = serverUrl;
    options.path = "/socket.io";
    options.query = {{"userId", StoredUserId()}};
    options.connectTimeout = std::chrono::seconds(20);
    socket = factory(std::move(options));
    if (!socket) {
        Log::Error("❌ The presence client could not be made.");
        return;
    }

    // Every handler runs on the main thread (the client posts them); the parser alone runs on
    // the client's worker and touches nothing but its argument list.
    const eng::Handle<SocketIOManager> self(this);
    socket->OnConnected([self] {
        if (SocketIOManager* m = self.Get())
            m->OnConnected();
    });
    socket->OnDisconnected([self](const std::string& reason) {
        if (SocketIOManager* m = self.Get())
            m->OnDisconnected(reason);
    });
    socket->OnConnectError([](const std::string& message) {
        Log::Error("❌ Socket.IO connection failed: {}", message);
    });
    socket->OnParsed("statusResponse", [self](const nlohmann::json& args) -> std::function<void()> {
        auto answer = std::make_shared<StatusAnswer>(StatusAnswer{shell::ReadStatusResponseList(args)});
        return [self, answer] {
            SocketIOManager* m = self.Get();
            if (!m)
                return;
            if (!answer->list) {
                Log::Error("❌ Error parsing statusResponse: {}", answer->list.error());
                return;
            }
            if (answer->list->empty()) {
                Log::Warning("⚠️ statusResponse is empty.");
                return;
            }
            platform::IStore* store = shell::ShellServices().store;
            const bool same = answer->list->front().deviceId == shell::LocalDeviceId();
            if (store) {
                store->SetInt("DeviceMismatchFlag", same ? 0 : 1);
                if (auto saved = store->Save(); !saved)
                    Log::Error("Saving the key-value store failed: {}", saved.error());
            }
            if (!same)
                m->StartRoutine(m->LoadLoginAfterDelay());
        };
    });
    socket->Connect();
}

void SocketIOManager::OnConnected()
{
    Log::Info("✅ Socket Successfully connected to the Socket.IO server");
    if (auto* loader = loaderUI.Get())
        loader->SetActive(false);
    StopRoutine(m_status);
    m_status = StartRoutine(StatusRoutine());
}

void SocketIOManager::OnDisconnected(const std::string& reason)
{
    Log::Info("❌ Disconnected from Socket.IO Server: {}", reason);
    StopRoutine(m_status);
}

eng::Routine SocketIOManager::StatusRoutine()
{
    for (;;) {
        if (socket && socket->IsConnected())
            EmitCheckStatus();
        co_await eng::WaitSeconds(1.0);
    }
}

void SocketIOManager::EmitCheckStatus()
{
    if (!socket || !socket->IsConnected()) {
        Log::Error("⚠️ Socket not connected. Cannot emit checkStatus.");
        return;
    }
    socket->Emit("checkStatus", shell::UserIdPayload(StoredUserId(), shell::LocalDeviceId()));
}

eng::Routine SocketIOManager::LoadLoginAfterDelay()
{
    co_await eng::WaitSeconds(1.0);
    Eng().LoadScreen(isExeCheck ? "Login-Exe" : "Login");
    StopRoutine(m_status);
    DisposeSocket();
    Destroy(Object());
}

void SocketIOManager::EndAfterSignOut()
{
    Log::Info("Signed out on this terminal: the presence socket closes until the next sign-in.");
    StopRoutine(m_status);
    DisposeSocket();
    // Ends a clash return already under way as well; the lobby makes a new manager.
    Destroy(Object());
}

void SocketIOManager::OnApplicationPause(bool paused)
{
    if (paused) {
        Log::Info("App paused. Disconnecting socket...");
        StopRoutine(m_status);
        DisposeSocket();
        return;
    }
    Log::Info("App resumed. Checking login status...");
    if (auto* loader = loaderUI.Get())
        loader->SetActive(true);
    StartRoutine(ReconnectAfterDelay());
}

eng::Routine SocketIOManager::ReconnectAfterDelay()
{
    co_await eng::WaitRealSeconds(0.5);
    ConnectSocket();
}

void SocketIOManager::OnApplicationQuit() { DisposeSocket(); }

void SocketUILoaderBinder::Read(const eng::Props& props) { m_Loader = props.Get<std::string>("m_Loader", m_Loader); }

void SocketUILoaderBinder::Start()
{
    eng::SceneObject* loader = m_Loader.empty() ? nullptr : Find<eng::SceneObject>(m_Loader);
    if (loader)
        loader->SetActive(false);
    if (SocketIOManager* manager = SocketIOManager::Instance())
        manager->loaderUI = loader;
}
