#pragma once
// The lobby's game buttons: one per game the terminal runs, shown when the approved list stored
// at sign-in names the game; a click opens the game's screen by name (the mobile build's
// variants for six games, the browser as well for "Lottery", the web game's address first for
// "Nesquel" on the mobile build).

#include <optional>
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Controls.h"
#include "engine/Handle.h"
#include "engine/Registry.h"
#include "shell/Records.h"

/// One game button of the lobby (screen data).
struct MenuButton {
    std::string gameName;     ///< the server's name of the game (GameInfo::gameName)
    eng::Handle<eng::Button> button;
    std::string sceneToLoad;  ///< the screen the button opens
    std::string buttonPath;   ///< where `button` is found on the screen
};

namespace Corvane {

class GamesLoadManager final : public eng::Behaviour {
public:
    std::vector<MenuButton> menuButtons;
    eng::Handle<eng::SceneObject> m_LoadingObject;
    std::optional<std::vector<shell::GameInfo>> savedGames;
    /// The external lottery site opened by "Lottery" (a setting; empty: not opened).
    std::string lotteryUrl;
    /// Shown for a few seconds when the lottery site could not be opened; may be absent.
    eng::Handle<eng::SceneObject> m_LotteryNotice;
    static constexpr double kLotteryNoticeSeconds = 4.0;

    /// Screen data: "menuButtons" [{gameName, button (path), sceneToLoad}], "m_LoadingObject"
    /// (path), "lotteryUrl", "m_LotteryNotice" (path).
    void Read(const eng::Props& props);
    void Start() override;

    void LoadSavedGames();
    void UpdateMenuButtons();
    /// Buttons of games whose screen this build does not have yet stay shown but cannot be
    /// pressed (drawn dimmed); the lottery's button opens its site either way.
    void DisableGamesWithoutAScreen();
    void LoadScene(const std::string& sceneName);
    eng::Routine ShowLoadingForDuration(double duration);

private:
    void OpenLotterySite();
    /// The browser did not take the lottery's address: the notice says so for a while.
    void LotteryNotOpened();
    eng::Routine ShowLotteryNotice();
    std::string m_lotteryNoticePath;
    eng::RoutineHandle m_lotteryNotice;
    /// The screen a button's name opens on this build kind, with the mobile line to log if any.
    std::pair<std::string, std::string> ScreenToOpen(const std::string& sceneName) const;
    std::string m_loadingPath = "Canvas/Loading";
};

}  // namespace Corvane

/// The external web game's address, for the embedded web view.
class DynamicWebURL {
public:
    /// Empty until set; keeps the last address built.
    static std::string CurrentURL;
    /// Builds CurrentURL from the server root and the stored user and operator ids.
    static void SetNesquelURL();
};
