// The remote switch against a scripted database: every reported case hides or shows its target
// as it must; and against the stand-in's event stream through the real client.

#include <gtest/gtest.h>

#include "ShellWorld.h"
#include "Standin.h"
#include "platform/RealtimeDb.h"
#include "shell/LumadexController.h"

namespace {

using shelltest::ShellWorld;
using shelltest::WorldOptions;

// The controller sits on Canvas and its target is a child, so hiding the target doesn't switch off
// the object that carries the controller.
constexpr const char* kScreen = R"({"objects":[{"name":"Canvas","components":[
  {"type":"LumadexController","props":{"targetObject":"Canvas/Target"}}],
  "children":[{"name":"Target"}]}]})";

WorldOptions Options()
{
    WorldOptions options;
    options.screens = {{"Switch", kScreen}};
    return options;
}

// The member order matters. world is built first and installs its own services; WithDb then copies
// that current set and adds the database, and services installs the result. On the way out the
// order is reversed, so the added set is taken back before the world goes. The database is not
// owned here and must outlive this struct.
struct SwitchWorld {
    explicit SwitchWorld(platform::IRealtimeDb* db) : world(Options()), services(WithDb(db)) {}
    static shell::Services WithDb(platform::IRealtimeDb* db)
    {
        // Takes a copy of the set now in force, so the world's other fakes stay in place and just
        // the database differs.
        shell::Services s = shell::ShellServices();
        s.realtimeDb = db;
        return s;
    }
    ShellWorld world;
    shell::ScopedServices services;
};

using Value = std::optional<nlohmann::json>;

