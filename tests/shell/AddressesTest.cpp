#include "shell/Addresses.h"

#include <gtest/gtest.h>

namespace {

struct SocketCase {
    const char* root;
    const char* url;
};

TEST(SocketAddress, KeepsSchemeHostAndPortAndDropsThePath)
{
    const SocketCase cases[] = {
        {"https://api.example.com", "https://api.example.com/"},
        {"https://api.example.com/base/v1?x=1#top", "https://api.example.com/"},
        {"http://127.0.0.1:3000", "http://127.0.0.1:3000/"},
        {"http://127.0.0.1:3000/api/app", "http://127.0.0.1:3000/"},
        {"http://127.0.0.1:3000/", "http://127.0.0.1:3000/"},
        {"http://user:secret@host.test:81/p", "http://host.test:81/"},
        {"http://[::1]:8080/x", "http://[::1]:8080/"},
        {"HTTPS://Host.Test", "https://Host.Test/"},
    };
    for (const auto& c : cases) {
        const auto address = shell::SocketAddressFromRoot(c.root);
        EXPECT_EQ(address.url, c.url) << c.root;
        EXPECT_EQ(address.error, "") << c.root;
    }
}

TEST(SocketAddress, ARootThatIsNoAddressGivesTheParsersMessage)
{
    for (const char* root : {"", "example.com", "https://", "http://host:99999"}) {
        const auto address = shell::SocketAddressFromRoot(root);
        EXPECT_EQ(address.url, "") << root;
        EXPECT_NE(address.error, "") << root;
    }
}

TEST(WebHost, RewritesTheApiHostAndRemovesEveryApiPart)
{
    const std::pair<const char*, const char*> cases[] = {
        {"https://api.example.com", "https://example.com"},
        {"https://api.example.com/api/v1", "https://example.com/v1"},
        // Only "https://api." is rewritten; elsewhere the "/api" inside "//api." goes like any other.
        {"http://api.example.com/api", "http:/.example.com"},
        {"https://games.example.com", "https://games.example.com"},
        {"https://rapidapi.test/x", "https://rapidapi.test/x"},
        {"https://host/apihost/api", "https://hosthost"},
        {"", ""},
    };
    for (const auto& [root, host] : cases)
        EXPECT_EQ(shell::WebHostFromRoot(root), host) << root;
}

TEST(WebHost, PageUrlEscapesBothIds)
{
    EXPECT_EQ(shell::NesquelPageUrl("https://api.example.com", "u 1&x=2", "a/b"),
              "https://example.com/mobile.html?userId=u%201%26x%3D2&adminId=a%2Fb&gameId=nesquel");
    EXPECT_EQ(shell::NesquelPageUrl("https://api.example.com", "", ""),
              "https://example.com/mobile.html?userId=&adminId=&gameId=nesquel");
}

TEST(MobileScreens, SixNamesOpenTheirMobileScreenAndOthersStay)
{
    const std::pair<const char*, const char*> swapped[] = {
        {"Tindravel", "Tindravel_M"}, {"Tazvoren", "Tazvoren_M"}, {"Dolvanti", "Dolvanti_M"},
        {"Pravonne", "Pravonne_M"},   {"Quenmar", "Quenmar_M"},   {"Yarvo", "Yarvo_M"},
    };
    for (const auto& [name, screen] : swapped) {
        const auto mobile = shell::MobileScreenFor(name);
        ASSERT_TRUE(mobile) << name;
        EXPECT_EQ(mobile->screen, screen);
        EXPECT_EQ(mobile->logLine, std::string("Redirecting to ") + name + " Mobile Scene");
    }
    for (const char* name : {"Brisola", "Lottery", "Nesquel", "yarvo", "Yarvo_M", ""})
        EXPECT_FALSE(shell::MobileScreenFor(name)) << name;
}

}  // namespace
