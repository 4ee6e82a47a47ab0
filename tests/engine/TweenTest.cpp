// Tweens, delayed calls and timelines driven by stepped frames.

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/Controls.h"
#include "engine/Tween.h"

namespace enginetest {
namespace {

using eng::Ease;
using eng::LoopType;
using eng::Loops;
using eng::TweenDef;
using eng::Vec2;

// Quarter seconds add up exactly in binary, so frame boundaries land on exact times.
constexpr double kDt = 0.25;

/// A behaviour that only hosts routines.
class Host : public eng::Behaviour {};

// Shared by the tests below: they make objects and tweens through the fixture's engine, advance
// time in kDt frames, then compare values with results worked out by hand. Because time moves in
// whole frames, durations, delays and sample times are mostly multiples of a quarter second.
class TweenTest : public EngineTest {
protected:
    eng::SceneObject& Object(const std::string& name = "Target") { return engine->CreateObject(name); }
    // Runs whole frames until the span is covered, so 0.5 gives two frames and 0.3 would round up
    // to two as well. Zero runs none, which is why tests that need a frame without elapsed time
    // call engine->Step(0.0) directly.
    void StepSeconds(double seconds)
    {
        // The small margin keeps a span that carries rounding error, such as 0.5 plus a tiny
        // excess, from costing one extra frame.
        for (double t = 0.0; t < seconds - 1e-9; t += kDt)
            engine->Step(kDt);
    }
};

// Progress of each curve halfway through, worked out by hand from its closed form.
struct Halfway {
    Ease ease;
    // Fraction of the way from start to target. It may leave the range 0 to 1: the Back and
    // Elastic curves swing past either end.
    float progress;
};
// The In and Out values of a family add up to 1, for example InCubic 0.5^3 = 0.125 and OutCubic 1
// - 0.125 = 0.875, which is a quick check for a new row. The InOut curves all cross 0.5 here, so
// this table cannot tell one of them from another.
constexpr Halfway kHalfway[] = {
    {Ease::Linear, 0.5F},        {Ease::InQuad, 0.25F},       {Ease::OutQuad, 0.75F},
    {Ease::InOutQuad, 0.5F},     {Ease::InCubic, 0.125F},     {Ease::OutCubic, 0.875F},
    {Ease::InOutCubic, 0.5F},    {Ease::InQuart, 0.0625F},    {Ease::OutQuart, 0.9375F},
    {Ease::InOutQuart, 0.5F},    {Ease::InSine, 0.2928932F},  {Ease::OutSine, 0.7071068F},
    {Ease::InOutSine, 0.5F},     {Ease::InExpo, 0.03125F},    {Ease::OutExpo, 0.96875F},
    {Ease::InOutExpo, 0.5F},     {Ease::InBack, -0.0876975F}, {Ease::OutBack, 1.0876975F},
    {Ease::InOutBack, 0.5F},     {Ease::InElastic, -0.015625F}, {Ease::OutElastic, 1.015625F},
    {Ease::InOutElastic, 0.5F},  {Ease::InBounce, 0.234375F}, {Ease::OutBounce, 0.765625F},
    {Ease::InOutBounce, 0.5F},
};

TEST_F(TweenTest, EveryEaseStartsOnTheStartPassesItsHalfwayValueAndEndsExactlyOnTheTarget)
{
    for (const auto& row : kHalfway) {
        eng::SceneObject& o = Object(std::string(eng::EaseName(row.ease)));
        o.Rect().anchoredPosition = {100.0F, -40.0F};
        auto tween = eng::MoveAnchoredTo(o, {300.0F, 160.0F}, {.seconds = 1.0, .ease = row.ease});
        // A frame of zero length applies the tween without advancing it, so the value at progress
        // 0 can be read.
        engine->Step(0.0);
        EXPECT_FLOAT_EQ(o.Rect().anchoredPosition.x, 100.0F) << eng::EaseName(row.ease);
        StepSeconds(0.5);
        // Start plus distance times progress: InBack gives 100 + 200 * -0.0876975 = 82.46, left of
        // the start. The tolerance absorbs float error in the curves and in the rounded table
        // values.
        EXPECT_NEAR(o.Rect().anchoredPosition.x, 100.0F + 200.0F * row.progress, 1e-3) << eng::EaseName(row.ease);
        EXPECT_NEAR(o.Rect().anchoredPosition.y, -40.0F + 200.0F * row.progress, 1e-3) << eng::EaseName(row.ease);
        StepSeconds(0.5);
        // Compared without tolerance: the last application must land on the target itself,
        // whatever rounding the curve leaves at progress 1.
        EXPECT_EQ(o.Rect().anchoredPosition, (Vec2{300.0F, 160.0F})) << eng::EaseName(row.ease);
        EXPECT_FALSE(tween.Active()) << eng::EaseName(row.ease);
    }
}

TEST_F(TweenTest, EachKindOfTweenDrivesItsOwnValue)
{
    eng::SceneObject& o = Object();
    // With anchors and pivot at zero, the world position of this top-level object equals its
    // anchoredPosition. MoveTo works in world coordinates, so this lets the expected midpoint be
    // read straight off the numbers.
    o.Rect().anchorMin = o.Rect().anchorMax = {0.0F, 0.0F};
    o.Rect().pivot = {0.0F, 0.0F};
    o.Rect().anchoredPosition = {10.0F, 20.0F};
    auto& image = o.AddComponent<eng::Image>();
    image.fillAmount = 0.0F;
    // The label sits on an object of its own, so the FadeTo on the first object cannot touch its
    // alpha and ColorTo alone drives it.
    eng::SceneObject& text = Object("Text");
    auto& label = text.AddComponent<eng::Label>();
    label.color = eng::Color::Black();

    const TweenDef linear{.seconds = 1.0, .ease = Ease::Linear};
    eng::MoveTo(o, {110.0F, 220.0F}, linear);
    eng::ScaleTo(o, 3.0F, linear);
    // Angles are interpolated as plain numbers and not wrapped: -360 is a full turn that passes
    // -180 halfway, not a move of zero.
    eng::RotateTo(o, -360.0F, linear);
    eng::FillTo(image, 1.0F, linear);
    // Given an object instead of a component, the fade reaches the alpha of the Image on it, as
    // the check of image.color.a shows.
    eng::FadeTo(o, 0.0F, linear);
    eng::ColorTo(label, eng::Color{1.0F, 0.0F, 1.0F, 0.0F}, linear);
    StepSeconds(0.5);

    EXPECT_EQ(o.Rect().WorldPosition(), (Vec2{60.0F, 120.0F}));
    EXPECT_EQ(o.Rect().scale, (Vec2{2.0F, 2.0F}));
    EXPECT_FLOAT_EQ(o.Rect().rotation, -180.0F);
    EXPECT_FLOAT_EQ(image.fillAmount, 0.5F);
    EXPECT_FLOAT_EQ(image.color.a, 0.5F);
    EXPECT_EQ(label.color, (eng::Color{0.5F, 0.0F, 0.5F, 0.5F}));
}

TEST_F(TweenTest, TheStartValueIsReadWhenTheDelayIsOver)
{
    eng::SceneObject& o = Object();
    auto tween = eng::ScaleTo(o, 2.0F, {.seconds = 1.0, .ease = Ease::Linear, .delay = 0.5});
    StepSeconds(0.25);
    EXPECT_EQ(o.Rect().scale, (Vec2{1.0F, 1.0F})) << "waits out its delay";
    o.Rect().scale = {0.0F, 0.0F};  // changed while the tween waits
    // The first 0.25 s uses up the delay and the other 0.5 s is half the tween: 0 + (2 - 0) * 0.5
    // = 1. Had the start value been taken at creation, the result would be 1 + (2 - 1) * 0.5 =
    // 1.5.
    StepSeconds(0.25 + 0.5);
    EXPECT_EQ(o.Rect().scale, (Vec2{1.0F, 1.0F})) << "halfway from the value found at its start";
    StepSeconds(0.5);
    EXPECT_EQ(o.Rect().scale, (Vec2{2.0F, 2.0F}));
    EXPECT_FALSE(tween.Active());
    EXPECT_DOUBLE_EQ(tween.Duration(), 0.0) << "an ended tween's handle is empty";
}

/// Starts a turn of its object when it starts.
class Spinner : public eng::Behaviour {
public:
    void Start() override { eng::RotateTo(Object(), 100.0F, {.seconds = 1.0, .ease = Ease::Linear}); }
};

// A tween made inside a frame gets none of that frame's time, while one made between frames gets
// all of the next. After their first frame the two objects therefore read 0 and 25 degrees.
TEST_F(TweenTest, ATweenCountsTimeFromWhenItWasMade)
{
    eng::SceneObject& during = Object("During");
    during.AddComponent<Spinner>();
    engine->Step(kDt);  // Start (stage 5) makes the tween; stage 6 applies its start value
    EXPECT_FLOAT_EQ(during.Rect().rotation, 0.0F);
    engine->Step(kDt);
    EXPECT_FLOAT_EQ(during.Rect().rotation, 25.0F);

    eng::SceneObject& between = Object("Between");
    eng::RotateTo(between, 100.0F, {.seconds = 1.0, .ease = Ease::Linear});
    engine->Step(kDt);  // made before this frame: the whole frame counts
    EXPECT_FLOAT_EQ(between.Rect().rotation, 25.0F);
}

struct LoopCase {
    // Number of plays, or Loops::Endless. Values below one count as a single play.
    int loops;
    LoopType type;
    // Seconds after creation at which the tween is sampled. Keep it a multiple of kDt, or
    // StepSeconds overshoots it.
    double at;
    float expected;
    // Also settles the expected number of completions: none while the tween is active, one once it
    // has ended.
    bool activeAfter;
};
// To trace an endless yoyo at 5.25: five plays are over, the sixth runs backwards and is a quarter
// through, so 100 - 25 = 75. For the endless restart at 7.75, the eighth play is three quarters
// through and gives 75.
constexpr LoopCase kLoops[] = {
    {2, LoopType::Restart, 0.5, 50.0F, true},
    {2, LoopType::Restart, 1.25, 25.0F, true},   // second play starts over
    {2, LoopType::Restart, 2.0, 100.0F, false},
    {2, LoopType::YoYo, 1.25, 75.0F, true},      // second play runs backwards
    {2, LoopType::YoYo, 2.0, 0.0F, false},       // an even count ends on the start value
    {3, LoopType::YoYo, 3.0, 100.0F, false},
    {Loops::Endless, LoopType::YoYo, 5.25, 75.0F, true},
    {Loops::Endless, LoopType::Restart, 7.75, 75.0F, true},
    {0, LoopType::YoYo, 1.0, 100.0F, false},     // below one: plays once
};

TEST_F(TweenTest, LoopsRestartOrGoBackAndForth)
{
    for (const auto& c : kLoops) {
        eng::SceneObject& o = Object();
        int completions = 0;
        auto tween = eng::RotateTo(o, 100.0F,
                                   {.seconds = 1.0, .ease = Ease::Linear, .loops = c.loops, .loopType = c.type,
                                    .onComplete = [&] { ++completions; }});
        StepSeconds(c.at);
        const std::string what = std::to_string(c.loops) + (c.type == LoopType::YoYo ? " yoyo" : " restart") +
                                 " at " + std::to_string(c.at);
        EXPECT_NEAR(o.Rect().rotation, c.expected, 1e-3) << what;
        EXPECT_EQ(tween.Active(), c.activeAfter) << what;
        // onComplete belongs to the whole tween and not to a single play: the two-play rows
        // sampled at 1.25 have finished one play and still expect 0.
        EXPECT_EQ(completions, c.activeAfter ? 0 : 1) << what;
        // The callback refers to this iteration's counter, and the endless rows would otherwise
        // still be running, so the tween has to be over before the counter goes out of scope.
        tween.Kill();
        engine->Destroy(o);
        // Destroy takes effect at the end of a frame; a frame of zero length removes the object
        // without moving the clock.
        engine->Step(0.0);
    }
}

TEST_F(TweenTest, EndlessTweensReportAnInfiniteDuration)
{
    eng::SceneObject& o = Object();
    auto endless = eng::RotateTo(o, -360.0F, {.seconds = 2.0, .loops = Loops::Endless});
    // The delay counts once, not per play: 0.5 + 3 * 2.0 = 6.5.
    auto finite = eng::RotateTo(o, -360.0F, {.seconds = 2.0, .delay = 0.5, .loops = 3});
    EXPECT_EQ(endless.Duration(), std::numeric_limits<double>::infinity());
    EXPECT_DOUBLE_EQ(finite.Duration(), 6.5);
}

TEST_F(TweenTest, KillStopsWhereItIsAndKillWithCompleteJumpsToTheEnd)
{
    struct Case {
        bool complete;
        float expected;
        int completions;
    };
    for (const Case c : {Case{false, 50.0F, 0}, Case{true, 100.0F, 1}}) {
        eng::SceneObject& o = Object();
        int completions = 0;
        auto tween = eng::RotateTo(o, 100.0F, {.seconds = 1.0, .ease = Ease::Linear, .onComplete = [&] { ++completions; }});
        StepSeconds(0.5);
        tween.Kill(c.complete);
        tween.Kill(c.complete);  // twice is harmless
        // Long enough for a tween that was still alive at 50 degrees to reach 100 and fire its
        // callback, so a kill that only paused it would show up here.
        StepSeconds(1.0);
        EXPECT_FLOAT_EQ(o.Rect().rotation, c.expected) << "complete=" << c.complete;
        EXPECT_EQ(completions, c.completions) << "complete=" << c.complete;
        EXPECT_FALSE(tween.Active());
    }
}

// The fade targets the Image and not the object, yet it has to stop with the object. No frame is
// stepped in between, so the handles must turn inactive within the KillTweens call.
TEST_F(TweenTest, KillTweensStopsEveryTweenOfAnObjectAndOfItsComponentsOnly)
{
    eng::SceneObject& a = Object("A");
    eng::SceneObject& b = Object("B");
    auto& image = a.AddComponent<eng::Image>();
    auto move = eng::MoveAnchoredTo(a, {100.0F, 0.0F});
    auto fade = eng::FadeTo(image, 0.0F);
    auto other = eng::MoveAnchoredTo(b, {100.0F, 0.0F});
    eng::KillTweens(a);
    EXPECT_FALSE(move.Active());
    EXPECT_FALSE(fade.Active());
    EXPECT_TRUE(other.Active());
}

TEST_F(TweenTest, ATweenDiesWithItsTargetAndReleasesItsAwaiters)
{
    eng::SceneObject& target = Object();
    auto& image = target.AddComponent<eng::Image>();
    auto& host = Object("Host").AddComponent<Host>();
    int completions = 0;
    bool wentOn = false;
    auto move = eng::MoveTo(target, {500.0F, 500.0F}, {.seconds = 1.0, .onComplete = [&] { ++completions; }});
    auto fill = eng::FillTo(image, 0.0F, {.seconds = 1.0, .onComplete = [&] { ++completions; }});
    // The lambda captures nothing and takes what it needs as parameters, because those are kept in
    // the coroutine frame. The lambda object itself is gone after this statement while the routine
    // is still suspended, so captures would dangle.
    host.StartRoutine([](eng::TweenHandle t, bool& flag) -> eng::Routine {
        co_await t;
        flag = true;
    }(move, wentOn));
    StepSeconds(0.5);
    engine->Destroy(target);
    // The object goes at the end of this frame; the tweens must not touch it afterwards (the
    // sanitizer would report it).
    StepSeconds(1.0);
    EXPECT_FALSE(move.Active());
    EXPECT_FALSE(fill.Active());
    // Dying with the target is not completing: onComplete stays silent, but a routine that waits
    // is still resumed, or it would hang for good.
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(wentOn);
}

TEST_F(TweenTest, ATweenValueDiesWithItsOwner)
{
    auto& host = Object("Host").AddComponent<Host>();
    std::vector<float> seen;
    // This tween writes through a callback and has no target of its own, so the life of the host
    // passed as owner decides how long it runs.
    auto tween = eng::TweenValue<float>(host, 0.0F, 10.0F, [&](const float& v) { seen.push_back(v); },
                                        {.seconds = 1.0, .ease = Ease::Linear});
    StepSeconds(0.5);
    engine->Destroy(host.Object());
    engine->Step(kDt);  // destroyed at the end of this frame, after its last application
    const auto count = seen.size();
    StepSeconds(1.0);
    EXPECT_EQ(seen.size(), count);
    EXPECT_FALSE(tween.Active());
    // The frame in which the owner is destroyed still applies the tween: 0.5 s + 0.25 s of 1 s
    // gives 7.5.
    EXPECT_FLOAT_EQ(seen.back(), 7.5F);
}

struct ClockCase {
    bool realtime;
    bool paused;
    double timeScale;
    // Rotation after one second of stepped frames. A game-time tween at scale 0.5 sees half a
    // second of its one second and reaches 50.
    float expected;
};
constexpr ClockCase kClocks[] = {
    {false, false, 1.0, 100.0F},
    {false, true, 1.0, 0.0F},   // game time is frozen while paused
    {true, true, 1.0, 100.0F},  // the real clock is not
    {false, false, 0.5, 50.0F},
    {true, false, 0.5, 100.0F},
};

TEST_F(TweenTest, GameTimeTweensFreezeWhilePausedAndFollowTheTimeScaleRealTimeOnesDoNot)
{
    for (const auto& c : kClocks) {
        eng::SceneObject& o = Object();
        engine->SetPaused(c.paused);
        engine->Time().SetTimeScale(c.timeScale);
        eng::RotateTo(o, 100.0F, {.seconds = 1.0, .ease = Ease::Linear, .realtime = c.realtime});
        StepSeconds(1.0);
        EXPECT_NEAR(o.Rect().rotation, c.expected, 1e-4)
            << "realtime=" << c.realtime << " paused=" << c.paused << " scale=" << c.timeScale;
        // The rows share one engine, so pause and time scale must be restored or they would leak
        // into the next row.
        engine->SetPaused(false);
        engine->Time().SetTimeScale(1.0);
        engine->Destroy(o);
        engine->Step(0.0);
    }
}

TEST_F(TweenTest, ARoutineAwaitingATweenGoesOnInTheFrameAfterItEnds)
{
    eng::SceneObject& o = Object();
    auto& host = Object("Host").AddComponent<Host>();
    std::vector<std::string> log;
    host.StartRoutine([](eng::SceneObject& target, std::vector<std::string>& out) -> eng::Routine {
        // The tween takes two frames and the routine goes on in the third. The second tween is
        // made inside that frame, so its own time starts with the frame after.
        co_await eng::ScaleTo(target, 2.0F, {.seconds = 0.5});
        out.push_back("scaled " + std::to_string(target.Rect().scale.x));
        co_await eng::ScaleTo(target, 1.0F, {.seconds = 0.5});
        out.push_back("back " + std::to_string(target.Rect().scale.x));
    }(o, log));
    StepSeconds(0.5);
    EXPECT_TRUE(log.empty()) << "the tween ends in this frame's stage 6, after the routines ran";
    engine->Step(kDt);
    ASSERT_EQ(log.size(), 1U);
    EXPECT_EQ(log[0], "scaled 2.000000");
    // Three frames: two for the second tween's 0.5 s and one more for the routine to resume and
    // log.
    StepSeconds(0.75);
    ASSERT_EQ(log.size(), 2U);
    EXPECT_EQ(log[1], "back 1.000000");
}

TEST_F(TweenTest, TwoRoutinesMayAwaitOneTweenAndAnOverTweenDoesNotBlock)
{
    eng::SceneObject& o = Object();
    auto& host = Object("Host").AddComponent<Host>();
    int done = 0;
    auto tween = eng::ScaleTo(o, 2.0F, {.seconds = 0.5});
    const auto waiter = [](eng::TweenHandle t, int& count) -> eng::Routine {
        co_await t;
        ++count;
    };
    host.StartRoutine(waiter(tween, done));
    host.StartRoutine(waiter(tween, done));
    StepSeconds(1.0);
    EXPECT_EQ(done, 2);
    // No frame is stepped before the check: StartRoutine runs the body at once up to its first
    // real wait, and here there is nothing to wait for.
    host.StartRoutine(waiter(tween, done));
    EXPECT_EQ(done, 3) << "awaiting a tween that is over goes on at once";
    host.StartRoutine(waiter(eng::TweenHandle{}, done));
    EXPECT_EQ(done, 4) << "so does awaiting an empty handle";
}

TEST_F(TweenTest, DelayedCallsRunOnTheirClockAndNotAfterKillOrOwnerDeath)
{
    auto& host = Object("Host").AddComponent<Host>();
    std::vector<std::string> calls;
    eng::DelayedCall(host, 0.5, [&] { calls.push_back("game"); });
    // The last argument selects the real clock; the default is game time, which stands still
    // during a pause.
    eng::DelayedCall(host, 0.5, [&] { calls.push_back("real"); }, true);
    auto killed = eng::DelayedCall(host, 0.25, [&] { calls.push_back("killed"); });
    killed.Kill();
    engine->SetPaused(true);
    StepSeconds(0.5);
    EXPECT_EQ(calls, (std::vector<std::string>{"real"}));
    engine->SetPaused(false);
    // The game call has made no progress during the pause, so it needs its full 0.5 s from here.
    StepSeconds(0.5);
    EXPECT_EQ(calls, (std::vector<std::string>{"real", "game"}));

    eng::DelayedCall(host, 0.5, [&] { calls.push_back("orphan"); });
    engine->Destroy(host.Object());
    // The host goes at the end of the first of these two frames, before the call is due in the
    // second.
    StepSeconds(0.5);
    EXPECT_EQ(calls.size(), 2U);
}

// --- timeline -----------------------------------------------------------------------------

TEST_F(TweenTest, ATimelineEndsWhenItsLastPieceEnds)
{
    // n pieces, each scaled over 0.7 s, placed 0.1 s apart: the last ends at 0.1 * (n - 1) + 0.7.
    for (int n : {1, 3, 8}) {
        eng::Timeline timeline(*engine);
        for (int i = 0; i < n; ++i) {
            eng::SceneObject& piece = Object("Piece" + std::to_string(i));
            timeline.Insert(0.1 * i, eng::ScaleTo(piece, 1.1F, {.seconds = 0.7, .ease = Ease::OutQuad}));
        }
        // For 8 pieces this is 0.7 + 0.7 = 1.4. Steps of 0.1 have no exact binary form, hence a
        // tolerance here.
        EXPECT_NEAR(timeline.EndTime(), 0.1 * (n - 1) + 0.7, 1e-12) << n << " pieces";
        timeline.Kill();
    }
    eng::Timeline mixed(*engine);
    eng::SceneObject& o = Object();
    // A piece's own delay and loops count towards its end: 0.5 + 0.25 + 2 * 1.0 = 2.75. The
    // callback at 3.0 lies later, so it sets the end although it has no length.
    mixed.Insert(0.5, eng::RotateTo(o, 10.0F, {.seconds = 1.0, .delay = 0.25, .loops = 2}));
    mixed.InsertCallback(3.0, [] {});
    EXPECT_DOUBLE_EQ(mixed.EndTime(), 3.0);
    mixed.Insert(1.0, eng::RotateTo(o, 10.0F, {.seconds = 1.0, .loops = Loops::Endless}));
    EXPECT_EQ(mixed.EndTime(), std::numeric_limits<double>::infinity());
    EXPECT_DOUBLE_EQ(eng::Timeline(*engine).EndTime(), 0.0);
    mixed.Kill();
}

TEST_F(TweenTest, ATimelineHoldsItsPiecesUntilPlayThenRunsThemAtTheirOffsets)
{
    eng::SceneObject& a = Object("A");
    eng::SceneObject& b = Object("B");
    std::vector<std::string> events;
    eng::Timeline timeline(*engine);
    // Piece a fills 0 to 0.5 s and b 0.5 to 1.0 s, both counted from Play and not from the moment
    // they are inserted.
    timeline.Insert(0.0, eng::RotateTo(a, 100.0F, {.seconds = 0.5, .ease = Ease::Linear}))
        .Insert(0.5, eng::RotateTo(b, 100.0F, {.seconds = 0.5, .ease = Ease::Linear}))
        .InsertCallback(0.25, [&] { events.push_back("call@" + std::to_string(engine->Time().RealTime())); })
        .OnComplete([&] { events.push_back("done@" + std::to_string(engine->Time().RealTime())); });
    // As long as the whole timeline, so pieces that were not held back would have finished by now.
    StepSeconds(1.0);
    EXPECT_FLOAT_EQ(a.Rect().rotation, 0.0F) << "nothing moves before Play";
    EXPECT_TRUE(events.empty());

    timeline.Play();  // between frames, at t = 1.0
    StepSeconds(0.25);
    EXPECT_FLOAT_EQ(a.Rect().rotation, 50.0F);
    EXPECT_FLOAT_EQ(b.Rect().rotation, 0.0F);
    EXPECT_EQ(events, (std::vector<std::string>{"call@1.250000"}));
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(a.Rect().rotation, 100.0F);
    EXPECT_FLOAT_EQ(b.Rect().rotation, 50.0F);
    EXPECT_TRUE(timeline.Active());
    StepSeconds(0.25);
    EXPECT_FLOAT_EQ(b.Rect().rotation, 100.0F);
    // Real time stood at 1.0 when Play was called, so the callback at offset 0.25 logs 1.25 and
    // the end at offset 1.0 logs 2.0.
    EXPECT_EQ(events, (std::vector<std::string>{"call@1.250000", "done@2.000000"}));
    EXPECT_FALSE(timeline.Active());
    timeline.Play();
    StepSeconds(1.0);
    EXPECT_EQ(events.size(), 2U) << "a timeline plays once";
}

TEST_F(TweenTest, ARoutineCanAwaitATimelineAndAKilledOneNeverCompletes)
{
    auto& host = Object("Host").AddComponent<Host>();
    eng::SceneObject& o = Object();
    int completions = 0;
    bool after = false;
    eng::Timeline played(*engine);
    played.Insert(0.25, eng::ScaleTo(o, 2.0F, {.seconds = 0.5})).OnComplete([&] { ++completions; });
    // The timeline goes in by value, so the coroutine frame keeps its own copy for as long as the
    // routine waits.
    host.StartRoutine([](eng::Timeline t, bool& flag) -> eng::Routine {
        co_await t.Play();
        flag = true;
    }(played, after));
    StepSeconds(0.75);
    EXPECT_FALSE(after);
    // The timeline ends at 0.25 + 0.5 = 0.75 s, after that frame's routines have run; the awaiting
    // one resumes a frame later, as with a single tween.
    engine->Step(kDt);
    EXPECT_TRUE(after);
    EXPECT_EQ(completions, 1);

    eng::Timeline killed(*engine);
    eng::SceneObject& p = Object("P");
    auto piece = eng::ScaleTo(p, 2.0F, {.seconds = 0.5, .ease = Ease::Linear});
    killed.Insert(0.0, piece).OnComplete([&] { ++completions; }).Play();
    StepSeconds(0.25);
    killed.Kill();
    StepSeconds(1.0);
    // Both timelines share the counter, so it keeps the 1 from the first. The killed one stops its
    // piece a quarter second in, at 1 + 0.5 = 1.5.
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(piece.Active());
    EXPECT_FLOAT_EQ(p.Rect().scale.x, 1.5F);
}

TEST_F(TweenTest, ATimelineDiesWithItsOwnerAndTakesItsPiecesAlong)
{
    auto& owner = Object("Splash").AddComponent<Host>();
    eng::SceneObject& piece = Object("Piece");
    std::vector<std::string> calls;
    eng::Timeline timeline(owner);
    auto scale = eng::ScaleTo(piece, 2.0F, {.seconds = 1.0, .ease = Ease::Linear});
    // Bound to the piece, which outlives the timeline's owner. If this call stays silent, it is
    // because the timeline took it along, not because its own object died.
    auto delayed = eng::DelayedCall(piece, 1.0, [&] { calls.push_back("delayed"); });
    timeline.Insert(0.0, scale)
        .Insert(0.0, delayed)
        .InsertCallback(1.0, [&] { calls.push_back("call"); })
        .OnComplete([&] { calls.push_back("done"); })
        .Play();
    StepSeconds(0.5);
    engine->Destroy(owner.Object());  // goes at the end of the next frame (t = 0.75)
    StepSeconds(1.0);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(timeline.Active());
    EXPECT_FALSE(scale.Active());
    // The scale is 1.5 at 0.5 s, and the frame that removes the owner still applies 0.75 s, giving
    // 1.75. The calls are due at 1.0 s and so never run.
    EXPECT_FLOAT_EQ(piece.Rect().scale.x, 1.75F) << "stopped where the owner died";
}

TEST_F(TweenTest, ADelayedCallPlacedOnATimelineRunsOnceAtItsOffset)
{
    eng::SceneObject& o = Object();
    std::vector<double> at;
    eng::Timeline timeline(*engine);
    // The call keeps its own delay on top of its offset: 0.5 + 0.25 = 0.75. A call that also ran
    // free of the timeline would add an entry at 0.25.
    timeline.Insert(0.5, eng::DelayedCall(o, 0.25, [&] { at.push_back(engine->Time().RealTime()); })).Play();
    StepSeconds(2.0);
    EXPECT_EQ(at, (std::vector<double>{0.75}));
}

TEST_F(TweenTest, ATimelineRefusesTweensThatAlreadyRun)
{
    // Must exist before the Insert below, so that it catches the warning logged there.
    Log::Capture capture;
    eng::SceneObject& o = Object();
    auto running = eng::ScaleTo(o, 2.0F, {.seconds = 1.0, .ease = Ease::Linear});
    StepSeconds(0.25);
    eng::Timeline timeline(*engine);
    // The tween has already run for a frame, so the insertion is turned down with a warning and
    // the timeline plays without it. Had it been accepted at offset 5.0, the scale would stay at
    // 1.25 instead of reaching 1.5.
    timeline.Insert(5.0, running).Play();
    EXPECT_TRUE(capture.Contains(Log::Level::Warning, "was not inserted"));
    StepSeconds(0.25);
    EXPECT_FLOAT_EQ(o.Rect().scale.x, 1.5F) << "the running tween goes on untouched";
}

}  // namespace
}  // namespace enginetest
