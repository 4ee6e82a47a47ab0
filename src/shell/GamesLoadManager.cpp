/*
 * Builds the lobby's game buttons from screen data, shows those whose game is named in the stored
 * list, and turns a click into a screen change. Read has to run before Start, which looks the
 * buttons up by the paths Read stored. Enabling a button and handling its click both resolve the
 * screen through ScreenToOpen, so the two agree on which screen is meant. The lottery also opens a
 * browser address, and a failure there, at once or later, ends in a timed notice. DynamicWebURL
 * builds the web game's address from the configuration and the stored ids.
 */
#include "shell/GamesLoadManager.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/Process.h"
#include "platform/Store.h"
#include "shell/Addresses.h"
#include "shell/ApiConfig.h"
#include "shell/LoadingOverlay.h"
#include "shell/DeviceCheck.h"
#include "shell/Services.h"

namespace Corvane {

void GamesLoadManager::Read(const eng::Props& props)
{
    // Clearing first makes a second Read replace the list instead of adding to it.
    menuButtons.clear();
    const nlohmann::json& list = props.Raw("menuButtons");
    if (list.is_array()) {
        for (const auto& entry : list) {
            // A bad entry is skipped with a warning and the rest still load.
            if (!entry.is_object()) {
                Log::Warning("{}: a menuButtons entry is not an object", props.Context());
                continue;
            }
            const eng::Props one(entry, props.Context());
            MenuButton button;
            button.gameName = one.Get<std::string>("gameName", "");
            button.buttonPath = one.Get<std::string>("button", "");
            button.sceneToLoad = one.Get<std::string>("sceneToLoad", "");
            menuButtons.push_back(std::move(button));
        }
    }
    // The present value serves as the default, so a key absent from the screen data leaves the
    // member as it was.
    m_loadingPath = props.Get<std::string>("m_LoadingObject", m_loadingPath);
    lotteryUrl = props.Get<std::string>("lotteryUrl", lotteryUrl);
    m_lotteryNoticePath = props.Get<std::string>("m_LotteryNotice", m_lotteryNoticePath);
}

void GamesLoadManager::Start()
{
    // An entry without a path gets a null handle; the loops over the buttons test Get() and pass
    // over it.
    for (auto& entry : menuButtons)
        entry.button = entry.buttonPath.empty() ? nullptr : Find<eng::Button>(entry.buttonPath);
    m_LoadingObject = TryFind<eng::SceneObject>(m_loadingPath);
    if (!m_lotteryNoticePath.empty())
        m_LotteryNotice = TryFind<eng::SceneObject>(m_lotteryNoticePath);
    if (auto* notice = m_LotteryNotice.Get())
        notice->SetActive(false);

    // The order matters: UpdateMenuButtons reads savedGames, which LoadSavedGames fills.
    LoadSavedGames();
    UpdateMenuButtons();
    DisableGamesWithoutAScreen();
    // The lambda holds its own copy of the screen name, so it does not depend on the entry staying
    // in the vector.
    for (const auto& entry : menuButtons)
        if (auto* button = entry.button.Get())
            button->onClick.AddListener(*this, [this, scene = entry.sceneToLoad] { LoadScene(scene); });
}

// Leaves savedGames unset when there is no store, no key or no readable text, and otherwise
// holding the parsed list, which may be empty. UpdateMenuButtons treats unset and empty alike: no
// game is approved.
void GamesLoadManager::LoadSavedGames()
{
    const platform::IStore* store = shell::ShellServices().store;
    if (!store || !store->HasKey("games_json")) {
        Log::Warning("No saved games found.");
        savedGames.reset();
        return;
    }
    auto list = shell::ReadGameListWrapper(store->GetString("games_json"));
    if (!list) {
        Log::Error("❌ Error parsing saved games: {}", list.error());
        savedGames.reset();
        return;
    }
    savedGames = std::move(list->games);
}

void GamesLoadManager::UpdateMenuButtons()
{
    int shown = 0;
    for (const auto& entry : menuButtons) {
        // The names are compared exactly, so a difference in case or a trailing space makes
        // another game.
        const bool approved =
            savedGames && std::any_of(savedGames->begin(), savedGames->end(),
                                      [&](const shell::GameInfo& game) { return game.gameName == entry.gameName; });
        if (auto* button = entry.button.Get())
            button->Object().SetActive(approved);
        if (approved)
            ++shown;
    }
    Log::Info("📌 TOTAL ACTIVE GAMES: {0}", shown);
}

void GamesLoadManager::DisableGamesWithoutAScreen()
{
    // "Lottery" passes without a screen because LoadScene opens its site before it looks for one.
    // The other names are checked under the screen they resolve to on this device.
    for (const auto& entry : menuButtons)
        if (auto* button = entry.button.Get())
            button->interactable = entry.sceneToLoad == "Lottery" ||
                                   (!entry.sceneToLoad.empty() && Eng().ScreenExists(ScreenToOpen(entry.sceneToLoad).first));
}

// Both parts come from MobileScreenFor when the device is mobile and the name has a variant there.
// Otherwise the name comes back unchanged with an empty line, which LoadScene takes as nothing to
// log. A missing DeviceCheck counts as not mobile.
std::pair<std::string, std::string> GamesLoadManager::ScreenToOpen(const std::string& sceneName) const
{
    const DeviceCheck* device = DeviceCheck::Instance();
    const bool isMobile = device != nullptr && device->isMobile;
    if (const auto mobile = isMobile ? shell::MobileScreenFor(sceneName) : std::nullopt)
        return {std::string(mobile->screen), std::string(mobile->logLine)};
    return {sceneName, {}};
}

void GamesLoadManager::LoadScene(const std::string& sceneName)
{
    if (sceneName.empty())
        return;
    const DeviceCheck* device = DeviceCheck::Instance();
    const bool isMobile = device != nullptr && device->isMobile;
    const auto [screen, mobileLine] = ScreenToOpen(sceneName);
    // The lottery lives on its own site: the browser opens whether or not this build has a
    // "Lottery" screen to show beside it.
    if (sceneName == "Lottery")
        OpenLotterySite();
    // A game whose screen is not part of this build yet must leave the lobby as it is.
    if (!Eng().ScreenExists(screen)) {
        Log::Error("❌ Screen \"{}\" for \"{}\" does not exist; the lobby stays open.", screen, sceneName);
        return;
    }
    // Reached once the screen is known to exist, so a refused click does not flash the overlay.
    StartRoutine(ShowLoadingForDuration(1.0));
    if (!mobileLine.empty())
        Log::Info("{}", mobileLine);
    // Runs before LoadScreen so that CurrentURL is set by the time the next screen starts. The
    // test is on the button's name, not on the resolved screen.
    if (sceneName == "Nesquel" && isMobile)
        DynamicWebURL::SetNesquelURL();
    Eng().LoadScreen(screen);
}

void GamesLoadManager::OpenLotterySite()
{
    platform::ILauncher* launcher = shell::ShellServices().launcher;
    if (lotteryUrl.empty() || launcher == nullptr) {
        Log::Warning("No lottery site to open.");
        return;
    }
    // xdg-open ends at once with a code of its own when no browser takes the address; a browser
    // that it waits on ends much later, and how that ends says nothing about the opening.
    const double startedAt = Eng().Time().RealTime();
    // Example: exit code 3 after 0.5 s is logged and brings up the notice, while the same code
    // after 12 s is ignored.
    auto ended = [this, startedAt](const platform::ExitStatus& status) {
        if (status.exited && status.code == 0)
            return;
        if (Eng().Time().RealTime() - startedAt > 10.0)
            return;
        // An end by signal is logged as a negative number, so signal 9 prints -9 and cannot be
        // taken for an exit code.
        Log::Error("Opening the lottery site failed: xdg-open ended with {}", status.exited ? status.code : -status.signal);
        LotteryNotOpened();
    };
    // A launch that fails is known here from the result; one that fails afterwards is reported
    // through `ended`. Both lead to the same notice.
    if (auto opened = launcher->OpenUrl(lotteryUrl, platform::Owner(LifeToken()), ended); !opened) {
        Log::Error("Opening the lottery site failed: {}", opened.error());
        LotteryNotOpened();
    } else {
        Log::Info("Opened the lottery site: {}", lotteryUrl);
    }
}

void GamesLoadManager::LotteryNotOpened()
{
    // Stopping the earlier routine gives a new failure its full 4 s. With failures at 0 s and 3 s,
    // the first routine would otherwise hide the notice at 4 s instead of 7 s.
    StopRoutine(m_lotteryNotice);
    m_lotteryNotice = StartRoutine(ShowLotteryNotice());
}

eng::Routine GamesLoadManager::ShowLotteryNotice()
{
    return shell::ShowForDuration(m_LotteryNotice, kLotteryNoticeSeconds);
}

eng::Routine GamesLoadManager::ShowLoadingForDuration(double duration)
{
    // The member handle itself is passed, not a local copy, because the routine reads it again
    // after the wait.
    return shell::ShowForDuration(m_LoadingObject, duration);
}

}  // namespace Corvane

std::string DynamicWebURL::CurrentURL;

// Without a configuration the previous address stays in place. Without a store both ids are empty
// and an address is still built.
void DynamicWebURL::SetNesquelURL()
{
    const auto config = ApiConfig::Load();
    if (!config) {
        Log::Error("ApiConfig not found in Resources");
        return;
    }
    const platform::IStore* store = shell::ShellServices().store;
    const std::string userId = store ? store->GetString("user_id") : std::string();
    const std::string adminId = store ? store->GetString("admin_id") : std::string();
    CurrentURL = shell::NesquelPageUrl(config->baseUrl, userId, adminId);
    Log::Info("DynamicWebURL : {}", CurrentURL);
}
