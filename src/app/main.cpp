// The terminal program: reads the options and runs the app.

#include <cstdio>
#include <string_view>
#include <vector>

#include "app/App.h"
#include "platform/Device.h"

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig and pango keep process-wide caches until exit by design; they are not our leaks.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions()
{
    // The sanitizer runtimes' own bookkeeping shows up as two-frame "leaks" at exit.
    return "leak:libfontconfig.so\nleak:libpango\nleak:libglib-2.0.so\nleak:libgobject-2.0.so\nleak:libharfbuzz.so\n"
           "leak:libubsan.so\n";
}
#endif

int main(int argc, char** argv)
{
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const auto folders = platform::Folders::FromEnvironment();
    std::string error;
    const auto options = app::ParseOptions(args, {.dataDir = folders.data, .assetsDir = folders.streamingAssets}, error);
    if (!options) {
        std::fprintf(stderr, "terminal: %s\n\n%s", error.c_str(), app::Usage().c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(app::Usage().c_str(), stdout);
        return 0;
    }
    app::InstallQuitSignals();
    return app::Run(*options, app::DefaultPlugins());
}
