// Routines, signals and delayed calls: when they resume, and that a killed one is really dead.

#include <functional>
#include <memory>
#include <stdexcept>
#include <ostream>
#include <string>
#include <vector>

#include "EngineFixture.h"

namespace enginetest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr double kDt = 1.0 / 60;

/// Counts its own destruction: shows that a killed routine's frame ran its destructors.
struct ScopeCount {
    // Points to a counter that must outlive the guard, since the guard writes to it as it dies.
    int* count;
    explicit ScopeCount(int* c) : count(c) {}
    // A copy would count a second destruction for the same scope.
    ScopeCount(const ScopeCount&) = delete;
    ScopeCount& operator=(const ScopeCount&) = delete;
    ~ScopeCount() { ++*count; }
};

/// Counters kept outside the worker, so they can be read after it was destroyed.
struct Counters {
    int ticks = 0;
    int guards = 0;
    int ticksAfterSelfStop = 0;
    // Set from outside to make the running loop stop itself at its next tick.
    bool stopSelf = false;
};

class Worker : public eng::Behaviour {
public:
    /// Ticks once per frame inside a nested routine, each level holding a scope guard.
    eng::Routine Loop()
    {
        ScopeCount guard(&c->guards);
        // While Inner is suspended this frame is suspended too, so two guards are alive. A kill
        // has to destroy both levels, hence the count of 2 in the test.
        co_await Inner();
    }
    eng::Routine Inner()
    {
        ScopeCount guard(&c->guards);
        for (;;) {
            ++c->ticks;
            if (c->stopSelf) {
                // The routine stops itself while its own code is still running, so its frame has
                // to last until the next co_await. That is why the line after this one still runs,
                // once.
                StopAllRoutines();
                ++c->ticksAfterSelfStop;  // runs on to the next suspension, then never again
            }
            co_await eng::NextFrame();
        }
    }
    Counters* c = nullptr;
    eng::RoutineHandle handle;
};

enum class Kill { StopRoutine, StopAllRoutines, DestroyObject, DestroyComponent, ScreenLoad, StopsItself };

struct KillCase {
    const char* label;
    Kill how;
    int ticksAtDeath;  // 4 ticks before; a kill at the end of the frame lets stage 6 tick once more
};
void PrintTo(const KillCase& c, std::ostream* os) { *os << c.label; }

class KillTest : public EngineTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KillTest, AKilledRoutineNeverResumesAndItsDestructorsRun)
{
    WriteScreen("A", R"({"objects": []})");
    WriteScreen("B", R"({"objects": []})");
    Load("A");
    // The counters live in the test because several of the kills delete the worker before they are
    // read.
    Counters c;
    eng::SceneObject& obj = engine->CreateObject("Worker");
    auto& w = obj.AddComponent<Worker>();
    w.c = &c;
    w.handle = w.StartRoutine(w.Loop());
    // A copy of the handle, for the same reason: w may be gone when the handle is asked whether it
    // still runs.
    const eng::RoutineHandle handle = w.handle;
    engine->StepFrames(3);
    // The first tick happens inside StartRoutine and three frames add three more. No guard has
    // died yet.
    ASSERT_EQ(c.ticks, 4);
    ASSERT_EQ(c.guards, 0);
    ASSERT_TRUE(handle.Running());

