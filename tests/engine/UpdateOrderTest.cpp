// Which behaviours get Start and Update, and in which order, after the tree changes: the frame
// loop keeps its list of behaviours between frames, so every kind of change must show up in it.

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "engine/Controls.h"

namespace enginetest {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

constexpr double kDt = 1.0 / 60;

/// A Recorder on `object` that journals under `tag` (from its Start on: it wakes before the tag
/// is read).
Recorder& RecorderOn(eng::SceneObject& object, const std::string& tag)
{
    auto& r = object.AddComponent<Recorder>();
    const nlohmann::json props = {{"tag", tag}};
    r.Read(eng::Props(props, "test"));
    return r;
}

struct TreeChange {
    const char* label;
    std::function<void(eng::Engine&)> change;
    std::vector<std::string> updatesThatFrame;
    std::vector<std::string> updatesNextFrame;
};
void PrintTo(const TreeChange& c, std::ostream* os) { *os << c.label; }

class TreeChangeTest : public EngineTest, public ::testing::WithParamInterface<TreeChange> {};

// The scene: A (with child A1), D (inactive, never woken), B, C; each with a Recorder.
TEST_P(TreeChangeTest, TheNextUpdatesFollowTheChangedTree)
{
    const TreeChange& c = GetParam();
    eng::SceneObject& a = engine->CreateObject("A");
    a.AddComponent<Recorder>();
    a.CreateChild("A1").AddComponent<Recorder>();
    eng::SceneObject& d = engine->CreateObject("D");
    d.SetActive(false);
    d.AddComponent<Recorder>();
    engine->CreateObject("B").AddComponent<Recorder>();
    engine->CreateObject("C").AddComponent<Recorder>();
    engine->StepFrames(2);  // everything started, and the frame loop has walked the tree twice
    ASSERT_THAT(Tags("Update"), ElementsAre("A", "A1", "B", "C", "A", "A1", "B", "C"));

    // Changed in the input stage, as a click would: the same frame's updates must see it.
    bool done = false;
    engine->AddSystem(eng::Stage::Input, [&](eng::Engine& e) {
        if (!std::exchange(done, true))
            c.change(e);
    });
    Journal().clear();
    engine->Step(kDt);
    EXPECT_THAT(Tags("Update"), ElementsAreArray(c.updatesThatFrame)) << "the frame of the change";
    Journal().clear();
    engine->Step(kDt);
    EXPECT_THAT(Tags("Update"), ElementsAreArray(c.updatesNextFrame)) << "the frame after";
}

eng::SceneObject& Obj(eng::Engine& e, const char* path) { return *e.Find(path); }

INSTANTIATE_TEST_SUITE_P(
    Cases, TreeChangeTest,
    ::testing::Values(
        TreeChange{"re_parented", [](eng::Engine& e) { Obj(e, "C").SetParent(&Obj(e, "A")); },
                   {"A", "A1", "C", "B"}, {"A", "A1", "C", "B"}},
        TreeChange{"moved_among_siblings", [](eng::Engine& e) { Obj(e, "C").SetAsFirstSibling(); },
                   {"C", "A", "A1", "B"}, {"C", "A", "A1", "B"}},
        TreeChange{"activated", [](eng::Engine& e) { Obj(e, "D").SetActive(true); },
                   {"A", "A1", "D", "B", "C"}, {"A", "A1", "D", "B", "C"}},
        TreeChange{"deactivated", [](eng::Engine& e) { Obj(e, "A").SetActive(false); }, {"B", "C"}, {"B", "C"}},
        TreeChange{"new_object_with_a_behaviour",
                   [](eng::Engine& e) { Obj(e, "A/A1").CreateChild("A2").AddComponent<Recorder>(); },
                   {"A", "A1", "A2", "B", "C"}, {"A", "A1", "A2", "B", "C"}},
        TreeChange{"second_behaviour_on_an_object", [](eng::Engine& e) { RecorderOn(Obj(e, "B"), "B+"); },
                   {"A", "A1", "B", "B+", "C"}, {"A", "A1", "B", "B+", "C"}},
        TreeChange{"object_destroyed", [](eng::Engine& e) { e.Destroy(Obj(e, "A")); }, {"B", "C"}, {"B", "C"}},
        TreeChange{"behaviour_destroyed",
                   [](eng::Engine& e) { e.Destroy(*Obj(e, "B").GetComponent<Recorder>()); },
                   {"A", "A1", "C"}, {"A", "A1", "C"}},
        TreeChange{"moved_to_the_surviving_set", [](eng::Engine& e) { Obj(e, "A").DontDestroyOnLoad(); },
                   {"B", "C", "A", "A1"}, {"B", "C", "A", "A1"}}),
    [](const auto& tc) { return std::string(tc.param.label); });

/// A Recorder that, in the Update it is armed for, changes the tree around itself.
class Reshaper : public Recorder {
public:
    void Update() override
    {
        Recorder::Update();
        if (!std::exchange(armed, false))
            return;
        RecorderOn(Find("/A")->CreateChild("New"), "New");  // before this one in tree order
        Find("/C")->SetAsFirstSibling();                       // C already updated this frame
        Find("/B")->SetAsLastSibling();                        // B too: it must not update twice
        Destroy(*Find("/E"));                                  // not updated yet: must not be
        Find("/F")->SetActive(false);                          // activity counts at once
    }
    bool armed = false;
};

TEST_F(EngineTest, ChangesMadeDuringTheUpdatesCountFromTheNextFrame)
{
    for (const char* name : {"A", "B", "C"})
        engine->CreateObject(name).AddComponent<Recorder>();
    engine->Find("A")->CreateChild("A1").AddComponent<Recorder>();
    auto& reshaper = engine->CreateObject("S").AddComponent<Reshaper>();
    engine->CreateObject("E").AddComponent<Recorder>();
    engine->CreateObject("F").AddComponent<Recorder>();
    engine->Step(kDt);
    Journal().clear();

    reshaper.armed = true;
    engine->Step(kDt);
    EXPECT_THAT(Tags("Update"), ElementsAre("A", "A1", "B", "C", "S"));
    EXPECT_THAT(Tags("Start"), IsEmpty()) << "a behaviour made during the updates starts next frame";
    EXPECT_THAT(Tags("Awake"), ElementsAre("New"));

    Journal().clear();
    engine->Step(kDt);
    EXPECT_THAT(Journal(), ElementsAre("New.Start", "C.Update", "A.Update", "A1.Update", "New.Update", "S.Update",
                                       "B.Update"));
}

/// Adds a Recorder (on a new child) in its Start: it joins the updates only from the next frame.
class Grower : public Recorder {
public:
    void Start() override
    {
        Recorder::Start();
        Object().CreateChild("Grown").AddComponent<Recorder>();
    }
};

TEST_F(EngineTest, ABehaviourAddedDuringTheStartsWaitsForTheNextFrame)
{
    engine->CreateObject("G").AddComponent<Grower>();
    engine->CreateObject("H").AddComponent<Recorder>();
    engine->Step(kDt);
    EXPECT_THAT(Journal(), ElementsAre("G.Awake", "H.Awake", "G.Start", "Grown.Awake", "H.Start", "G.Update",
                                       "H.Update"));
    Journal().clear();
    engine->Step(kDt);
    EXPECT_THAT(Journal(), ElementsAre("Grown.Start", "G.Update", "Grown.Update", "H.Update"));
}

TEST_F(EngineTest, AComponentWalkSeesComponentsAddedOnTheWay)
{
    eng::SceneObject& o = engine->CreateObject("O");
    o.AddComponent<eng::Label>();
    o.AddComponent<eng::Image>();
    std::vector<eng::Component*> seen;
    // Each visit may add one more: with a walk over the list's storage, the additions move it.
    for (eng::Component* c : o.ComponentsView()) {
        seen.push_back(c);
        if (o.ComponentsView().size() < 12)
            o.AddComponent<eng::Label>();
    }
    EXPECT_EQ(seen, o.Components());
    EXPECT_EQ(seen.size(), 12U);
    const auto isImage = [](eng::Component* c) { return dynamic_cast<eng::Image*>(c) != nullptr; };
    auto view = o.ComponentsView();
    EXPECT_EQ(*std::ranges::find_if(view, isImage), seen[1]) << "the view is a range for the std::ranges algorithms";
}

}  // namespace
}  // namespace enginetest
