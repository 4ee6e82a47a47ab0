/*
 * Checks how command-line arguments become an Options value: the defaults, each option's effect,
 * and the input that is refused. Parsing either returns a value or returns nothing and fills in an
 * error text, and the tests look at both.
 */
#include <gtest/gtest.h>

#include "app/Options.h"

namespace app {
namespace {

// Supplies fixed default directories, so results do not depend on the machine or the user running
// the tests.
std::optional<Options> Parse(std::vector<std::string_view> args, std::string& error)
{
    return ParseOptions(args, {.dataDir = "/home/u/.local/share/terminal", .assetsDir = "/opt/assets"}, error);
}

TEST(ParseOptions, DefaultsWithoutArguments)
{
    std::string error;
    auto o = Parse({}, error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->screen, kStartScreen);
    EXPECT_EQ(o->dataDir, "/home/u/.local/share/terminal");
    EXPECT_EQ(o->assetsDir, "/opt/assets");
    EXPECT_TRUE(o->baseUrl.empty());
    EXPECT_TRUE(o->inspectFile.empty());
    EXPECT_FALSE(o->headless);
    // Frames is an optional: false here means no limit was given, which differs from a limit of 0,
    // a value the parser refuses.
    EXPECT_FALSE(o->frames);
}

TEST(ParseOptions, ReadsEveryOption)
{
    std::string error;
    // Mixes both spellings on purpose: "--data-dir=/tmp/d" carries its value after an equals sign,
    // the others in the next argument.
    auto o = Parse({"--base-url", "http://127.0.0.1:18080/", "--data-dir=/tmp/d", "--headless", "--inspect", "/tmp/i.json",
                    "--screen", "Login", "--frames", "12", "--quit-after", "2.5", "--window-size", "800x600", "--silent",
                    "--assets", "/a", "--turn", "Canvas/Wheel", "--realtime-url", "http://127.0.0.1:18080/rtdb", "--reveal"},
                   error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->turn, "Canvas/Wheel");
    EXPECT_TRUE(o->reveal);
    // The trailing slash is kept: the address is passed on as typed.
    EXPECT_EQ(o->baseUrl, "http://127.0.0.1:18080/");
    EXPECT_EQ(o->realtimeUrl, "http://127.0.0.1:18080/rtdb");
    EXPECT_EQ(o->dataDir, "/tmp/d");
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->inspectFile, "/tmp/i.json");
    EXPECT_EQ(o->screen, "Login");
    EXPECT_EQ(o->frames, 12u);
    EXPECT_EQ(o->quitAfter, 2.5);
    EXPECT_EQ(o->windowWidth, 800);
    EXPECT_EQ(o->windowHeight, 600);
    EXPECT_TRUE(o->silent);
    EXPECT_EQ(o->assetsDir, "/a");
    // Parsed by itself because it cannot be combined with the --headless used above.
    EXPECT_TRUE(Parse({"--fullscreen"}, error)->fullscreen);
    EXPECT_TRUE(Parse({"--help"}, error)->help);
}

TEST(ParseOptions, RefusesWhatItCannotRead)
{
    // Besides missing and malformed values, these cover numbers that parse but are out of range (0
    // frames, a width of 0), a value given to a plain switch, two switches that exclude each
    // other, and an argument that is no option.
    const std::vector<std::vector<std::string_view>> cases = {
        {"--bogus"},
        {"--base-url"},             // value missing
        {"--base-url", ""},
        {"--frames", "0"},
        {"--frames", "ten"},
        {"--frames", "-3"},
        {"--quit-after", "soon"},
        {"--quit-after", "0"},
        {"--window-size", "800"},
        {"--window-size", "0x600"},
        {"--headless=yes"},
        {"--headless", "--fullscreen"},
        {"positional"},
    };
    for (const auto& args : cases) {
        // Made anew for each case, so a message left by an earlier one cannot satisfy the check
        // that this refusal explains itself.
        std::string error;
        EXPECT_FALSE(Parse(args, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

TEST(Usage, NamesEveryOption)
{
    // Searches the help text for each listed name; a new option is covered only once it is added
    // to this list.
    for (const char* option : {"--base-url", "--data-dir", "--headless", "--fullscreen", "--help", "--inspect", "--screen",
                               "--frames", "--quit-after", "--turn"})
        EXPECT_NE(Usage().find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace app