    // The two Stop calls take effect at once, so the tick count stays at 4. Destroying and loading
    // wait for the end of the frame, and StopsItself needs one more tick to act, so those end at
    // 5.
    switch (GetParam().how) {
    case Kill::StopRoutine: w.StopRoutine(w.handle); break;
    case Kill::StopAllRoutines: w.StopAllRoutines(); break;
    case Kill::DestroyObject: engine->Destroy(obj); break;
    case Kill::DestroyComponent: engine->Destroy(w); break;
    case Kill::ScreenLoad: ASSERT_TRUE(engine->LoadScreen("B")); break;
    case Kill::StopsItself: c.stopSelf = true; break;
    }
    engine->Step(kDt);
    EXPECT_FALSE(handle.Running());
    EXPECT_EQ(c.ticks, GetParam().ticksAtDeath);
    EXPECT_EQ(c.guards, 2);
    EXPECT_EQ(engine->Routines().RunningCount(), 0U);
    // More frames show that the death is final: no further tick, and no guard destroyed twice.
    engine->StepFrames(3);
    EXPECT_EQ(c.ticks, GetParam().ticksAtDeath);
    EXPECT_EQ(c.guards, 2);
    EXPECT_EQ(c.ticksAfterSelfStop, GetParam().how == Kill::StopsItself ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, KillTest,
                         ::testing::Values(KillCase{"StopRoutine", Kill::StopRoutine, 4},
                                           KillCase{"StopAllRoutines", Kill::StopAllRoutines, 4},
                                           KillCase{"DestroyObject", Kill::DestroyObject, 5},
                                           KillCase{"DestroyComponent", Kill::DestroyComponent, 5},
                                           KillCase{"ScreenLoad", Kill::ScreenLoad, 5},
                                           KillCase{"StopsItself", Kill::StopsItself, 5}),
                         [](const auto& tc) { return std::string(tc.param.label); });

/// Records its guard's destruction into a counter that outlives it.
class Guarded : public eng::Behaviour {
public:
    // The counters come in as pointers because the behaviour itself is deleted during the test.
    eng::Routine Wait(int* guards, int* resumed)
    {
        ScopeCount guard(guards);
        co_await eng::WaitSeconds(10);
        ++*resumed;
    }
};

TEST_F(EngineTest, DestroyingTheOwnerRunsTheRoutinesDestructorsBeforeTheOwnerIsDeleted)
{
    int guards = 0;
    int resumed = 0;
    eng::SceneObject& obj = engine->CreateObject("Owner");
    auto& g = obj.AddComponent<Guarded>();
    // The routine runs to its wait at once, so its guard is already alive when the owner is
    // destroyed.
    g.StartRoutine(g.Wait(&guards, &resumed));
    engine->Destroy(obj);
    engine->Step(kDt);
    EXPECT_EQ(guards, 1);
    // Runs past the moment at which the 10-second wait would have ended; a wait left behind would
    // resume in a deleted object.
    engine->StepFor(11);
    EXPECT_EQ(resumed, 0);
}

// With frames of 1/60 s a real wait of one second ends in frame 60 in every case, while the game
// wait shifts with the time scale and the pause.
struct ClockCase {
    const char* label;
    double timeScale;
    bool pauseFrames11To40;
    std::uint64_t gameFrame;  // the frame in which WaitSeconds(1) goes on
    std::uint64_t realFrame;  // the frame in which WaitRealSeconds(1) goes on
};
void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.label; }

class Timer : public eng::Behaviour {
public:
    eng::Routine Game()
    {
        co_await eng::WaitSeconds(1.0);
        gameFrame = Time().FrameCount();
    }
    eng::Routine Real()
    {
        co_await eng::WaitRealSeconds(1.0);
        realFrame = Time().FrameCount();
    }
    // Zero means that the wait has not ended. The Frozen case expects just that, since game time
    // stands still there.
    std::uint64_t gameFrame = 0;
    std::uint64_t realFrame = 0;
};

