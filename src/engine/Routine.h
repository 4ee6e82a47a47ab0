#pragma once
// Cooperative routines: C++20 coroutines run by the frame loop.
//
//   Routine Blink(Image& img) {
//       for (;;) { img.SetAlpha(0.0F); co_await WaitSeconds(0.5); img.SetAlpha(1.0F); co_await NextFrame(); }
//   }
//   m_blink = StartRoutine(Blink(*m_icon));      // in a Behaviour; StopRoutine(m_blink) ends it
//
// Rules the frame loop keeps:
// - StartRoutine runs the routine at once up to its first suspension.
// - A suspended routine is resumed in stage 6 of a LATER frame than the one it suspended in, the
//   first such frame whose condition holds: NextFrame() the next frame, WaitSeconds(s) once game
//   time has advanced by s, WaitRealSeconds(s) once real time has, WaitUntil(pred) once pred()
//   is true (pred is tried at once, then every frame), a Signal once it is completed. Game time
//   stands still while the application is paused; real time does not.
// - `co_await OtherRoutine()` runs the other routine nested, at once; the caller goes on when it
//   ends. An exception leaving a nested routine is rethrown in the caller; one leaving the
//   outermost routine is logged and ends it.
// - A routine belongs to the behaviour (or other Tracked owner) that started it. Stopping it, or
//   destroying its owner (and so loading another screen), kills it: it is never resumed again
//   and its frame is destroyed, so the destructors of its locals run (scope guards work). A
//   routine that stops itself is destroyed at its next suspension.
//
// - GCC 12 destroys a lambda or brace-initialised temporary of a co_await expression twice: in a
//   co_await line, such a temporary must own nothing (capture `this`, pointers, plain values; a
//   tween's braced definition without onComplete). Name anything that owns state first.
//   WaitUntil and WaitWhile refuse an owning temporary at compile time.
//
// Writing an awaitable in another layer (HTTP, tweens): hold an eng::Signal<T>, hand the routine
// either the Signal itself or an object whose `operator co_await()` returns
// `signal.operator co_await()`, and call signal.Complete(value) from the frame loop (a stage
// system, a MainThreadQueue post) when the work is done. The awaiting routine resumes in the
// next stage 6; completing after the routine was killed is safe and resumes nothing, and
// Abandoned() tells the producer that nobody waits any more (so it may cancel the work).
// Routines accept only the engine's awaitables, so a foreign awaitable cannot resume a
// destroyed frame.

#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Handle.h"

namespace eng {

class Clocks;
class Scheduler;
class Routine;

namespace detail {

struct Task;

/// Shared state of a Signal: filled once by the producer, read by the one awaiting routine.
struct SignalStateBase {
    virtual ~SignalStateBase() = default;
    bool completed = false;
    bool awaited = false;
    std::weak_ptr<Task> waiter;
};
template <class T>
struct SignalState : SignalStateBase {
    std::optional<T> value;
};
template <>
struct SignalState<void> : SignalStateBase {};

/// What a suspended routine waits for.
struct Wait {
    enum class Kind { NextFrame, GameTime, RealTime, Predicate, Signal };
    Kind kind = Kind::NextFrame;
    double seconds = 0.0;  // GameTime / RealTime: how long, from the suspension
    std::function<bool()> predicate;
    std::shared_ptr<SignalStateBase> signal;
};

/// Marks the engine's awaiters; only these (and Routines) may be awaited inside a Routine.
struct AwaiterTag {};

template <class A>
concept EngineAwaiter = std::derived_from<std::remove_cvref_t<A>, AwaiterTag>;

}  // namespace detail

/// A cooperative routine. Move-only; does nothing until started (Behaviour::StartRoutine) or
/// awaited by a running routine.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        detail::Task* task = nullptr;             // the started routine this frame runs in
        std::coroutine_handle<> continuation;     // the routine awaiting this one, if nested
        std::exception_ptr error;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }

        template <class A>
        auto await_transform(A&& awaitable);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    /// False for a default-constructed or moved-from routine.
    bool Valid() const { return static_cast<bool>(m_handle); }
    /// True when the body ran to its end.
    bool Done() const { return m_handle && m_handle.done(); }

private:
    friend class Scheduler;
    explicit Routine(Handle h) : m_handle(h) {}
    Handle Release() { return std::exchange(m_handle, {}); }
    Handle m_handle;
};

