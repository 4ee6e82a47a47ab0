#pragma once
// Shared helpers of the engine suites: a fresh engine per test, screen files in a private
// folder, and a journal that behaviours write their hooks into.

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Log.h"

namespace enginetest {

/// Hooks called, in order, as "Tag.Hook" lines.
inline std::vector<std::string>& Journal()
{
    static std::vector<std::string> lines;
    return lines;
}

/// Writes its hooks to the Journal under its tag (its "tag" property, or its object's name).
class Recorder : public eng::Behaviour {
public:
    void Read(const eng::Props& props) { m_tag = props.Get<std::string>("tag", ""); }
    void Awake() override { Note("Awake"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }
    void OnDestroy() override { Note("OnDestroy"); }
    std::string Tag() const { return m_tag.empty() ? Object().Name() : m_tag; }

private:
    void Note(const char* hook) { Journal().push_back(Tag() + "." + hook); }
    std::string m_tag;
};

/// Lines of the Journal that end with ".<hook>", in order, without the hook.
inline std::vector<std::string> Tags(const std::string& hook)
{
    std::vector<std::string> out;
    const std::string suffix = "." + hook;
    for (const auto& line : Journal())
        if (line.size() > suffix.size() && line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(line.substr(0, line.size() - suffix.size()));
    return out;
}

class EngineTest : public ::testing::Test {
protected:
    EngineTest()
    {
        static std::atomic<int> counter{0};
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir = std::filesystem::temp_directory_path() /
                ("engine-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + info->name());
        std::filesystem::create_directories(m_dir / "screens");
        Journal().clear();
        engine = std::make_unique<eng::Engine>(eng::Engine::Options{m_dir});
        engine->Types().Register<Recorder>("Recorder");
    }
    ~EngineTest() override
    {
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    void WriteScreen(const std::string& name, const std::string& json)
    {
        std::ofstream(m_dir / "screens" / (name + ".json")) << json;
    }
    /// Asks for the screen and runs the frame that loads it.
    void Load(const std::string& name)
    {
        ASSERT_TRUE(engine->LoadScreen(name));
        engine->Step(1.0 / 60);
        ASSERT_EQ(engine->ActiveScreenName(), name);
    }

    std::unique_ptr<eng::Engine> engine;
    std::filesystem::path m_dir;
};

}  // namespace enginetest
