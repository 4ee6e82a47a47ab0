#pragma once
// The lobby's password panel: three fields, a send button and a message line coloured per
// outcome. The send button stays inactive while a change is on its way; closing the panel does
// not stop it, and its outcome is written to the panel's line when it arrives.

#include <string>

#include "engine/Behaviour.h"
#include "engine/Color.h"
#include "engine/Controls.h"
#include "engine/Handle.h"
#include "engine/Registry.h"

namespace Corvane {

class ChangePasswordManager final : public eng::Behaviour {
public:
    static constexpr eng::Color kErrorRed{1.0F, 0.0F, 0.0F, 1.0F};
    static constexpr eng::Color kSuccessGreen{0.0F, 1.0F, 0.0F, 1.0F};

    eng::Handle<eng::InputField> m_OldPassword;
    eng::Handle<eng::InputField> m_NewPassword;
    eng::Handle<eng::InputField> m_ConfirmPassword;
    eng::Handle<eng::Button> m_ChangePasswordButton;
    eng::Handle<eng::Button> m_Close;
    eng::Handle<eng::Label> m_MessageText;
    eng::Handle<eng::SceneObject> m_ChangePasswordPanel;

    std::string m_BaseUrl;
    std::string changePasswordApiUrl = "/api/app/changepassword";

    /// Screen data: the paths of the screen objects above.
    void Read(const eng::Props& props);
    void Start() override;

    void OnCloseButtonClicked();
    /// The three local checks, then ChangePassword; a failed check sends nothing.
    void OnChangePasswordButtonClicked();
    void ShowMessage(const std::string& message, eng::Color colour);
    /// Whether the send button can be clicked, and the line's text (its colour stays).
    void SetChangePasswordState(bool enable, const std::string& message);
    eng::Routine ChangePassword(std::string userId, std::string oldPass, std::string newPass);

private:
    /// Keeps the remembered password in step with the account's, so the next sign-in does not
    /// fill a stale one.
    static void UpdateRememberedPassword(const std::string& newPass);

    struct Paths {
        std::string oldPassword = "Canvas/ChangePasswordPanel/Window/OldPassword";
        std::string newPassword = "Canvas/ChangePasswordPanel/Window/NewPassword";
        std::string confirmPassword = "Canvas/ChangePasswordPanel/Window/ConfirmPassword";
        std::string changeButton = "Canvas/ChangePasswordPanel/Window/ChangeButton";
        std::string close = "Canvas/ChangePasswordPanel/CloseButton";
        std::string messageText = "Canvas/ChangePasswordPanel/Window/MessageText";
        std::string panel = "Canvas/ChangePasswordPanel";
    } m_paths;
};

}  // namespace Corvane
