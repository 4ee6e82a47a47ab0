#pragma once
// The lobby header: the signed-in user's name and balance, reload, close back to "Login", the
// buttons of the password and totals panels, and the 2-second device-binding poll that returns
// to "Login" when another device holds the account.

#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Controls.h"
#include "engine/Handle.h"
#include "engine/Registry.h"

namespace Corvane {

class MainMenuManager final : public eng::Behaviour {
public:
    std::string m_BaseUrl;
    eng::Handle<eng::Label> m_UsernameText;
    eng::Handle<eng::Label> m_BalanceText;
    eng::Handle<eng::Button> m_CloseButton;
    eng::Handle<eng::Button> m_RefreshButton;
    eng::Handle<eng::Button> m_ChangePassword;
    eng::Handle<eng::Button> m_CloseChangePassButton;
    eng::Handle<eng::SceneObject> m_ChangePasswordPanel;
    eng::Handle<eng::Button> m_InfoButton;
    eng::Handle<eng::Button> m_InfoCloseButton;
    eng::Handle<eng::SceneObject> m_InfoPanel;
    eng::Handle<eng::SceneObject> UserAlreadyLoginPopup;

    std::string balanceApiBaseUrl = "/api/app/getBalance?id=";
    std::string m_CheckDeviceIdUrl = "/api/app/checkdeviceid?userId=";
    std::string localDeviceId;

    /// Screen data: the paths of the screen objects above.
    void Read(const eng::Props& props);
    void Start() override;

    void StartDeviceCheckLoop();
    eng::Routine FetchBalance(std::string userId);
    eng::Routine DeviceIdCheckerLoop();
    eng::Routine ShowPopupAndRedirect();

private:
    void OnDeviceCheck(std::string_view body);
    static void SetShown(const eng::Handle<eng::SceneObject>& object, bool shown);

    eng::RoutineHandle m_poll;
    struct Paths {
        std::string usernameText = "Canvas/Header/UserName";
        std::string balanceText = "Canvas/Header/Balance";
        std::string closeButton = "Canvas/Header/CloseButton";
        std::string refreshButton = "Canvas/Header/RefreshButton";
        std::string changePassword = "Canvas/Header/ChangePasswordButton";
        std::string closeChangePassButton = "Canvas/ChangePasswordPanel/CloseButton";
        std::string changePasswordPanel = "Canvas/ChangePasswordPanel";
        std::string infoButton = "Canvas/Header/InfoButton";
        std::string infoCloseButton = "Canvas/InfoPanel/CloseButton";
        std::string infoPanel = "Canvas/InfoPanel";
        std::string userAlreadyLoginPopup = "Canvas/UserAlreadyLoginPopup";
    } m_paths;
};

}  // namespace Corvane
