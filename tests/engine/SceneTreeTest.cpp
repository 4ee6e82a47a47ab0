// The scene tree: handles, deferred destroys, re-parenting, layout, lookups, copies.

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Controls.h"

namespace enginetest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Drives an engine through its scene tree and checks the results in the tree itself, in component
// fields, in the log and in the shared journal. Small behaviours such as Destroyer and Finder act
// inside engine callbacks and keep what they saw in public fields, which the tests read after a
// Load or Step. Recorder components journal their hooks, so several tests clear the journal after
// setup to judge only what follows. Handles must be taken while their target still exists. The
// layout figures rest on a 1920 by 1080 canvas with y growing downwards.
constexpr double kDt = 1.0 / 60;

// Compares within a thousandth because positions pass through float rotations and scales; the
// label tells apart the several checks one test makes.
void ExpectNear(eng::Vec2 got, eng::Vec2 want, const char* what)
{
    EXPECT_NEAR(got.x, want.x, 1e-3) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3) << what;
}

void ExpectRectNear(const eng::Rect& got, const eng::Rect& want)
{
    EXPECT_NEAR(got.x, want.x, 1e-3);
    EXPECT_NEAR(got.y, want.y, 1e-3);
    EXPECT_NEAR(got.width, want.width, 1e-3);
    EXPECT_NEAR(got.height, want.height, 1e-3);
}

using SceneTreeTest = EngineTest;

/// Destroys a named object in its Update, and records whether it still sees it afterwards.
class Destroyer : public eng::Behaviour {
public:
    // Idles until a test sets a name, then acts once, since the name is cleared after the hit. A
    // name that is not found is kept and tried again on the next Update.
    void Update() override
    {
        if (victim.empty())
            return;
        if (eng::SceneObject* target = TryFind(victim)) {
            Destroy(*target);
            // Looks up again in the same Update, right after the request: a deferred destroy must
            // leave the object findable here.
            stillThere = TryFind(victim) != nullptr;
            victim.clear();
        }
    }
    std::string victim;
    bool stillThere = false;
};

TEST_F(SceneTreeTest, DestroyWaitsForTheEndOfTheFrameAndThenExpiresHandles)
{
    eng::SceneObject& doomed = engine->CreateObject("Doomed");
    doomed.AddComponent<Recorder>();
    doomed.CreateChild("Kid").AddComponent<Recorder>();
    auto& destroyer = engine->CreateObject("Destroyer").AddComponent<Destroyer>();
    // Placed after the destroyer in tree order: must not update once destruction was asked for.
    doomed.SetAsLastSibling();
    // The handles cover the object, a component on it and a child, because one destroy has to
    // expire all three.
    eng::Handle<eng::SceneObject> object(doomed);
    eng::Handle<Recorder> component = doomed.GetComponent<Recorder>();
    eng::Handle<eng::SceneObject> kid = doomed.FindChild("Kid");
    // Gets the first frame's hooks out of the way, so that the journal of the second Step holds
    // nothing but the effects of the destroy.
    engine->Step(kDt);
    std::vector<bool> aliveAtRoutines;
    // Samples the handle from a system during the frame of the destroy. One true value means the
    // stage ran once and the object was still alive then.
    engine->AddSystem(eng::Stage::Routines, [&](eng::Engine&) { aliveAtRoutines.push_back(static_cast<bool>(object)); });
    Journal().clear();

    destroyer.victim = "Doomed";
    engine->Step(kDt);

    EXPECT_TRUE(destroyer.stillThere);
    EXPECT_THAT(aliveAtRoutines, ElementsAre(true));
    EXPECT_FALSE(object);
    EXPECT_FALSE(component);
    EXPECT_FALSE(kid);
    EXPECT_TRUE(object.Expired());
    EXPECT_EQ(object.Get(), nullptr);
    EXPECT_EQ(engine->TryFind("Doomed"), nullptr);
    // The exact list proves two things: the child is told before its parent, and neither recorder
    // journalled an Update after the destroy was requested earlier in the same frame.
    EXPECT_THAT(Journal(), ElementsAre("Kid.OnDestroy", "Doomed.OnDestroy"));
}

