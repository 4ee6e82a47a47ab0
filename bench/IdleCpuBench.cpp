// CPU time per frame at 60 frames a second with the window open and idle (the demo screen on
// show), against the bare SDL2 program presenting empty frames at the same rate; both in a
// private Xvfb display. Start-up is taken out by running each program for 60 and for 300 frames
// and dividing the difference in CPU time by the 240 frames between.
// Counters: terminal_us and bare_sdl_us per frame (medians) and their ratio.

#include <filesystem>

#include <benchmark/benchmark.h>

#include "ChildProcess.h"

namespace {

constexpr int kRounds = 3;
constexpr int kShort = 60;
constexpr int kLong = 300;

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

void IdleCpuPerFrame(benchmark::State& state)
{
    bench::VirtualDisplay display;
    if (display.Name().empty()) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    const auto data = std::filesystem::temp_directory_path() / "terminal-idle-bench";
    const std::vector<std::string> terminal{TERMINAL_BIN, "--silent", "--data-dir", data.string()};
    const std::vector<std::string> bare{BARE_WINDOW_BIN};
    std::vector<double> t;
    std::vector<double> b;
    for (auto _ : state) {
        for (int i = 0; i < kRounds; ++i) {
            const auto pt = PerFrame(terminal, display.Name());
            const auto pb = PerFrame(bare, display.Name());
            if (!pt || !pb) {
                state.SkipWithError("a program failed");
                return;
            }
            t.push_back(*pt);
            b.push_back(*pb);
        }
        state.SetIterationTime(bench::Median(t));
    }
    bench::ReportAgainstBare(state, t, b, 1e6, "us");
    std::filesystem::remove_all(data);
}

}  // namespace

BENCHMARK(IdleCpuPerFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
