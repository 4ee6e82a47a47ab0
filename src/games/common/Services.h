#pragma once
// What the game screens take from the program around them: the HTTP client, the key-value store,
// this device's identifier, the build kind, the server root and the window's size (sound is eng::Audio()). Each one
// comes from the shell (its services, DeviceCheck, the "ApiConfig" asset) unless a test or the
// program sets it here.

#include <functional>
#include <optional>
#include <string>
#include <utility>

namespace platform {
class IHttp;
class IStore;
}  // namespace platform

namespace Common {

struct Services {
    platform::IHttp* http = nullptr;
    platform::IStore* store = nullptr;
    /// This device's unique identifier (compared with the server's device binding).
    std::function<std::string()> deviceId;
    /// The build kind of the device check (printer mode is its negation in most games).
    std::function<bool()> isMobile;
    /// The server root of the "ApiConfig" asset; nothing when the asset is missing.
    std::function<std::optional<std::string>()> baseUrl;
    /// The window's width and height in pixels (set by the program that opened one).
    std::function<std::pair<int, int>()> screenSize;
};

/// The games' own settings; empty members fall back to the shell's.
Services& GameServices();

platform::IHttp* GameHttp();
platform::IStore* GameStore();
/// The signed-in user's name from the store ("username"); empty without a store.
std::string SignedInUser();
std::string GameDeviceId();
/// DeviceCheck::Instance()->isMobile (the build's kind while no DeviceCheck exists).
bool IsMobile();
/// The "ApiConfig" asset's root, or nothing when it is missing.
std::optional<std::string> BaseUrl();
/// The window's size in pixels; nothing without a window.
std::optional<std::pair<int, int>> ScreenSize();

}  // namespace Common
