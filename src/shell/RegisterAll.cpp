/*
 * Binds each behaviour class to the text by which the registry knows it. The strings are the link
 * to the screen files, so a class can be renamed in C++ without touching them, while a changed
 * string no longer matches the screens that use it.
 */
#include "shell/RegisterAll.h"

#include "engine/Registry.h"
#include "shell/ActivePlayers.h"
#include "shell/ChangePasswordManager.h"
#include "shell/LumadexController.h"
#include "shell/DeviceCheck.h"
#include "shell/ExternalGameLauncher.h"
#include "shell/GamesLoadManager.h"
#include "shell/MainMenuManager.h"
#include "shell/SampleWebView.h"
#include "shell/NetworkConnectivity.h"
#include "shell/ShellAnimations.h"
#include "shell/SocketIOManager.h"
#include "shell/UserLoginManager.h"

namespace shell {

// A new behaviour needs its header included above and one line here; the template argument picks
// the class, the string its public name.
void RegisterAll(eng::Registry& registry)
{
    registry.Register<DeviceCheck>("DeviceCheck");
    registry.Register<NetworkConnectivity>("NetworkConnectivity");
    registry.Register<NetworkConnectivityBinder>("NetworkConnectivityBinder");
    registry.Register<SocketIOManager>("SocketIOManager");
    registry.Register<SocketUILoaderBinder>("SocketUILoaderBinder");
    // The dotted prefix is part of the name: the registry gets plain text and knows nothing of the
    // C++ namespace.
    registry.Register<Corvane::UserLoginManager>("Corvane.UserLoginManager");
    registry.Register<Corvane::MainMenuManager>("Corvane.MainMenuManager");
    registry.Register<Corvane::GamesLoadManager>("Corvane.GamesLoadManager");
    registry.Register<Corvane::ChangePasswordManager>("Corvane.ChangePasswordManager");
    registry.Register<SplashScreen>("SplashScreen");
    registry.Register<SplashController>("SplashController");
    registry.Register<Loader>("Loader");
    registry.Register<HalvrethLogoAnim>("HalvrethLogoAnim");
    registry.Register<MainMenuAnim>("MainMenuAnim");
    registry.Register<ButtonHighlight>("ButtonHighlight");
    registry.Register<TestClose>("TestClose");
    registry.Register<ActivePlayerSimulator>("ActivePlayerSimulator");
    registry.Register<GameScenePlayerDisplay>("GameScenePlayerDisplay");
    registry.Register<MenuPlayerDisplay>("MenuPlayerDisplay");
    registry.Register<NesquelActivePlayers>("NesquelActivePlayers");
    registry.Register<LumadexController>("LumadexController");
    // This class is defined outside the shell namespace; the unqualified name still finds it from
    // here.
    registry.Register<SampleWebView>("SampleWebView");
    registry.Register<ExternalGameLauncher>("ExternalGameLauncher");
}

}  // namespace shell