class ClockTest : public EngineTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ClockTest, GameWaitsFollowGameTimeAndRealWaitsRealTime)
{
    const ClockCase& c = GetParam();
    // Set before the routines start, so the waits run under this scale from their first frame.
    engine->Time().SetTimeScale(c.timeScale);
    auto& t = engine->CreateObject("Timer").AddComponent<Timer>();
    t.StartRoutine(t.Game());
    t.StartRoutine(t.Real());
    for (int frame = 1; frame <= 200; ++frame) {
        // Frames 11 to 40 are paused. Ten frames of game time pass before them, and the remaining
        // 50 are complete in frame 90.
        if (c.pauseFrames11To40 && frame == 11)
            engine->SetPaused(true);
        if (c.pauseFrames11To40 && frame == 41)
            engine->SetPaused(false);
        engine->Step(kDt);
    }
    EXPECT_EQ(t.gameFrame, c.gameFrame);
    EXPECT_EQ(t.realFrame, c.realFrame);
    // Real time runs on through pause and scaling: 200 frames of 1/60 s in each case.
    EXPECT_NEAR(engine->Time().RealTime(), 200 * kDt, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClockTest,
                         ::testing::Values(ClockCase{"Plain", 1.0, false, 60, 60},
                                           ClockCase{"Paused", 1.0, true, 90, 60},
                                           ClockCase{"DoubleSpeed", 2.0, false, 30, 60},
                                           ClockCase{"HalfSpeed", 0.5, false, 120, 60},
                                           ClockCase{"Frozen", 0.0, false, 0, 60}),
                         [](const auto& tc) { return std::string(tc.param.label); });

/// Starts a two-step routine in Start and notes each step with its frame.
class Stepper : public eng::Behaviour {
public:
    void Start() override { StartRoutine(Run()); }
    eng::Routine Run()
    {
        notes.push_back("first@" + std::to_string(Time().FrameCount()));
        co_await eng::NextFrame();
        notes.push_back("second@" + std::to_string(Time().FrameCount()));
        // A wait of zero seconds still gives up the current frame: it is reached in frame 2 and
        // goes on in frame 3.
        co_await eng::WaitSeconds(0);
        notes.push_back("third@" + std::to_string(Time().FrameCount()));
    }
    std::vector<std::string> notes;
};

TEST_F(EngineTest, ARoutineRunsAtOnceThenResumesOnlyInLaterFrames)
{
    auto& s = engine->CreateObject("Stepper").AddComponent<Stepper>();
    // One frame more than the three steps need, so a step that ran twice would show.
    engine->StepFrames(4);
    EXPECT_THAT(s.notes, ElementsAre("first@1", "second@2", "third@3"));
}

class Nester : public eng::Behaviour {
public:
    eng::Routine Outer()
    {
        notes.push_back("outer begins");
        try {
            // An exception that leaves the inner routine comes out of this co_await, even though
            // Inner threw it a frame after it was started.
            co_await Inner();
        } catch (const std::runtime_error& e) {
            notes.push_back(std::string("outer caught ") + e.what());
        }
        // C++ allows no co_await inside a catch handler, so the next wait stands after it.
        co_await Inner2();
        notes.push_back("outer ends");
    }
    eng::Routine Inner()
    {
        notes.push_back("inner");
        co_await eng::NextFrame();
        throw std::runtime_error("bad reply");
    }
    eng::Routine Inner2()
    {
        notes.push_back("inner2");
        // It ends without ever suspending, so its caller goes on in the same resume and no frame
        // is lost.
        co_return;
    }
    eng::Routine Failing()
    {
        ScopeCount guard(&guards);
        co_await eng::NextFrame();
        // Nobody awaits this routine, so the exception reaches the engine, which logs it and ends
        // the routine. The guard shows that the frame was unwound.
        throw std::runtime_error("unhandled");
    }
    std::vector<std::string> notes;
    int guards = 0;
};

TEST_F(EngineTest, NestedRoutinesRunInLineAndPassExceptionsUp)
{
    auto& n = engine->CreateObject("Nester").AddComponent<Nester>();
    eng::RoutineHandle h = n.StartRoutine(n.Outer());
    // No Step has run yet: starting the outer routine carried straight into the inner one, up to
    // its first wait.
    EXPECT_THAT(n.notes, ElementsAre("outer begins", "inner"));
    engine->Step(kDt);
    // A single frame brings everything else: the throw, the catch, the whole of Inner2 and the end
    // of Outer.
    EXPECT_THAT(n.notes, ElementsAre("outer begins", "inner", "outer caught bad reply", "inner2", "outer ends"));
    EXPECT_FALSE(h.Running());

    Log::Capture log;
    eng::RoutineHandle failing = n.StartRoutine(n.Failing());
    engine->Step(kDt);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "unhandled"));
    EXPECT_FALSE(failing.Running());
    EXPECT_EQ(n.guards, 1);
}