TEST_F(SceneTreeTest, DestroyingTwiceOrAComponentAloneIsSafe)
{
    eng::SceneObject& obj = engine->CreateObject("Obj");
    auto& first = obj.AddComponent<Recorder>();
    // With no victim named this Destroyer does nothing, so it serves as a plain second component
    // that must outlive the first.
    auto& second = obj.AddComponent<Destroyer>();
    eng::Handle<Recorder> firstHandle(first);
    engine->Destroy(first);
    // Repeats the request while the first is still pending; the single OnDestroy expected below
    // shows that the two count as one.
    engine->Destroy(first);
    Journal().clear();
    engine->Step(kDt);
    EXPECT_FALSE(firstHandle);
    EXPECT_EQ(obj.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(obj.GetComponent<Destroyer>(), &second);
    // Start and Update are missing as well, because the component was already marked before its
    // first Step.
    EXPECT_THAT(Journal(), ElementsAre("Obj.OnDestroy"));

    engine->Destroy(obj);
    engine->Destroy(obj);
    engine->Step(kDt);
    EXPECT_TRUE(engine->TopLevelObjects().empty());
}

TEST_F(SceneTreeTest, AnEmptyHandleAndAConvertedHandleBehave)
{
    eng::Handle<Recorder> empty;
    EXPECT_FALSE(empty);
    // Expired tells a handle whose target has gone from one that was never set, so an empty handle
    // is false without being expired.
    EXPECT_FALSE(empty.Expired());
    auto& rec = engine->CreateObject("R").AddComponent<Recorder>();
    eng::Handle<Recorder> typed(rec);
    // Converting to a base component type must keep following the same target, so both handles
    // turn false when the object goes.
    eng::Handle<eng::Component> base = typed;
    EXPECT_EQ(base.Get(), &rec);
    engine->Destroy(rec.Object());
    engine->Step(kDt);
    EXPECT_FALSE(base);
    EXPECT_FALSE(typed);
}

struct ReparentCase {
    const char* label;
    bool keepWorldPose;
};
// GoogleTest finds this overload by argument lookup and prints the label in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const ReparentCase& c, std::ostream* os) { *os << c.label; }

class ReparentTest : public SceneTreeTest, public ::testing::WithParamInterface<ReparentCase> {};

TEST_P(ReparentTest, KeepsTheLocalOrTheWorldPose)
{
    eng::SceneObject& from = engine->CreateObject("From");
    from.Rect().anchoredPosition = {-300, -200};
    from.Rect().sizeDelta = {400, 400};
    eng::SceneObject& to = engine->CreateObject("To");
    to.Rect().anchoredPosition = {250, 100};
    to.Rect().sizeDelta = {200, 200};
    // The new parent is turned and doubled, unlike the old one, so that keeping the local pose and
    // keeping the world pose give clearly different results.
    to.Rect().rotation = 90;
    to.Rect().scale = {2, 2};
    eng::SceneObject& moving = from.CreateChild("Moving");
    moving.Rect().anchoredPosition = {50, 25};
    moving.Rect().sizeDelta = {80, 40};
    moving.Rect().rotation = 10;

    // Both poses are taken before the move. The world position here is (960 - 300 + 50, 540 - 200
    // + 25) = (710, 365).
    const eng::Vec2 worldBefore = moving.Rect().WorldPosition();
    // A copy, not a reference: a reference would follow the move and the comparisons below would
    // compare the object with itself.
    const eng::RectTransform localBefore = moving.Rect();
    moving.SetParent(&to, GetParam().keepWorldPose);

    ASSERT_EQ(moving.Parent(), &to);
    EXPECT_EQ(moving.Path(), "To/Moving");
    // To stay put under a parent turned by 90 and scaled by 2, the object needs a local rotation
    // equal to 10 - 90 = -80 degrees and a local scale of 0.5, while its size stays 80 by 40.
    if (GetParam().keepWorldPose) {
        ExpectNear(moving.Rect().WorldPosition(), worldBefore, "world position");
        EXPECT_NEAR(moving.Rect().WorldRotation(), 10.0F, 1e-3);
        ExpectNear(moving.Rect().WorldScale(), {1, 1}, "world scale");
        ExpectNear(moving.Rect().Size(), {80, 40}, "size");
    } else {
        // Exact equality fits here because a local move must leave these values untouched, not
        // recompute them.
        EXPECT_EQ(moving.Rect().anchoredPosition, localBefore.anchoredPosition);
        EXPECT_EQ(moving.Rect().sizeDelta, localBefore.sizeDelta);
        EXPECT_EQ(moving.Rect().rotation, localBefore.rotation);
        EXPECT_EQ(moving.Rect().scale, localBefore.scale);
        // it now rides on its new parent: (50, 25) turned 90 degrees clockwise and doubled
        const eng::Vec2 toCentre{960 + 250, 540 + 100};
        ExpectNear(moving.Rect().WorldPosition(), toCentre + eng::Vec2{-50, 100}, "world position");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ReparentTest,
                         ::testing::Values(ReparentCase{"local", false}, ReparentCase{"world", true}),
                         [](const auto& tc) { return std::string(tc.param.label); });

// Parenting A under its own child would cut both off from the root in a cycle. The call must leave
// the tree as it was and log an error that names SetParent.
TEST_F(SceneTreeTest, SetParentRefusesAMoveUnderItself)
{
    eng::SceneObject& a = engine->CreateObject("A");
    eng::SceneObject& b = a.CreateChild("B");
    Log::Capture log;
    a.SetParent(&b);
    EXPECT_EQ(b.Parent(), &a);
    EXPECT_EQ(a.Parent(), nullptr);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "SetParent"));
}

