// Lifecycle hooks and screen loads: order, timing and what survives.

#include <ostream>
#include <string>
#include <vector>

#include "EngineFixture.h"

namespace enginetest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr double kDt = 1.0 / 60;

// Both screens name their objects Root and Child, so the tag is what tells an entry of A from one
// of B in the journal. Only A carries a "values" block; its gameId of 7 is read back after a
// refused load to show that A is still the active screen.
const char* kScreenA = R"({
  "values": {"gameId": 7},
  "objects": [
    {"name": "Root", "components": [{"type": "Recorder", "props": {"tag": "A.Root"}}],
     "children": [{"name": "Child", "components": [{"type": "Recorder", "props": {"tag": "A.Child"}}]}]}
  ]})";

const char* kScreenB = R"({
  "objects": [
    {"name": "Root", "components": [{"type": "Recorder", "props": {"tag": "B.Root"}}],
     "children": [{"name": "Child", "components": [{"type": "Recorder", "props": {"tag": "B.Child"}}]}]}
  ]})";

class LifecycleTest : public EngineTest {
protected:
    // Writing the files loads nothing: each test starts with both screens on disk and no active
    // screen, and asks for its own loads.
    LifecycleTest()
    {
        WriteScreen("A", kScreenA);
        WriteScreen("B", kScreenB);
    }
};

TEST_F(LifecycleTest, HooksRunInOrderAcrossAScreenLoad)
{
    // This object is made before there is any screen. Its Recorder gets no tag, so its entries
    // carry the object's own name.
    eng::SceneObject& keeper = engine->CreateObject("Keeper");
    keeper.DontDestroyOnLoad();
    keeper.AddComponent<Recorder>();
    // Load spends one frame itself: that is frame 1 in the journal below, and the three Step calls
    // are frames 2 to 4.
    Load("A");
    engine->Step(kDt);
    // The call only accepts the request. A still gets its whole update in the next Step, and the
    // swap comes after it.
    ASSERT_TRUE(engine->LoadScreen("B"));
    engine->Step(kDt);
    engine->Step(kDt);

    // The list is matched whole and in order, so a hook that runs twice, or one frame early, fails
    // the test as surely as a missing one.
    EXPECT_THAT(Journal(), ElementsAre(
        // created in code: wakes at once
        "Keeper.Awake",
        // frame 1: Keeper starts; A is built at the end, then wakes parent first
        "Keeper.Start", "Keeper.Update", "A.Root.Awake", "A.Child.Awake",
        // frame 2: all due Starts before any Update; the screen's trees come before the surviving set
        "A.Root.Start", "A.Child.Start", "A.Root.Update", "A.Child.Update", "Keeper.Update",
        // frame 3: the load waits for the end of the frame; children go before parents,
        // everything old goes before anything new wakes, and the surviving object stays
        "A.Root.Update", "A.Child.Update", "Keeper.Update",
        "A.Child.OnDestroy", "A.Root.OnDestroy", "B.Root.Awake", "B.Child.Awake",
        // frame 4
        "B.Root.Start", "B.Child.Start", "B.Root.Update", "B.Child.Update", "Keeper.Update"));
}

/// Looks for a later sibling in Awake: it must already exist when the screen wakes.
class Probe : public eng::Behaviour {
public:
    // The lookup yields null when there is no such object, so the journal gets an entry either way
    // and the test can tell a failed lookup from an Awake that did not run.
    void Awake() override { Journal().push_back(TryFind<Recorder>("/Late") ? "Probe.FoundLate" : "Probe.MissedLate"); }
};

TEST_F(LifecycleTest, AScreenWakesOnlyOnceAllItsObjectsAreBuilt)
{
    // The screen file refers to the type by this string, so it has to be registered before the
    // load.
    engine->Types().Register<Probe>("Probe");
    WriteScreen("Early", R"({"objects": [
        {"name": "First", "components": [{"type": "Probe"}]},
        {"name": "Late", "components": [{"type": "Recorder"}]}]})");
    Load("Early");
    // Late.Awake coming second shows both halves of the rule: Late could be found while First
    // woke, and yet had not woken itself.
    EXPECT_THAT(Journal(), ElementsAre("Probe.FoundLate", "Late.Awake"));
}

/// Asks for a load in its Update; the objects after it must still see the old screen.
class Loader : public eng::Behaviour {
public:
    void Update() override
    {
        // The flag takes LoadScreen's answer, so an accepted load is asked for once, while a
        // refused one would be tried again in the next frame.
        if (!asked)
            asked = Eng().LoadScreen("B");
    }
    bool asked = false;
};

