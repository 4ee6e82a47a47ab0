#pragma once
// Facts about this machine and this program: the device identifier, network reachability, the
// folders the terminal reads and writes, the program's own path, and safe file names.

#include "engine/Result.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {
using eng::Error;
using eng::Result;

/// The application's name in folder paths ("<XDG_DATA_HOME>/terminal").
inline constexpr const char* kAppName = "terminal";

/// Reads one environment variable; tests pass their own table.
using EnvLookup = std::function<std::optional<std::string>(const char* name)>;
/// The process environment (an unset variable gives nothing).
std::optional<std::string> ProcessEnvironment(const char* name);

/// Where the device identifier comes from.
struct DeviceIdSource {
    std::filesystem::path machineIdFile = "/etc/machine-id";
    std::filesystem::path fallbackMachineIdFile = "/var/lib/dbus/machine-id";
    /// Makes the identifier ours: another application on the machine derives a different one.
    std::string salt = "org.terminal.device-id.v1";
    EnvLookup env = ProcessEnvironment;
};

/// This device's unique identifier: the variable TERMINAL_DEVICE_ID when set and not empty;
/// otherwise the lower-case hex SHA-256 of salt + machine id, stable for the machine and the
/// application. Fails when no machine id can be read.
Result<std::string> DeviceId(const DeviceIdSource& source = {});
/// Lower-case hex SHA-256 of salt + machineId (surrounding white space of machineId ignored).
std::string HashDeviceId(std::string_view machineId, std::string_view salt);

/// Whether the network can be used at all (some route that is not the loopback).
class IReachability {
public:
    virtual ~IReachability() = default;
    virtual bool IsReachable() = 0;
};

/// Reads the kernel's IPv4 routing table: reachable when some route is up on an interface other
/// than "lo" (a default route or any other). Cheap enough to ask every frame.
class RouteReachability final : public IReachability {
public:
    explicit RouteReachability(std::filesystem::path table = "/proc/net/route") : m_table(std::move(table)) {}
    bool IsReachable() override;
    /// The rule on the text of a routing table (header line first, as in /proc/net/route).
    static bool HasUsableRoute(std::string_view table);

private:
    std::filesystem::path m_table;
};

/// Reachability set by the test.
class FakeReachability final : public IReachability {
public:
    explicit FakeReachability(bool reachable = true) : m_reachable(reachable) {}
    void Set(bool reachable) { m_reachable = reachable; }
    bool IsReachable() override { return m_reachable; }

private:
    bool m_reachable;
};

/// The folders of the terminal. Each has an override variable; otherwise the XDG base
/// directories (absolute values only, as the XDG rules say) or their defaults under $HOME.
struct Folders {
    std::filesystem::path data;             ///< TERMINAL_DATA_DIR, $XDG_DATA_HOME/terminal, ~/.local/share/terminal
    std::filesystem::path cache;            ///< TERMINAL_CACHE_DIR, $XDG_CACHE_HOME/terminal, ~/.cache/terminal
    std::filesystem::path config;           ///< TERMINAL_CONFIG_DIR, $XDG_CONFIG_HOME/terminal, ~/.config/terminal
    std::filesystem::path streamingAssets;  ///< TERMINAL_ASSETS_DIR, else the build's assets folder

    static Folders FromEnvironment(const EnvLookup& env = ProcessEnvironment);
};

/// The running program's own file (/proc/self/exe), or nothing.
std::optional<std::filesystem::path> ExecutablePath();

/// Reduces a name built from outside data to one safe file name: letters, digits, '.', '-' and
/// '_' stay, every other byte becomes '_', a leading '.' becomes '_' (no hidden files, no "."
/// or ".."), at most 120 bytes; an empty result becomes "_".
std::string SafeFileName(std::string_view name);

}  // namespace platform
