#pragma once
// Tweens: a value of a scene object driven from its current value to a target over time.
//
//   ScaleTo(*m_logo, 1.1F, {.seconds = 0.7, .ease = Ease::OutQuad, .delay = 0.1 * i});
//   co_await MoveTo(*m_card, target, {.seconds = 0.5, .ease = Ease::InOutSine});
//   m_glow = RotateTo(*m_ring, -360.0F, {.seconds = 2, .ease = Ease::Linear, .loops = Loops::Endless});
//   m_glow.Kill();
//
// Rules:
// - A tween belongs to its target (the object, or the component for FadeTo/FillTo/ColorTo, or
//   the owner given to TweenValue/DelayedCall): once that is destroyed the tween is gone without
//   touching it again, and awaiting routines go on.
// - Tweens advance once per frame in stage 6, after the routines, by the time passed since they
//   were made: one made during a frame (before its tweens ran) shows its start value in that
//   frame and moves from the next one on; one made between frames moves in the next frame.
// - The start value is read when the tween starts, that is after its delay.
// - Game-time tweens (the default) stand still while the application is paused and follow the
//   time scale; `.realtime = true` runs on the real clock.
// - Loops: `.loops` is the number of plays (Loops::Endless: no end); Restart starts each play
//   from the start value, YoYo plays every second one backwards. With YoYo and an even count the
//   tween ends on its start value.
// - onComplete runs once, after the last play (or at Kill(true)); never for a tween killed
//   otherwise or one whose target died. It runs while the target lives: anything else it reaches
//   should be held through a Handle.
// - Awaiting a tween (co_await) goes on once it has completed, was killed, or lost its target; a
//   tween that is already over goes on at once. Any number of routines may await the same tween.

#include <functional>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Color.h"
#include "engine/Ease.h"
#include "engine/Handle.h"
#include "engine/RectTransform.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"

namespace eng {

class Component;
class Engine;
class Graphic;
class Image;
class SceneObject;

enum class LoopType { Restart, YoYo };

struct Loops {
    /// The number of plays of a tween that never ends.
    static constexpr int Endless = -1;
};

/// How a tween runs; every field has a default, so `{.seconds = 0.3}` is a whole definition.
struct TweenDef {
    double seconds = 1.0;
    Ease ease = Ease::OutQuad;
    /// Seconds to wait before starting (on the tween's own clock).
    double delay = 0.0;
    /// Number of plays; Loops::Endless for no end; values below 1 (other than Endless) play once.
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    /// Real time instead of game time.
    bool realtime = false;
    /// Runs once after the last play, on the frame loop.
    std::function<void()> onComplete = {};
};

namespace detail {
struct TweenState;
class TweenRunner;
}  // namespace detail

/// A weak reference to a running tween. Empty handles (and handles of tweens that are over) are
/// fine to Kill and to await.
class TweenHandle {
public:
    TweenHandle() = default;

    /// True until the tween completes, is killed or loses its target.
    bool Active() const;
    explicit operator bool() const { return Active(); }
    /// Stops the tween where it is. With `complete`, it first jumps to its end value and runs
    /// onComplete (once), as if it had finished.
    void Kill(bool complete = false);
    /// Seconds from the start to the end of the last play (delay included); infinity for an
    /// endless tween; 0 for an empty handle.
    double Duration() const;