/// Identifies a started routine; a weak reference (it never keeps the routine alive).
class RoutineHandle {
public:
    RoutineHandle() = default;
    /// True until the routine ends or is stopped.
    bool Running() const;
    explicit operator bool() const { return Running(); }
    void Reset() { m_task.reset(); }

private:
    friend class Scheduler;
    std::weak_ptr<detail::Task> m_task;
};

namespace detail {

/// Records what the routine of `p` waits for (engine awaiters call it from await_suspend).
void Suspend(Routine::promise_type& p, Wait wait);
/// Weak reference to the started routine `p` runs in.
std::weak_ptr<Task> TaskOf(const Routine::promise_type& p);
/// True while the referenced started routine has neither ended nor been killed.
bool TaskRunning(const std::weak_ptr<Task>& task);

/// Awaiter of NextFrame, WaitSeconds, WaitRealSeconds, WaitUntil.
struct WaitAwaiter : AwaiterTag {
    Wait wait;
    bool await_ready() const { return wait.kind == Wait::Kind::Predicate && wait.predicate(); }
    void await_suspend(Routine::Handle h) { Suspend(h.promise(), std::move(wait)); }
    void await_resume() const noexcept {}
};

/// Awaiter of a nested routine: owns the child frame while the caller waits on it.
struct ChildAwaiter : AwaiterTag {
    Routine::Handle child;
    explicit ChildAwaiter(Routine::Handle h) : child(h) {}
    ChildAwaiter(ChildAwaiter&& o) noexcept : child(std::exchange(o.child, {})) {}
    ChildAwaiter(const ChildAwaiter&) = delete;
    ChildAwaiter& operator=(const ChildAwaiter&) = delete;
    ChildAwaiter& operator=(ChildAwaiter&&) = delete;
    ~ChildAwaiter()
    {
        if (child)
            child.destroy();
    }
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Routine::Handle parent);
    void await_resume() const
    {
        if (child && child.promise().error)
            std::rethrow_exception(child.promise().error);
    }
};

template <class T>
struct SignalAwaiter : AwaiterTag {
    std::shared_ptr<SignalState<T>> state;
    bool await_ready() const noexcept { return state->completed; }
    void await_suspend(Routine::Handle h)
    {
        state->awaited = true;
        state->waiter = TaskOf(h.promise());
        Wait w;
        w.kind = Wait::Kind::Signal;
        w.signal = state;
        Suspend(h.promise(), std::move(w));
    }
    T await_resume()
    {
        if constexpr (!std::is_void_v<T>)
            return std::move(*state->value);
    }
};

}  // namespace detail

/// Resumes in the next frame.
inline detail::WaitAwaiter NextFrame()
{
    return {{}, detail::Wait{detail::Wait::Kind::NextFrame, 0.0, {}, {}}};
}
/// Resumes once `seconds` of game time have passed (frozen while paused, scaled by TimeScale).
inline detail::WaitAwaiter WaitSeconds(double seconds)
{
    return {{}, detail::Wait{detail::Wait::Kind::GameTime, seconds, {}, {}}};
}
/// Resumes once `seconds` of real time have passed (runs on while paused).
inline detail::WaitAwaiter WaitRealSeconds(double seconds)
{
    return {{}, detail::Wait{detail::Wait::Kind::RealTime, seconds, {}, {}}};
}
namespace detail {
/// What WaitUntil and WaitWhile take: a named predicate (an lvalue), or a temporary that owns
/// nothing (a lambda capturing `this`, plain pointers or plain values). GCC 12 destroys a lambda
/// or brace-initialised temporary of a co_await expression twice, so a temporary lambda that owns
/// state (a shared_ptr, a string, a std::function) would release it once too often and leave the
/// stored predicate dangling. Such a predicate is refused here; name it before awaiting it.
template <class Pred>
concept AwaitPredicate = std::is_invocable_r_v<bool, std::remove_reference_t<Pred>&> &&
                         (std::is_lvalue_reference_v<Pred> || std::is_trivially_destructible_v<std::remove_cvref_t<Pred>>);
}  // namespace detail

/// Goes on at once when pred() is true, else resumes in the first later frame where it is.
///   co_await WaitUntil([this] { return m_done; });
///   const auto finished = [done] { return *done; };   // owns a shared_ptr: named first
///   co_await WaitUntil(finished);
template <class Pred>
    requires detail::AwaitPredicate<Pred>
