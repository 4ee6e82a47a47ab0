/*
 * Checks what the program derives from its machine: a hashed device id, whether a network route is
 * usable, its folders, its own path and file names reduced to a harmless form. Most inputs are
 * injected, as files in a temporary folder or an environment built from a map, so the expected
 * values do not depend on the host. The default device id and the executable path are the
 * exceptions and read the real machine.
 */
#include "platform/Device.h"

#include "platform/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace platform {
namespace {

EnvLookup Env(std::map<std::string, std::string> values)
{
    // The map is moved into the closure, so the returned lookup owns its values and stays valid
    // when it is copied along with a DeviceIdSource.
    return [values = std::move(values)](const char* name) -> std::optional<std::string> {
        auto it = values.find(name);
        if (it == values.end())
            return std::nullopt;
        return it->second;
    };
}

void WriteFile(const std::filesystem::path& path, const std::string& text)
{
    // The temporary stream closes at the end of the statement, so the text is on file before the
    // next line reads it. An existing file is replaced.
    std::ofstream(path, std::ios::binary) << text;
}

TEST(DeviceId, IsAStableSaltedHashOfTheMachineId)
{
    test::TempDir dir;
    WriteFile(dir.Path() / "machine-id", "3d1219c7c4c5404aaa1f6d2a48adfda4\n");
    // The second path does not exist, so the id can come only from the first file.
    DeviceIdSource source{dir.Path() / "machine-id", dir.Path() / "none", "salt-a", Env({})};

    Result<std::string> first = DeviceId(source);
    ASSERT_TRUE(first) << first.error();
    // SHA-256 gives 32 bytes, written as two lowercase hex digits each, hence 64 characters.
    EXPECT_EQ(first->size(), 64u);
    EXPECT_EQ(first->find_first_not_of("0123456789abcdef"), std::string::npos) << *first;
    EXPECT_EQ(*DeviceId(source), *first) << "stable from call to call";
    // The salt goes in front of the bare id. The known digest below pins that order: salt "ab" and
    // id "c" hash as "abc".
    EXPECT_EQ(*first, HashDeviceId("3d1219c7c4c5404aaa1f6d2a48adfda4", "salt-a"))
        << "the line break of the file is not part of the id";
    // SHA-256("abc"): the hash is the standard one, so other tools can reproduce an id.
    EXPECT_EQ(HashDeviceId("c", "ab"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");

    DeviceIdSource otherApp = source;
    otherApp.salt = "salt-b";
    EXPECT_NE(*DeviceId(otherApp), *first) << "another application's id differs";
    // The same source object sees the new content, so the file is read again on each call and not
    // remembered.
    WriteFile(dir.Path() / "machine-id", "ffffffffffffffffffffffffffffffff\n");
    EXPECT_NE(*DeviceId(source), *first) << "another machine's id differs";
}

TEST(DeviceId, TheVariableOverridesAndTheFallbackFileIsRead)
{
    test::TempDir dir;
    WriteFile(dir.Path() / "dbus-id", "abc\n");
    // The first file is missing and the second is present, so the three origins can be told apart.
    // The override is returned as it stands, without hashing.
    DeviceIdSource source{dir.Path() / "missing", dir.Path() / "dbus-id", "s", Env({{"TERMINAL_DEVICE_ID", "device-7"}})};
    EXPECT_EQ(*DeviceId(source), "device-7");

    source.env = Env({{"TERMINAL_DEVICE_ID", ""}});
    EXPECT_EQ(*DeviceId(source), HashDeviceId("abc", "s")) << "an empty override counts as unset";

    // With an empty override and neither file present the result is an error, not an invented id.
    source.fallbackMachineIdFile = dir.Path() / "missing-too";
    EXPECT_FALSE(DeviceId(source));
}

TEST(DeviceId, TheDefaultSourceWorksOnThisMachine)
{
    Result<std::string> id = DeviceId();
    ASSERT_TRUE(id) << id.error();
    EXPECT_EQ(*DeviceId(), *id);
}

TEST(RouteReachability, NeedsAnUpRouteOffTheLoopback)
{
    const std::string header = "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";
    struct Case {
        const char* name;
        std::string rows;
        bool reachable;
    };
    // Rows are tab-separated, with the interface first and hexadecimal flags fourth. The lowest
    // flag bit marks a route that is up: 0003 and 0001 have it, 0002 does not. The loopback row is
    // up too, so only its interface name rules it out.
    for (const Case& c : {
             Case{"default route", "eth0\t00000000\t0100A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n", true},
             Case{"subnet route only", "wlan0\t0000A8C0\t00000000\t0001\t0\t0\t600\t00FFFFFF\t0\t0\t0\n", true},
             Case{"loopback only", "lo\t0000007F\t00000000\t0001\t0\t0\t0\t000000FF\t0\t0\t0\n", false},
             Case{"route down", "eth0\t00000000\t0100A8C0\t0002\t0\t0\t100\t00000000\t0\t0\t0\n", false},
             Case{"no routes", "", false},
             Case{"garbage", "eth0 zz\n\n\t\n", false},
         }) {
        EXPECT_EQ(RouteReachability::HasUsableRoute(header + c.rows), c.reachable) << c.name;
    }
    // With no header in front, the sole row takes the header's place and is skipped, although it
    // would count as a route anywhere else.
    EXPECT_FALSE(RouteReachability::HasUsableRoute("eth0\t00000000\t0100A8C0\t0003\n"))
        << "the first line is the header, never a route";
}

TEST(RouteReachability, ReadsItsTableAndAMissingTableIsUnreachable)
{
    test::TempDir dir;
    // The header names four columns while the row has eleven, so the answer cannot depend on the
    // two matching.
    WriteFile(dir.Path() / "route",
              "Iface\tDestination\tGateway\tFlags\neth0\t00000000\t0100A8C0\t0003\t0\t0\t100\t00000000\t0\t0\t0\n");
    EXPECT_TRUE(RouteReachability(dir.Path() / "route").IsReachable());
    EXPECT_FALSE(RouteReachability(dir.Path() / "absent").IsReachable());
}

TEST(FakeReachability, ReportsWhatTheTestSets)
{
    FakeReachability r;
    IReachability& any = r;
    EXPECT_TRUE(any.IsReachable());
    r.Set(false);
    EXPECT_FALSE(any.IsReachable());
}

TEST(Folders, FollowOverridesThenXdgThenHome)
{
    Folders xdg = Folders::FromEnvironment(
        Env({{"HOME", "/home/r"}, {"XDG_DATA_HOME", "/x/data"}, {"XDG_CACHE_HOME", "/x/cache"}, {"XDG_CONFIG_HOME", "/x/config"}}));
    EXPECT_EQ(xdg.data, "/x/data/terminal");
    EXPECT_EQ(xdg.cache, "/x/cache/terminal");
    EXPECT_EQ(xdg.config, "/x/config/terminal");
    // This is the compile-time macro, the default when the environment variable of the same name
    // is unset.
    EXPECT_EQ(xdg.streamingAssets, TERMINAL_ASSETS_DIR);

    Folders home = Folders::FromEnvironment(Env({{"HOME", "/home/r"}, {"XDG_DATA_HOME", "relative/data"}}));
    EXPECT_EQ(home.data, "/home/r/.local/share/terminal") << "a relative XDG value is ignored";
    EXPECT_EQ(home.cache, "/home/r/.cache/terminal");
    EXPECT_EQ(home.config, "/home/r/.config/terminal");

    // An override is used as it stands: "/srv/t" beats the XDG folder and gets no "terminal"
    // appended.
    Folders forced = Folders::FromEnvironment(Env({{"HOME", "/home/r"}, {"XDG_DATA_HOME", "/x/data"},
                                                   {"TERMINAL_DATA_DIR", "/srv/t"}, {"TERMINAL_ASSETS_DIR", "/opt/a"}}));
    EXPECT_EQ(forced.data, "/srv/t");
    EXPECT_EQ(forced.streamingAssets, "/opt/a");
}

TEST(ExecutablePath, IsThisTestProgram)
{
    std::optional<std::filesystem::path> self = ExecutablePath();
    ASSERT_TRUE(self);
    EXPECT_TRUE(self->is_absolute());
    // Tied to the name of the test binary, so renaming that target means changing this line.
    EXPECT_EQ(self->filename(), "platform_tests");
}

TEST(SafeFileName, ReducesOutsideNamesToOneHarmlessName)
{
    struct Case {
        std::string name;
        std::string safe;
    };
    // Replacement works byte by byte: a leading dot, separators, spaces, control characters and
    // non-ASCII bytes each become "_", so the two-byte "\xC3\xA9" gives "__". Later dots stay,
    // which is why "../../etc/passwd" ends as "_._.._etc_passwd". An empty name becomes "_", and
    // 300 characters are cut to 120. The explicit length 3 keeps the embedded NUL in the input.
    for (const Case& c : {Case{"Barcode_TCK-123.png", "Barcode_TCK-123.png"},
                          Case{"../../etc/passwd", "_._.._etc_passwd"}, Case{"..", "_."}, Case{".", "_"},
                          Case{".hidden", "_hidden"}, Case{"a/b\\c:d*e?f", "a_b_c_d_e_f"},
                          Case{"ticket 7\n", "ticket_7_"}, Case{"\xC3\xA9", "__"}, Case{"", "_"},
                          Case{std::string("a\0b", 3), "a_b"}, Case{std::string(300, 'x'), std::string(120, 'x')}})
        EXPECT_EQ(SafeFileName(c.name), c.safe) << c.name;
}

}  // namespace
}  // namespace platform
