/*
 * Polls for the network and loads "Login" when it is gone. The message line belongs to a screen,
 * not to the watch, so a binder sets m_MessageText when its screen starts and ShowMessage writes
 * to the label set last.
 */
#include "shell/NetworkConnectivity.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/Device.h"
#include "shell/Services.h"

void NetworkConnectivity::Start() { StartRoutine(CheckInternetRoutine()); }

bool NetworkConnectivity::IsInternetAvailable() const
{
    platform::IReachability* reachability = shell::ShellServices().reachability;
    // A missing reachability service counts as online, so its absence does not send the user to
    // "Login".
    return reachability == nullptr || reachability->IsReachable();
}

void NetworkConnectivity::ShowMessage()
{
    if (eng::Label* line = m_MessageText.Get())
        line->text = "No Internet Connection!";
}

eng::Routine NetworkConnectivity::CheckInternetRoutine()
{
    for (;;) {
        co_await eng::WaitSeconds(1.0);
        // Excluding "Login" keeps an outage from reloading that screen every second.
        if (!IsInternetAvailable() && Eng().ActiveScreenName() != "Login") {
            Eng().LoadScreen("Login");
            // Gives the new screen time to start and its binder to hand over the label that
            // ShowMessage writes to.
            co_await eng::WaitSeconds(0.2);
            ShowMessage();
        }
    }
}

void NetworkConnectivityBinder::Read(const eng::Props& props) { messgaeBox = props.Get<std::string>("messgaeBox", ""); }

void NetworkConnectivityBinder::Start()
{
    NetworkConnectivity* watch = NetworkConnectivity::Instance();
    if (!watch) {
        Log::Error("NetworkConnectivity instance not found; the message line is not handed over.");
        return;
    }
    watch->m_MessageText = messgaeBox.empty() ? nullptr : Find<eng::Label>(messgaeBox);
}

namespace shell {
bool InternetAvailable()
{
    const NetworkConnectivity* watch = NetworkConnectivity::Instance();
    return watch == nullptr || watch->IsInternetAvailable();
}
}  // namespace shell
