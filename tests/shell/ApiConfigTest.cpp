// Where the server root comes from: the command line, then the user's file, then the asset.

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "engine/Log.h"
#include "shell/ApiConfig.h"

namespace {

namespace fs = std::filesystem;

// The tests write small JSON files into a folder of their own, hand ApiConfig a set of sources and
// read the root back. The sources are shared by the whole process and stay in effect until the
// next SetSources, so each test sets them before it loads and the fixture clears them afterwards.
// asset.json is there for every fixture test, while user.json exists only once UserFile has
// written it.
class ApiConfigSources : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The running test's name is part of the folder's name, so tests of this fixture do not
        // overwrite each other's files.
        dir = fs::path(testing::TempDir()) /
              (std::string("apiconfig-") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before anything loads it.
        std::ofstream(dir / "asset.json") << R"({"baseUrl": "http://asset.test"})";
    }
    void TearDown() override
    {
        ApiConfig::SetSources({});
        fs::remove_all(dir);
    }
    void UserFile(const std::string& text) const { std::ofstream(dir / "user.json") << text; }
    std::optional<std::string> Root() const
    {
        // An empty result means that no source gave a root, which keeps that case apart from a
        // root that is an empty string.
        const auto config = ApiConfig::Load();
        return config ? std::optional(config->baseUrl) : std::nullopt;
    }

    fs::path dir;
};

TEST_F(ApiConfigSources, TheFirstSourceHoldingARootWins)
{
    UserFile(R"({"baseUrl": "https://api.own.test/"})");
    ApiConfig::SetSources({.commandLine = "http://127.0.0.1:4000", .userFile = dir / "user.json", .assetFile = dir / "asset.json"});
    EXPECT_EQ(Root(), "http://127.0.0.1:4000");
    ApiConfig::SetSources({.commandLine = std::nullopt, .userFile = dir / "user.json", .assetFile = dir / "asset.json"});
    EXPECT_EQ(Root(), "https://api.own.test/");  // taken as written, trailing "/" included
    ApiConfig::SetSources({.commandLine = std::nullopt, .userFile = dir / "absent.json", .assetFile = dir / "asset.json"});
    EXPECT_EQ(Root(), "http://asset.test");
    ApiConfig::SetSources({.commandLine = std::nullopt, .userFile = {}, .assetFile = dir / "absent.json"});
    EXPECT_EQ(Root(), std::nullopt);
}

TEST_F(ApiConfigSources, AnUnreadableUserFileIsSkippedWithAWarning)
{
    // Text that is not JSON, a value of the wrong type and an empty string all fall through to the
    // asset with the same warning.
    for (const char* text : {"baseUrl=http://x", R"({"baseUrl": 5})", R"({"baseUrl": ""})"}) {
        Log::Capture log;
        UserFile(text);
        ApiConfig::SetSources({.commandLine = std::nullopt, .userFile = dir / "user.json", .assetFile = dir / "asset.json"});
        EXPECT_EQ(Root(), "http://asset.test") << text;
        EXPECT_TRUE(log.Contains(Log::Level::Warning, "holds no baseUrl")) << text;
    }
}

TEST_F(ApiConfigSources, TakingTheRootSetsItAndSaysSoOrLeavesTheOldOne)
{
    const struct { std::optional<std::string> root; bool announce; bool taken; const char* baseUrl; bool announced; } cases[] = {
        {"http://asset.test", true, true, "http://asset.test", true},
        {"http://asset.test", false, true, "http://asset.test", false},
        {std::nullopt, true, false, "http://old.test", false},
    };
    for (const auto& c : cases) {
        ApiConfig::SetSources({.commandLine = c.root, .userFile = {}, .assetFile = dir / "absent.json"});
        // One overload loads the root from the sources, the other gets it from the caller; both
        // must give the same result and log lines.
        for (bool fromLoad : {true, false}) {
            Log::Capture log;
            std::string baseUrl = "http://old.test";
            const bool taken = fromLoad ? ApiConfig::TakeRoot(baseUrl, c.announce) : ApiConfig::TakeRoot(baseUrl, c.root, c.announce);
            EXPECT_EQ(taken, c.taken);
            EXPECT_EQ(baseUrl, c.baseUrl);
            EXPECT_EQ(log.Contains(Log::Level::Info, std::string("Base URL set to: ") + c.baseUrl), c.announced);
            EXPECT_EQ(log.Contains(Log::Level::Error, "ApiConfig not found in Resources"), !c.taken);
        }
    }
}

TEST(ApiConfigAsset, TheShippedAssetNamesALocalStandinServer)
{
    ApiConfig::SetSources({.commandLine = std::nullopt, .userFile = {}, .assetFile = fs::path(TERMINAL_ASSETS_DIR) / "ApiConfig.json"});
    const auto config = ApiConfig::Load();
    // No fixture clears the sources here, and it has to happen before the ASSERT, which leaves the
    // test when it fails.
    ApiConfig::SetSources({});
    ASSERT_TRUE(config);
    EXPECT_EQ(config->baseUrl.rfind("http://127.0.0.1:", 0), 0u) << config->baseUrl;
    EXPECT_NE(config->baseUrl.back(), '/');
}

}  // namespace
