/*
 * Collects callables under a mutex and runs them in batches on the draining thread.
 */
#include "engine/MainThreadQueue.h"

#include <exception>

#include "engine/Log.h"

namespace eng {

void MainThreadQueue::Post(std::function<void()> work)
{
    if (!work)
        return;
    std::lock_guard lock(m_mutex);
    m_items.push_back(std::move(work));
}

std::size_t MainThreadQueue::Drain()
{
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(m_mutex);
        // Taking the list out releases the lock before the work runs, so an item may call Post()
        // without deadlocking, and no iterator here is disturbed.
        batch.swap(m_items);
    }
    for (auto& work : batch) {
        try {
            work();
        } catch (const std::exception& e) {
            Log::Error("Posted work failed: {}", e.what());
        } catch (...) {
            Log::Error("Posted work failed with an unknown exception");
        }
    }
    return batch.size();
}

std::size_t MainThreadQueue::Pending() const
{
    std::lock_guard lock(m_mutex);
    return m_items.size();
}

}  // namespace eng
