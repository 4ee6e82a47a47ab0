#include "app/Plugins.h"

#include "app/DemoScreen.h"
#include "app/Options.h"
#include "engine/Controls.h"
#include "engine/Engine.h"
#include "games/brisola/Brisola.h"
#include "games/dolvanti/Dolvanti.h"
#include "games/feyvarn12/Feyvarn12.h"
#include "games/feyvarn16/Feyvarn16.h"
#include "games/galdrin/Galdrin.h"
#include "games/kestimo/Kestimo.h"
#include "games/tindravel/Tindravel.h"
#include "games/yarvo/Yarvo.h"
#include "games/morvayne/Morvayne.h"
#include "games/trevasso1/Trevasso1.h"
#include "games/pellisk/Pellisk.h"
#include "games/quenmar/Quenmar.h"
#include "games/sornabel/Sornabel.h"
#include "games/trevasso2/Trevasso2.h"
#include "games/hestran/Hestran.h"
#include "services/RegisterAll.h"
#include "shell/RegisterAll.h"

namespace app {

Plugins DefaultPlugins()
{
    Plugins p;
    p.registrations.push_back([](eng::Registry& r, const Options&) { eng::RegisterControls(r); });
    p.registrations.push_back([](eng::Registry& r, const Options&) { RegisterDemo(r); });
    p.registrations.push_back([](eng::Registry& r, const Options&) { Brisola::RegisterAll(r); });
    p.registrations.push_back([](eng::Registry& r, const Options&) { Pellisk::RegisterAll(r); });
    p.registrations.push_back([](eng::Registry& r, const Options&) { Morvayne::RegisterAll(r); });
    p.registrations.push_back([](eng::Registry& r, const Options&) { Quenmar::RegisterAll(r); });
    p.registrations.push_back([](eng::Registry& r, const Options&) { Feyvarn16::RegisterAll(r); });
    p.registrations.push_back([](eng::Registry& r, const Options&) { Yarvo::RegisterAll(r); });
    p.registrations.push_back([](eng::Registry& r, const Options&) { Galdrin::RegisterAll(r); });
    p.registrations.push_back([](eng::Registry& r, const Options&) { Feyvarn12::RegisterAll(r); });
    p.registrations.push_back([](eng::Registry& r, const Options&) { Feyvarn12_Kestimo::RegisterAll(r); });
    p.registrations.push_back([](eng::Registry& r, const Options&) { Sornabel::RegisterAll(r); });
    p.registrations.push_back([](eng::Registry& r, const Options&) { Dolvanti::RegisterAll(r); });
    p.registrations.push_back([](eng::Registry& r, const Options&) { Trevasso1::RegisterAll(r); });
    p.registrations.push_back([](eng::Registry& r, const Options&) { Trevasso2::RegisterAll(r); });
    p.registrations.push_back([](eng::Registry& r, const Options&) { Tindravel::RegisterAll(r); });
    p.registrations.push_back([](eng::Registry& r, const Options&) { Hestran::RegisterAll(r); });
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
