/*
 * Fills the lobby header and watches the account's device binding. Start looks up the labels,
 * buttons and panels, shows the stored name, requests the balance once and wires the clicks.
 * Beside that, a poll asks the server which device holds the account, and an answer naming another
 * one shows a popup and then loads "Login". Replies arrive in coroutines, so a label is fetched
 * through its handle again before it is written.
 */
#include "shell/MainMenuManager.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/Http.h"
#include "platform/Store.h"
#include "platform/Url.h"
#include "shell/ApiConfig.h"
#include "shell/Records.h"
#include "shell/Requests.h"
#include "shell/Services.h"
#include "shell/SignInReturn.h"

namespace Corvane {
namespace {

// Without a store the fallback is returned, so callers need no null test of their own.
std::string StoredText(std::string_view key, std::string_view fallback = "")
{
    const platform::IStore* store = shell::ShellServices().store;
    return store ? store->GetString(key, fallback) : std::string(fallback);
}

}  // namespace

void MainMenuManager::Read(const eng::Props& props)
{
    // The current value is the default, so screen data need name only the paths that differ from
    // those in Paths.
    auto path = [&](const char* key, std::string& out) { out = props.Get<std::string>(key, out); };
    path("m_UsernameText", m_paths.usernameText);
    path("m_BalanceText", m_paths.balanceText);
    path("m_CloseButton", m_paths.closeButton);
    path("m_RefreshButton", m_paths.refreshButton);
    path("m_ChangePassword", m_paths.changePassword);
    path("m_CloseChangePassButton", m_paths.closeChangePassButton);
    path("m_ChangePasswordPanel", m_paths.changePasswordPanel);
    path("m_InfoButton", m_paths.infoButton);
    path("m_InfoCloseButton", m_paths.infoCloseButton);
    path("m_InfoPanel", m_paths.infoPanel);
    path("UserAlreadyLoginPopup", m_paths.userAlreadyLoginPopup);
}

void MainMenuManager::SetShown(const eng::Handle<eng::SceneObject>& object, bool shown)
{
    if (auto* o = object.Get())
        o->SetActive(shown);
}

void MainMenuManager::Start()
{
    m_UsernameText = Find<eng::Label>(m_paths.usernameText);
    m_BalanceText = Find<eng::Label>(m_paths.balanceText);
    m_CloseButton = Find<eng::Button>(m_paths.closeButton);
    m_RefreshButton = Find<eng::Button>(m_paths.refreshButton);
    // The panels arrive with their own screens' work; until then their buttons may find nothing.
    m_ChangePassword = TryFind<eng::Button>(m_paths.changePassword);
    m_CloseChangePassButton = TryFind<eng::Button>(m_paths.closeChangePassButton);
    m_ChangePasswordPanel = TryFind<eng::SceneObject>(m_paths.changePasswordPanel);
    m_InfoButton = TryFind<eng::Button>(m_paths.infoButton);
    m_InfoCloseButton = TryFind<eng::Button>(m_paths.infoCloseButton);
    m_InfoPanel = TryFind<eng::SceneObject>(m_paths.infoPanel);
    UserAlreadyLoginPopup = TryFind<eng::SceneObject>(m_paths.userAlreadyLoginPopup);

    // Has to come before the device poll and the balance request, since both append their paths to
    // m_BaseUrl.
    ApiConfig::TakeRoot(m_BaseUrl, true);

    // 1.
    SetShown(UserAlreadyLoginPopup, false);
    SetShown(m_InfoPanel, false);
    // 2.
    localDeviceId = shell::LocalDeviceId();
    // 3.
    StartDeviceCheckLoop();
    // 4.
    if (auto* name = m_UsernameText.Get())
        name->text = StoredText("username", "Unknown");
    // 5.
    if (auto* balance = m_BalanceText.Get())
        balance->text = "Loading...";
    // Without a stored id no request is made, and the label goes straight from "Loading..." to
    // "Balance: N/A".
    const std::string userId = StoredText("user_id");
    if (userId.empty()) {
        if (auto* balance = m_BalanceText.Get())
            balance->text = "Balance: N/A";
        Log::Warning("User ID not found. Cannot fetch balance.");
    } else {
        StartRoutine(FetchBalance(userId));
    }
    // 6.
    if (auto* b = m_ChangePassword.Get())
        b->onClick.AddListener(*this, [this] { SetShown(m_ChangePasswordPanel, true); });
    if (auto* b = m_CloseChangePassButton.Get())
        b->onClick.AddListener(*this, [this] { SetShown(m_ChangePasswordPanel, false); });
    if (auto* b = m_InfoButton.Get())
        b->onClick.AddListener(*this, [this] { SetShown(m_InfoPanel, true); });
    if (auto* b = m_InfoCloseButton.Get())
        b->onClick.AddListener(*this, [this] { SetShown(m_InfoPanel, false); });
    // The click only changes the screen; nothing here clears the stored user_id or username.
    if (auto* b = m_CloseButton.Get())
        b->onClick.AddListener(*this, [this] {
            Log::Info("Close Button Clicked");
            Eng().LoadScreen("Login");
        });
    // Loading the active screen again is the refresh: its new Start reads the name and requests
    // the balance afresh.
    if (auto* b = m_RefreshButton.Get())
        b->onClick.AddListener(*this, [this] { Eng().LoadScreen(std::string(Eng().ActiveScreenName())); });
}

// A second call while the loop runs does nothing, so polls do not pile up. m_BaseUrl and
// localDeviceId must be set first, because the loop uses both.
void MainMenuManager::StartDeviceCheckLoop()
{
    if (!m_poll.Running())
        m_poll = StartRoutine(DeviceIdCheckerLoop());
}

// userId is taken by value because the coroutine can outlive its caller; a reference to the local
// in Start would dangle once Start returned.
eng::Routine MainMenuManager::FetchBalance(std::string userId)
{
    const platform::HttpResponse reply = co_await shell::Send(
        platform::HttpRequest::Get(platform::Url::Append(m_BaseUrl, balanceApiBaseUrl, userId)), *this);
    // A balance can fail on two levels: the request itself, tested here, and a readable reply
    // whose success is false, tested further down. Both show "Balance: Error".
    if (!reply.ok) {
        if (auto* label = m_BalanceText.Get())
            label->text = "Balance: Error";
        Log::Error("Failed to fetch balance: {}", reply.error);
        co_return;
    }
    Log::Info("Balance Response: {}", reply.body);
    const auto balance = shell::ReadBalanceResponse(reply.body);
    if (!balance) {
        Log::Error("❌ Error parsing balance response: {}", balance.error());
        co_return;
    }
    if (balance->success) {
        if (auto* label = m_BalanceText.Get())
            label->text = std::to_string(balance->balance);
    } else {
        if (auto* label = m_BalanceText.Get())
            label->text = "Balance: Error";
        Log::Warning("Balance fetch failed: {}", reply.body);
    }
}

eng::Routine MainMenuManager::DeviceIdCheckerLoop()
{
    // The pause begins after the reply has been dealt with, so requests do not overlap; a reply
    // that takes 1 s makes the period 3 s. The user id is read from the store anew on each turn.
    for (;;) {
        co_await shell::GetRequest(platform::Url::Append(m_BaseUrl, m_CheckDeviceIdUrl, StoredText("user_id")), *this,
                                   [this](std::string_view body) { OnDeviceCheck(body); });
        co_await eng::WaitSeconds(2.0);
    }
}

void MainMenuManager::OnDeviceCheck(std::string_view body)
{
    const auto deviceId = shell::ReadDeviceCheckDeviceId(body);
    if (!deviceId) {
        Log::Error("❌ Error parsing CheckDeviceId response: {}", deviceId.error());
        return;
    }
    // An empty id gives nothing to compare and is let pass. With the local id "A1", a reply of
    // "B2" starts the redirect, while "A1" or an empty one does not.
    if (!deviceId->empty() && *deviceId != localDeviceId)
        StartRoutine(ShowPopupAndRedirect());
}

eng::Routine MainMenuManager::ShowPopupAndRedirect()
{
    SetShown(UserAlreadyLoginPopup, true);
    shell::SignInReturn::Of(Eng()).Announce(shell::kSignedInElsewhere, 2.0);
    // Without this wait the screen change would follow at once and the popup could not be read.
    co_await eng::WaitSeconds(2.0);
    Eng().LoadScreen("Login");
}

}  // namespace Corvane
