/*
 * Runs tweens, delayed calls and timelines as shared TweenState records held by one TweenRunner
 * per engine. A factory fills in a capture and an apply function and queues the record; once per
 * frame Run() passes each queued record to Advance(), which adds time, reads the start value when
 * the delay is over, writes the eased value and finally calls Finish(). Handles hold weak
 * references, so they go quiet once the runner drops a record. A timeline is itself a record: it
 * holds its children back until Play(), then waits for them to end.
 */
#include "engine/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/Controls.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace eng {
namespace detail {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();

// Two weak pointers match when neither orders before the other, which compares ownership and so
// works even after the target has expired. Two empty pointers also match, so callers must skip
// unbound states first.
bool SameTarget(const std::weak_ptr<const void>& a, const std::weak_ptr<const void>& b)
{
    return !a.owner_before(b) && !b.owner_before(a);
}

int Plays(const TweenDef& def)
{
    if (def.loops == Loops::Endless) {
        return Loops::Endless;
    }
    // A count of 0, or a negative one other than Endless, still plays once.
    return std::max(def.loops, 1);
}

double PlaysLength(const TweenDef& def)
{
    const int plays = Plays(def);
    if (plays == Loops::Endless) {
        return kInfinity;
    }
    return std::max(def.seconds, 0.0) * plays;
}

/// Progress (before easing) at the end of the last play.
float EndProgress(const TweenDef& def)
{
    const int plays = Plays(def);
    // A yo-yo of 2 plays goes out and back and ends at progress 0; one of 3 plays ends at 1. An
    // endless tween has no last play, so completing it by Kill() uses 1.
    if (def.loopType == LoopType::YoYo && plays != Loops::Endless && plays % 2 == 0) {
        return 0.0F;
    }
    return 1.0F;
}

void CompleteWaiters(TweenState& state)
{
    // The list is detached first, so the loop never walks the state's own vector while waiters are
    // being completed.
    auto waiters = std::move(state.waiters);
    state.waiters.clear();
    for (auto& w : waiters) {
        w.Complete();
    }
}

}  // namespace

std::shared_ptr<TweenState> MakeTween(const std::weak_ptr<const void>& target, TweenDef def)
{
    auto state = std::make_shared<TweenState>();
    state->target = target;
    state->bound = true;
    state->def = std::move(def);
    return state;
}

Engine& EngineOf(const SceneObject& object) { return object.Eng(); }
Engine& EngineOf(const Component& component) { return component.Eng(); }

TweenRunner& TweenRunner::Of(Engine& engine)
{
    return engine.Service<TweenRunner>([](Engine& e, const std::shared_ptr<TweenRunner>& runner) {
        // The registered system captures the shared pointer, so it keeps the runner alive as long
        // as the system itself exists.
        e.AddSystem(Stage::Routines, [runner](Engine&) { runner->Run(); });
    });
}

// Notes whether the tween was made early enough to be met by this frame's pass. Advance() then
// adds no time in that frame: a tween made in frame 10 before the pass starts at 0 and gets its
// first delta in frame 11. One made after the Routines stage is first met in frame 11 and takes
// that delta at once.
void TweenRunner::Stamp(TweenState& state) const
{
    state.madeFrame = m_engine.Time().FrameCount();
    const auto stage = m_engine.CurrentStage();
    state.madeInFrame = stage.has_value() && *stage <= Stage::Routines;
}

TweenHandle TweenRunner::Add(std::shared_ptr<TweenState> state)
{
    Stamp(*state);
    state->queued = true;
    std::weak_ptr<TweenState> weak = state;
    m_states.push_back(std::move(state));
    return TweenHandle(std::move(weak));
}

std::size_t TweenRunner::ActiveCount() const
{
    return static_cast<std::size_t>(std::count_if(m_states.begin(), m_states.end(), [](const auto& s) {
        return !s->over && !s->TargetGone();
    }));
}

