// CPU time per frame at 60 frames a second of the terminal in a private Xvfb display, against the
// bare SDL2 program presenting a frame every 60th of a second in a window of the same size:
//   login        the Login screen, idle (1280x720)
//   brisola      the Brisola screen signed in against the stand-in server, its countdown ticking
//                (1280x720)
//   reveal       the same screen with its wheel turning every frame (--turn), at 1920x1080
//   everywhere   the same screen with its whole canvas turning every frame, so every pixel
//                changes, at 1920x1080
//   wheel_reveal the same screen playing its own wheel reveal again and again (--reveal): the
//                wheel with its upright digits, the centre ball, the title glow and the stars,
//                at 1920x1080
// Start-up is taken out by running each program for 120 and for 420 frames and dividing the
// difference in CPU time by the 300 frames between. Counters per case: <case>_core_pct (percent
// of one core at 60 frames a second, medians of 3) and <case>_ratio (against the bare window of
// that size). Run it under `taskset -c 0-3` to see it on four cores.

#include <filesystem>
#include <map>

#include <benchmark/benchmark.h>

#include "ChildProcess.h"

namespace {

constexpr int kRounds = 3;
constexpr int kShort = 120;
constexpr int kLong = 420;

std::optional<double> PerFrame(std::vector<std::string> command, const std::string& display)
{
    auto shortRun = command;
    shortRun.insert(shortRun.begin() + 1, {"--frames", std::to_string(kShort)});
    auto longRun = command;
    longRun.insert(longRun.begin() + 1, {"--frames", std::to_string(kLong)});
    const auto a = bench::RunChild(shortRun, display, "First frame drawn");
    const auto b = bench::RunChild(longRun, display, "First frame drawn");
    if (a.exitCode != 0 || b.exitCode != 0)
        return std::nullopt;
    return (b.cpuSeconds - a.cpuSeconds) / (kLong - kShort);
}

struct Case {
    const char* name;
    const char* size;
    std::vector<std::string> extra;  // terminal options beyond the common ones
    bool signedIn;
};

void IdleCpuPerFrame(benchmark::State& state)
{
    bench::VirtualDisplay display;
    if (display.Name().empty()) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    const auto data = std::filesystem::temp_directory_path() / "terminal-idle-bench";
    std::filesystem::remove_all(data);
    bench::SignedIn server(data.string());
    if (server.BaseUrl().empty()) {
        state.SkipWithError("the stand-in server did not start");
        return;
    }
    const Case cases[] = {
        {"login", "1280x720", {"--screen", "Login"}, false},
        {"brisola", "1280x720", {"--screen", "Brisola"}, true},
        {"reveal", "1920x1080", {"--screen", "Brisola", "--turn", "Canvas/Wheel"}, true},
        {"everywhere", "1920x1080", {"--screen", "Brisola", "--turn", "Canvas"}, true},
        {"wheel_reveal", "1920x1080", {"--screen", "Brisola", "--reveal"}, true},
    };
    std::map<std::string, std::vector<double>> terminal;
    std::map<std::string, std::vector<double>> bare;
    for (auto _ : state) {
        for (int i = 0; i < kRounds; ++i) {
            for (const Case& c : cases) {
                std::vector<std::string> command{TERMINAL_BIN, "--silent", "--data-dir", data.string(), "--window-size", c.size};
                if (c.signedIn)
                    command.insert(command.end(), {"--base-url", server.BaseUrl()});
                command.insert(command.end(), c.extra.begin(), c.extra.end());
                const auto t = PerFrame(command, display.Name());
                if (!t) {
                    state.SkipWithError("the terminal failed");
                    return;
                }
                terminal[c.name].push_back(*t);
            }
            for (const char* size : {"1280x720", "1920x1080"}) {
                const auto b = PerFrame({BARE_WINDOW_BIN, "--size", size}, display.Name());
                if (!b) {
                    state.SkipWithError("the bare window failed");
                    return;
                }
                bare[size].push_back(*b);
            }
        }
        state.SetIterationTime(bench::Median(terminal["brisola"]));
    }
    // Percent of one core at 60 frames a second = seconds per frame x 60 x 100.
    for (const Case& c : cases) {
        const double t = bench::Median(terminal[c.name]);
        const double b = bench::Median(bare[c.size]);
        state.counters[std::string(c.name) + "_core_pct"] = t * 6000.0;
        state.counters[std::string(c.name) + "_ratio"] = t / b;
    }
    state.counters["bare_720p_core_pct"] = bench::Median(bare["1280x720"]) * 6000.0;
    state.counters["bare_1080p_core_pct"] = bench::Median(bare["1920x1080"]) * 6000.0;
    std::filesystem::remove_all(data);
}

}  // namespace

BENCHMARK(IdleCpuPerFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
