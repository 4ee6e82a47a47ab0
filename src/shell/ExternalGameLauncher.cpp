/*
 * Starts the web game's separate launcher program from a button. Start finds the button and status
 * line and builds the page address once, from the server root and the stored user ids, and a click
 * then passes that address on. OpenExternalLauncher checks the cooldown, the build kind, the
 * program's name, its file and the process service in turn, and stops at the first that fails.
 * Apart from the cooldown, each stop puts a message on the status line.
 */
#include "shell/ExternalGameLauncher.h"

#include "engine/Log.h"
#include "platform/Device.h"
#include "platform/Process.h"
#include "platform/Store.h"
#include "shell/Addresses.h"
#include "shell/ApiConfig.h"
#include "shell/DeviceCheck.h"
#include "shell/Services.h"

void ExternalGameLauncher::Read(const eng::Props& props)
{
    m_buttonPath = props.Get<std::string>("launchButton", m_buttonPath);
    launcherExeName = props.Get<std::string>("launcherExeName", launcherExeName);
    m_statusPath = props.Get<std::string>("statusText", m_statusPath);
}

void ExternalGameLauncher::Tell(const std::string& text)
{
    // The status line is optional; without one the text is dropped and only the log tells what
    // happened.
    if (auto* label = statusText.Get())
        label->text = text;
}

void ExternalGameLauncher::Start()
{
    // With no path given, the button is taken from the object that this behaviour sits on.
    launchButton = m_buttonPath.empty() ? GetComponent<eng::Button>() : TryFind<eng::Button>(m_buttonPath);
    statusText = m_statusPath.empty() ? nullptr : TryFind<eng::Label>(m_statusPath);
    if (auto* button = launchButton.Get())
        button->onClick.AddListener(*this, [this] { OpenExternalLauncher(); });
    SetNesquelURL();
}

// The address holds the ids as they are in the store at this moment. After a sign-in under another
// user it stays the same until this is called again.
void ExternalGameLauncher::SetNesquelURL()
{
    const auto config = ApiConfig::Load();
    if (!config) {
        Log::Error("ApiConfig not found in Resources");
        // An address from an earlier call is dropped, so it cannot outlive the root it was made
        // from.
        CurrentURL.clear();
        return;
    }
    const platform::IStore* store = shell::ShellServices().store;
    CurrentURL = shell::NesquelPageUrl(config->baseUrl, store ? store->GetString("user_id") : std::string(),
                                       store ? store->GetString("admin_id") : std::string());
    Log::Info("Dynamic URL: {}", CurrentURL);
}

std::filesystem::path ExternalGameLauncher::LauncherFolder()
{
    // A configured install folder wins; otherwise the folder of the running executable is used, so
    // "/opt/shell/terminal" leads to "/opt/shell/ExternalApps".
    std::filesystem::path install = shell::ShellServices().installDir;
    if (install.empty())
        install = platform::ExecutablePath().value_or(std::filesystem::path()).parent_path();
    return install / "ExternalApps";
}

void ExternalGameLauncher::OpenExternalLauncher()
{
    // 1.
    if (isCooldownActive) {
        // The cooldown is started ahead of the checks that follow, so a click refused by one of
        // them also uses up the three seconds.
        Log::Info("Launcher cooldown active...");
        return;
    }
    // 2.
    StartRoutine(ButtonCooldown());
    // 3.
    if (const DeviceCheck* device = DeviceCheck::Instance(); device != nullptr && device->isMobile) {
        Log::Info("Mobile device detected. Cannot launch external EXE.");
        Tell("The game opens in its own view on this terminal.");
        return;
    }
    // 4. One plain name inside the install's own folder: nothing can point it elsewhere.
    if (launcherExeName.empty() || launcherExeName.find('/') != std::string::npos ||
        launcherExeName.find("..") != std::string::npos) {
        // The test looks for ".." anywhere in the name, so "a..b" is refused as well as "../a" and
        // "tools/a".
        Log::Error("❌ The launcher's name \"{}\" is not a plain file name; nothing is started.", launcherExeName);
        Tell("The game's launcher is not set up on this terminal.");
        return;
    }
    const std::filesystem::path launcher = LauncherFolder() / launcherExeName;
    const std::string self = platform::ExecutablePath().value_or(std::filesystem::path()).string();
    Log::Info("Launcher Path: {}", launcher.string());
    Log::Info("Executable Path: {}", self);
    Log::Info("URL: {}", CurrentURL);
    // 5.
    std::error_code ec;
    // The error-code overload turns a failed lookup into "not found" rather than an exception, so
    // the user gets a message.
    if (!std::filesystem::is_regular_file(launcher, ec)) {
        Log::Error("Launcher EXE NOT FOUND!");
        Tell("The game's launcher is not installed on this terminal.");
        return;
    }
    // 6. An argument vector: the address reaches the program as one argument, never a shell.
    platform::ILauncher* processes = shell::ShellServices().launcher;
    if (processes == nullptr) {
        Log::Error("❌ No process launcher in this terminal; the web game cannot start.");
        Tell("The game could not be started.");
        return;
    }
    // The order of the arguments matters to the launcher: this program's own path comes first, the
    // page address second. Success means that the process was started, not that the game's page
    // has opened.
    if (auto started = processes->Start(launcher.string(), {self, CurrentURL}); !started) {
        Log::Error("❌ The launcher did not start: {}", started.error());
        Tell("The game could not be started.");
        return;
    }
    Log::Info("External launcher started!");
    Tell("The game is opening in its own window.");
}

eng::Routine ExternalGameLauncher::ButtonCooldown()
{
    isCooldownActive = true;
    if (auto* button = launchButton.Get())
        button->interactable = false;
    // The flag and the button are set before the wait and released together after it. The flag
    // also stops calls to OpenExternalLauncher that do not come through the button.
    co_await eng::WaitSeconds(3.0);
    isCooldownActive = false;
    // The button is looked up again because the screen object may have gone during the wait.
    if (auto* button = launchButton.Get())
        button->interactable = true;
}
