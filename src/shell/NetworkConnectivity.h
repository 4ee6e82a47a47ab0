#pragma once
// The connectivity watch: once a second it asks the platform whether the network is there, and
// when it is gone on any screen but "Login" it returns there and shows "No Internet Connection!"
// on the login screen's message line. NetworkConnectivityBinder hands each screen's line over.

#include "engine/Behaviour.h"
#include "engine/Controls.h"
#include "engine/Handle.h"
#include "engine/Registry.h"
#include "engine/Singleton.h"

class NetworkConnectivity final : public eng::Surviving<NetworkConnectivity> {
public:
    /// The current screen's message line, as last handed over by a binder; may be gone.
    eng::Handle<eng::Label> m_MessageText;

    void Start() override;

    /// False exactly when the platform reports the network as not reachable.
    bool IsInternetAvailable() const;
    /// Puts "No Internet Connection!" on the handed-over line, when there is one.
    void ShowMessage();

private:
    eng::Routine CheckInternetRoutine();
};

/// Hands the screen's message line to the connectivity watch when the screen starts.
class NetworkConnectivityBinder final : public eng::Behaviour {
public:
    /// Path of the screen's message line (the field is spelled so).
    std::string messgaeBox;

    void Read(const eng::Props& props);
    void Start() override;
};

namespace shell {
/// The watch's answer, or true when there is no watch (callers go on as if the network were there).
bool InternetAvailable();
}  // namespace shell
