// Start-up of the terminal to its first drawn frame, against a bare SDL2 program that opens the
// same window and draws one frame; both in a private Xvfb display, alternately, in one run.
// Counters: terminal_ms and bare_sdl_ms (medians) and their ratio.

#include <filesystem>

#include <benchmark/benchmark.h>

#include "ChildProcess.h"

namespace {

constexpr int kRounds = 9;  // after one warm-up round of each

void StartupToFirstFrame(benchmark::State& state)
{
    bench::VirtualDisplay display;
    if (display.Name().empty()) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    const auto data = std::filesystem::temp_directory_path() / "terminal-startup-bench";
    // Sound is opened on the silent driver: probing for a device that this machine lacks would
    // measure the machine, not the program.
    const std::vector<std::string> terminal{TERMINAL_BIN, "--frames", "1", "--silent", "--data-dir", data.string()};
    const std::vector<std::string> bare{BARE_WINDOW_BIN};
    std::vector<double> t;
    std::vector<double> b;
    for (auto _ : state) {
        for (int i = 0; i <= kRounds; ++i) {
            const auto rt = bench::RunChild(terminal, display.Name(), "First frame drawn");
            const auto rb = bench::RunChild(bare, display.Name(), "First frame drawn");
            if (!rt.toMarker || !rb.toMarker) {
                state.SkipWithError("a program did not draw its first frame");
                return;
            }
            if (i == 0)
                continue;
            t.push_back(*rt.toMarker);
            b.push_back(*rb.toMarker);
        }
        state.SetIterationTime(bench::Median(t));
    }
    bench::ReportAgainstBare(state, t, b, 1000.0, "ms");
    std::filesystem::remove_all(data);
}

}  // namespace

BENCHMARK(StartupToFirstFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
