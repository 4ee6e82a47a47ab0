/*
 * Turns the argument list into an Options value in one pass, starting from the default folders.
 * Each argument is split into a name and an optional inline value, then an if-chain matches the
 * name and fetches, checks and stores what belongs to it. The first problem ends parsing with a
 * reason in `error` and no Options, so a caller never sees a half-filled result. When an option is
 * repeated, the last value wins. Conflicts between options are checked after the loop, because
 * their order is free.
 */
#include "app/Options.h"

#include <charconv>
#include <cmath>

namespace app {
namespace {

// Succeeds only when the whole text is one number that fits T. from_chars stops at the first
// character it can't use, so "12x" leaves ptr before end and is refused. Empty text, leading
// blanks, a leading "+" and out-of-range values fail through ec, as does "-1" for an unsigned T.
template <class T>
bool ReadNumber(std::string_view text, T& out)
{
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end;
}

// Splits at the first "x": "1280x720" gives "1280" and "720". In "1x2x3" the second part is "2x3",
// which ReadNumber refuses. Both sides must lie in 1 to 16384. On failure w and h may already have
// been overwritten.
bool ReadSize(std::string_view text, int& w, int& h)
{
    const auto x = text.find('x');
    if (x == std::string_view::npos)
        return false;
    return ReadNumber(text.substr(0, x), w) && ReadNumber(text.substr(x + 1), h) && w > 0 && h > 0 && w <= 16384 &&
           h <= 16384;
}

}  // namespace

std::optional<Options> ParseOptions(std::span<const std::string_view> args, const Defaults& defaults, std::string& error)
{
    Options o;
    o.dataDir = defaults.dataDir;
    o.assetsDir = defaults.assetsDir;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        // "--name=value" and "--name value" are both accepted.
        std::string_view name = arg;
        std::optional<std::string_view> inlineValue;
        // Only the first "=" splits, so "--screen=A=B" yields the value "A=B". Arguments without a
        // leading "--" stay whole, which makes "-h=1" an unknown option.
        if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            inlineValue = arg.substr(eq + 1);
        }
        // Call this at most once per option: without an inline value it moves i onto the next
        // argument, so the loop won't read that one as an option. The next argument is taken
        // whatever it looks like, even with leading dashes. "--screen=" returns an empty text
        // rather than nothing, so branches that need content test for it themselves.
        const auto value = [&]() -> std::optional<std::string_view> {
            if (inlineValue)
                return inlineValue;
            if (i + 1 < args.size())
                return args[++i];
            error = std::string(name) + " needs a value";
            return std::nullopt;
        };
        // Refuses an inline value, so "--silent=1" is an error instead of being taken as plain
        // "--silent".
        const auto flag = [&](bool& target) {
            if (inlineValue) {
                error = std::string(name) + " takes no value";
                return false;
            }
            target = true;
            return true;
        };

        // Help only sets its flag and parsing goes on, so a bad option after it still fails.
        if (name == "--help" || name == "-h") {
            if (!flag(o.help))
                return std::nullopt;
        } else if (name == "--headless") {
            if (!flag(o.headless))
                return std::nullopt;
        } else if (name == "--fullscreen") {
            if (!flag(o.fullscreen))
                return std::nullopt;
        } else if (name == "--silent") {
            if (!flag(o.silent))
                return std::nullopt;
        } else if (name == "--reveal") {
            if (!flag(o.reveal))
                return std::nullopt;
        } else if (name == "--base-url") {
            auto v = value();
            if (!v)
                return std::nullopt;
            if (v->empty()) {
                error = "--base-url needs an address";
                return std::nullopt;
            }
            o.baseUrl = std::string(*v);
        } else if (name == "--realtime-url") {
            auto v = value();
            if (!v)
                return std::nullopt;
            // Empty text is accepted here, unlike for the base address, because an empty
            // realtimeUrl means there is none.
            o.realtimeUrl = std::string(*v);
        } else if (name == "--data-dir" || name == "--inspect" || name == "--assets" || name == "--screen" ||
                   name == "--turn") {
            auto v = value();
            if (!v)
                return std::nullopt;
            if (v->empty()) {
                error = std::string(name) + " needs a value";
                return std::nullopt;
            }
            if (name == "--data-dir")
                o.dataDir = std::string(*v);
            else if (name == "--inspect")
                o.inspectFile = std::string(*v);
            else if (name == "--assets")
                o.assetsDir = std::string(*v);
            else if (name == "--turn")
                o.turn = std::string(*v);
            else
                o.screen = std::string(*v);
        } else if (name == "--frames") {
            auto v = value();
            std::uint64_t n = 0;
            if (!v || !ReadNumber(*v, n) || n == 0) {
                // Without a value, value() has already written the reason; the message here is
                // only for text that was given but is unusable.
                if (v)
                    error = "--frames needs a whole number above 0";
                return std::nullopt;
            }
            o.frames = n;
        } else if (name == "--quit-after") {
            auto v = value();
            double s = 0;
            // from_chars also reads "inf" and "nan" as doubles. The finite test is needed because
            // a NaN compares false with s <= 0 and would otherwise pass.
            if (!v || !ReadNumber(*v, s) || !std::isfinite(s) || s <= 0) {
                if (v)
                    error = "--quit-after needs a number of seconds above 0";
                return std::nullopt;
            }
            o.quitAfter = s;
        } else if (name == "--window-size") {
            auto v = value();
            // Reading straight into o is fine even if only the width parses, since o is dropped on
            // failure.
            if (!v || !ReadSize(*v, o.windowWidth, o.windowHeight)) {
                if (v)
                    error = "--window-size needs WIDTHxHEIGHT, e.g. 1280x720";
                return std::nullopt;
            }
        } else {
            error = "unknown option " + std::string(arg);
            return std::nullopt;
        }
    }
    if (o.headless && o.fullscreen) {
        error = "--headless and --fullscreen exclude each other";
        return std::nullopt;
    }
    return o;
}

std::string Usage()
{
    // The std::string around kStartScreen is what lets + join the literals. The 1280x720 in the
    // text is written by hand, so change it together with the defaults in Options.
    return "Usage: terminal [OPTIONS]\n"
           "\n"
           "  --base-url URL       server root for this run (replaces the ApiConfig asset's)\n"
           "  --realtime-url URL   the realtime database of the remote switch (none: its object stays hidden)\n"
           "  --data-dir DIR       store, logs and written files (default: the XDG data folder)\n"
           "  --headless           no window; the frame loop still runs at 60 frames a second\n"
           "  --fullscreen         fullscreen window\n"
           "  --window-size WxH    windowed size in pixels (default 1280x720)\n"
           "  --inspect FILE       write a JSON dump of the screen after frames that changed it\n"
           "  --screen NAME        open this screen first (default: " +
           std::string(kStartScreen) +
           ")\n"
           "  --assets DIR         screens, pictures and sounds (default: the build's assets)\n"
           "  --silent             no sound output\n"
           "  --frames N           quit after N frames\n"
           "  --quit-after SECONDS quit after this much real time\n"
           "  --turn PATH          turn the object at PATH of the screen every frame (benchmarks)\n"
           "  --reveal             play the screen's reveal again and again (benchmarks)\n"
           "  --help               this text\n";
}

}  // namespace app
