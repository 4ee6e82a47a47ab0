/*
 * Gives game code its platform services, preferring what is set in one shared Services object and
 * otherwise mostly falling back to the shell. The choice is made anew on each call, so a later
 * change there takes effect at once.
 */
#include "games/common/Services.h"

#include "shell/ApiConfig.h"
#include "shell/DeviceCheck.h"
#include "platform/Store.h"
#include "shell/Services.h"

namespace Common {

// The returned reference is mutable: whatever a caller sets here redirects the functions below.
Services& GameServices()
{
    static Services services;
    return services;
}

platform::IHttp* GameHttp() { return GameServices().http ? GameServices().http : shell::ShellServices().http; }

platform::IStore* GameStore() { return GameServices().store ? GameServices().store : shell::ShellServices().store; }

std::string SignedInUser()
{
    const platform::IStore* store = GameStore();
    return store ? store->GetString("username") : std::string{};
}

std::string GameDeviceId() { return GameServices().deviceId ? GameServices().deviceId() : shell::LocalDeviceId(); }

// The override wins, then the live DeviceCheck, and the build flag decides only when neither
// exists.
bool IsMobile()
{
    if (GameServices().isMobile) return GameServices().isMobile();
    if (const DeviceCheck* device = DeviceCheck::Instance()) return device->isMobile;
    return shell::ShellServices().isMobileBuild;
}

std::optional<std::string> BaseUrl()
{
    if (GameServices().baseUrl) return GameServices().baseUrl();
    if (auto config = ApiConfig::Load()) return config->baseUrl;
    return std::nullopt;
}

// Has no shell fallback: without an override the size is unknown.
std::optional<std::pair<int, int>> ScreenSize()
{
    if (GameServices().screenSize) return GameServices().screenSize();
    return std::nullopt;
}

}  // namespace Common
