// The main-thread queue: the one door from worker threads into the frame.

#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#include "EngineFixture.h"

namespace enginetest {
namespace {

using ::testing::ElementsAre;

constexpr double kDt = 1.0 / 60;

using MainThreadQueueTest = EngineTest;

TEST_F(MainThreadQueueTest, WorkPostedFromAnotherThreadRunsInTheNextFramesQueueStage)
{
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<int> order;
    std::vector<std::optional<eng::Stage>> stages;
    bool allOnMainThread = true;
    // The pointer is taken here, on the main thread, so the worker touches nothing of the engine
    // but the queue.
    std::thread worker([&, queue = &engine->Queue()] {
        for (int i = 0; i < 50; ++i)
            queue->Post([&, i] {
                order.push_back(i);
                stages.push_back(engine->CurrentStage());
                allOnMainThread = allOnMainThread && std::this_thread::get_id() == mainThread;
            });
    });
    // Joining before the first Step makes the next checks exact: 50 items wait and none has run,
    // since posting alone runs nothing.
    worker.join();
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(engine->Queue().Pending(), 50U);

    engine->Step(kDt);
    ASSERT_EQ(order.size(), 50U);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
    EXPECT_TRUE(allOnMainThread);
    EXPECT_EQ(stages.front(), eng::Stage::Queue);
    EXPECT_EQ(engine->Queue().Pending(), 0U);
}

TEST_F(MainThreadQueueTest, WorkPostedWhileDrainingWaitsForTheNextFrame)
{
    std::vector<std::string> ran;
    // This item posts another while the queue is being drained. The new one has to wait for frame
    // 2, so work that keeps posting itself cannot hold up a frame for ever.
    engine->Queue().Post([&] {
        ran.push_back("first@" + std::to_string(engine->Time().FrameCount()));
        engine->Queue().Post([&] { ran.push_back("second@" + std::to_string(engine->Time().FrameCount())); });
    });
    // It stands between two good items: the exception is logged and the third still runs in the
    // same frame.
    engine->Queue().Post([] { throw std::runtime_error("broken handler"); });
    engine->Queue().Post([&] { ran.push_back("third@" + std::to_string(engine->Time().FrameCount())); });
    Log::Capture log;
    engine->StepFrames(2);
    EXPECT_THAT(ran, ElementsAre("first@1", "third@1", "second@2"));
    EXPECT_TRUE(log.Contains(Log::Level::Error, "broken handler"));
}

TEST_F(MainThreadQueueTest, PostsFromSeveralThreadsWhileFramesRunAllArriveInEachThreadsOrder)
{
    constexpr int kThreads = 4;
    constexpr int kPosts = 2000;
    // One list per thread, because order is promised only among posts of the same thread. The
    // posted work alone writes to them, on the main thread, so total() can read them without a
    // lock.
    std::vector<std::vector<int>> seen(kThreads);
    std::vector<std::thread> threads;
    eng::MainThreadQueue& queue = engine->Queue();
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            for (int i = 0; i < kPosts; ++i)
                queue.Post([&, t, i] { seen[static_cast<std::size_t>(t)].push_back(i); });
        });
    auto total = [&] {
        std::size_t n = 0;
        for (const auto& s : seen)
            n += s.size();
        return n;
    };
    // The loop normally ends once all 4 * 2000 posts have arrived. The cap on frames turns a lost
    // post into a failed check instead of an endless test.
    for (int frame = 0; frame < 100000 && total() < kThreads * kPosts; ++frame)
        engine->Step(kDt);
    for (auto& th : threads)
        th.join();
    // With the threads joined nothing more can be posted, so this frame drains whatever the loop
    // left behind.
    engine->Step(kDt);
    for (const auto& s : seen) {
        ASSERT_EQ(s.size(), static_cast<std::size_t>(kPosts));
        for (int i = 0; i < kPosts; ++i)
            ASSERT_EQ(s[static_cast<std::size_t>(i)], i);
    }
}

}  // namespace
}  // namespace enginetest
