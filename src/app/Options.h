#pragma once
// The terminal's command line.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace app {

/// The screen the program opens first. The one place to change it.
inline constexpr const char* kStartScreen = "Splash";

struct Options {
    /// Replaces the server root of the "ApiConfig" asset for this run; empty keeps the asset's.
    std::string baseUrl;
    /// The hosted realtime database the remote switch reads; empty: none.
    std::string realtimeUrl;
    /// Store, logs and written files; empty until ParseOptions fills in the default.
    std::filesystem::path dataDir;
    /// Screens, pictures and sounds.
    std::filesystem::path assetsDir;
    /// Writes the inspection dump there when set.
    std::filesystem::path inspectFile;
    std::string screen = kStartScreen;
    bool headless = false;
    bool fullscreen = false;
    bool silent = false;
    bool help = false;
    int windowWidth = 1280;
    int windowHeight = 720;
    /// Stop after this many frames / seconds of real time (tests and benchmarks).
    std::optional<std::uint64_t> frames;
    std::optional<double> quitAfter;
    /// Turns the object at this path of the open screen a little every frame (benchmarks of a
    /// turning reveal); empty turns nothing.
    std::string turn;
    /// Plays the open screen's reveal again and again on the newest known result (benchmarks of
    /// the real reveal).
    bool reveal = false;
};

struct Defaults {
    std::filesystem::path dataDir;
    std::filesystem::path assetsDir;
};

/// Reads the arguments after the program name. Nothing, with the reason in `error`, for an
/// unknown option, a missing or malformed value.
std::optional<Options> ParseOptions(std::span<const std::string_view> args, const Defaults& defaults,
                                    std::string& error);

/// The --help text.
std::string Usage();

}  // namespace app