void TweenRunner::Finish(TweenState& state, bool runCallback)
{
    if (state.over) {
        return;
    }
    // Set before any callback runs, so a Kill() from inside onComplete returns at once and the
    // callback cannot run twice. The functions are cleared too, releasing whatever they captured.
    state.over = true;
    state.capture = nullptr;
    state.apply = nullptr;
    auto onComplete = std::move(state.def.onComplete);
    state.def.onComplete = nullptr;
    if (runCallback && onComplete) {
        onComplete();
    }
    CompleteWaiters(state);
}

void TweenRunner::Kill(TweenState& state, bool complete)
{
    if (state.over) {
        return;
    }
    if (state.isTimeline) {
        // Children end before their timeline, in the order they were inserted, so the timeline's
        // own onComplete comes last.
        for (auto& child : state.children) {
            Kill(*child, complete);
        }
        Finish(state, complete);
        return;
    }
    if (complete && !state.TargetGone()) {
        // A tween killed during its delay has not read its start value yet. A two-play yo-yo ends
        // back on that value, so it must be captured before apply runs.
        if (!state.started && state.capture) {
            state.capture();
        }
        if (state.apply) {
            state.apply(Evaluate(state.def.ease, EndProgress(state.def)));
        }
    }
    Finish(state, complete && !state.TargetGone());
}

void TweenRunner::KillOwnedBy(const SceneObject& object, bool complete)
{
    // Tweens may be bound to the object or to one of its components, as FadeTo() and FillTo() do,
    // so both kinds of token are collected. Child objects are not included.
    std::vector<std::weak_ptr<const void>> tokens{object.LifeToken()};
    for (const Component* c : object.ComponentsView()) {
        tokens.push_back(c->LifeToken());
    }
    // Copy: completing may run callbacks that add tweens.
    const auto states = m_states;
    for (const auto& s : states) {
        if (s->over || !s->bound) {
            continue;
        }
        for (const auto& t : tokens) {
            if (SameTarget(s->target, t)) {
                Kill(*s, complete);
                break;
            }
        }
    }
}

void TweenRunner::Advance(TweenState& state)
{
    if (state.over) {
        return;
    }
    // Checked from each child as well, since a child may animate another object that is still
    // alive and may come before the timeline in the list.
    if (const auto timeline = state.timeline.lock(); timeline && !timeline->over && timeline->TargetGone()) {
        Kill(*timeline, false);  // the owner of its timeline is gone: so is the whole timeline
        return;
    }
    if (state.TargetGone()) {
        // The target is gone: never touch it again, release the waiters. A timeline takes its
        // pieces with it.
        for (auto& child : state.children) {
            Kill(*child, false);
        }
        state.capture = nullptr;
        state.apply = nullptr;
        state.def.onComplete = nullptr;
        state.over = true;
        CompleteWaiters(state);
        return;
    }
    // A held tween waits for its timeline's Play() and gathers no time. The test comes after the
    // target checks, so a held tween whose target has gone is still dropped.
    if (state.held) {
        return;
    }
    const Clocks& clocks = m_engine.Time();
    const bool fresh = state.madeInFrame && state.madeFrame == clocks.FrameCount();
    if (!fresh) {
        state.time += state.def.realtime ? clocks.RealDelta() : clocks.GameDelta();
    }

    if (state.isTimeline) {
        // A timeline animates nothing itself and ends when its children have. With no children the
        // test is true, so an empty timeline finishes on its first pass.
        const bool allOver = std::all_of(state.children.begin(), state.children.end(), [](const auto& c) {
            return c->over || c->TargetGone();
        });
        if (allOver) {
            Finish(state, true);
        }
        return;
    }

    const double t = state.time - state.def.delay;
    if (t < 0.0) {
        return;
    }
    // The start value is read when the delay is over, not when the tween is made, so it includes
    // changes made by earlier tweens in the meantime.
    if (!state.started) {
        state.started = true;
        if (state.capture) {
            state.capture();
        }
    }
    const TweenDef& def = state.def;
    const int plays = Plays(def);
    const double seconds = std::max(def.seconds, 0.0);
    constexpr double kEpsilon = 1e-9;
    // Summed frame deltas can fall a hair short of the total, hence the tolerance. With 2 seconds
    // and 3 plays the tween finishes at t = 6.
    const bool finished = plays != Loops::Endless && (seconds <= 0.0 || t + kEpsilon >= seconds * plays);
    // Zero-length tweens end here even when endless, which keeps the divisions by seconds below
    // from dividing by zero.
    if (finished || (seconds <= 0.0)) {
        if (state.apply) {
            state.apply(Evaluate(def.ease, EndProgress(def)));
        }
        Finish(state, true);
        return;
    }
    double cycle = std::floor(t / seconds);
    double local = t - cycle * seconds;
    if (seconds - local < kEpsilon) {
        // Land exactly on the end of a play rather than a hair before the next one.
        cycle += 1.0;
        local = 0.0;
    }
    // Odd cycles of a yo-yo run in reverse: with 2-second plays, t = 2.5 gives cycle 1, local 0.5
    // and progress 0.25, so 0.75 is eased. After the snap above, a yo-yo reaching cycle 1 gets
    // exactly 1.
    const bool backwards = def.loopType == LoopType::YoYo && std::fmod(cycle, 2.0) >= 1.0;
    const auto progress = static_cast<float>(local / seconds);
    if (state.apply) {
        state.apply(Evaluate(def.ease, backwards ? 1.0F - progress : progress));
    }
}

