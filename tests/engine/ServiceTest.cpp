// Per-engine services: one per engine, made on first use, gone with the engine after its scene.

#include <memory>
#include <optional>
#include <string>

#include "EngineFixture.h"

namespace enginetest {
namespace {

using ::testing::ElementsAre;

/// Journals its end, noting whether the object it watches was still alive then.
class Tally {
public:
    explicit Tally(eng::Engine& e) : engine(e) {}
    // Copies are ruled out because each destructor adds a journal line; a stray copy would report
    // an end that never happened to the real service.
    Tally(const Tally&) = delete;
    Tally& operator=(const Tally&) = delete;
    // The text depends on whether the watched handle still resolves, which reveals if the scene
    // was torn down before or after the services.
    ~Tally() { Journal().push_back(watched ? "Tally.Gone (scene alive)" : "Tally.Gone"); }
    eng::Engine& engine;
    eng::Handle<eng::SceneObject> watched;
    int count = 0;
};

// A second service type, used to check that lookups go by type and to give the destruction order
// something to show.
class Later {
public:
    explicit Later(eng::Engine&) {}
    Later(const Later&) = delete;
    Later& operator=(const Later&) = delete;
    ~Later() { Journal().push_back("Later.Gone"); }
};

TEST(Service, IsMadeOnceForEachEngineOnFirstUse)
{
    eng::Engine a;
    EXPECT_EQ(a.FindService<Tally>(), nullptr) << "looking does not make one";
    int installs = 0;
    // The callback runs when the service is made and must not run on later lookups, which the
    // counter checks.
    const auto install = [&](eng::Engine& e, const std::shared_ptr<Tally>& made) {
        ++installs;
        EXPECT_EQ(&e, &a);
        EXPECT_EQ(&made->engine, &a);
    };
    Tally& first = a.Service<Tally>(install);
    EXPECT_EQ(&a.Service<Tally>(install), &first);
    EXPECT_EQ(&a.Service<Tally>(), &first);
    EXPECT_EQ(a.FindService<Tally>(), &first);
    EXPECT_EQ(installs, 1);
    eng::Engine b;
    EXPECT_NE(&b.Service<Tally>(), &first);
    EXPECT_EQ(a.FindService<Later>(), nullptr) << "services of other types are apart";
}

TEST(Service, AnEngineMadeWhereAnotherWasStartsWithFreshServices)
{
    // If services were filed under the engine's address and outlived it, the second round would
    // read the 7 left by the first.
    std::optional<eng::Engine> engine;  // the same storage each round, so the same address
    for (int round = 0; round < 3; ++round) {
        engine.emplace();
        Tally& tally = engine->Service<Tally>();
        EXPECT_EQ(tally.count, 0) << "round " << round;
        tally.count = 7;
        engine.reset();
    }
}

TEST(Service, ServicesGoAfterTheSceneTheNewestFirst)
{
    // These tests use no fixture, and the services of the earlier ones journal their end, so old
    // lines must go first.
    Journal().clear();
    {
        eng::Engine engine;
        eng::SceneObject& o = engine.CreateObject("O");
        o.AddComponent<Recorder>();
        // Tally is made before Later, so it must be destroyed after it.
        engine.Service<Tally>().watched = o;
        engine.Service<Later>();
        // The captured reference stays valid because the service lives as long as the engine that
        // runs the system.
        engine.AddSystem(eng::Stage::Update, [&tally = engine.Service<Tally>()](eng::Engine&) { ++tally.count; });
        engine.Step(1.0 / 60);
        EXPECT_EQ(engine.Service<Tally>().count, 1);
    }
    EXPECT_THAT(Journal(), ElementsAre("O.Awake", "O.Start", "O.Update", "O.OnDestroy", "Later.Gone", "Tally.Gone"));
}

}  // namespace
}  // namespace enginetest
