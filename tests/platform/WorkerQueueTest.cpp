/*
 * Exercises WorkerQueue with int jobs and string outcomes, both in normal running and while it is
 * being destroyed. Jobs run on a worker thread, and their completions wait until the test thread
 * calls Pump, as a frame loop would. The destruction tests use promises to be sure that a job is
 * running before the queue leaves its scope, then look at what was dropped and how long the
 * destructor took.
 */
#include "platform/WorkerQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace platform {
namespace {

using namespace std::chrono_literals;
using Queue = WorkerQueue<int, std::string>;

// Pumps until `done` holds or five seconds pass.
template <class Done>
void PumpUntil(Queue& queue, Done done)
{
    // The limit turns a completion that never comes into a failed check in the caller instead of a
    // hanging test.
    const auto until = std::chrono::steady_clock::now() + 5s;
    while (!done() && std::chrono::steady_clock::now() < until) {
        queue.Pump();
        std::this_thread::sleep_for(1ms);
    }
}

TEST(WorkerQueue, CompletionsRunFromPumpInTheOrderTheJobsCameAndMayPostAgain)
{
    Queue queue("test worker", {.run = [](int& job, const Queue::Control&) { return std::to_string(job * 10); }});
    std::vector<std::string> log;
    for (int job : {1, 2, 3})
        queue.Post(job, [&, job](std::string outcome) {
            log.push_back(outcome);
            if (job == 2)
                queue.Post(4, [&](std::string again) { log.push_back(again); });
        });
    // Gives the worker time to finish jobs, so a completion run without Pump would show up in the
    // log.
    std::this_thread::sleep_for(20ms);
    EXPECT_TRUE(log.empty()) << "completions wait for the frame loop";
    EXPECT_EQ(queue.InFlight(), 3u);
    // Job 2 posts job 4 from inside its completion, when job 3 is already queued, so "40" comes
    // after "30".
    PumpUntil(queue, [&] { return log.size() == 4; });
    EXPECT_EQ(log, (std::vector<std::string>{"10", "20", "30", "40"}));
    EXPECT_EQ(queue.InFlight(), 0u);
}

TEST(WorkerQueue, DestroyingItWakesARestingJobAndDropsEverythingUnfinishedWithoutItsCompletion)
{
    auto dropped = std::make_shared<std::vector<std::string>>();
    auto interrupted = std::make_shared<std::atomic<bool>>(false);
    // A promise can be set once; a second job reaching run would make set_value throw.
    std::promise<void> resting;
    bool completed = false;
    const auto start = std::chrono::steady_clock::now();
    {
        Queue queue("test worker",
                    {.run = [&resting](int& job, const Queue::Control& control) {
                         resting.set_value();
                         // A job following a print for a minute ends as soon as the queue goes.
                         return std::string(control.Rest(60s) ? "rested" : "stopped") + std::to_string(job);
                     },
                     .interrupt = [interrupted] { *interrupted = true; },
                     .dropJob = [dropped](int& job) { dropped->push_back("job " + std::to_string(job)); },
                     .dropOutcome = [dropped](std::string& outcome) { dropped->push_back("outcome " + outcome); }});
        for (int job : {1, 2, 3})
            queue.Post(job, [&](std::string) { completed = true; });
        // Job 1 must be running before the scope ends, so that exactly jobs 2 and 3 are still
        // queued.
        resting.get_future().wait();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
    EXPECT_TRUE(*interrupted);
    // The waiting jobs are dropped first. Rest returns false when cut short, so job 1 then yields
    // "stopped1", which goes to dropOutcome.
    EXPECT_EQ(*dropped, (std::vector<std::string>{"job 2", "job 3", "outcome stopped1"}));
    EXPECT_FALSE(completed);
}

TEST(WorkerQueue, AJobThatIgnoresTheStopHoldsTheDestructorNoLongerThanTheStopWait)
{
    struct Shared {
        std::promise<void> started;
        std::promise<void> release;
        // Initialized from release, so it has to be declared after it.
        std::shared_future<void> released = release.get_future().share();
        std::promise<void> ended;
    };
    // Shared ownership keeps the promises alive for the worker thread, which outlives the queue
    // here.
    auto shared = std::make_shared<Shared>();
    const auto start = std::chrono::steady_clock::now();
    {
        Queue queue("test worker",
                    {.run = [shared](int&, const Queue::Control&) {
                         shared->started.set_value();
                         shared->released.wait();  // a library call that takes no cancel
                         return std::string("late");
                     },
                     .dropOutcome = [shared](std::string&) { shared->ended.set_value(); }},
                    100ms);
        queue.Post(1, [](std::string) { ADD_FAILURE() << "no completion after the queue is gone"; });
        shared->started.get_future().wait();
    }
    const auto held = std::chrono::steady_clock::now() - start;
    // The lower bound shows that the destructor used its whole stop wait; the job cannot have
    // ended by then, as it is released further down.
    EXPECT_GE(held, 100ms);
    EXPECT_LT(held, 3s);
    // The thread left behind ends on its own once its call returns, and drops what it brought.
    shared->release.set_value();
    EXPECT_EQ(shared->ended.get_future().wait_for(5s), std::future_status::ready);
}

}  // namespace
}  // namespace platform