void TweenRunner::Run()
{
    // Tweens made by callbacks during this pass wait for the next frame.
    const std::size_t count = m_states.size();
    // Goes by index because callbacks may append to the vector and reallocate it, which would
    // invalidate iterators.
    for (std::size_t i = 0; i < count && i < m_states.size(); ++i) {
        const auto state = m_states[i];  // keeps it alive through its callbacks
        Advance(*state);
    }
    // Finished states are removed only after the pass, so indices stay steady during it. States
    // killed between passes are also collected here.
    std::erase_if(m_states, [](const std::shared_ptr<TweenState>& s) { return s->over; });
}

}  // namespace detail

// --- handle -------------------------------------------------------------------------------

bool TweenHandle::Active() const
{
    const auto s = m_state.lock();
    return s && !s->over && !s->TargetGone();
}

void TweenHandle::Kill(bool complete)
{
    if (const auto s = m_state.lock()) {
        detail::TweenRunner::Kill(*s, complete);
    }
}

double TweenHandle::Duration() const
{
    const auto s = m_state.lock();
    if (!s) {
        return 0.0;
    }
    // Infinite for an endless tween. Timeline::Play() adds the insertion time to the delay, so the
    // result grows by that much for a placed tween.
    return s->def.delay + detail::PlaysLength(s->def);
}

namespace {
detail::SignalAwaiter<void> AwaitState(const std::shared_ptr<detail::TweenState>& s)
{
    Signal<void> signal;
    // A tween that is already over will not complete its waiters again, so the signal is completed
    // here and the awaiting coroutine is not left hanging.
    if (!s || s->over || s->TargetGone()) {
        signal.Complete();
    } else {
        s->waiters.push_back(signal);
    }
    return signal.operator co_await();
}
}  // namespace

detail::SignalAwaiter<void> TweenHandle::operator co_await() const { return AwaitState(m_state.lock()); }

// --- tweens of a scene object ---------------------------------------------------------------

namespace {

template <class T>
TweenHandle Start(Engine& engine, const Tracked& target, std::function<T()> get, std::function<void(const T&)> set,
                  T to, TweenDef def)
{
    auto state = detail::MakeTween(target.LifeToken(), std::move(def));
    // Shared by the two lambdas: capture fills it once and apply reads it on each step. The end
    // value is fixed when the tween is made.
    auto from = std::make_shared<T>();
    state->capture = [from, get = std::move(get)] { *from = get(); };
    state->apply = [from, to, set = std::move(set)](float p) { set(Lerp(*from, to, p)); };
    return detail::TweenRunner::Of(engine).Add(std::move(state));
}

}  // namespace

TweenHandle MoveTo(SceneObject& object, Vec2 world, TweenDef def)
{
    SceneObject* o = &object;  // valid whenever the tween runs: it dies with the object
    return Start<Vec2>(
        object.Eng(), object, [o] { return o->Rect().WorldPosition(); },
        [o](const Vec2& v) { o->Rect().SetWorldPosition(v); }, world, std::move(def));
}