TEST_F(SceneTreeTest, SiblingNamesStayUnique)
{
    eng::SceneObject& list = engine->CreateObject("List");
    eng::SceneObject& other = engine->CreateObject("Other");
    std::vector<std::string> names;
    for (int i = 0; i < 3; ++i)
        names.push_back(list.CreateChild("Row").Name());
    // Arrives with the name Row, which was free under its old parent, so the renaming has to
    // happen on the move as well as on creation.
    other.CreateChild("Row").SetParent(&list);
    names.push_back(list.Children().back()->Name());
    EXPECT_THAT(names, ElementsAre("Row", "Row (1)", "Row (2)", "Row (3)"));
    // Row is held by the first child, so the request falls back to a numbered name. The object's
    // own name does not count as taken, so it gets Row (1) again and not Row (4).
    list.FindChild("Row (1)")->SetName("Row");
    EXPECT_EQ(list.Child(1).Name(), "Row (1)");
}

struct LayoutCase {
    const char* label;
    eng::Vec2 parentSize;  // a centred parent of this size; {0,0}: the object is top-level
    // Anchors and pivot are fractions, of the parent and of the object itself. The size on each
    // axis is the anchor span times the parent size plus sizeDelta, so a negative delta on
    // stretched anchors makes margins: 1920 - 40 = 1880.
    eng::Vec2 anchorMin, anchorMax, pivot, position, sizeDelta;
    float rotation;
    eng::Vec2 scale;
    // For a turned object this is the box around it. QuarterTurnClockwise takes the far corner
    // (100, 50) to (-50, 100), so the box spans x from 910 to 960 and y from 540 to 640.
    eng::Rect expected;  // in canvas coordinates
};
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.label; }

