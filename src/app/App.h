#pragma once
// The program: engine, window, input, sound, plugins and the frame loop, wired from the options.

#include <chrono>

#include "app/Options.h"
#include "app/Plugins.h"

namespace app {

/// Runs the terminal until it quits (window closed, a signal, --frames or --quit-after);
/// returns the process exit code.
int Run(const Options& options, const Plugins& plugins);

/// After a quit signal the process ends within this time, whatever its frame loop is doing.
inline constexpr std::chrono::milliseconds kQuitGrace{900};
/// The time the quit work (a sign-out) gets after a quit signal, within kQuitGrace.
inline constexpr double kSignalledFinishSeconds = 0.4;

/// Makes SIGINT and SIGTERM ask the running loop to quit (OnApplicationQuit runs as usual); a
/// process that has not ended kQuitGrace after the signal ends: with 0 when its loop had answered
/// the signal (only its quit work was left), else with 128 + the signal's number.
void InstallQuitSignals();

}  // namespace app
