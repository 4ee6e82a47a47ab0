/*
 * Keeps the presence connection open and turns a clash answer into a return to the login screen.
 * Awake derives the address that Start then connects to; once connected, a routine sends the
 * stored user and device, and each answer is parsed on the client's worker but acted on in the
 * main thread. Refused and lost connections meet in Unreachable, which schedules the next
 * ConnectSocket. Pause, sign-out and a clash stop both the status and the retry routine before
 * disposing of the socket, so neither timer can use or reopen it.
 */
#include "shell/SocketIOManager.h"

#include <algorithm>
#include <utility>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/Store.h"
#include "shell/Addresses.h"
#include "shell/ApiConfig.h"
#include "shell/Records.h"
#include "shell/Services.h"
#include "shell/SignInReturn.h"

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

void SocketIOManager::Read(const eng::Props& props)
{
    isExeCheck = props.Get<bool>("isExeCheck", isExeCheck);
    m_UnreachableNotice = props.Get<std::string>("m_UnreachableNotice", m_UnreachableNotice);
}

// On either failure serverUrl keeps its empty default, and ConnectSocket then declines to open
// anything.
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

void SocketIOManager::Start()
{
    ShowUnreachable(false);
    ConnectSocket();
}

void SocketIOManager::ShowUnreachable(bool shown)
{
    if (eng::SceneObject* notice = Object().FindChild(m_UnreachableNotice))
        notice->SetActive(shown);
}

void SocketIOManager::Unreachable()
{
    ShowUnreachable(true);
    // One outage may be reported more than once; while a wait is running, further reports neither
    // add a second retry nor double the wait.
    if (m_retry.Running())
        return;
    const double wait = m_nextRetrySeconds;
    // Successive waits are 1, 2, 4, 8, 10 and 10 s, until StopRetrying puts the next one back to 1
    // s.
    m_nextRetrySeconds = std::min(m_nextRetrySeconds * 2, kLongestRetrySeconds);
    Log::Info("The presence socket tries again in {} s.", wait);
    m_retry = StartRoutine(RetryAfter(wait));
}

eng::Routine SocketIOManager::RetryAfter(double seconds)
{
    co_await eng::WaitRealSeconds(seconds);
    ConnectSocket();
}

void SocketIOManager::StopRetrying()
{
    StopRoutine(m_retry);
    m_nextRetrySeconds = kFirstRetrySeconds;
}

void SocketIOManager::DisposeSocket()
{
    if (!socket)
        return;
    Log::Info("..Disposing previous socket connection...");
    socket->Disconnect();
    socket.reset();
}

// Leaves a connected socket alone, but drops and replaces one that is not connected, including one
// still connecting. Without an address or a client it returns without scheduling a retry.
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
    // Read for each new connection, so a reconnect carries the user stored at that moment.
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
    // The handlers capture a handle instead of a plain pointer, because the manager may be
    // destroyed before a posted handler runs.
    socket->OnConnected([self] {
        if (SocketIOManager* m = self.Get())
            m->OnConnected();
    });
    socket->OnDisconnected([self](const std::string& reason) {
        if (SocketIOManager* m = self.Get())
            m->OnDisconnected(reason);
    });
    socket->OnConnectError([self](const std::string& message) {
        Log::Error("❌ Socket.IO connection failed: {}", message);
        if (SocketIOManager* m = self.Get())
            m->Unreachable();
    });
    // Works in two stages: the outer function parses on the worker, and the function it returns
    // does the rest on the main thread. The shared pointer carries the result across, since
    // std::function needs a callable that can be copied.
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
            // Only the first entry of the list decides whether this device still holds the
            // account.
            const bool same = answer->list->front().deviceId == shell::LocalDeviceId();
            if (store) {
                // Written on every usable answer, so a matching one clears an earlier mismatch.
                store->SetInt("DeviceMismatchFlag", same ? 0 : 1);
                if (auto saved = store->Save(); !saved)
                    Log::Error("Saving the key-value store failed: {}", saved.error());
            }
            if (!same) {
                // Gives no notice time, so it records the reason without extending a notice
                // already on screen.
                shell::SignInReturn::Of(m->Eng()).Announce(shell::kSignedInElsewhere);
                m->StartRoutine(m->LoadLoginAfterDelay());
            }
        };
    });
    socket->Connect();
}

void SocketIOManager::OnConnected()
{
    Log::Info("✅ Socket Successfully connected to the Socket.IO server");
    if (auto* loader = loaderUI.Get())
        loader->SetActive(false);
    StopRetrying();
    ShowUnreachable(false);
    // Stopping the old routine first keeps a reconnect from leaving two of them sending side by
    // side.
    StopRoutine(m_status);
    m_status = StartRoutine(StatusRoutine());
}

void SocketIOManager::OnDisconnected(const std::string& reason)
{
    Log::Info("❌ Disconnected from Socket.IO Server: {}", reason);
    StopRoutine(m_status);
    // Our own leave (pause, sign-out, clash) is no outage; any other end is one.
    if (reason != "io client disconnect")
        Unreachable();
}

eng::Routine SocketIOManager::StatusRoutine()
{
    for (;;) {
        // The first report goes out as soon as the routine starts, and the one second wait follows
        // it.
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
    // A device poll's clash popup on screen keeps its full time; its own switch then comes first.
    const shell::SignInReturn& back = shell::SignInReturn::Of(Eng());
    co_await eng::WaitWhile([&back] { return back.NoticeShowing(); });
    const std::string login = isExeCheck ? "Login-Exe" : "Login";
    // Several clash answers may each start this routine, and another watcher may already be
    // switching screens, so the login screen is requested only if it is neither active nor
    // pending.
    if (Eng().ActiveScreenName() != login && Eng().PendingScreenName() != login)
        Eng().LoadScreen(login);
    StopRoutine(m_status);
    StopRetrying();
    DisposeSocket();
    // The manager survives screen changes, so it has to remove itself here or it would live on
    // behind the login screen.
    Destroy(Object());
}

void SocketIOManager::EndAfterSignOut()
{
    Log::Info("Signed out on this terminal: the presence socket closes until the next sign-in.");
    StopRoutine(m_status);
    StopRetrying();
    DisposeSocket();
    // Ends a clash return already under way as well; the lobby makes a new manager.
    Destroy(Object());
}

void SocketIOManager::OnApplicationPause(bool paused)
{
    if (paused) {
        Log::Info("App paused. Disconnecting socket...");
        StopRoutine(m_status);
        // Besides cancelling a pending retry, this makes the first wait after resuming 1 s again.
        StopRetrying();
        DisposeSocket();
        return;
    }
    Log::Info("App resumed. Checking login status...");
    // Shown until OnConnected hides it again.
    if (auto* loader = loaderUI.Get())
        loader->SetActive(true);
    StartRoutine(ReconnectAfterDelay());
}

eng::Routine SocketIOManager::ReconnectAfterDelay()
{
    // Real time, so a changed or stopped time scale cannot hold up the reconnect.
    co_await eng::WaitRealSeconds(0.5);
    ConnectSocket();
}

void SocketIOManager::OnApplicationQuit()
{
    StopRetrying();
    DisposeSocket();
}

void SocketUILoaderBinder::Read(const eng::Props& props) { m_Loader = props.Get<std::string>("m_Loader", m_Loader); }

void SocketUILoaderBinder::Start()
{
    eng::SceneObject* loader = m_Loader.empty() ? nullptr : Find<eng::SceneObject>(m_Loader);
    if (loader)
        loader->SetActive(false);
    if (SocketIOManager* manager = SocketIOManager::Instance())
        manager->loaderUI = loader;
}