class LayoutTest : public SceneTreeTest, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(LayoutTest, WorldRectIsInCanvasCoordinates)
{
    const LayoutCase& c = GetParam();
    eng::SceneObject* parent = nullptr;
    // A zero width means no parent, and the null pointer passed on then makes the object
    // top-level, laid out against the canvas.
    if (c.parentSize.x > 0) {
        parent = &engine->CreateObject("Parent");
        parent->Rect().sizeDelta = c.parentSize;
    }
    eng::SceneObject& obj = engine->CreateObject("Obj", parent);
    eng::RectTransform& rt = obj.Rect();
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    rt.anchoredPosition = c.position;
    rt.sizeDelta = c.sizeDelta;
    rt.rotation = c.rotation;
    rt.scale = c.scale;
    // StretchedInsideParent traced: the 400 by 200 parent has its top left at (960 - 200, 540 -
    // 100) = (760, 440). Anchors from (0, 0) to (1, 0) give a width of 400 and a height of 0 + 30,
    // and the offset of 10 puts the top at 450.
    ExpectRectNear(obj.WorldRect(), c.expected);
    const eng::Vec2 centre = c.expected.Center();
    EXPECT_TRUE(rt.ContainsWorldPoint(centre));
    // One unit outside the top left corner on both axes is enough to miss, which guards against a
    // hit area larger than the rectangle.
    EXPECT_FALSE(rt.ContainsWorldPoint({c.expected.x - 1, c.expected.y - 1}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutTest,
    ::testing::Values(
        LayoutCase{"CentredOnCanvas", {}, {.5F, .5F}, {.5F, .5F}, {.5F, .5F}, {0, 0}, {100, 50}, 0, {1, 1},
                   {910, 515, 100, 50}},
        LayoutCase{"TopLeftAnchorAndPivotYDown", {}, {0, 0}, {0, 0}, {0, 0}, {20, 30}, {100, 50}, 0, {1, 1},
                   {20, 30, 100, 50}},
        LayoutCase{"BottomRightCorner", {}, {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, 0, {1, 1},
                   {1810, 1020, 100, 50}},
        LayoutCase{"StretchedWithMargins", {}, {0, 0}, {1, 1}, {.5F, .5F}, {0, 0}, {-40, -20}, 0, {1, 1},
                   {20, 10, 1880, 1060}},
        LayoutCase{"StretchedInsideParent", {400, 200}, {0, 0}, {1, 0}, {.5F, 0}, {0, 10}, {0, 30}, 0, {1, 1},
                   {760, 450, 400, 30}},
        LayoutCase{"ScaledAboutPivot", {}, {.5F, .5F}, {.5F, .5F}, {0, 0}, {0, 0}, {100, 50}, 0, {2, 3},
                   {960, 540, 200, 150}},
        LayoutCase{"QuarterTurnClockwise", {}, {.5F, .5F}, {.5F, .5F}, {0, 0}, {0, 0}, {100, 50}, 90, {1, 1},
                   {910, 540, 50, 100}}),
    [](const auto& tc) { return std::string(tc.param.label); });

TEST_F(SceneTreeTest, APoseWalkedDownTheTreeIsTheOneEachObjectClimbsTo)
{
    // Four levels, each stretched, offset, turned and scaled its own way: the pose computed from
    // the parent's is exactly what the object's own map and rect give.
    eng::SceneObject* parent = nullptr;
    // The walk starts from the canvas pose, which stands in as the parent of the first, top-level
    // object.
    eng::Pose pose = eng::Pose::Canvas();
    for (int level = 0; level < 4; ++level) {
        eng::SceneObject& o = engine->CreateObject("L" + std::to_string(level), parent);
        eng::RectTransform& rt = o.Rect();
        // Makes the values differ from level to level: the rotation runs -5, 12, 29, 46 degrees
        // and the vertical scale 1.5, 1.3, 1.1, 0.9, so a mixed-up level or axis shows.
        const auto f = static_cast<float>(level);
        rt.anchorMin = {0.1F * f, 0.2F};
        rt.anchorMax = {0.9F, 0.2F + 0.15F * f};
        rt.pivot = {0.3F, 0.7F - 0.1F * f};
        rt.anchoredPosition = {12.5F - 7.0F * f, -3.25F * f};
        rt.sizeDelta = {400.0F - 60.0F * f, 150.0F + 10.0F * f};
        rt.rotation = 17.0F * f - 5.0F;
        rt.scale = {1.0F + 0.25F * f, 1.5F - 0.2F * f};
        // Each pose becomes the input for the next level, so parents must be handled before their
        // children, and an object's fields must be set before this call.
        pose = rt.PoseIn(pose);
        const eng::Affine m = rt.LocalToWorldMatrix();
        const eng::Rect local = rt.LocalRect();
        // Compared without tolerance: walking down and climbing up have to give identical floats,
        // or code using one route would drift from code using the other.
        for (const auto& [got, want] : {std::pair{pose.toWorld.a, m.a}, {pose.toWorld.b, m.b}, {pose.toWorld.c, m.c},
                                        {pose.toWorld.d, m.d}, {pose.toWorld.tx, m.tx}, {pose.toWorld.ty, m.ty}})
            EXPECT_EQ(got, want) << "level " << level;
        EXPECT_EQ(pose.local, local) << "level " << level;
        parent = &o;
    }
}

TEST_F(SceneTreeTest, WorldAndLocalPointsRoundTrip)
{
    eng::SceneObject& parent = engine->CreateObject("P");
    parent.Rect().rotation = 30;
    // Uneven scale together with rotation makes the order of the inverse steps matter; with an
    // even scale a wrong order could still pass.
    parent.Rect().scale = {1.5F, 0.5F};
    eng::SceneObject& child = parent.CreateChild("C");
    child.Rect().anchoredPosition = {40, -20};
    const eng::Vec2 p{123, 456};
    ExpectNear(child.Rect().LocalToWorld(child.Rect().WorldToLocal(p)), p, "round trip");
    // The target is given in canvas coordinates, so the setter has to go back through the parent's
    // rotation and scale to find the child's own offset.
    child.Rect().SetWorldPosition(p);
    ExpectNear(child.Rect().WorldPosition(), p, "moved to world point");
}

class Finder : public eng::Behaviour {
public:
    // Runs during the load, so the lookups have to work across the objects of a screen that is
    // still coming up. The object sits at Canvas/Panel, which decides what counts as below.
    void Awake() override
    {
        below = Find("Label");
        // Nothing below Panel matches this path, so the search falls back to the top of the tree.
        fromTop = Find("Canvas/Board");
        // The leading slash asks for the top of the tree directly.
        rooted = Find("/Canvas");
        missing = Find("Board/Nowhere");
        quiet = TryFind("Board/Nowhere");
        // The object exists but carries no Destroyer. That is a null result and an error naming
        // both the path and the type.
        wrongType = Find<Destroyer>("Canvas/Board");
    }
    eng::SceneObject* below = nullptr;
    eng::SceneObject* fromTop = nullptr;
    eng::SceneObject* rooted = nullptr;
    eng::SceneObject* missing = nullptr;
    eng::SceneObject* quiet = nullptr;
    Destroyer* wrongType = nullptr;
};

TEST_F(SceneTreeTest, FindLooksBelowThenFromTheTopAndNamesWhatIsMissing)
{
    // The type must be registered before the load, as the screen refers to it by name.
    engine->Types().Register<Finder>("Finder");
    WriteScreen("Lobby", R"({"objects": [{"name": "Canvas", "children": [
        {"name": "Board", "active": false},
        {"name": "Panel", "components": [{"type": "Finder"}], "children": [{"name": "Label"}]}]}]})");
    // Capturing starts before the load because the misses are logged from Awake.
    Log::Capture log;
    Load("Lobby");
    auto* finder = engine->Find<Finder>("Canvas/Panel");
    ASSERT_NE(finder, nullptr);
    EXPECT_EQ(finder->below, engine->Find("Canvas/Panel/Label"));
    EXPECT_EQ(finder->fromTop, engine->Find("Canvas/Board"));  // inactive objects are found
    EXPECT_EQ(finder->rooted, engine->Find("Canvas"));
    EXPECT_EQ(finder->missing, nullptr);
    EXPECT_EQ(finder->quiet, nullptr);
    EXPECT_EQ(finder->wrongType, nullptr);

    std::vector<std::string> errors;
    for (const auto& line : log.Lines())
        if (line.level == Log::Level::Error)
            errors.push_back(line.text);
    ASSERT_EQ(errors.size(), 2U);  // the loud misses only; TryFind stays quiet
    EXPECT_NE(errors[0].find("\"Board/Nowhere\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("\"Lobby\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("\"Canvas/Board\""), std::string::npos) << errors[1];
    EXPECT_NE(errors[1].find("Destroyer"), std::string::npos) << errors[1];
}

