#include "app/Plugins.h"

#include "app/DemoScreen.h"
#include "app/Options.h"
#include "engine/Controls.h"
#include "engine/Engine.h"
#include "games/AllGames.h"
#include "services/RegisterAll.h"
#include "shell/RegisterAll.h"

namespace app {

Plugins DefaultPlugins()
{
    Plugins p;
    p.registrations.push_back([](eng::Registry& r, const Options&) { eng::RegisterControls(r); });
    p.registrations.push_back([](eng::Registry& r, const Options&) { RegisterDemo(r); });
    for (const games::ListedGame& game : games::kAllGames)
        p.registrations.push_back([registerAll = game.registerAll](eng::Registry& r, const Options&) { registerAll(r); });
    p.registrations.push_back([](eng::Registry& r, const Options&) { shell::RegisterAll(r); });
    p.registrations.push_back([](eng::Registry& r, const Options&) { services::RegisterAll(r); });
    // Other libraries join here, e.g. the shell's behaviours (with the --base-url override):
    //   p.registrations.push_back([](eng::Registry& r, const Options& o) { shell::RegisterAll(r, o.baseUrl); });
    // and the HTTP client's pump:
    //   p.pumps.push_back({"http", [](eng::Engine&) { platform::Http().Pump(); }});
    return p;
}

void Install(const Plugins& plugins, eng::Engine& engine, const Options& options)
{
    for (const auto& registration : plugins.registrations)
        registration(engine.Types(), options);
    if (plugins.pumps.empty())
        return;
    engine.AddSystem(eng::Stage::Pumps, [pumps = plugins.pumps](eng::Engine& e) {
        for (const auto& pump : pumps)
            pump.run(e);
    });
}

}  // namespace app