TEST(RemoteSwitch, EachReportedValueShowsOrHidesTheTarget)
{
    // report acts on the database after the target is already shown; shown is the state expected
    // afterwards, and logged is a piece of the line that must appear.
    struct Case {
        const char* what;
        std::function<void(platform::FakeRealtimeDb&)> report;
        bool shown;
        const char* logged;
    };
    // Only the integer 0 shows the target, as a number or as the text "0"; 1, -1, a missing key
    // and a database error hide it.
    const Case cases[] = {
        {"0", [](auto& db) { db.Set("remoteButtonState", Value(0)); }, true, "remoteButtonState = 0 → shown"},
        {"1", [](auto& db) { db.Set("remoteButtonState", Value(1)); }, false, "remoteButtonState = 1 → hidden"},
        {"-1", [](auto& db) { db.Set("remoteButtonState", Value(-1)); }, false, "remoteButtonState = -1 → hidden"},
        {"\"0\" as text", [](auto& db) { db.Set("remoteButtonState", Value("0")); }, true, "→ shown"},
        {"absent", [](auto& db) { db.Set("remoteButtonState", std::nullopt); }, false,
         "⚠ remoteButtonState key missing! Setting default OFF"},
        {"an error", [](auto& db) { db.Fail("remoteButtonState", "Permission denied"); }, false,
         "❌ Lumadex database error: Permission denied"},
        // Not an integer: logged, and the target stays as the last good value left it (shown).
        {"\"x\"", [](auto& db) { db.Set("remoteButtonState", Value("x")); }, true, "is not an integer: x"},
        {"1.5", [](auto& db) { db.Set("remoteButtonState", Value(1.5)); }, true, "is not an integer: 1.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared before the world because the pump system below keeps a reference to it, so it
        // has to be destroyed after the engine.
        platform::FakeRealtimeDb db;
        // Starting from 0 makes the target visible first. A case that must hide it then shows a
        // real change, and a value that can't be read is seen to leave it alone.
        db.Set("remoteButtonState", Value(0));
        SwitchWorld s(&db);
        // Reports reach the controller when the database is pumped, so pumping inside the frame
        // makes stepping the world enough to deliver them.
        s.world.engine->AddSystem(eng::Stage::Pumps, [&db](eng::Engine&) { db.Pump(); });
        ASSERT_TRUE(s.world.engine->LoadScreen("Switch"));
        s.world.Frame();
        s.world.Frame();
        EXPECT_FALSE(s.world.Shown("Canvas/Target"));  // hidden before anything is known
        s.world.StepFor(0.1);
        EXPECT_TRUE(s.world.Shown("Canvas/Target"));  // the first report carries the current 0
        // One controller must hold one subscription; a second would handle the same report twice.
        EXPECT_EQ(db.Subscribers("remoteButtonState"), 1u);
        c.report(db);
        s.world.StepFor(0.1);
        EXPECT_EQ(s.world.Shown("Canvas/Target"), c.shown);
        EXPECT_TRUE(s.world.log.Contains(c.logged));
    }
}

TEST(RemoteSwitch, AnUnreadyDatabaseLeavesTheTargetHiddenAndSubscribesNothing)
{
    // Covers both ways of being unready: a client that answers "unavailable", and no client in the
    // services at all.
    for (const bool withClient : {true, false}) {
        SCOPED_TRACE(withClient ? "not available" : "no client");
        platform::FakeRealtimeDb db;
        db.SetAnswer("unavailable: no database address is configured");
        // This value would show the target if it ever got through, so a hidden target below proves
        // that it didn't.
        db.Set("remoteButtonState", Value(0));
        SwitchWorld s(withClient ? &db : nullptr);
        s.world.engine->AddSystem(eng::Stage::Pumps, [&db](eng::Engine&) { db.Pump(); });
        s.world.Open("Switch");
        s.world.StepFor(0.5);
        EXPECT_FALSE(s.world.Shown("Canvas/Target"));
        EXPECT_EQ(db.Subscribers("remoteButtonState"), 0u);
        EXPECT_TRUE(s.world.log.Contains(Log::Level::Error, "Lumadex is not ready"));
    }
}

TEST(RemoteSwitch, ReadsTheStandinsEventStream)
{
    // Server, database, world: in this order of declaration the world is destroyed first and the
    // server last, so neither user outlives what it talks to.
    shelltest::Standin server;
    ASSERT_EQ(server.StartError(), "");
    platform::CurlRealtimeDb db(server.Root() + "/rtdb", 0.2);
    SwitchWorld s(&db);
    s.world.engine->AddSystem(eng::Stage::Pumps, [&db](eng::Engine&) { db.Pump(); });
    s.world.Open("Switch");
    // True means that the target reached the wanted state within 10 s, so shown(false) returning
    // true says that it is hidden. Waiting on the wall clock is needed because the events come
    // from a real connection.
    const auto shown = [&](bool want) {
        return s.world.RunUntil([&] { return s.world.Shown("Canvas/Target") == want; }, 10.0);
    };
    const auto set = [&](const nlohmann::json& body) {
        ASSERT_EQ(server.Control("POST", "/__control/realtime", body).value("ok", false), true) << body.dump();
    };
    EXPECT_TRUE(shown(true));  // the stand-in starts with 0
    set({{"path", "remoteButtonState"}, {"value", 1}});
    EXPECT_TRUE(shown(false));
    set({{"path", "remoteButtonState"}, {"value", 0}});
    EXPECT_TRUE(shown(true));
    set({{"path", ""}, {"patch", {{"remoteButtonState", -1}, {"other", 5}}}});
    // The patch was sent to the root and carried a second key as well; the client must pick out
    // remoteButtonState, and its -1 hides the target.
    EXPECT_TRUE(shown(false));
    set({{"path", "remoteButtonState"}, {"value", 0}});
    EXPECT_TRUE(shown(true));
    set({{"path", "remoteButtonState"}, {"value", nullptr}});  // the key deleted
    EXPECT_TRUE(shown(false));
    EXPECT_TRUE(s.world.RunUntil([&] { return s.world.log.Contains("remoteButtonState key missing"); }, 5.0));
    set({{"path", "remoteButtonState"}, {"value", 0}});
    // Deleting the key did not end the subscription: a new 0 shows the target again.
    EXPECT_TRUE(shown(true));
    // A database error hides it; the client opens the stream again and reads the value anew.
    set({{"cancel", "Permission denied"}});
    EXPECT_TRUE(shown(false));
    // The error text carries the event's name and its data still in JSON quotes.
    EXPECT_TRUE(s.world.log.Contains("Lumadex database error: cancel: \"Permission denied\""));
    EXPECT_TRUE(shown(true));
}

}  // namespace