class Labelled : public eng::Behaviour {
public:
    // Receives the props from the screen description. A missing key or a value of the wrong type
    // yields the fallback given here.
    void Read(const eng::Props& p)
    {
        text = p.Get<std::string>("text", "none");
        size = p.Get<eng::Vec2>("size", {});
        // The fallback of -1 differs from the field's initial 0, so a test can tell a rejected
        // value from a Read that never ran.
        count = p.Get<int>("count", -1);
    }
    std::string text;
    eng::Vec2 size;
    int count = 0;
};

TEST_F(SceneTreeTest, ComponentsReadTheirPropsAndUnknownTypesAreSkipped)
{
    engine->Types().Register<Labelled>("Labelled");
    WriteScreen("Props", R"({"objects": [{"name": "Title", "components": [
        {"type": "Labelled", "props": {"text": "Hello", "size": [3, 4], "count": "many"}},
        {"type": "NoSuchType"},
        {"type": "Recorder", "enabled": false}]}]})");
    Log::Capture log;
    Load("Props");
    auto* l = engine->Find<Labelled>("Title");
    ASSERT_NE(l, nullptr);
    EXPECT_EQ(l->text, "Hello");
    EXPECT_EQ(l->size, (eng::Vec2{3, 4}));
    // The text "many" is no integer, so the fallback is used and a warning names the key; the
    // other props are still read.
    EXPECT_EQ(l->count, -1);
    EXPECT_EQ(l->TypeName(), "Labelled");
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "\"count\""));
    EXPECT_TRUE(log.Contains(Log::Level::Error, "NoSuchType"));
    const Recorder* off = engine->Find<Recorder>("Title");
    ASSERT_NE(off, nullptr);
    // A disabled component is still created and found by lookups.
    EXPECT_FALSE(off->Enabled());
    // Labelled and Recorder remain; the unknown type leaves no placeholder behind.
    EXPECT_EQ(engine->Find("Title")->Components().size(), 2U);
}