    /// Awaiter for routines; see the rules above.
    detail::SignalAwaiter<void> operator co_await() const;

private:
    friend class detail::TweenRunner;
    friend class Timeline;
    explicit TweenHandle(std::weak_ptr<detail::TweenState> state) : m_state(std::move(state)) {}
    std::weak_ptr<detail::TweenState> m_state;
};

// --- tweens of a scene object --------------------------------------------------------------

/// Moves the object's pivot to `world` (canvas coordinates).
TweenHandle MoveTo(SceneObject& object, Vec2 world, TweenDef def = {});
/// Moves the object's anchoredPosition to `anchored`.
TweenHandle MoveAnchoredTo(SceneObject& object, Vec2 anchored, TweenDef def = {});
/// Scales the object to `scale` on both axes.
TweenHandle ScaleTo(SceneObject& object, float scale, TweenDef def = {});
TweenHandle ScaleTo(SceneObject& object, Vec2 scale, TweenDef def = {});
/// Turns the object to `degrees` (its rotation value; no wrapping: -360 from 0 is a full turn).
TweenHandle RotateTo(SceneObject& object, float degrees, TweenDef def = {});
/// Fades the alpha of a Label's or Image's colour.
TweenHandle FadeTo(Graphic& graphic, float alpha, TweenDef def = {});
/// Fades the first Graphic (Image or Label) on the object; without one, logs a warning and
/// returns an empty handle.
TweenHandle FadeTo(SceneObject& object, float alpha, TweenDef def = {});
/// Drives an Image's fillAmount.
TweenHandle FillTo(Image& image, float amount, TweenDef def = {});
/// Drives a Label's or Image's whole colour, alpha included.
TweenHandle ColorTo(Graphic& graphic, Color color, TweenDef def = {});

// --- generic ------------------------------------------------------------------------------

/// Linear blend used by TweenValue (not clamped: eases may overshoot).
inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)}; }
inline double Lerp(double a, double b, float t) { return a + (b - a) * static_cast<double>(t); }

/// Drives `setter` from `from` to `to`; the tween belongs to `owner` (an object or a component).
/// T needs an eng::Lerp(T, T, float) overload (float, double, Vec2, Color are given); name it
/// when passing a lambda: TweenValue<float>(*this, 0.0F, 1.0F, [this](const float& v) { ... }).
template <class T>
TweenHandle TweenValue(const SceneObject& owner, T from, T to, std::function<void(const T&)> setter, TweenDef def = {});
template <class T>
TweenHandle TweenValue(const Component& owner, T from, T to, std::function<void(const T&)> setter, TweenDef def = {});

/// Calls `fn` after `seconds` (game time, or real time with `realtime`), unless killed or the
/// owner was destroyed first. Awaitable like any tween.
TweenHandle DelayedCall(const SceneObject& owner, double seconds, std::function<void()> fn, bool realtime = false);
TweenHandle DelayedCall(const Component& owner, double seconds, std::function<void()> fn, bool realtime = false);

/// Kills every tween that belongs to `target` (an object, or one of its components).
void KillTweens(const SceneObject& target, bool complete = false);

// --- timeline -----------------------------------------------------------------------------

/// Tweens and calls placed at offsets from a common start.
///
///   Timeline t(*this);    // owned by this behaviour
///   for (i...) t.Insert(0.1 * i, ScaleTo(*piece[i], 1.1F, {.seconds = 0.7}));
///   t.OnComplete([this] { ... });
///   t.Play();             // or: co_await t.Play();
///
/// An inserted tween waits (frozen, not yet started) until Play, then starts `at` seconds later
/// (plus its own delay). The timeline completes once everything in it is over (completed, killed
/// or without target). A timeline with an owner is killed, with everything in it, when the owner
/// is destroyed, so its calls never reach a destroyed behaviour; give one whenever a call or the
/// completion captures a behaviour. Copies of a Timeline refer to the same timeline.
class Timeline {
public:
    /// An empty timeline of Engine::Current(), without owner.
    Timeline();
    explicit Timeline(Engine& engine);
    /// An empty timeline that dies with `owner` (an object or a component).
    explicit Timeline(const SceneObject& owner);
    explicit Timeline(const Component& owner);

    /// Places `tween` at `at` seconds; a tween already running or over is left alone and logs a
    /// warning. Insert before Play.
    Timeline& Insert(double at, const TweenHandle& tween);
    /// Places a call at `at` seconds (on the game clock).
    Timeline& InsertCallback(double at, std::function<void()> fn);
    /// Runs once when everything in the timeline is over; not after Kill.
    Timeline& OnComplete(std::function<void()> fn);

