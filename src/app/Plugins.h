#pragma once
// What other libraries plug into the program, gathered in one place (Plugins.cpp): the component
// types they register for screen files, and the pumps they run in frame stage 4 (finishing HTTP
// transfers and the like). The app installs them in the order listed.

#include <functional>
#include <string>
#include <vector>

namespace eng {
class Engine;
class Registry;
}  // namespace eng

namespace app {

struct Options;

struct Pump {
    std::string name;  ///< for log lines
    /// Runs once per frame in stage 4; must not block.
    std::function<void(eng::Engine&)> run;
};

struct Plugins {
    /// Called once, before the first screen loads, with the engine's registry and the options.
    std::vector<std::function<void(eng::Registry&, const Options&)>> registrations;
    /// Run every frame in stage 4, in this order.
    std::vector<Pump> pumps;
};

/// The program's plugins: the engine's controls, the app's own demo behaviour, and whatever the
/// other libraries add here.
Plugins DefaultPlugins();

/// Registers every type and adds one stage-4 system that runs the pumps in order.
void Install(const Plugins& plugins, eng::Engine& engine, const Options& options);

}  // namespace app