TweenHandle MoveAnchoredTo(SceneObject& object, Vec2 anchored, TweenDef def)
{
    SceneObject* o = &object;
    return Start<Vec2>(
        object.Eng(), object, [o] { return o->Rect().anchoredPosition; },
        [o](const Vec2& v) { o->Rect().anchoredPosition = v; }, anchored, std::move(def));
}

TweenHandle ScaleTo(SceneObject& object, float scale, TweenDef def)
{
    return ScaleTo(object, Vec2{scale, scale}, std::move(def));
}

TweenHandle ScaleTo(SceneObject& object, Vec2 scale, TweenDef def)
{
    SceneObject* o = &object;
    return Start<Vec2>(
        object.Eng(), object, [o] { return o->Rect().scale; }, [o](const Vec2& v) { o->Rect().scale = v; }, scale,
        std::move(def));
}

// The angle is treated as a plain number: going from 350 to 10 turns back through 340 degrees
// instead of forward through 20.
TweenHandle RotateTo(SceneObject& object, float degrees, TweenDef def)
{
    SceneObject* o = &object;
    return Start<float>(
        object.Eng(), object, [o] { return o->Rect().rotation; }, [o](const float& v) { o->Rect().rotation = v; },
        degrees, std::move(def));
}

TweenHandle FadeTo(Graphic& graphic, float alpha, TweenDef def)
{
    Graphic* g = &graphic;
    return Start<float>(
        graphic.Eng(), graphic, [g] { return g->color.a; }, [g](const float& v) { g->color.a = v; }, alpha,
        std::move(def));
}

TweenHandle FadeTo(SceneObject& object, float alpha, TweenDef def)
{
    if (auto* g = object.GetComponent<Graphic>()) {
        return FadeTo(*g, alpha, std::move(def));
    }
    // The empty handle returned here counts as finished, so awaiting it does not wait, and
    // def.onComplete is never called.
    Log::Warning("FadeTo: no Image or Label on {}", object.Path());
    return {};
}

TweenHandle FillTo(Image& image, float amount, TweenDef def)
{
    Image* i = &image;
    return Start<float>(
        image.Eng(), image, [i] { return i->fillAmount; }, [i](const float& v) { i->SetFillAmount(v); }, amount,
        std::move(def));
}

TweenHandle ColorTo(Graphic& graphic, Color color, TweenDef def)
{
    Graphic* g = &graphic;
    return Start<Color>(
        graphic.Eng(), graphic, [g] { return g->color; }, [g](const Color& v) { g->color = v; }, color,
        std::move(def));
}

namespace {
TweenHandle StartDelayedCall(Engine& engine, const Tracked& owner, double seconds, std::function<void()> fn,
                             bool realtime)
{
    TweenDef def;
    // With zero length the tween finishes on the first pass at which the delay is over. Even a
    // delay of 0 therefore runs fn from the runner, not inside this call, and fn is dropped if the
    // owner goes first.
    def.seconds = 0.0;
    def.delay = seconds;
    def.realtime = realtime;
    def.onComplete = std::move(fn);
    return detail::TweenRunner::Of(engine).Add(detail::MakeTween(owner.LifeToken(), std::move(def)));
}
}  // namespace

TweenHandle DelayedCall(const SceneObject& owner, double seconds, std::function<void()> fn, bool realtime)
{
    return StartDelayedCall(owner.Eng(), owner, seconds, std::move(fn), realtime);
}

TweenHandle DelayedCall(const Component& owner, double seconds, std::function<void()> fn, bool realtime)
{
    return StartDelayedCall(owner.Eng(), owner, seconds, std::move(fn), realtime);
}

void KillTweens(const SceneObject& target, bool complete)
{
    detail::TweenRunner::Of(target.Eng()).KillOwnedBy(target, complete);
}

// --- timeline -----------------------------------------------------------------------------

Timeline::Timeline() : Timeline(Engine::Current()) {}

Timeline::Timeline(Engine& engine) : m_engine(&engine), m_state(std::make_shared<detail::TweenState>())
{
    // The state stays out of the runner until Play(). Without an owner it also stays unbound, so
    // KillTweens() does not reach it.
    m_state->isTimeline = true;
    m_state->held = true;
    m_state->def.seconds = 0.0;
}