detail::WaitAwaiter WaitUntil(Pred&& pred)
{
    return {{}, detail::Wait{detail::Wait::Kind::Predicate, 0.0, std::function<bool()>(std::forward<Pred>(pred)), {}}};
}
/// Goes on once pred() is false (the same predicates as WaitUntil).
template <class Pred>
    requires detail::AwaitPredicate<Pred>
detail::WaitAwaiter WaitWhile(Pred&& pred)
{
    std::function<bool()> p(std::forward<Pred>(pred));
    return {{}, detail::Wait{detail::Wait::Kind::Predicate, 0.0, [p = std::move(p)] { return !p(); }, {}}};
}

/// A one-shot completion another layer fills and a routine awaits (`T v = co_await signal;`).
/// Copies share one state. Complete it on the frame loop thread only (from another thread, post
/// the completion through MainThreadQueue). One routine awaits a signal; awaiting an already
/// completed signal goes on at once.
template <class T = void>
class Signal {
public:
    Signal() : m_state(std::make_shared<detail::SignalState<T>>()) {}

    /// Completes with `value`; false (and no change) when already completed.
    template <class U = T>
        requires(!std::is_void_v<U>)
    bool Complete(U value)
    {
        if (m_state->completed)
            return false;
        m_state->value.emplace(std::move(value));
        m_state->completed = true;
        return true;
    }
    /// Completes a value-less signal; false when already completed.
    template <class U = T>
        requires std::is_void_v<U>
    bool Complete()
    {
        if (m_state->completed)
            return false;
        m_state->completed = true;
        return true;
    }

    bool Completed() const { return m_state->completed; }
    /// True when a routine awaited this signal and was killed (or ended) before completion.
    bool Abandoned() const
    {
        return m_state->awaited && !m_state->completed && !detail::TaskRunning(m_state->waiter);
    }

    detail::SignalAwaiter<T> operator co_await() const { return detail::SignalAwaiter<T>{{}, m_state}; }

private:
    std::shared_ptr<detail::SignalState<T>> m_state;
};

template <class A>
auto Routine::promise_type::await_transform(A&& awaitable)
{
    using Plain = std::remove_cvref_t<A>;
    if constexpr (detail::EngineAwaiter<Plain>) {
        return Plain(std::forward<A>(awaitable));
    } else if constexpr (std::is_same_v<Plain, Routine>) {
        return detail::ChildAwaiter(awaitable.Release());
    } else if constexpr (requires { { awaitable.operator co_await() } -> detail::EngineAwaiter; }) {
        return awaitable.operator co_await();
    } else {
        static_assert(detail::EngineAwaiter<Plain>,
                      "a Routine may only await the engine's awaitables, a Routine, or a Signal-based type");
        return awaitable;
    }
}

/// Runs started routines and delayed calls; the engine holds one and drives it in stage 6.
class Scheduler {
public:
    explicit Scheduler(const Clocks& clocks);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// Starts `routine`, owned by `owner` (nullptr: owned by the engine), running it at once to
    /// its first suspension. An invalid routine gives an empty handle.
    RoutineHandle Start(Routine routine, const Tracked* owner);
    /// Kills the routine (no-op when it already ended).
    void Stop(const RoutineHandle& handle);
    /// Kills every routine started for `owner`.
    void StopOwnedBy(const Tracked& owner);
    /// Kills every routine.
    void StopAll();
    /// Number of routines started and not yet ended or killed.
    std::size_t RunningCount() const;

    /// Schedules `call` after `delay` seconds (game time, or real time when `realtime`), again
    /// every `repeatEvery` seconds when that is above 0. `name` is what Cancel/IsInvoking match.
    void Invoke(const Tracked& owner, std::string name, double delay, bool realtime, double repeatEvery,
                std::function<void()> call);
    /// Drops the pending calls of `owner` named `name` (all of them when name is empty).
    void CancelInvoke(const Tracked& owner, std::string_view name);
    bool IsInvoking(const Tracked& owner, std::string_view name) const;

    /// Stage 6: resumes the routines whose wait is over, then runs the delayed calls that are due.
    void Run();

private:
    struct Delayed;
    void Resume(const std::shared_ptr<detail::Task>& task);
    void Kill(detail::Task& task);
    void Sweep();

    const Clocks& m_clocks;
    std::vector<std::shared_ptr<detail::Task>> m_tasks;
    std::vector<Delayed> m_delayed;
    std::uint64_t m_nextDelayedId = 1;
    int m_iterating = 0;
};

}  // namespace eng