/// A reveal's shape: the outer routine awaits an inner one whose last await is a predicate that
/// shares its state with whoever ends the wait (a clip's completion callback, a reply).
class PredicateNester : public eng::Behaviour {
public:
    eng::Routine Outer()
    {
        co_await Inner();
        notes.push_back("outer ends");
    }
    eng::Routine Inner()
    {
        // The state has two owners, this local and the predicate. Both live in the routine's
        // frame, so its end must release the state.
        auto done = std::make_shared<bool>(false);
        flag = done;
        // The predicate owns a share of the state, so it needs a name; as a temporary in the
        // co_await line it would not compile.
        const auto finished = [done] { return *done; };
        co_await eng::WaitUntil(finished);
        notes.push_back("inner ends");
    }
    // Weak, so that the test can reach the state without keeping it alive and can see when it is
    // released.
    std::weak_ptr<bool> flag;
    std::vector<std::string> notes;
};

TEST_F(EngineTest, ANestedRoutineEndingOnASharedPredicateEndsItsCallerAndReleasesTheState)
{
    auto& n = engine->CreateObject("N").AddComponent<PredicateNester>();
    eng::RoutineHandle h = n.StartRoutine(n.Outer());
    engine->StepFrames(2);
    EXPECT_TRUE(h.Running());
    ASSERT_FALSE(n.flag.expired());
    *n.flag.lock() = true;
    // One frame finds the predicate true and ends both routines: the caller needs no frame of its
    // own to go on.
    engine->Step(kDt);
    EXPECT_THAT(n.notes, ElementsAre("inner ends", "outer ends"));
    EXPECT_FALSE(h.Running());
    EXPECT_TRUE(n.flag.expired());  // released once, with the routine (ASan watches the count)
    engine->StepFrames(2);
}

/// A predicate temporary in a co_await line must own nothing: the compiler destroys it twice.
template <class P>
concept Awaitable = requires(P&& p) { eng::WaitUntil(std::forward<P>(p)); eng::WaitWhile(std::forward<P>(p)); };
struct Owning {  // as a lambda capturing a shared_ptr
    std::shared_ptr<bool> p;
    bool operator()() const { return *p; }
};
struct Plain {  // as a lambda capturing a pointer
    const bool* q;
    bool operator()() const { return *q; }
};
static_assert(!Awaitable<Owning>, "an owning temporary is refused");
// With a reference type P&& collapses to an lvalue reference, so these ask about a named object,
// while the line above asks about a temporary.
static_assert(Awaitable<Owning&> && Awaitable<const Owning&>, "a named owning predicate is taken");
static_assert(Awaitable<Plain>, "a temporary that owns nothing is taken");
// std::function can own what it holds and its type does not tell, so it is treated as owning and
// needs a name too.
static_assert(!Awaitable<std::function<bool()>> && Awaitable<std::function<bool()>&>);

/// What an outside layer hands a routine: an object whose co_await is its signal's.
struct FakeTransfer {
    eng::Signal<std::string> done;
    // Passes on the signal's own awaiter, so the routine gets the signal's value as the result of
    // co_await.
    auto operator co_await() const { return done.operator co_await(); }
};

class Awaiter : public eng::Behaviour {
public:
    // The signal comes by value, so the routine's frame holds its own copy. Copies share one
    // state: completing the caller's signal resumes this wait.
    eng::Routine Await(eng::Signal<int> s)
    {
        ScopeCount guard(&guards);
        const int v = co_await s;
        got.push_back(v);
        gotInFrame = Time().FrameCount();
    }
    eng::Routine AwaitTransfer(FakeTransfer t)
    {
        body = co_await t;
    }
    eng::Routine AwaitVoid(eng::Signal<> s)
    {
        co_await s;
        voidDone = true;
    }
    eng::Routine AwaitFlag()
    {
        // The lambda captures nothing but the pointer this and owns nothing, so it may stand here
        // as a temporary.
        co_await eng::WaitUntil([this] { return flag; });
        flagSeenInFrame = Time().FrameCount();
    }
    std::vector<int> got;
    std::uint64_t gotInFrame = 0;
    std::string body;
    bool voidDone = false;
    bool flag = false;
    std::uint64_t flagSeenInFrame = 0;
    int guards = 0;
};

