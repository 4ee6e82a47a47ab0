#pragma once
// The program: engine, window, input, sound, plugins and the frame loop, wired from the options.

#include "app/Options.h"
#include "app/Plugins.h"

namespace app {

/// Runs the terminal until it quits (window closed, a signal, --frames or --quit-after);
/// returns the process exit code.
int Run(const Options& options, const Plugins& plugins);

/// Makes SIGINT and SIGTERM ask the running loop to quit (OnApplicationQuit runs as usual).
void InstallQuitSignals();

}  // namespace app
