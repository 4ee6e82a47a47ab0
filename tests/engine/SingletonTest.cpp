// Surviving and per-screen singletons: one instance, duplicates discard themselves, no dangling.

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Singleton.h"

namespace enginetest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Runs the same tests over two kinds of singleton, one that survives screen loads and one that
// belongs to its screen. The Manager template journals the hooks of both, and Traits tells the
// tests which outcome to expect where the kinds differ. The fixture writes two screens, One and
// Two, that hold the same objects under different labels, so the label of the current instance
// shows which screen it came from.
constexpr double kDt = 1.0 / 60;

/// Journals its hooks and, as a duplicate, hands its "label" over to the survivor.
template <class Self, template <class> class Kind>
class Manager : public Kind<Self> {
public:
    void Read(const eng::Props& p) { label = p.Get<std::string>("label", ""); }
    void Awake() override { Journal().push_back(label + ".Awake"); }
    void Start() override { Journal().push_back(label + ".Start"); }
    void OnDestroy() override { Journal().push_back(label + ".OnDestroy"); }
    // Called on the newcomer in place of Awake. It leaves its label with the instance that stays,
    // which proves that both were alive at that moment.
    void OnDuplicate(Self& survivor) override
    {
        Journal().push_back(label + ".Duplicate");
        survivor.handedOver.push_back(label);
    }
    std::string label;
    std::vector<std::string> handedOver;
};

class Keeper final : public Manager<Keeper, eng::Surviving> {};
class PerScreen final : public Manager<PerScreen, eng::ScreenSingleton> {};

// Declared without a body, so a kind added to the list without its own specialisation fails to
// compile.
template <class T>
struct Traits;
template <>
struct Traits<Keeper> {
    static constexpr const char* kType = "Keeper";
    static constexpr bool kSurvives = true;
};
template <>
struct Traits<PerScreen> {
    static constexpr const char* kType = "PerScreen";
    static constexpr bool kSurvives = false;
};

template <class T>
class SingletonTest : public EngineTest {
protected:
    SingletonTest()
    {
        engine->Types().Register<T>(Traits<T>::kType);
        const std::string type = Traits<T>::kType;
        // Each raw string stops right after an opening quote or starts with the closing one, so
        // the type and label land between JSON quotes. They are not escaped and must hold plain
        // text.
        auto screen = [&](const std::string& label) {
            return R"({"objects": [{"name": "Manager", "components": [{"type": ")" + type +
                   R"(", "props": {"label": ")" + label + R"("}}],
                "children": [{"name": "Part", "components": [{"type": "Recorder"}]}]}]})";
        };
        WriteScreen("One", screen("One"));
        WriteScreen("Two", screen("Two"));
    }
};

using Kinds = ::testing::Types<Keeper, PerScreen>;
TYPED_TEST_SUITE(SingletonTest, Kinds);

TYPED_TEST(SingletonTest, ASecondInstanceOnTheSameScreenDiscardsItself)
{
    this->Load("One");
    TypeParam* first = TypeParam::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->label, "One");
    EXPECT_EQ(first->Object().SurvivesLoads(), Traits<TypeParam>::kSurvives);

    eng::SceneObject& extra = this->engine->CreateObject("Extra");
    // Switched off first so that adding the manager does not wake it before its label is set;
    // otherwise it would report itself with an empty label.
    extra.SetActive(false);
    extra.CreateChild("Inside").template AddComponent<Recorder>();
    eng::Handle<eng::SceneObject> extraHandle(extra);
    extra.template AddComponent<TypeParam>().label = "Dup";
    extra.SetActive(true);  // the duplicate wakes here

    EXPECT_EQ(TypeParam::Instance(), first);
    // The duplicate marks its whole object at once, while the actual removal waits for the next
    // Step.
    EXPECT_TRUE(extra.IsDestroying());
    EXPECT_THAT(first->handedOver, ElementsAre("Dup"));
    this->engine->Step(kDt);

    EXPECT_FALSE(extraHandle);
    EXPECT_EQ(TypeParam::Instance(), first);
    // nothing on the discarded object wakes, starts or gets OnDestroy
    EXPECT_THAT(Tags("Awake"), ElementsAre("One", "Part"));
    EXPECT_THAT(Tags("Start"), ElementsAre("One", "Part"));
    EXPECT_THAT(Tags("Duplicate"), ElementsAre("Dup"));
    // An object that never woke gets no OnDestroy, so this stays empty although Extra and its
    // child are gone.
    EXPECT_THAT(Tags("OnDestroy"), IsEmpty());
}

TYPED_TEST(SingletonTest, AScreenLoadKeepsOrReplacesTheInstance)
{
    this->Load("One");
    TypeParam* first = TypeParam::Instance();
    ASSERT_NE(first, nullptr);
    this->Load("Two");
    TypeParam* now = TypeParam::Instance();
    ASSERT_NE(now, nullptr);
    if (Traits<TypeParam>::kSurvives) {
        // The screen's own manager finds the place taken and discards itself, so the instance
        // still carries the label One.
        EXPECT_EQ(now, first);
        EXPECT_THAT(now->handedOver, ElementsAre("Two"));
        // the duplicate's whole object went in the frame of the load, its child unwoken
        EXPECT_THAT(Tags("Duplicate"), ElementsAre("Two"));
        EXPECT_THAT(Tags("Awake"), ElementsAre("One", "Part"));
        EXPECT_THAT(Tags("OnDestroy"), IsEmpty());
        ASSERT_EQ(this->engine->TopLevelObjects().size(), 1U);
        EXPECT_EQ(this->engine->TopLevelObjects()[0], &first->Object());
    } else {
        EXPECT_EQ(now->label, "Two");
        // The old screen is torn down, child before parent, and the instance cleared before the
        // new manager wakes. It therefore meets no rival and no duplicate is reported.
        EXPECT_THAT(Tags("OnDestroy"), ElementsAre("Part", "One"));
        EXPECT_THAT(Tags("Duplicate"), IsEmpty());
    }
}

TYPED_TEST(SingletonTest, InstanceIsClearedWhenItsObjectIsDestroyed)
{
    this->Load("One");
    TypeParam* first = TypeParam::Instance();
    ASSERT_NE(first, nullptr);
    this->engine->Destroy(first->Object());
    EXPECT_EQ(TypeParam::Instance(), first);  // still alive until the end of the frame
    this->engine->Step(kDt);
    EXPECT_EQ(TypeParam::Instance(), nullptr);

    // the next one to wake takes the place
    this->Load("Two");
    ASSERT_NE(TypeParam::Instance(), nullptr);
    // Shows that destroying the first instance left the place free: a stale pointer would have
    // made this one discard itself.
    EXPECT_EQ(TypeParam::Instance()->label, "Two");
}

TYPED_TEST(SingletonTest, InstanceIsClearedWhenTheEngineGoes)
{
    this->Load("One");
    ASSERT_NE(TypeParam::Instance(), nullptr);
    // Instance is reached through the type, not the engine, so it can be asked after the engine
    // has gone and must then give null instead of a dangling pointer.
    this->engine.reset();
    EXPECT_EQ(TypeParam::Instance(), nullptr);
}

}  // namespace
}  // namespace enginetest
