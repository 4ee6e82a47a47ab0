// CPU time per frame at 60 frames a second of the terminal in a private Xvfb display, against the
// bare SDL2 program presenting a frame every 60th of a second in a window of the same size:
//   login            the Login screen, idle (1280x720)
//   brisola, pellisk, morvayne, quenmar, feyvarn16, feyvarn12, kestimo, yarvo, galdrin, sornabel,
//   dolvanti, trevasso1, trevasso2, tindravel, hestran, tazvoren, ombrel
//                    that game's screen signed in against the stand-in server, its countdown
//                    ticking (1280x720)
//   brisola_turn     the Brisola screen with its wheel turning every frame (--turn), at 1920x1080
//   everywhere       the Brisola screen with its whole canvas turning every frame, so every pixel
//                    changes, at 1920x1080
//   <game>_reveal    each of those games' screen playing its own reveal again and again
//                    (--reveal) on the newest result, at 1920x1080
//   bare_turn<N>     the bare window turning an N-unit round picture every frame (--turn), at
//                    1920x1080, for each N that a reveal of the run turned as its largest turning
//                    picture: the GL driver's own cost of that reveal's turning wheel or glow
// Start-up is taken out by running each program for 120 and for 420 frames and dividing the
// difference in CPU time by the 300 frames between. Counters per case: <case>_core_pct (percent
// of one core at 60 frames a second, medians of the rounds) and <case>_ratio (against the bare
// window of that size); per reveal also <case>_floor_units (its largest turning picture, as the
// terminal reports it) and <case>_floor_ratio (against bare_turn<N> of that size, measured in
// the same rounds; against the bare window when nothing turns). Run it under `taskset -c 0-3`
// to see it on four cores.
// IDLE_CPU_CASES=name,name,... runs only those cases; IDLE_CPU_ROUNDS=N sets the rounds (5);
// IDLE_CPU_TERMINAL=path runs that terminal program instead of this build's (to set a change
// against the build before it, run after run).

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string_view>

#include <benchmark/benchmark.h>

#include "ChildProcess.h"

