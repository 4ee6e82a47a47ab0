/*
 * Checks the two text steps that come before a socket connection: reading a root address into its
 * parts, and building the request target from a path and a query. Table-driven suites cover
 * accepted and refused roots, and plain tests cover the target. A refused root yields an error
 * that quotes it, while a refused path yields an empty string.
 */
#include "platform/socketio/SocketAddress.h"

#include <gtest/gtest.h>

namespace {

using platform::ParseSocketRoot;

struct RootCase {
    std::string root;
    bool secure;
    std::string host;
    std::uint16_t port;
    std::string hostHeader;
    friend void PrintTo(const RootCase& c, std::ostream* os) { *os << c.root; }
};

class RootTest : public ::testing::TestWithParam<RootCase> {};

TEST_P(RootTest, ReadsSchemeHostAndPort)
{
    const RootCase& c = GetParam();
    auto result = ParseSocketRoot(c.root);
    // Stops here on a refused root, since the checks below dereference the result.
    ASSERT_TRUE(result) << result.error();
    EXPECT_EQ(result->secure, c.secure);
    EXPECT_EQ(result->host, c.host);
    EXPECT_EQ(result->port, c.port);
    EXPECT_EQ(result->HostHeader(), c.hostHeader);
}

// The default port is left out of the host header, but it depends on the scheme: wss on port 80
// keeps ":80". IPv6 brackets are stripped from host and put back in the header, and upper-case
// schemes and hosts come out in lower case.
INSTANTIATE_TEST_SUITE_P(Roots, RootTest,
                         ::testing::Values(RootCase{"ws://127.0.0.1:3000/", false, "127.0.0.1", 3000, "127.0.0.1:3000"},
                                           RootCase{"http://game.example/", false, "game.example", 80, "game.example"},
                                           RootCase{"https://game.example", true, "game.example", 443, "game.example"},
                                           RootCase{"WSS://Game.Example:8443/", true, "game.example", 8443,
                                                    "game.example:8443"},
                                           RootCase{"wss://game.example:80/", true, "game.example", 80,
                                                    "game.example:80"},
                                           RootCase{"ws://[::1]:9000/", false, "::1", 9000, "[::1]:9000"},
                                           RootCase{"https://[2001:db8::5]/", true, "2001:db8::5", 443,
                                                    "[2001:db8::5]"}));

class BadRootTest : public ::testing::TestWithParam<std::string> {};

TEST_P(BadRootTest, IsRefused)
{
    auto result = ParseSocketRoot(GetParam());
    EXPECT_FALSE(result);
    // For the empty root this holds with any message, because find("") returns 0.
    EXPECT_NE(result.error().find(GetParam()), std::string::npos) << result.error();
}

// The port cases sit around the valid range of 1 to 65535: 0 and 65536 are both refused.
INSTANTIATE_TEST_SUITE_P(Roots, BadRootTest,
                         ::testing::Values("", "game.example", "ftp://game.example/", "ws://", "ws://:80/",
                                           "ws://host:/", "ws://host:0/", "ws://host:65536/", "ws://host:12a/",
                                           "ws://host:123456/", "ws://host/api/", "ws://host/?x=1", "ws://host#frag",
                                           "ws://user:secret@host/", "ws://ho st/", "ws://[::1/", "ws://[]/",
                                           "ws://[::1]x/", "ws://[zz::1]/"));

TEST(SocketRequestTarget, AddsTheTransportQueryAndEscapesEveryValue)
{
    EXPECT_EQ(platform::SocketRequestTarget("/socket.io/", {}), "/socket.io/?EIO=4&transport=websocket");
    // The server only answers under the path with a trailing slash.
    EXPECT_EQ(platform::SocketRequestTarget("/socket.io", {}), "/socket.io/?EIO=4&transport=websocket");
    EXPECT_EQ(platform::SocketRequestTarget("socket.io", {{"userId", "42"}}),
              "/socket.io/?EIO=4&transport=websocket&userId=42");
    // Keys are escaped like values, and an empty value keeps its "=", giving "k%20y=".
    EXPECT_EQ(platform::SocketRequestTarget("/socket.io/", {{"userId", "a b&c=d/\xC3\xA9+%"}, {"k y", ""}}),
              "/socket.io/?EIO=4&transport=websocket&userId=a%20b%26c%3Dd%2F%C3%A9%2B%25&k%20y=");
}

TEST(SocketRequestTarget, RefusesPathsThatWouldBreakTheRequestLine)
{
    // A space or line break would end the target early and could start a header of its own; "?"
    // and "#" would end the path.
    for (const char* path : {"/socket.io/?EIO=3", "/socket io/", "/socket.io/\r\nX-Evil: 1", "/a#b"})
        EXPECT_EQ(platform::SocketRequestTarget(path, {}), "") << path;
}

}  // namespace