    /// When the last play of the last thing in it ends, in seconds from Play; infinity when it
    /// holds an endless tween; 0 when empty.
    double EndTime() const;
    /// Starts it (once; later calls do nothing). Returns *this, so `co_await t.Play()` waits.
    Timeline& Play();
    /// Kills everything in it; no completion callback.
    void Kill();
    /// True from creation until it completed or was killed.
    bool Active() const;

    detail::SignalAwaiter<void> operator co_await() const;

private:
    Engine* m_engine;
    std::shared_ptr<detail::TweenState> m_state;
};

// --- implementation details -------------------------------------------------------------

namespace detail {

/// One tween (or delayed call, or timeline) as the runner keeps it.
struct TweenState {
    std::weak_ptr<const void> target;  // the tween dies with it
    bool bound = false;                // false: no target to die with
    std::function<void()> capture;     // reads the start value, when the tween starts
    std::function<void(float)> apply;  // applies an eased progress
    TweenDef def;
    double time = 0.0;                 // on the tween's clock since it was made (or released)
    std::uint64_t madeFrame = 0;
    bool madeInFrame = false;
    bool started = false;
    bool over = false;
    bool held = false;                 // waits for its timeline's Play
    bool queued = false;               // in the runner's list
    std::weak_ptr<TweenState> timeline;  // the timeline it was placed on
    // timelines
    bool isTimeline = false;
    std::vector<std::shared_ptr<TweenState>> children;
    std::vector<std::pair<double, std::shared_ptr<TweenState>>> placed;  // offset, tween or call
    double endTime = 0.0;
    bool played = false;
    std::vector<Signal<void>> waiters;

    bool TargetGone() const { return bound && target.expired(); }
};

/// Per-engine list of tweens, advanced in stage 6.
class TweenRunner {
public:
    static TweenRunner& Of(Engine& engine);
    explicit TweenRunner(Engine& engine) : m_engine(engine) {}

    TweenHandle Add(std::shared_ptr<TweenState> state);
    /// Stage 6.
    void Run();
    /// Number of tweens (and timelines) not yet over.
    std::size_t ActiveCount() const;
    void KillOwnedBy(const SceneObject& object, bool complete);
    Engine& Eng() const { return m_engine; }
    void Stamp(TweenState& state) const;

    static void Finish(TweenState& state, bool runCallback);
    static void Kill(TweenState& state, bool complete);

private:
    void Advance(TweenState& state);
    Engine& m_engine;
    std::vector<std::shared_ptr<TweenState>> m_states;
};

std::shared_ptr<TweenState> MakeTween(const std::weak_ptr<const void>& target, TweenDef def);
Engine& EngineOf(const SceneObject& object);
Engine& EngineOf(const Component& component);

template <class T>
TweenHandle StartValueTween(Engine& engine, const std::weak_ptr<const void>& target, T from, T to,
                            std::function<void(const T&)> setter, TweenDef def)
{
    auto state = MakeTween(target, std::move(def));
    state->apply = [from, to, set = std::move(setter)](float p) {
        if (set) {
            set(Lerp(from, to, p));
        }
    };
    return TweenRunner::Of(engine).Add(std::move(state));
}

}  // namespace detail

template <class T>
TweenHandle TweenValue(const SceneObject& owner, T from, T to, std::function<void(const T&)> setter, TweenDef def)
{
    return detail::StartValueTween<T>(detail::EngineOf(owner), owner.LifeToken(), from, to, std::move(setter),
                                      std::move(def));
}

template <class T>
TweenHandle TweenValue(const Component& owner, T from, T to, std::function<void(const T&)> setter, TweenDef def)
{
    return detail::StartValueTween<T>(detail::EngineOf(owner), owner.LifeToken(), from, to, std::move(setter),
                                      std::move(def));
}

}  // namespace eng
