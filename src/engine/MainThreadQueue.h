#pragma once
// The one thread-safe door into the frame loop.
//
// Worker threads (the presence socket) Post() work; the frame loop drains the queue in stage 3,
// in posting order. Work posted while the queue drains runs in the next frame's drain. Posted
// work runs on the frame loop thread and may use everything the engine offers. An exception
// leaving posted work is logged and the drain goes on.
//
// Keep a reference to the queue taken on the frame loop thread; stop worker threads before the
// engine (and so the queue) is destroyed.

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace eng {

class MainThreadQueue {
public:
    /// Queues `work` for the next drain; safe from any thread.
    void Post(std::function<void()> work);
    /// Runs what was queued before this call, in order (stage 3); returns how many ran.
    std::size_t Drain();
    /// Number of items waiting; safe from any thread.
    std::size_t Pending() const;

private:
    mutable std::mutex m_mutex;
    std::vector<std::function<void()>> m_items;
};

}  // namespace eng