class ScreenWatcher : public eng::Behaviour {
public:
    // One entry per frame, active screen before the slash and pending one after it: "A/B" means
    // the load is accepted but A is still in place.
    void Update() override { seen.push_back(Eng().ActiveScreenName() + "/" + Eng().PendingScreenName()); }
    std::vector<std::string> seen;
};

TEST_F(LifecycleTest, ALoadAskedForMidFrameHappensAtTheEndOfThatFrame)
{
    Load("A");
    // The Loader belongs to screen A and goes with it. The Watcher is moved to the surviving set,
    // which updates after the screen's own objects, so its Update sees the request made in the
    // same frame.
    auto& loader = engine->CreateObject("Loader").AddComponent<Loader>();
    auto& watcher = engine->CreateObject("Watcher").AddComponent<ScreenWatcher>();
    watcher.Object().DontDestroyOnLoad();
    std::vector<std::string> atRoutines;
    std::vector<std::string> atApply;
    // These two systems bracket the swap: the one in the Routines stage still reads A, the one in
    // Apply already reads B, all within a single Step.
    engine->AddSystem(eng::Stage::Routines, [&](eng::Engine& e) { atRoutines.push_back(e.ActiveScreenName()); });
    engine->AddSystem(eng::Stage::Apply, [&](eng::Engine& e) { atApply.push_back(e.ActiveScreenName()); });

    // The reference must not be used once the Step has destroyed the object; the handle can still
    // be asked, and turns false.
    eng::Handle<Loader> loaderHandle(loader);
    engine->Step(kDt);
    EXPECT_FALSE(loaderHandle);  // the old screen's objects are gone
    EXPECT_THAT(watcher.seen, ElementsAre("A/B"));
    EXPECT_THAT(atRoutines, ElementsAre("A"));
    EXPECT_THAT(atApply, ElementsAre("B"));
    EXPECT_EQ(engine->ActiveScreenName(), "B");
    EXPECT_EQ(engine->PendingScreenName(), "");
    EXPECT_EQ(engine->TryFind("Loader"), nullptr);
}

// One load that must be refused, with the file that causes it and the text by which its error is
// recognised.
struct BadLoad {
    const char* label;
    const char* name;
    const char* fileText;  // nullptr: no file at all
    const char* logged;    // a fragment of the one error line
};
void PrintTo(const BadLoad& c, std::ostream* os) { *os << c.label; }

class BadLoadTest : public LifecycleTest, public ::testing::WithParamInterface<BadLoad> {};

TEST_P(BadLoadTest, LeavesTheCurrentScreenAsItIs)
{
    const BadLoad& c = GetParam();
    // The file is written under the case's own name, next to A and B. Two cases have none: one
    // name has no file, the other is refused for the name itself.
    if (c.fileText)
        WriteScreen(c.name, c.fileText);
    Load("A");
    // The handle is bound to this very object. Looking Root up by name afterwards would also
    // succeed if A had been torn down and built again.
    eng::Handle<eng::SceneObject> root = engine->TryFind("Root");
    ASSERT_TRUE(root);
    // Drops the entries from loading A, so that the Update list at the end covers exactly the two
    // frames stepped below.
    Journal().clear();

    Log::Capture log;
    // The refusal is the return value of the call itself, so the file has been read and checked by
    // then, not at the end of the frame.
    EXPECT_FALSE(engine->LoadScreen(c.name));
    engine->StepFrames(2);

    std::vector<std::string> errors;
    // Only lines of level Error count towards the one that is allowed; lines of other levels are
    // ignored.
    for (const auto& line : log.Lines())
        if (line.level == Log::Level::Error)
            errors.push_back(line.text);
    ASSERT_EQ(errors.size(), 1U) << c.label;
    EXPECT_NE(errors[0].find(c.logged), std::string::npos) << errors[0];
    EXPECT_EQ(engine->ActiveScreenName(), "A");
    EXPECT_EQ(engine->ActiveScreen().Value<int>("gameId"), 7);
    EXPECT_TRUE(root);
    EXPECT_THAT(Tags("OnDestroy"), IsEmpty());
    // Two frames, parent before child in each: A kept updating as if nothing had been asked.
    EXPECT_THAT(Tags("Update"), ElementsAre("A.Root", "A.Child", "A.Root", "A.Child"));
}

