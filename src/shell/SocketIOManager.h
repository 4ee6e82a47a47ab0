#pragma once
// The presence socket: one Socket.IO connection to the server root that reports the stored user
// and this device once a second ("checkStatus") and returns to the login screen when the server
// answers ("statusResponse") that another device holds the account. Dropped on pause and quit,
// opened again on resume. A connection the server ends or refuses is tried again, after waits
// that double up to a ceiling, and the notice under the manager's object (it survives with it,
// over every screen) says the server cannot be reached until a connection is made.
// SocketUILoaderBinder hands each screen's loader overlay over.

#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Handle.h"
#include "engine/Registry.h"
#include "engine/Singleton.h"
#include "platform/socketio/ISocketClient.h"

class SocketIOManager final : public eng::Surviving<SocketIOManager> {
public:
    SocketIOManager();

    std::string m_BaseUrl;
    /// The socket address derived from the root; empty when there is none.
    std::string serverUrl;
    std::unique_ptr<platform::ISocketClient> socket;
    /// The current screen's loader overlay, handed over by its binder; may be gone.
    eng::Handle<eng::SceneObject> loaderUI;
    /// Returns to "Login-Exe" instead of "Login" after a clash (screen data).
    bool isExeCheck = false;
    /// Name of the child object shown while the server cannot be reached (screen data).
    std::string m_UnreachableNotice = "ServerUnreachable";

    /// The first wait before a connection is tried again, and the ceiling the doubling stops at.
    static constexpr double kFirstRetrySeconds = 1.0;
    static constexpr double kLongestRetrySeconds = 10.0;

    void Read(const eng::Props& props);
    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

    void ConnectSocket();
    /// The terminal's own sign-out ended the session: the channel of that account ends here, so
    /// the server's answer that nobody holds the account any more is not taken for a clash.
    void EndAfterSignOut();
    void EmitCheckStatus();
    eng::Routine LoadLoginAfterDelay();

private:
    void DisposeSocket();
    void OnConnected();
    void OnDisconnected(const std::string& reason);
    eng::Routine StatusRoutine();
    eng::Routine ReconnectAfterDelay();
    /// The connection was lost or refused: show the notice and try again after the next wait.
    void Unreachable();
    eng::Routine RetryAfter(double seconds);
    void StopRetrying();
    void ShowUnreachable(bool shown);

    eng::RoutineHandle m_status;
    eng::RoutineHandle m_retry;
    double m_nextRetrySeconds = kFirstRetrySeconds;
};

/// Hands the screen's loader overlay to the presence socket and hides it when the screen starts.
class SocketUILoaderBinder final : public eng::Behaviour {
public:
    /// Path of the screen's loader overlay.
    std::string m_Loader;

    void Read(const eng::Props& props);
    void Start() override;
};
