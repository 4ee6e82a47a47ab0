#pragma once
// Registers the shell's behaviours under the type names the screen files use.

namespace eng {
class Registry;
}

namespace shell {

/// "DeviceCheck", "NetworkConnectivity", "NetworkConnectivityBinder", "SocketIOManager",
/// "SocketUILoaderBinder", "Corvane.UserLoginManager", "Corvane.MainMenuManager",
/// "Corvane.GamesLoadManager", "Corvane.ChangePasswordManager", and the splash and animation
/// types "SplashScreen", "SplashController", "Loader", "HalvrethLogoAnim", "MainMenuAnim",
/// "ButtonHighlight", "TestClose".
void RegisterAll(eng::Registry& registry);

}  // namespace shell
