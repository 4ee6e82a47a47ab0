/*
 * Runs the password panel from click to outcome. Start resolves the screen objects from the paths
 * that Read may have changed, takes the server root and connects the buttons. A click passes the
 * local checks and then starts the ChangePassword routine, which posts the request, waits for the
 * reply and turns it into one message and colour. After a success the fields are cleared and, if
 * the user asked to be remembered, the stored password is replaced too.
 */
#include "shell/ChangePasswordManager.h"

#include "engine/Log.h"
#include "platform/Credentials.h"
#include "platform/Http.h"
#include "platform/Store.h"
#include "shell/ApiConfig.h"
#include "shell/PanelRecords.h"
#include "shell/Requests.h"
#include "shell/Services.h"
#include "shell/UserLoginManager.h"

namespace Corvane {

void ChangePasswordManager::Read(const eng::Props& props)
{
    // Each path falls back to its present value, so screen data needs to name only the objects
    // that differ from the defaults.
    auto path = [&](const char* key, std::string& out) { out = props.Get<std::string>(key, out); };
    path("m_OldPassword", m_paths.oldPassword);
    path("m_NewPassword", m_paths.newPassword);
    path("m_ConfirmPassword", m_paths.confirmPassword);
    path("m_ChangePasswordButton", m_paths.changeButton);
    path("m_Close", m_paths.close);
    path("m_MessageText", m_paths.messageText);
    path("m_ChangePasswordPanel", m_paths.panel);
}

void ChangePasswordManager::Start()
{
    m_OldPassword = Find<eng::InputField>(m_paths.oldPassword);
    m_NewPassword = Find<eng::InputField>(m_paths.newPassword);
    m_ConfirmPassword = Find<eng::InputField>(m_paths.confirmPassword);
    m_ChangePasswordButton = Find<eng::Button>(m_paths.changeButton);
    m_Close = Find<eng::Button>(m_paths.close);
    m_MessageText = Find<eng::Label>(m_paths.messageText);
    m_ChangePasswordPanel = Find<eng::SceneObject>(m_paths.panel);

    // A missing root is logged by TakeRoot and leaves m_BaseUrl as it was; the buttons are
    // connected either way.
    ApiConfig::TakeRoot(m_BaseUrl, false);

    if (auto* send = m_ChangePasswordButton.Get())
        send->onClick.AddListener(*this, [this] { OnChangePasswordButtonClicked(); });
    if (auto* close = m_Close.Get())
        close->onClick.AddListener(*this, [this] { OnCloseButtonClicked(); });
}

void ChangePasswordManager::OnCloseButtonClicked()
{
    if (auto* panel = m_ChangePasswordPanel.Get())
        panel->SetActive(false);
}

void ChangePasswordManager::OnChangePasswordButtonClicked()
{
    // A field that is missing from the screen reads as empty text and so ends in the "All fields
    // are required." message.
    const auto text = [](const eng::Handle<eng::InputField>& field) { return field ? field->Text() : std::string(); };
    const std::string oldPass = text(m_OldPassword);
    const std::string newPass = text(m_NewPassword);
    const std::string confirm = text(m_ConfirmPassword);
    if (oldPass.empty() || newPass.empty() || confirm.empty()) {
        ShowMessage("All fields are required.", kErrorRed);
        return;
    }
    if (newPass != confirm) {
        ShowMessage("New Password and Confirm Password do not match.", kErrorRed);
        return;
    }
    const platform::IStore* store = shell::ShellServices().store;
    // The user id in the store is what marks a signed-in user here; without it there is no account
    // to name in the request.
    if (store == nullptr || !store->HasKey("user_id")) {
        ShowMessage("User not logged in.", kErrorRed);
        return;
    }
    StartRoutine(ChangePassword(store->GetString("user_id"), oldPass, newPass));
}

void ChangePasswordManager::ShowMessage(const std::string& message, eng::Color colour)
{
    if (auto* line = m_MessageText.Get()) {
        line->text = message;
        line->color = colour;
        // The line may be hidden in the screen, so it is switched on with each message.
        line->Object().SetActive(true);
    }
}

void ChangePasswordManager::SetChangePasswordState(bool enable, const std::string& message)
{
    if (auto* send = m_ChangePasswordButton.Get())
        send->interactable = enable;
    if (auto* line = m_MessageText.Get()) {
        line->text = message;
        line->Object().SetActive(true);
    }
}

// The strings are taken by value because the routine outlives the click handler; its own copies
// stay valid across the wait.
eng::Routine ChangePasswordManager::ChangePassword(std::string userId, std::string oldPass, std::string newPass)
{
    // The button goes off before the request is sent, so a second click cannot start another
    // change while this one is waiting.
    SetChangePasswordState(false, "Changing password...");
    const platform::HttpResponse reply = co_await shell::Send(
        platform::HttpRequest::PostJson(m_BaseUrl + changePasswordApiUrl,
                                        shell::WriteChangePasswordBody(userId, oldPass, newPass)),
        *this);

    std::string result;
    // Red is the starting colour, and only the confirmed success below changes it, so each failure
    // branch needs to set just its text.
    eng::Color colour = kErrorRed;
    if (reply.ok) {
        Log::Info("Change Password Response: {}", reply.body);
        // A good HTTP reply is not yet a changed password: the body must be readable and its own
        // success flag set. A refusal by the server arrives here with its reason in `message`.
        const auto response = shell::ReadChangePasswordResponse(reply.body);
        if (!response) {
            // Left at "Changing password..." with the button off, the panel would be stuck.
            Log::Error("❌ Error parsing change password response: {}", response.error());
            result = "Error: the server's reply could not be read.";
        } else if (response->success) {
            // The fields are emptied only on success, so after a failure the user can correct the
            // entries and send again. The null check covers fields that the screen does not have.
            for (auto* field : {m_OldPassword.Get(), m_NewPassword.Get(), m_ConfirmPassword.Get()})
                if (field)
                    field->SetText("");
            UpdateRememberedPassword(newPass);
            result = "Password changed successfully.";
            colour = kSuccessGreen;
        } else {
            result = "Failed: " + response->message;
        }
    } else {
        Log::Error("Change password request failed: {}", reply.error);
        // Status 0 means that no HTTP answer came at all, which gets the fixed "unreachable" text;
        // an answer such as 500 shows the request's error instead.
        result = reply.status == 0 ? std::string(platform::kServerUnreachable) : "Error: " + reply.error;
    }
    // Success and failure branches all meet here, so the message is shown and the button comes
    // back whatever the outcome. An early return added above would leave the button off.
    ShowMessage(result, colour);
    if (auto* send = m_ChangePasswordButton.Get())
        send->interactable = true;
}

void ChangePasswordManager::UpdateRememberedPassword(const std::string& newPass)
{
    const platform::IStore* store = shell::ShellServices().store;
    // Only a user with remember_me set to 1 has the password kept; for others nothing may be
    // written to the credential store.
    if (store == nullptr || store->GetInt("remember_me") != 1)
        return;
    platform::ICredentials* credentials = shell::ShellServices().credentials;
    if (credentials == nullptr)
        return;
    // The account's password has already changed by now, so a failed write is only logged and the
    // panel still reports success. The callback captures nothing, so it does not depend on this
    // panel still existing.
    credentials->Store(UserLoginManager::kSavedPasswordAccount, newPass, [](eng::Result<void> done) {
        if (!done)
            Log::Warning("⚠ The remembered password could not be updated: {}", done.error());
    });
}

}  // namespace Corvane
