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
/// "ButtonHighlight", "TestClose", the player counts "ActivePlayerSimulator",
/// "GameScenePlayerDisplay", "MenuPlayerDisplay", "NesquelActivePlayers", and the remote switch
/// "LumadexController", the web game's "SampleWebView" and "ExternalGameLauncher".
void RegisterAll(eng::Registry& registry);

}  // namespace shell