TEST_F(EngineTest, ASignalCompletedInThePumpStageResumesItsRoutineInTheSameFrame)
{
    auto& a = engine->CreateObject("A").AddComponent<Awaiter>();
    eng::Signal<int> s;
    a.StartRoutine(a.Await(s));
    // The system keeps a copy of the signal and completes it in frame 3. The frame number noted by
    // the routine must be 3 as well, not 4.
    engine->AddSystem(eng::Stage::Pumps, [s](eng::Engine& e) mutable {
        if (e.Time().FrameCount() == 3)
            s.Complete(42);
    });
    engine->StepFrames(5);
    EXPECT_THAT(a.got, ElementsAre(42));
    EXPECT_EQ(a.gotInFrame, 3U);
    // A signal completes once: a further value is refused and does not reach the routine.
    EXPECT_FALSE(s.Complete(7));
}

TEST_F(EngineTest, CompletingASignalAfterItsRoutineWasKilledResumesNothing)
{
    eng::SceneObject& obj = engine->CreateObject("A");
    auto& a = obj.AddComponent<Awaiter>();
    int* guards = &a.guards;
    eng::Signal<int> s;
    a.StartRoutine(a.Await(s));
    engine->Step(kDt);
    // While a routine waits on it the signal has a taker. Killing the routine changes that, and a
    // producer can ask before it goes on working.
    EXPECT_FALSE(s.Abandoned());
    a.StopAllRoutines();
    EXPECT_EQ(*guards, 1);
    EXPECT_TRUE(s.Abandoned());
    EXPECT_TRUE(s.Complete(1));  // the producer may still finish; nobody is resumed (ASan watches)
    engine->StepFrames(2);
    EXPECT_THAT(a.got, IsEmpty());

    // the same through the owner's destruction
    eng::Signal<int> late;
    a.StartRoutine(a.Await(late));
    engine->Destroy(obj);
    // The owner and its routine go at the end of this frame. From here a must not be touched, so
    // the checks ask the signal alone.
    engine->Step(kDt);
    EXPECT_TRUE(late.Abandoned());
    late.Complete(2);
    engine->StepFrames(2);
}

TEST_F(EngineTest, OtherAwaitablesGoOnAtOnceWhenAlreadySatisfied)
{
    auto& a = engine->CreateObject("A").AddComponent<Awaiter>();
    eng::Signal<int> ready;
    ready.Complete(5);
    a.StartRoutine(a.Await(ready));
    // No frame has run: a signal completed beforehand does not suspend the routine at all.
    EXPECT_THAT(a.got, ElementsAre(5));

    FakeTransfer t;
    a.StartRoutine(a.AwaitTransfer(t));
    eng::Signal<> v;
    a.StartRoutine(a.AwaitVoid(v));
    a.StartRoutine(a.AwaitFlag());
    // Two frames pass with nothing completed, so none of the three routines may have gone on.
    engine->StepFrames(2);
    EXPECT_EQ(a.body, "");
    EXPECT_FALSE(a.voidDone);
    EXPECT_EQ(a.flagSeenInFrame, 0U);

    t.done.Complete("{\"ok\":true}");
    v.Complete();
    a.flag = true;
    // This is frame 3, and it resumes all three waits: the text, the empty signal and the flag,
    // which is polled.
    engine->Step(kDt);
    EXPECT_EQ(a.body, "{\"ok\":true}");
    EXPECT_TRUE(a.voidDone);
    EXPECT_EQ(a.flagSeenInFrame, 3U);
}

/// Registers "Ping" and "Pong", noting the frame of each call.
class Pinger : public eng::Behaviour {
public:
    // For an object made in code Awake runs as the component is added, so both names are known
    // before a test calls Invoke.
    void Awake() override
    {
        RegisterInvokable("Ping", [this] { calls.push_back("Ping@" + std::to_string(Time().FrameCount())); });
        RegisterInvokable("Pong", [this] { calls.push_back("Pong@" + std::to_string(Time().FrameCount())); });
    }
    std::vector<std::string> calls;
};

struct InvokeCase {
    const char* label;
    bool paused;
    // Run once before the first frame, with the pause already set, so the delays count from time
    // zero.
    std::function<void(Pinger&)> ask;
    // Calls with their frames: a delay of 0.5 s falls in frame 30, one of 0.25 s in frame 15.
    std::vector<std::string> calls;  // within 61 frames of 1/60 s
};
void PrintTo(const InvokeCase& c, std::ostream* os) { *os << c.label; }

class InvokeTest : public EngineTest, public ::testing::WithParamInterface<InvokeCase> {};