// "Broken" ends inside its array and fails to parse. The next three are valid JSON with the wrong
// content: an object where an array belongs, an entry without a name, and a pivot of one number
// instead of two.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadLoadTest,
    ::testing::Values(BadLoad{"missing file", "Nowhere", nullptr, "\"Nowhere\" does not exist"},
                      BadLoad{"not JSON", "Broken", "{\"objects\": [", "\"Broken\" is malformed"},
                      BadLoad{"wrong shape", "Shape", R"({"objects": {"name": "x"}})", "\"objects\" must be an array"},
                      BadLoad{"nameless object", "Nameless", R"({"objects": [{"active": true}]})", "\"name\""},
                      BadLoad{"bad rect", "Rect", R"({"objects": [{"name": "X", "rect": {"pivot": [1]}}]})",
                              "\"pivot\" must be [x, y]"},
                      BadLoad{"path in the name", "../screens/A", nullptr, "not a plain screen name"}),
    [](const auto& tc) {
        // GoogleTest takes only letters, digits and underscores in a parameter's name, so "missing
        // file" becomes "missing_file".
        std::string n = tc.param.label;
        for (char& ch : n)
            if (ch == ' ')
                ch = '_';
        return n;
    });

TEST_F(LifecycleTest, ScreenExistsAnswersWithoutLoading)
{
    EXPECT_TRUE(engine->ScreenExists("A"));
    EXPECT_FALSE(engine->ScreenExists("Nowhere"));
    EXPECT_FALSE(engine->ScreenExists("../screens/A"));
    // After three questions there is still no active screen and nobody has woken, so asking has no
    // side effect on the scene.
    EXPECT_EQ(engine->ActiveScreenName(), "");
    EXPECT_THAT(Journal(), IsEmpty());
}

TEST_F(LifecycleTest, OnlyTheLastLoadOfAFrameHappens)
{
    Load("A");
    Journal().clear();
    // Both calls return true; the later request replaces the earlier. A is already active, so this
    // also covers reloading a screen: its objects are built anew and wake again, and B.Root never
    // appears.
    ASSERT_TRUE(engine->LoadScreen("B"));
    ASSERT_TRUE(engine->LoadScreen("A"));
    engine->Step(kDt);
    EXPECT_EQ(engine->ActiveScreenName(), "A");
    EXPECT_THAT(Tags("Awake"), ElementsAre("A.Root", "A.Child"));
}

/// Counts the frames a routine of the surviving object sees.
class Ticker : public eng::Behaviour {
public:
    void Start() override { StartRoutine(Tick()); }
    // The body runs up to its first co_await inside StartRoutine, so the frame of Start already
    // counts as tick 1 and each later frame adds one.
    eng::Routine Tick()
    {
        for (;;) {
            ++ticks;
            co_await eng::NextFrame();
        }
    }
    int ticks = 0;
};

TEST_F(LifecycleTest, SurvivingObjectsKeepLivingAcrossLoads)
{
    Load("A");
    eng::SceneObject& keeper = engine->CreateObject("Keeper");
    auto& ticker = keeper.AddComponent<Ticker>();
    // Marking a child takes it out from under its parent. From here on Root belongs to A alone and
    // the child to the surviving set.
    eng::SceneObject& moved = *engine->Find("Root/Child");
    moved.DontDestroyOnLoad();
    eng::Handle<eng::SceneObject> keeperHandle(keeper);
    eng::Handle<eng::SceneObject> oldRoot = engine->Find("Root");
    keeper.DontDestroyOnLoad();
    engine->Step(kDt);
    const int ticksBefore = ticker.ticks;

    Load("B");
    engine->Step(kDt);

    EXPECT_TRUE(keeperHandle);
    EXPECT_TRUE(keeper.SurvivesLoads());
    EXPECT_FALSE(oldRoot);
    // The first Step starts the ticker and gives tick 1. Load("B") is one frame and the Step after
    // it another, so the count goes from 1 to 3: the load neither stops the routine nor restarts
    // it.
    EXPECT_EQ(ticker.ticks, ticksBefore + 2);
    EXPECT_EQ(engine->Find("Child"), &moved);  // the moved child now sits at the top of the surviving set
    // The path picks B's new child, not the moved one, which shares the name but no longer sits
    // under a Root.
    const Recorder* fresh = engine->Find<Recorder>("Root/Child");
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->Tag(), "B.Child");
    // A.Child is missing from the list because it had left A's tree before the load.
    EXPECT_THAT(Tags("OnDestroy"), ElementsAre("A.Root"));
}

