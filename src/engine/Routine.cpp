/*
 * Drives coroutine routines and timed callbacks, each kept in a vector that Run walks. Start wraps
 * a coroutine in a Task and resumes it; awaiters then record a wait in that Task through Suspend,
 * and a later Run tests the wait and calls Resume. Nested routines share the Task of the outermost
 * one, whose current handle moves inward on an await and back out when the child ends. Finished or
 * cancelled entries are flagged and stay in place until Sweep erases them, which m_iterating holds
 * back while a loop or a routine body is active, so indices stay valid.
 */
#include "engine/Routine.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Time.h"

namespace eng {
namespace detail {

/// One started routine: its outermost frame, the innermost frame to resume, and its wait.
struct Task {
    // Weak, because a shared_ptr held here would keep the Task alive through itself.
    std::weak_ptr<Task> self;
    const Clocks* clocks = nullptr;
    Routine::Handle root;
    std::coroutine_handle<> current;
    const Tracked* owner = nullptr;
    std::weak_ptr<const void> ownerToken;
    // Separates a routine without an owner from one whose owner has died, since an empty
    // ownerToken also reads as expired.
    bool owned = false;
    Wait wait;
    std::uint64_t waitFrame = 0;
    double waitStart = 0.0;
    bool running = false;
    bool killed = false;
    bool done = false;
};

// Stamps frame and clock at the suspension, so Run can refuse the same frame and measure the delay
// from here: suspended in frame 10 at 2.0 s with a 0.5 s wait, the routine is ready from frame 11
// on, once the clock reads 2.5.
void Suspend(Routine::promise_type& p, Wait wait)
{
    Task& t = *p.task;
    t.waitFrame = t.clocks->FrameCount();
    t.waitStart = wait.kind == Wait::Kind::RealTime ? t.clocks->RealTime() : t.clocks->GameTime();
    t.wait = std::move(wait);
}

std::weak_ptr<Task> TaskOf(const Routine::promise_type& p) { return p.task ? p.task->self : std::weak_ptr<Task>(); }

bool TaskRunning(const std::weak_ptr<Task>& task)
{
    auto t = task.lock();
    return t && !t->killed && !t->done;
}

std::coroutine_handle<> ChildAwaiter::await_suspend(Routine::Handle parent)
{
    Task* task = parent.promise().task;
    child.promise().task = task;
    child.promise().continuation = parent;
    task->current = child;
    return child;
}

namespace {
// Time comparisons forgive the rounding of summed frame deltas (60 x 1/60 is not exactly 1).
constexpr double kTimeSlack = 1e-9;

std::string Describe(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}
}  // namespace

}  // namespace detail

// Leaves the ended coroutine suspended, not destroyed, so its error can still be read: by
// ChildAwaiter for a nested one, by Resume for the outermost. The first transfers control to the
// awaiting frame, the second returns it to Resume.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle finished) noexcept
{
    promise_type& p = finished.promise();
    if (p.continuation) {
        if (p.task)
            p.task->current = p.continuation;
        return p.continuation;
    }
    return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& other) noexcept
{
    if (this != &other) {
        if (m_handle)
            m_handle.destroy();
        m_handle = std::exchange(other.m_handle, {});
    }
    return *this;
}

Routine::~Routine()
{
    if (m_handle)
        m_handle.destroy();
}

bool RoutineHandle::Running() const { return detail::TaskRunning(m_task); }

struct Scheduler::Delayed {
    std::uint64_t id = 0;
    const Tracked* owner = nullptr;
    std::weak_ptr<const void> ownerToken;
    std::string name;
    double due = 0.0;
    bool realtime = false;
    double repeatEvery = 0.0;
    std::uint64_t askedInFrame = 0;
    std::function<void()> call;
    bool removed = false;
};

Scheduler::Scheduler(const Clocks& clocks) : m_clocks(clocks) {}

Scheduler::~Scheduler()
{
    StopAll();
    m_delayed.clear();
}

RoutineHandle Scheduler::Start(Routine routine, const Tracked* owner)
{
    RoutineHandle handle;
    Routine::Handle h = routine.Release();
    if (!h)
        return handle;
    auto task = std::make_shared<detail::Task>();
    task->self = task;
    task->clocks = &m_clocks;
    task->root = h;
    task->current = h;
    if (owner) {
        task->owner = owner;
        task->ownerToken = owner->LifeToken();
        task->owned = true;
    }
    h.promise().task = task.get();
    m_tasks.push_back(task);
    handle.m_task = task;
    Resume(task);
    Sweep();
    return handle;
}

void Scheduler::Resume(const std::shared_ptr<detail::Task>& task)
{
    detail::Task& t = *task;
    if (t.killed || t.done || !t.root)
        return;
    ++m_iterating;
    t.running = true;
    t.current.resume();
    t.running = false;
    if (t.root.done()) {
        t.done = true;
        t.wait = {};
        // Root is emptied before the destroy, because destructors in the frame may call back into
        // the scheduler; done is already set, so a Kill from there returns at once.
        Routine::Handle root = std::exchange(t.root, {});
        if (root.promise().error)
            Log::Error("Routine ended by an exception: {}", detail::Describe(root.promise().error));
        root.destroy();
    } else if (t.killed) {
        t.wait = {};
        std::exchange(t.root, {}).destroy();
    }
    --m_iterating;
}

void Scheduler::Kill(detail::Task& t)
{
    if (t.killed || t.done)
        return;
    t.killed = true;
    if (t.running)
        return;  // destroyed as soon as it suspends, in Resume()
    ++m_iterating;
    t.wait = {};
    // Destroying the root also frees nested frames, since an awaiting frame holds the ChildAwaiter
    // that destroys its child.
    if (Routine::Handle root = std::exchange(t.root, {}))
        root.destroy();
    --m_iterating;
}

void Scheduler::Stop(const RoutineHandle& handle)
{
    if (auto t = handle.m_task.lock())
        Kill(*t);
    Sweep();
}

void Scheduler::StopOwnedBy(const Tracked& owner)
{
    ++m_iterating;
    for (std::size_t i = 0; i < m_tasks.size(); ++i) {
        auto t = m_tasks[i];
        if (t->owned && t->owner == &owner)
            Kill(*t);
    }
    --m_iterating;
    Sweep();
}

void Scheduler::StopAll()
{
    ++m_iterating;
    // The size is read again on each pass, so a routine started by a destructor during the kills
    // is killed too.
    for (std::size_t i = 0; i < m_tasks.size(); ++i) {
        auto t = m_tasks[i];
        Kill(*t);
    }
    --m_iterating;
    Sweep();
}

std::size_t Scheduler::RunningCount() const
{
    return static_cast<std::size_t>(
        std::count_if(m_tasks.begin(), m_tasks.end(), [](const auto& t) { return !t->killed && !t->done; }));
}

void Scheduler::Invoke(const Tracked& owner, std::string name, double delay, bool realtime, double repeatEvery,
                       std::function<void()> call)
{
    Delayed d;
    d.id = m_nextDelayedId++;
    d.owner = &owner;
    d.ownerToken = owner.LifeToken();
    d.name = std::move(name);
    d.due = (realtime ? m_clocks.RealTime() : m_clocks.GameTime()) + std::max(0.0, delay);
    d.realtime = realtime;
    d.repeatEvery = repeatEvery;
    // Run skips the entry in this frame, so a call with zero or negative delay asked in frame 10
    // runs in frame 11 at the earliest.
    d.askedInFrame = m_clocks.FrameCount();
    d.call = std::move(call);
    m_delayed.push_back(std::move(d));
}

void Scheduler::CancelInvoke(const Tracked& owner, std::string_view name)
{
    for (Delayed& d : m_delayed)
        if (d.owner == &owner && (name.empty() || d.name == name))
            d.removed = true;
    Sweep();
}

bool Scheduler::IsInvoking(const Tracked& owner, std::string_view name) const
{
    return std::any_of(m_delayed.begin(), m_delayed.end(), [&](const Delayed& d) {
        // Entries of a dead owner linger until Run meets them, and a new object may reuse the
        // address, so the token is checked as well as the pointer.
        return !d.removed && d.owner == &owner && !d.ownerToken.expired() && (name.empty() || d.name == name);
    });
}

void Scheduler::Run()
{
    using Kind = detail::Wait::Kind;
    const std::uint64_t frame = m_clocks.FrameCount();
    ++m_iterating;
    // The count is fixed here: routines started during the loop have already run to their first
    // suspension in Start and wait for a later Run.
    const std::size_t taskCount = m_tasks.size();
    for (std::size_t i = 0; i < taskCount; ++i) {
        auto task = m_tasks[i];
        detail::Task& t = *task;
        if (t.killed || t.done)
            continue;
        if (t.owned && t.ownerToken.expired()) {
            Kill(t);
            continue;
        }
        if (frame <= t.waitFrame)
            continue;
        bool ready = false;
        try {
            switch (t.wait.kind) {
            case Kind::NextFrame: ready = true; break;
            case Kind::GameTime: ready = m_clocks.GameTime() + detail::kTimeSlack >= t.waitStart + t.wait.seconds; break;
            case Kind::RealTime: ready = m_clocks.RealTime() + detail::kTimeSlack >= t.waitStart + t.wait.seconds; break;
            case Kind::Predicate: ready = t.wait.predicate(); break;
            case Kind::Signal: ready = t.wait.signal && t.wait.signal->completed; break;
            }
        } catch (const std::exception& e) {
            Log::Error("Routine wait condition failed: {}", e.what());
            Kill(t);
            continue;
        }
        if (ready)
            Resume(task);
    }

    const std::size_t delayedCount = m_delayed.size();
    for (std::size_t i = 0; i < delayedCount; ++i) {
        Delayed& d = m_delayed[i];
        if (d.removed)
            continue;
        if (d.ownerToken.expired()) {
            d.removed = true;
            continue;
        }
        const double now = d.realtime ? m_clocks.RealTime() : m_clocks.GameTime();
        if (frame <= d.askedInFrame || now + detail::kTimeSlack < d.due)
            continue;
        if (d.repeatEvery > 0.0) {
            // Keeps the beat without a burst after a stall: due 1.0, every 0.5, at now 1.2 gives
            // 1.5, while at now 3.0 it gives 3.0 and the next call follows in a later frame.
            d.due = std::max(d.due + d.repeatEvery, now);
            d.askedInFrame = frame;
        } else {
            // Flagged before the call, so the call can schedule itself again under the same name
            // and IsInvoking sees only the new entry.
            d.removed = true;
        }
        std::function<void()> call = d.call;  // the call may add entries and move the vector
        try {
            call();
        } catch (const std::exception& e) {
            // Indexed again, since d may dangle after the call.
            Log::Error("Delayed call \"{}\" failed: {}", m_delayed[i].name, e.what());
        }
    }
    --m_iterating;
    Sweep();
}

void Scheduler::Sweep()
{
    if (m_iterating > 0)
        return;
    std::erase_if(m_tasks, [](const auto& t) { return t->killed || t->done; });
    std::erase_if(m_delayed, [](const Delayed& d) { return d.removed; });
}

}  // namespace eng
