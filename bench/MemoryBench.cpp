// Peak resident memory of the terminal on its busiest screens, against a bare SDL2 window, each
// run in a private Xvfb display for a fixed number of frames. Counters in megabytes.

#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "ChildProcess.h"

namespace {

// Runs the terminal once per screen and then the bare window, one after another on one virtual
// display, and turns each child's peak resident size into a counter; one run without its
// first-frame marker voids the whole result.
constexpr const char* kFrames = "240";

double PeakMb(const std::vector<std::string>& argv, const std::string& display)
{
    const auto r = bench::RunChild(argv, display, "First frame drawn");
    // The peak counts only if the marker was seen; -1 cannot be a real size, so the caller tests
    // for values below 0. A peak of 51200 KB gives 50.0.
    return r.toMarker ? static_cast<double>(r.maxRssKb) / 1024.0 : -1.0;
}

void PeakMemory(benchmark::State& state)
{
    bench::VirtualDisplay display;
    if (display.Name().empty()) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    // Shared by the three terminal runs, so files left by one are there for the next.
    const auto data = std::filesystem::temp_directory_path() / "terminal-memory-bench";
    const auto terminal = [&](const char* screen) {
        return std::vector<std::string>{TERMINAL_BIN, "--frames", kFrames, "--silent", "--screen", screen,
                                        "--data-dir", data.string()};
    };
    double login = 0, lobby = 0, game = 0, bare = 0;
    for (auto _ : state) {
        login = PeakMb(terminal("Login"), display.Name());
        lobby = PeakMb(terminal("MainMenu"), display.Name());
        game = PeakMb(terminal("Brisola"), display.Name());
        bare = PeakMb({BARE_WINDOW_BIN}, display.Name());
    }
    if (login < 0 || lobby < 0 || game < 0 || bare < 0) {
        state.SkipWithError("a program did not draw its first frame");
        return;
    }
    state.counters["login_mb"] = login;
    state.counters["lobby_mb"] = lobby;
    state.counters["brisola_mb"] = game;
    state.counters["bare_sdl_mb"] = bare;
    std::filesystem::remove_all(data);
}

}  // namespace

// More iterations would overwrite the four readings, not average them.
BENCHMARK(PeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);
