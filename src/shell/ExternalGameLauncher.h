#pragma once
// The desktop's road to the web game: a button that starts the separate launcher program with
// this terminal's path and the web game's address, at most once every 3 s. The program must be
// in the folder "ExternalApps" of the terminal's own install, not in a folder other programs of
// the user can write.

#include <filesystem>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Controls.h"
#include "engine/Handle.h"
#include "engine/Registry.h"

class ExternalGameLauncher final : public eng::Behaviour {
public:
    eng::Handle<eng::Button> launchButton;
    std::string launcherExeName = "app.exe";
    std::string CurrentURL;
    bool isCooldownActive = false;

    /// Where the outcome of a click is told (optional), so a click never looks like nothing.
    eng::Handle<eng::Label> statusText;

    /// Screen data: "launchButton" (path), "launcherExeName", "statusText" (path, optional).
    void Read(const eng::Props& props);
    void Start() override;

    void OpenExternalLauncher();
    eng::Routine ButtonCooldown();
    /// Where the launcher program must be: "<install folder>/ExternalApps".
    static std::filesystem::path LauncherFolder();

private:
    void SetNesquelURL();
    void Tell(const std::string& text);
    std::string m_buttonPath;
    std::string m_statusPath;
};