TEST_F(LifecycleTest, ABehaviourOnAnInactiveObjectWakesWhenTheObjectIsActivated)
{
    // Inner is not inactive itself; it sleeps because its parent is. Its second Recorder is
    // disabled, which is a separate switch from the object's activity.
    WriteScreen("Hidden", R"({"objects": [{"name": "Popup", "active": false,
        "components": [{"type": "Recorder"}],
        "children": [{"name": "Inner", "components": [{"type": "Recorder"}, {"type": "Recorder", "enabled": false,
                                                       "props": {"tag": "Off"}}]}]}]})");
    Load("Hidden");
    engine->StepFrames(2);
    EXPECT_THAT(Journal(), IsEmpty());

    engine->Find("Popup")->SetActive(true);
    // The hooks run inside SetActive, before any Step: parent first, then the child's behaviours
    // in the order of the file.
    EXPECT_THAT(Journal(), ElementsAre("Popup.Awake", "Inner.Awake", "Off.Awake"));
    Journal().clear();
    engine->Step(kDt);
    // the disabled behaviour woke but neither starts nor updates
    EXPECT_THAT(Journal(), ElementsAre("Popup.Start", "Inner.Start", "Popup.Update", "Inner.Update"));

    // Start belongs to a behaviour's first active frame. After switching off and on again the next
    // frame holds Updates and no second Start.
    engine->Find("Popup")->SetActive(false);
    engine->Find("Popup")->SetActive(true);
    Journal().clear();
    engine->Step(kDt);
    EXPECT_THAT(Journal(), ElementsAre("Popup.Update", "Inner.Update"));
}

TEST_F(LifecycleTest, PauseAndQuitReachEveryWokenBehaviourOnce)
{
    Load("A");
    // The object is switched off before it gets its Recorder, so that Recorder never wakes and
    // must be absent from the pause and quit entries.
    engine->CreateObject("Asleep").SetActive(false);
    engine->Find("Asleep")->AddComponent<Recorder>();
    Journal().clear();

    // Repeating the current state is no change: the second call adds no Pause entries, just as the
    // second Quit below adds no Quit entries.
    engine->SetPaused(true);
    engine->SetPaused(true);
    EXPECT_TRUE(engine->Time().Paused());
    engine->SetPaused(false);
    engine->Quit();
    engine->Quit();

    EXPECT_TRUE(engine->QuitRequested());
    EXPECT_THAT(Journal(), ElementsAre("A.Root.Pause", "A.Child.Pause", "A.Root.Resume", "A.Child.Resume",
                                       "A.Root.Quit", "A.Child.Quit"));
}

class Thrower : public eng::Behaviour {
public:
    void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(LifecycleTest, AThrowingHookIsLoggedAndTheFrameGoesOn)
{
    Load("A");
    // The Thrower stands on Root beside its Recorder, ahead of Child in the update order, so
    // Child's entry proves that the frame went on past the exception.
    engine->Find("Root")->AddComponent<Thrower>();
    // One throwing frame passes before anything is measured. The error captured in the next one
    // shows that a behaviour keeps being called after it has thrown.
    engine->Step(kDt);
    Journal().clear();
    Log::Capture log;
    engine->Step(kDt);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "boom"));
    EXPECT_THAT(Tags("Update"), ElementsAre("A.Root", "A.Child"));
}

TEST_F(LifecycleTest, ScreenValuesAreReadTyped)
{
    WriteScreen("Values", R"({"values": {"gameId": 12, "chips": [10, 20], "name": "Wheel", "flag": true,
                                         "nested": {"a": 1}}})");
    Load("Values");
    const eng::Screen& s = engine->ActiveScreen();
    EXPECT_EQ(s.Value<int>("gameId"), 12);
    EXPECT_EQ(s.Value<std::vector<int>>("chips"), (std::vector<int>{10, 20}));
    EXPECT_EQ(s.Value<std::string>("name"), "Wheel");
    EXPECT_TRUE(s.Value<bool>("flag"));
    // Json hands out the value as it stands, for nested content that has no single C++ type.
    EXPECT_EQ(s.Json("nested").at("a"), 1);
    EXPECT_EQ(s.Value<int>("absent", 5), 5);
    Log::Capture log;
    // The key exists but holds the text "Wheel". A value of the wrong type gives the fallback, as
    // an absent one does, and leaves a warning that names the key.
    EXPECT_EQ(s.Value<int>("name", -1), -1);
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "\"name\""));
}

}  // namespace
}  // namespace enginetest
