#pragma once
// The server-address asset "ApiConfig": the root to which every request path is appended.
//
// Where the root comes from, first found wins: the program's --base-url option, the user's file
// "<config folder>/ApiConfig.json", the asset "<assets>/ApiConfig.json" shipped with the program.
// Both files hold {"baseUrl": "<root>"}. The root is taken as written: a trailing "/" gives the
// doubled slash of every request path after it.

#include <filesystem>
#include <optional>
#include <string>

class ApiConfig {
public:
    std::string baseUrl;

    struct Sources {
        /// The command line's root, when given.
        std::optional<std::string> commandLine;
        /// The user's own file; empty: none.
        std::filesystem::path userFile;
        /// The shipped asset; empty: "<the running engine's assets folder>/ApiConfig.json".
        std::filesystem::path assetFile;
    };

    /// Loads the asset by its name; nothing when no source holds a root (the caller logs
    /// "ApiConfig not found in Resources"). A user file that cannot be read logs a warning and
    /// the next source is tried.
    static std::optional<ApiConfig> Load();

    /// A behaviour taking its server root as it wakes: the root (Load's, or the one given) goes into
    /// `baseUrl`, logged as "Base URL set to: " + root when `announce`; without one, "ApiConfig not
    /// found in Resources" is logged and `baseUrl` is left as it was. False when there was none.
    static bool TakeRoot(std::string& baseUrl, bool announce);
    static bool TakeRoot(std::string& baseUrl, const std::optional<std::string>& root, bool announce);

    /// Sets where Load looks (the program at start-up, tests per case).
    static void SetSources(Sources sources);
    static const Sources& CurrentSources();
};
