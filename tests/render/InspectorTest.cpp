/*
 * Checks the JSON description of a scene and the writer that puts it on disk. The fixture builds
 * one small tree in which each object stands for a case: a usable button, a plain label, a locked
 * button, a masked field and a hidden button. The first test describes that tree once and looks
 * entries up by path; the second changes a label and lets the writer decide, from the times handed
 * to it, whether to write. The last test covers the file replacement on its own.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/Controls.h"
#include "engine/Engine.h"
#include "render/Inspector.h"
#include "TempDir.h"

namespace render {
namespace {

namespace fs = std::filesystem;

// Anchors and pivot at zero make x and y an offset from the parent's corner, so Ok's caption at
// (0, 0) starts where Ok starts.
eng::SceneObject& At(eng::Engine& engine, const char* name, float x, float y, float w, float h,
                     eng::SceneObject* parent = nullptr)
{
    auto& o = engine.CreateObject(name, parent);
    auto& r = o.Rect();
    r.anchorMin = r.anchorMax = {0, 0};
    r.pivot = {0, 0};
    r.anchoredPosition = {x, y};
    r.sizeDelta = {w, h};
    return o;
}

// The result refers into the dump, which must outlive it. For an unknown path the failure is
// recorded without ending the test, and a static null value is returned so that the reference
// stays valid.
const nlohmann::json& Entry(const nlohmann::json& dump, const std::string& path)
{
    for (const auto& o : dump["objects"])
        if (o["path"] == path)
            return o;
    static const nlohmann::json none;
    ADD_FAILURE() << "no " << path << " in the dump";
    return none;
}

class InspectorTest : public testing::Test {
protected:
    void SetUp() override
    {
        auto& panel = At(engine, "Panel", 0, 0, 1920, 1080);
        auto& ok = At(engine, "Ok", 960, 540, 200, 100, &panel);
        ok.AddComponent<eng::Image>();
        ok.AddComponent<eng::Button>();
        At(engine, "Caption", 0, 0, 200, 100, &ok).AddComponent<eng::Label>().text = "OK";
        At(engine, "Locked", 100, 100, 200, 100, &panel).AddComponent<eng::Button>().interactable = false;
        auto& pin = At(engine, "Pin", 100, 300, 400, 80, &panel).AddComponent<eng::InputField>();
        pin.masked = true;
        pin.SetTextWithoutNotify("2580");
        auto& hidden = At(engine, "Hidden", 0, 0, 10, 10, &panel);
        hidden.SetActive(false);
        hidden.AddComponent<eng::Button>();
    }
    eng::Engine engine;
};

TEST_F(InspectorTest, DescribesEveryObjectInWindowPixels)
{
    // A square window: the canvas is scaled to 1000/1920 and centred with bars above and below.
    const Viewport view = Letterbox(1000, 1000);
    const auto dump = Inspect(engine, view, {30, 40});
    EXPECT_EQ(dump["window"], (nlohmann::json{{"x", 30}, {"y", 40}, {"width", 1000}, {"height", 1000}}));

    const auto& ok = Entry(dump, "Panel/Ok");
    EXPECT_NEAR(ok["rect"]["x"].get<double>(), 960.0 * 1000 / 1920, 0.1);
    // The canvas is 1080 x 1000 / 1920 = 562.5 pixels high, leaving bars of 218.75. With a
    // tolerance of 0.1 the expected 219 holds only if the bar is rounded to a whole pixel. The
    // window's own position (30, 40) is not added to object rects.
    EXPECT_NEAR(ok["rect"]["y"].get<double>(), 219 + 540.0 * 1000 / 1920, 0.1);
    EXPECT_NEAR(ok["rect"]["width"].get<double>(), 200.0 * 1000 / 1920, 0.1);
    EXPECT_EQ(ok["interactable"], true);
    EXPECT_EQ(Entry(dump, "Panel/Ok/Caption")["text"], "OK");
    EXPECT_EQ(Entry(dump, "Panel/Ok/Caption")["interactable"], false) << "a plain label takes no input";
    EXPECT_EQ(Entry(dump, "Panel/Locked")["interactable"], false);
    EXPECT_EQ(Entry(dump, "Panel/Pin")["text"], "****") << "never the secret itself";
    // Searches the whole serialised dump, so the masked text may not turn up under some other
    // field either.
    EXPECT_EQ(dump.dump().find("2580"), std::string::npos);
    EXPECT_EQ(Entry(dump, "Panel/Hidden")["active"], false);
    EXPECT_EQ(Entry(dump, "Panel/Hidden")["interactable"], false) << "a hidden button cannot be clicked";

    std::vector<std::string> order;
    for (const auto& o : dump["objects"])
        order.push_back(o["path"]);
    // Depth first: a parent comes before its children, and siblings follow in the order they were
    // created.
    const std::vector<std::string> expected{"Panel", "Panel/Ok", "Panel/Ok/Caption", "Panel/Locked", "Panel/Pin", "Panel/Hidden"};
    EXPECT_EQ(order, expected);
}

TEST_F(InspectorTest, WritesChangesAtMostTenTimesASecond)
{
    const fs::path dir = test::ScratchDir("inspect_writer");
    const fs::path file = dir / "dump.json";
    InspectWriter writer(file);
    const Viewport view = Letterbox(1920, 1080);
    auto* caption = engine.TryFind<eng::Label>("Panel/Ok/Caption");
    ASSERT_NE(caption, nullptr);

    struct Step {
        double time;
        const char* text;  // nullptr: leave as it is
        bool writes;
    };
    // The times are passed in, so nothing waits for real. The change made at 0.02 is held back and
    // must not be lost: it goes out at 0.12 although that step changes nothing itself. At 0.30
    // enough time has passed, but the content is the same.
    const Step steps[] = {
        {0.00, nullptr, true},    // the first frame always writes
        {0.02, "Changed", false}, // too soon
        {0.12, nullptr, true},    // the change goes out at the next chance
        {0.30, nullptr, false},   // nothing new
        {0.45, "Again", true},
    };
    for (const auto& s : steps) {
        if (s.text)
            caption->text = s.text;
        EXPECT_EQ(writer.AfterFrame(engine, view, {}, s.time), s.writes) << s.time;
    }
    // The steps at 0.00, 0.12 and 0.45.
    EXPECT_EQ(writer.Writes(), 3u);
    std::ifstream in(file);
    const auto dump = nlohmann::json::parse(in);
    EXPECT_EQ(Entry(dump, "Panel/Ok/Caption")["text"], "Again");
    int files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir))
        ++files;
    EXPECT_EQ(files, 1) << "no temporary file may be left behind";
}

TEST(WriteAtomically, ReplacesWholeFilesAndFailsCleanly)
{
    const fs::path file = test::ScratchDir("atomic") / "atomic.json";
    ASSERT_TRUE(WriteAtomically(file, "first"));
    ASSERT_TRUE(WriteAtomically(file, "second"));
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, "second");
    // A missing parent directory is reported through the result: the directory is not created and
    // no exception is expected.
    EXPECT_FALSE(WriteAtomically(fs::path(testing::TempDir()) / "no" / "such" / "dir" / "x.json", "x"));
}

}  // namespace
}  // namespace render