TEST_F(SceneTreeTest, InstantiateCopiesTheSubtreeAndRebuildsComponents)
{
    engine->Types().Register<Labelled>("Labelled");
    WriteScreen("List", R"({"objects": [{"name": "List", "children": [
        {"name": "Template", "active": false, "rect": {"size": [300, 40]},
         "components": [{"type": "Labelled", "props": {"text": "row"}}],
         "children": [{"name": "Cell", "components": [{"type": "Recorder"}]}]}]}]})");
    Load("List");
    eng::SceneObject& list = *engine->Find("List");
    const eng::SceneObject& tmpl = *engine->Find("List/Template");
    Journal().clear();

    eng::SceneObject& row = engine->Instantiate(tmpl, &list);
    // The copy becomes a sibling of the original, so the unique name rule applies to it too.
    EXPECT_EQ(row.Name(), "Template (1)");
    EXPECT_FALSE(row.ActiveSelf());
    EXPECT_THAT(Journal(), IsEmpty());  // an inactive copy does not wake
    row.SetActive(true);
    // Activating the copy wakes the whole subtree, but Template has no Recorder, so Cell alone
    // shows in the journal.
    EXPECT_THAT(Journal(), ElementsAre("Cell.Awake"));
    const Labelled* copied = row.GetComponent<Labelled>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->text, "row");
    ExpectNear(row.Rect().Size(), {300, 40}, "size");
    ASSERT_NE(row.FindChild("Cell"), nullptr);
    EXPECT_NE(row.FindChild("Cell"), tmpl.FindChild("Cell"));

    // copying an object into itself ends
    eng::SceneObject& nested = engine->Instantiate(row, &row);
    EXPECT_EQ(nested.Parent(), &row);
    // The one child is the copied Cell. Had the copy taken in the children present after it was
    // attached, it would have met itself and never finished.
    EXPECT_EQ(nested.ChildCount(), 1U);
}

