#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "render/Svg.h"
#include "TempDir.h"

namespace render {
namespace {

namespace fs = std::filesystem;

fs::path WriteFile(const std::string& name, const std::string& text)
{
    const auto path = test::ScratchDir("svg") / name;
    std::ofstream(path) << text;
    return path;
}

struct Premultiplied {
    std::uint32_t in;
    std::uint32_t out;
};

TEST(Unpremultiply, RestoresStraightColour)
{
    const Premultiplied cases[] = {
        {0xFF123456u, 0xFF123456u},  // opaque: unchanged
        {0x80400000u, 0x80800000u},  // half-transparent dark red is full-strength red at half alpha
        {0x80808080u, 0x80FFFFFFu},
        {0x01010101u, 0x01FFFFFFu},  // nearly transparent keeps its hue
        {0x00000000u, 0x00000000u},
        {0x00FF00FFu, 0x00000000u},  // invalid premultiplied data with alpha 0 becomes empty
        {0x40FF0000u, 0x40FF0000u},  // over-bright input is clamped, never wraps
    };
    for (const auto& c : cases) {
        std::uint32_t p = c.in;
        Unpremultiply(std::span(&p, 1));
        EXPECT_EQ(p, c.out) << std::hex << c.in;
    }
}

TEST(RasterizeSvg, GivesStraightAlphaPixels)
{
    const auto file = WriteFile("half_red.svg",
                                R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10">)"
                                R"(<rect width="10" height="10" fill="#FF0000" fill-opacity="0.5"/></svg>)");
    std::string error;
    auto pm = RasterizeSvg(file, 10, 10, &error);
    ASSERT_TRUE(pm) << error;
    const std::uint32_t p = pm->At(5, 5);
    EXPECT_NEAR(static_cast<int>(p >> 24), 128, 1);
    EXPECT_EQ((p >> 16) & 0xFFu, 255u) << "premultiplied red would read about 128";
    EXPECT_EQ(p & 0xFFFFu, 0u);
}

TEST(RasterizeSvg, StretchesTheDocumentToTheAskedSize)
{
    // A 100x50 picture, blue left half and red right half, drawn into a square.
    const auto file = WriteFile("halves.svg",
                                R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="50" viewBox="0 0 100 50">)"
                                R"(<rect width="50" height="50" fill="#0000FF"/><rect x="50" width="50" height="50" fill="#FF0000"/></svg>)");
    auto pm = RasterizeSvg(file, 40, 40);
    ASSERT_TRUE(pm);
    EXPECT_EQ(pm->width, 40);
    EXPECT_EQ(pm->height, 40);
    EXPECT_EQ(pm->At(5, 1), 0xFF0000FFu) << "fitting would leave the top rows empty";
    EXPECT_EQ(pm->At(34, 38), 0xFFFF0000u);
    auto natural = SvgNaturalSize(file);
    ASSERT_TRUE(natural);
    EXPECT_DOUBLE_EQ(natural->width, 100.0);
    EXPECT_DOUBLE_EQ(natural->height, 50.0);
}

TEST(RasterizeSvg, ViewBoxOnlyDocumentsTakeTheViewBoxSize)
{
    const auto file = WriteFile("viewbox.svg",
                                R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 30 20"><rect width="30" height="20"/></svg>)");
    auto natural = SvgNaturalSize(file);
    ASSERT_TRUE(natural);
    EXPECT_DOUBLE_EQ(natural->width, 30.0);
    EXPECT_DOUBLE_EQ(natural->height, 20.0);
}

TEST(RasterizeSvg, RefusesWhatItCannotDraw)
{
    const auto broken = WriteFile("broken.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect");
    const auto good = WriteFile("tiny.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"/>)");
    const struct {
        fs::path file;
        int w, h;
    } cases[] = {
        {test::ScratchDir("svg") / "absent.svg", 8, 8},
        {broken, 8, 8},
        {good, 0, 8},
        {good, 8, -1},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(RasterizeSvg(c.file, c.w, c.h, &error)) << c.file;
        EXPECT_FALSE(error.empty()) << c.file;
    }
}

// Every picture we ship must parse and draw something: a typo in a hand-written file shows here.
TEST(ShippedPictures, EveryPictureDraws)
{
    const fs::path dir = fs::path(TERMINAL_ASSETS_DIR) / "pictures";
    int seen = 0;
    for (const auto& entry : fs::directory_iterator(dir)) {
        if (entry.path().extension() != ".svg")
            continue;
        ++seen;
        std::string error;
        auto natural = SvgNaturalSize(entry.path(), &error);
        ASSERT_TRUE(natural) << entry.path() << ": " << error;
        auto pm = RasterizeSvg(entry.path(), 64, 64, &error);
        ASSERT_TRUE(pm) << entry.path() << ": " << error;
        const bool anyInk = std::any_of(pm->pixels.begin(), pm->pixels.end(), [](std::uint32_t p) { return (p >> 24) > 0; });
        EXPECT_TRUE(anyInk) << entry.path() << " draws nothing";
    }
    EXPECT_GT(seen, 0) << "no pictures under " << dir;
}

// A screen that names a picture we no longer ship draws a plain white box in its place: behind a
// popup that box covers the whole screen. Sounds and clips are named the same way.
void CollectAssetNames(const nlohmann::json& node, std::vector<std::string>& out)
{
    if (node.is_object() || node.is_array()) {
        for (const auto& child : node)
            CollectAssetNames(child, out);
    } else if (node.is_string()) {
        const auto& text = node.get_ref<const std::string&>();
        for (const char* folder : {"pictures/", "sounds/", "clips/"}) {
            if (text.starts_with(folder))
                out.push_back(text);
        }
    }
}

TEST(ShippedScreens, EveryPictureSoundAndClipTheyNameIsShipped)
{
    const fs::path assets(TERMINAL_ASSETS_DIR);
    for (const auto& entry : fs::directory_iterator(assets / "screens")) {
        if (entry.path().extension() != ".json")
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path());
        const auto screen = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(screen.is_discarded());
        std::vector<std::string> names;
        CollectAssetNames(screen, names);
        for (const auto& name : names)
            EXPECT_TRUE(fs::is_regular_file(assets / name)) << name;
    }
}

void CollectGameIds(const nlohmann::json& node, std::set<std::string>& out)
{
    if (node.is_object()) {
        if (auto id = node.find("gameId"); id != node.end() && id->is_string())
            out.insert(id->get<std::string>());
    }
    if (node.is_object() || node.is_array()) {
        for (const auto& child : node)
            CollectGameIds(child, out);
    }
}

// A game screen copied from another keeps the other's id where it was missed: its tickets then
// print the other game's id and its panels ask for the other game's history.
TEST(ShippedScreens, EveryPartOfAScreenNamesOneGame)
{
    for (const auto& entry : fs::directory_iterator(fs::path(TERMINAL_ASSETS_DIR) / "screens")) {
        if (entry.path().extension() != ".json")
            continue;
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path());
        std::set<std::string> ids;
        CollectGameIds(nlohmann::json::parse(in, nullptr, false), ids);
        EXPECT_LE(ids.size(), 1u) << ::testing::PrintToString(ids);
    }
}

}  // namespace
}  // namespace render