namespace {

constexpr int kRounds = 5;
constexpr int kShort = 120;
constexpr int kLong = 420;

// What the terminal says on quitting when it played a reveal or turned an object.
constexpr std::string_view kTurningMark = "Largest turning picture: ";

struct Cost {
    double perFrame = 0.0;  // CPU seconds per frame
    int turning = 0;        // the largest turning picture's side, canvas units (0: none, or not told)
};

std::optional<Cost> PerFrame(std::vector<std::string> command, const std::string& display)
{
    auto shortRun = command;
    shortRun.insert(shortRun.begin() + 1, {"--frames", std::to_string(kShort)});
    auto longRun = command;
    longRun.insert(longRun.begin() + 1, {"--frames", std::to_string(kLong)});
    const auto a = bench::RunChild(shortRun, display, "First frame drawn");
    const auto b = bench::RunChild(longRun, display, "First frame drawn");
    if (a.exitCode != 0 || b.exitCode != 0)
        return std::nullopt;
    Cost cost{(b.cpuSeconds - a.cpuSeconds) / (kLong - kShort), 0};
    if (const auto at = b.output.rfind(kTurningMark); at != std::string::npos)
        cost.turning = static_cast<int>(std::lround(std::strtod(b.output.c_str() + at + kTurningMark.size(), nullptr)));
    return cost;
}

struct Case {
    std::string name;
    const char* size;
    std::vector<std::string> extra;  // terminal options beyond the common ones
    bool signedIn;
    bool reveal = false;  // set against the bare window turning its largest turning picture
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
    // Every game screen twice: ticking at 1280x720 and playing its reveal at 1920x1080.
    const char* const games[] = {"Brisola", "Pellisk", "Morvayne", "Quenmar", "Feyvarn16", "Feyvarn12", "Kestimo", "Yarvo",
                                 "Galdrin", "Sornabel", "Dolvanti", "Trevasso1", "Trevasso2", "Tindravel", "Hestran",
                                 "Tazvoren", "Ombrel"};
    const auto lower = [](std::string name) {
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return name;
    };
    std::vector<Case> all{{"login", "1280x720", {"--screen", "Login"}, false}};
    for (const char* game : games)
        all.push_back({lower(game), "1280x720", {"--screen", game}, true});
    all.push_back({"brisola_turn", "1920x1080", {"--screen", "Brisola", "--turn", "Canvas/Wheel"}, true});
    all.push_back({"everywhere", "1920x1080", {"--screen", "Brisola", "--turn", "Canvas"}, true});
    for (const char* game : games)
        all.push_back({lower(game) + "_reveal", "1920x1080", {"--screen", game, "--reveal"}, true, true});
    std::set<std::string> wanted;
    if (const char* names = std::getenv("IDLE_CPU_CASES")) {
        std::istringstream in(names);
        for (std::string name; std::getline(in, name, ',');)
            wanted.insert(name);
    }
    std::vector<Case> cases;
    std::set<std::string> sizes;
    for (const Case& c : all)
        if (wanted.empty() || wanted.contains(c.name)) {
            cases.push_back(c);
            sizes.insert(c.size);
        }
    if (cases.empty()) {
        state.SkipWithError("IDLE_CPU_CASES names no case");
        return;
    }
    const char* roundsText = std::getenv("IDLE_CPU_ROUNDS");
    const int rounds = roundsText ? std::max(1, std::atoi(roundsText)) : kRounds;
    const char* otherTerminal = std::getenv("IDLE_CPU_TERMINAL");
    const std::string terminalBin = otherTerminal && *otherTerminal ? otherTerminal : TERMINAL_BIN;
    std::map<std::string, std::vector<double>> terminal;
    std::map<std::string, std::vector<double>> bare;
    std::map<std::string, int> floorUnits;               // per reveal case, its largest turning picture
    std::map<int, std::vector<double>> bareTurn;         // per side, the bare window turning it
    for (auto _ : state) {
        for (int i = 0; i < rounds; ++i) {
            for (const Case& c : cases) {
                std::vector<std::string> command{terminalBin, "--silent", "--data-dir", data.string(), "--window-size", c.size};
                if (c.signedIn)
                    command.insert(command.end(), {"--base-url", server.BaseUrl()});
                command.insert(command.end(), c.extra.begin(), c.extra.end());
                const auto t = PerFrame(command, display.Name());
                if (!t) {
                    state.SkipWithError(("the terminal failed in case " + c.name).c_str());
                    return;
                }
                terminal[c.name].push_back(t->perFrame);
                if (c.reveal)
                    floorUnits[c.name] = std::max(floorUnits[c.name], t->turning);
            }
            // The floors of this round's reveals, measured beside them.
            std::set<int> sides;
            for (const auto& [name, side] : floorUnits)
                if (side > 0)
                    sides.insert(side);
            for (const int side : sides) {
                const auto b = PerFrame({BARE_WINDOW_BIN, "--size", "1920x1080", "--turn", std::to_string(side)}, display.Name());
                if (!b) {
                    state.SkipWithError("the bare window failed to turn a picture");
                    return;
                }
                bareTurn[side].push_back(b->perFrame);
            }
            for (const std::string& size : sizes) {
                const auto b = PerFrame({BARE_WINDOW_BIN, "--size", size}, display.Name());
                if (!b) {
                    state.SkipWithError("the bare window failed");
                    return;
                }
                bare[size].push_back(b->perFrame);
            }
        }
        state.SetIterationTime(bench::Median(terminal[cases.front().name]));
    }
    // Percent of one core at 60 frames a second = seconds per frame x 60 x 100.
    for (const Case& c : cases) {
        const double t = bench::Median(terminal[c.name]);
        const double b = bench::Median(bare[c.size]);
        state.counters[c.name + "_core_pct"] = t * 6000.0;
        state.counters[c.name + "_ratio"] = t / b;
        if (c.reveal) {
            const int side = floorUnits[c.name];
            state.counters[c.name + "_floor_units"] = side;
            state.counters[c.name + "_floor_ratio"] = t / (side > 0 ? bench::Median(bareTurn[side]) : b);
        }
    }
    for (auto& [side, costs] : bareTurn)
        state.counters["bare_turn" + std::to_string(side) + "_core_pct"] = bench::Median(costs) * 6000.0;
    for (const std::string& size : sizes)
        state.counters["bare_" + size + "_core_pct"] = bench::Median(bare[size]) * 6000.0;
    std::filesystem::remove_all(data);
}

}  // namespace

BENCHMARK(IdleCpuPerFrame)->Iterations(1)->UseManualTime()->Unit(benchmark::kMicrosecond);