TEST_F(SceneTreeTest, InstantiateRemakesFileComponentsOnceAndCopiesThoseAddedInCode)
{
    engine->Types().Register<Labelled>("Labelled");
    // A factory that adds a helper: the copy gets both from the description, not twice.
    engine->Types().Register("Framed", [](eng::SceneObject& o, const eng::Props&) -> eng::Component& {
        // This helper is added by the factory and is not listed in the file. Copying it as if code
        // had added it later would give the copy two images.
        o.AddComponent<eng::Image>().sprite = "frame";
        return o.AddComponent<eng::Label>();
    });
    WriteScreen("Row", R"({"objects": [{"name": "Row", "components": [
        {"type": "Labelled", "props": {"text": "from file"}}, {"type": "Framed"}]}]})");
    Load("Row");
    eng::SceneObject& row = *engine->Find("Row");
    row.GetComponent<Labelled>()->text = "changed";  // the description wins for file components
    auto& extra = row.AddComponent<eng::Label>();
    extra.text = "from code";
    auto& leaving = row.AddComponent<eng::Image>();
    // Pending destruction when the copy is made, so it must not turn up there.
    engine->Destroy(leaving);

    Log::Capture log;
    const eng::SceneObject& copy = engine->Instantiate(row);
    std::vector<std::string> kinds;
    // Flattens the components into strings, so that a single comparison covers their types,
    // values, order and number.
    for (const eng::Component* c : copy.ComponentsView()) {
        if (const auto* l = dynamic_cast<const Labelled*>(c))
            kinds.push_back("Labelled:" + l->text);
        else if (const auto* i = dynamic_cast<const eng::Image*>(c))
            kinds.push_back("Image:" + i->sprite);
        else if (const auto* t = dynamic_cast<const eng::Label*>(c))
            kinds.push_back("Label:" + t->text);
    }
    // The edit to "changed" is lost because Labelled is rebuilt from its description. The empty
    // Label comes from the factory, and the last one is the component added in code, copied with
    // its current text.
    EXPECT_THAT(kinds, ElementsAre("Labelled:from file", "Image:frame", "Label:", "Label:from code"));
    EXPECT_EQ(copy.GetComponent<Labelled>()->TypeName(), "Labelled");
    EXPECT_FALSE(log.Contains(Log::Level::Warning, "Instantiate"));
}

TEST_F(SceneTreeTest, GetComponentInChildrenSkipsInactiveObjectsUnlessAsked)
{
    eng::SceneObject& top = engine->CreateObject("Top");
    // Created before On, so its recorder comes first in tree order. That is why the search
    // including inactive objects returns hidden, and the plain one has to go on to Deep.
    eng::SceneObject& off = top.CreateChild("Off");
    off.SetActive(false);
    auto& hidden = off.AddComponent<Recorder>();
    auto& shown = top.CreateChild("On").CreateChild("Deep").AddComponent<Recorder>();
    EXPECT_EQ(top.GetComponentInChildren<Recorder>(), &shown);
    EXPECT_EQ(top.GetComponentInChildren<Recorder>(true), &hidden);
    EXPECT_EQ(top.GetComponentsInChildren<Recorder>(true).size(), 2U);
}

}  // namespace
}  // namespace enginetest
