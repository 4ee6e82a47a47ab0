#pragma once
// Blocking library calls (CUPS, the Secret Service over D-Bus) run one after another on one worker
// thread of their own; their outcomes come back to the frame loop, which never waits on them.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>

#include "engine/Log.h"

namespace platform {

/// One worker thread and the hand-over between it and the frame loop. Post() queues a job and
/// returns at once; the worker runs the jobs in the order they came; Pump(), on the frame loop,
/// runs the completions of finished jobs in that order. Destroying it drops the jobs not started
/// and the outcomes not pumped (without running their completions), tells a running job to stop,
/// and waits for the worker: without a limit, or at most `stopWait` before leaving it to end on
/// its own (it then keeps the shared state, and `run`, alive until it does).
template <class Job, class Outcome>
class WorkerQueue {
    struct State;

public:
    /// What a running job may ask of the hand-over, on the worker thread.
    class Control {
    public:
        explicit Control(State& state) : m_state(state) {}
        /// Sleeps up to `time`; false when the queue is being destroyed (the job should end).
        bool Rest(std::chrono::duration<double> time) const
        {
            std::unique_lock lock(m_state.mutex);
            return !m_state.wake.wait_for(lock, time, [this] { return m_state.stop; });
        }

    private:
        State& m_state;
    };

    struct Hooks {
        /// Runs one job on the worker thread.
        std::function<Outcome(Job&, const Control&)> run = {};
        /// Called, on the frame loop, as the queue stops: interrupts the running job where the
        /// library it waits on can be told to (a GCancellable). May be empty.
        std::function<void()> interrupt = {};
        /// Called for each job dropped unrun and each outcome dropped unpumped (to wipe a secret
        /// it holds), on whichever thread drops it. May be empty.
        std::function<void(Job&)> dropJob = {};
        std::function<void(Outcome&)> dropOutcome = {};
    };
    using Completion = std::function<void(Outcome)>;

    /// `name` is the worker's name in the log ("credential worker"); `stopWait`: how long the
    /// destructor waits for a running job, nothing for as long as it takes.
    WorkerQueue(std::string name, Hooks hooks, std::optional<std::chrono::milliseconds> stopWait = std::nullopt)
        : m_state(std::make_shared<State>(std::move(hooks))),
          m_name(std::move(name)),
          m_stopWait(stopWait),
          m_thread([state = m_state] { state->Loop(); })
    {
    }

    ~WorkerQueue()
    {
        std::unique_lock lock(m_state->mutex);
        m_state->stop = true;
        m_state->DropAll();
        m_state->wake.notify_all();
        if (m_state->hooks.interrupt)
            m_state->hooks.interrupt();
        if (!m_stopWait) {
            lock.unlock();
            m_thread.join();
            return;
        }
        // A call that ignores the interrupt must not hold the quit: the thread then ends on its own.
        if (m_state->ended.wait_for(lock, *m_stopWait, [this] { return m_state->finished; })) {
            lock.unlock();
            m_thread.join();
        } else {
            lock.unlock();
            m_thread.detach();
            Log::Warning("The {} did not stop within {} ms; the terminal does not wait for it.", m_name,
                         m_stopWait->count());
        }
    }

    WorkerQueue(const WorkerQueue&) = delete;
    WorkerQueue& operator=(const WorkerQueue&) = delete;

    /// Queues `job`; `done` runs from a later Pump() with its outcome.
    void Post(Job job, Completion done)
    {
        const std::uint64_t id = m_nextId++;
        m_completions.emplace(id, std::move(done));
        {
            std::lock_guard lock(m_state->mutex);
            m_state->jobs.emplace_back(id, std::move(job));
        }
        m_state->wake.notify_one();
    }

    /// Runs the completions of the jobs finished so far, in the order they were posted; never
    /// blocks. A completion may post again.
    void Pump()
    {
        std::deque<std::pair<std::uint64_t, Outcome>> ready;
        {
            std::lock_guard lock(m_state->mutex);
            ready.swap(m_state->outcomes);
        }
        for (auto& [id, outcome] : ready) {
            auto it = m_completions.find(id);
            if (it == m_completions.end())
                continue;
            Completion done = std::move(it->second);
            m_completions.erase(it);
            if (done)
                done(std::move(outcome));
        }
    }

    /// Jobs posted whose completion has not run yet.
    std::size_t InFlight() const { return m_completions.size(); }

private:
    std::shared_ptr<State> m_state;  // shared with the thread, which may outlive this
    const std::string m_name;
    const std::optional<std::chrono::milliseconds> m_stopWait;
    // Frame-loop side: the completions never reach the worker thread.
    std::uint64_t m_nextId = 1;
    std::unordered_map<std::uint64_t, Completion> m_completions;
    std::thread m_thread;
};

template <class Job, class Outcome>
struct WorkerQueue<Job, Outcome>::State {
    explicit State(Hooks h) : hooks(std::move(h)) {}
    ~State() { DropAll(); }

    // With the mutex held (or from the last owner).
    void DropAll()
    {
        if (hooks.dropJob)
            for (auto& [id, job] : jobs)
                hooks.dropJob(job);
        jobs.clear();
        if (hooks.dropOutcome)
            for (auto& [id, outcome] : outcomes)
                hooks.dropOutcome(outcome);
        outcomes.clear();
    }

    void Loop()
    {
        const Control control(*this);
        for (;;) {
            std::pair<std::uint64_t, Job> next;
            {
                std::unique_lock lock(mutex);
                wake.wait(lock, [this] { return stop || !jobs.empty(); });
                if (stop)
                    break;
                next = std::move(jobs.front());
                jobs.pop_front();
            }
            Outcome outcome = hooks.run(next.second, control);
            std::lock_guard lock(mutex);
            if (stop) {
                if (hooks.dropOutcome)
                    hooks.dropOutcome(outcome);
                break;
            }
            outcomes.emplace_back(next.first, std::move(outcome));
        }
        std::lock_guard lock(mutex);
        finished = true;
        ended.notify_all();
    }

    Hooks hooks;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable ended;
    std::deque<std::pair<std::uint64_t, Job>> jobs;
    std::deque<std::pair<std::uint64_t, Outcome>> outcomes;
    bool stop = false;
    bool finished = false;
};

}  // namespace platform