Timeline::Timeline(const SceneObject& owner) : Timeline(owner.Eng())
{
    m_state->target = owner.LifeToken();
    m_state->bound = true;
}

Timeline::Timeline(const Component& owner) : Timeline(owner.Eng())
{
    m_state->target = owner.LifeToken();
    m_state->bound = true;
}

namespace {
bool Placeable(const detail::TweenState& timeline)
{
    if (timeline.played || timeline.over) {
        Log::Warning("Timeline: insert after Play ignored");
        return false;
    }
    return true;
}
}  // namespace

Timeline& Timeline::Insert(double at, const TweenHandle& tween)
{
    if (!Placeable(*m_state)) {
        return *this;
    }
    const auto child = tween.m_state.lock();
    // A tween still in its delay can be placed, since Play() restarts its time; one that has
    // captured its start value cannot. Being held means it already sits in a timeline.
    if (!child || child->over || child->started || child->held || child->isTimeline) {
        Log::Warning("Timeline: a tween that already runs, is over or is placed elsewhere was not inserted");
        return *this;
    }
    at = std::max(at, 0.0);
    child->held = true;
    // The child refers back weakly while the timeline owns its children, so the two do not keep
    // each other alive.
    child->timeline = m_state;
    m_state->placed.emplace_back(at, child);
    m_state->children.push_back(child);
    // Inserted at 1 with a delay of 0.5 and two plays of 2 seconds, a tween ends at 5.5. An
    // endless one makes the end time infinite.
    m_state->endTime = std::max(m_state->endTime, at + child->def.delay + detail::PlaysLength(child->def));
    return *this;
}

Timeline& Timeline::InsertCallback(double at, std::function<void()> fn)
{
    if (!Placeable(*m_state)) {
        return *this;
    }
    at = std::max(at, 0.0);
    auto call = std::make_shared<detail::TweenState>();
    call->target = m_state->target;  // a call dies with the timeline's owner
    call->bound = m_state->bound;
    call->def.seconds = 0.0;
    call->def.onComplete = std::move(fn);
    // Built directly and not queued, so Play() knows it still has to add this call to the runner.
    call->held = true;
    call->timeline = m_state;
    m_state->placed.emplace_back(at, call);
    m_state->children.push_back(call);
    m_state->endTime = std::max(m_state->endTime, at);
    return *this;
}

Timeline& Timeline::OnComplete(std::function<void()> fn)
{
    m_state->def.onComplete = std::move(fn);
    return *this;
}

double Timeline::EndTime() const { return m_state->endTime; }

Timeline& Timeline::Play()
{
    if (m_state->played || m_state->over) {
        return *this;
    }
    m_state->played = true;
    auto& runner = detail::TweenRunner::Of(*m_engine);
    for (auto& [at, child] : m_state->placed) {
        if (child->over) {
            continue;
        }
        // The insertion time becomes extra delay: placed at 1 with its own delay of 0.5, a tween
        // starts 1.5 seconds after Play(). Time gathered before it was inserted is discarded.
        child->def.delay += at;
        child->time = 0.0;
        child->held = false;
        if (child->queued) {
            // Stamped afresh so that Play() counts as its creation; otherwise a pass later in this
            // frame would add a whole delta that elapsed before Play().
            runner.Stamp(*child);  // a tween: in the runner since it was made
        } else {
            runner.Add(child);     // a call: joins the runner now
        }
    }
    m_state->placed.clear();
    m_state->held = false;
    runner.Add(m_state);  // after its children, so it sees them finish in the same pass
    return *this;
}

// Neither the children's callbacks nor the timeline's own are run, but coroutines awaiting them
// are released.
void Timeline::Kill() { detail::TweenRunner::Kill(*m_state, false); }

// True from construction, so a timeline that has not been played yet counts as active.
bool Timeline::Active() const { return !m_state->over; }

detail::SignalAwaiter<void> Timeline::operator co_await() const { return AwaitState(m_state); }

}  // namespace eng
