#pragma once
// The login screen: signs a retailer in, stores the signed-in user, remembers or forgets the
// typed credentials, stores the approved games, and signs out.

#include <memory>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Controls.h"
#include "engine/Handle.h"
#include "engine/Registry.h"

namespace Corvane {

class UserLoginManager final : public eng::Behaviour {
public:
    /// The account under which the remembered password sits in the secure credential storage.
    static constexpr const char* kSavedPasswordAccount = "saved_password";

    /// Build constant: false in the mobile build, which therefore always sends "Apk".
    bool isExeBuild = true;

    eng::Handle<eng::InputField> m_userName;
    eng::Handle<eng::InputField> m_password;
    eng::Handle<eng::Toggle> m_RememberMe;
    eng::Handle<eng::Button> m_LoginButton;
    eng::Handle<eng::Button> m_LogoutButton;
    eng::Handle<eng::Button> m_CloseButton;
    eng::Handle<eng::Label> m_MessageText;
    eng::Handle<eng::SceneObject> m_LoadingObject;

    std::string m_BaseUrl;
    std::string loginApiUrl = "/api/app/login";
    std::string logoutApiBaseUrl = "/api/app/logout?id=";
    std::string m_MainMenuSceneName = "MainMenu";

    /// Screen data: the paths of the screen objects above, and m_MainMenuSceneName.
    void Read(const eng::Props& props);

    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;

    void OnLoginButtonClicked();
    void OnLogoutButtonClicked();
    void OnFieldSubmit(const std::string& text);
    void ShowMessage(const std::string& message);
    void SetLoggedInState(bool isLoggedIn);
    /// Removes the signed-in user's keys (and, with remember-me off, the saved pair), then saves.
    void ClearUserData();

    eng::Routine ShowLoadingForDuration(double duration);
    eng::Routine LoginUser(std::string username, std::string password);
    eng::Routine LogoutUser(std::string userId, bool isQuitting);

private:
    void CheckDevice();
    void LoadSavedCredentials();
    void RememberPassword(const std::string& password);
    void ForgetPassword();
    static void WarnCredentialsUnavailable(const std::shared_ptr<bool>& warned, const std::string& why);
    /// Remember me is on where no secure storage answers: the log and the message line say so.
    static void TellPasswordNotRemembered(const eng::Handle<UserLoginManager>& self,
                                          const std::shared_ptr<bool>& warned, const std::string& why);
    /// Asks the secure storage whether it answers, once the retailer switches remember me on.
    void CheckPasswordStorage();
    /// Asks the credential storage for the saved password, saying on screen when there is none to
    /// ask; `fill` puts a found password into its field.
    void LookUpSavedPassword(bool fill);

    struct Paths {
        std::string userName = "Canvas/Panel/UserName";
        std::string password = "Canvas/Panel/Password";
        std::string rememberMe = "Canvas/Panel/RememberMe";
        std::string loginButton = "Canvas/Panel/LoginButton";
        std::string logoutButton = "Canvas/Panel/LogoutButton";
        std::string closeButton = "Canvas/CloseButton";
        std::string messageText = "Canvas/Panel/MessageText";
        std::string loadingObject = "Canvas/Loading";
    } m_paths;
    /// Shared with credential completions that may arrive after this screen has gone.
    std::shared_ptr<bool> m_warnedCredentials = std::make_shared<bool>(false);

public:
    /// The message line's words when remember me cannot keep the password.
    static constexpr const char* kNotRemembered = "No password storage: the password will not be remembered.";
};

}  // namespace Corvane