TEST_P(InvokeTest, CallsByNameAtTheirTime)
{
    auto& p = engine->CreateObject("P").AddComponent<Pinger>();
    engine->SetPaused(GetParam().paused);
    GetParam().ask(p);
    // Goes one frame past the third repeated call in frame 60; the fourth would come only in frame
    // 75.
    engine->StepFrames(61);
    EXPECT_EQ(p.calls, GetParam().calls);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InvokeTest,
    ::testing::Values(
        InvokeCase{"Delay", false, [](Pinger& p) { p.Invoke("Ping", 0.5); }, {"Ping@30"}},
        InvokeCase{"ZeroDelayIsNextFrame", false, [](Pinger& p) { p.Invoke("Ping", 0); }, {"Ping@1"}},
        InvokeCase{"TwoNamesInTimeOrder", false,
                   [](Pinger& p) {
                       // The later call is asked for first, so the result shows ordering by due
                       // time and not by request.
                       p.Invoke("Pong", 0.5);
                       p.Invoke("Ping", 0.25);
                   },
                   {"Ping@15", "Pong@30"}},
        InvokeCase{"Cancelled", false,
                   [](Pinger& p) {
                       p.Invoke("Ping", 0.5);
                       p.CancelInvoke("Ping");
                   },
                   {}},
        InvokeCase{"CancelOtherNameKeeps", false,
                   [](Pinger& p) {
                       p.Invoke("Ping", 0.5);
                       // Cancelling by name leaves calls under other names alone, even when
                       // nothing is pending under the given one.
                       p.CancelInvoke("Pong");
                   },
                   {"Ping@30"}},
        InvokeCase{"CancelAll", false,
                   [](Pinger& p) {
                       p.Invoke("Ping", 0.5);
                       p.Invoke("Pong", 0.1);
                       // Without a name every pending call of the behaviour goes, including Pong,
                       // which would have been due in frame 6.
                       p.CancelInvoke();
                   },
                   {}},
        InvokeCase{"PausedGameTimeWaits", true, [](Pinger& p) { p.Invoke("Ping", 0.5); }, {}},
        InvokeCase{"PausedRealTimeRuns", true, [](Pinger& p) { p.InvokeRealtime("Ping", 0.5); }, {"Ping@30"}},
        InvokeCase{"Repeating", false, [](Pinger& p) { p.InvokeRepeating("Ping", 0.5, 0.25); },
                   {"Ping@30", "Ping@45", "Ping@60"}}),
    [](const auto& tc) { return std::string(tc.param.label); });

TEST_F(EngineTest, IsInvokingFollowsThePendingCalls)
{
    eng::SceneObject& obj = engine->CreateObject("P");
    auto& p = obj.AddComponent<Pinger>();
    EXPECT_FALSE(p.IsInvoking("Ping"));
    p.Invoke("Ping", 0.1);
    EXPECT_TRUE(p.IsInvoking("Ping"));
    EXPECT_TRUE(p.IsInvoking());
    EXPECT_FALSE(p.IsInvoking("Pong"));
    // Runs past the due time of 0.1 s, which is frame 6. A call that has been made is no longer
    // pending.
    engine->StepFor(0.2);
    EXPECT_FALSE(p.IsInvoking("Ping"));
    EXPECT_THAT(p.calls, ElementsAre("Ping@6"));

    Log::Capture log;
    // A name that was not registered is reported by the call itself, and nothing is queued for it.
    p.Invoke("Nope", 0.1);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "\"Nope\""));
    EXPECT_FALSE(p.IsInvoking("Nope"));

    // a pending call dies with its owner
    int calledAfterDeath = 0;
    auto& q = engine->CreateObject("Q").AddComponent<Pinger>();
    // Counts in a local of the test, because the list inside q is gone once q is destroyed.
    q.RegisterInvokable("Late", [&] { ++calledAfterDeath; });
    q.Invoke("Late", 0.5);
    engine->Destroy(q.Object());
    // The call was due after 0.5 s, so one second is enough for it to show if it had outlived its
    // owner.
    engine->StepFor(1);
    EXPECT_EQ(calledAfterDeath, 0);
}

}  // namespace
}  // namespace enginetest
