/*
 * Draws a job's page during Print() and holds the outcome in a queue until Pump() runs it.
 */
#include "platform/print/Printer.h"

namespace platform {

void FakePrinter::Print(PrintJob job, Done done)
{
    RecordingPage& page = m_pages.emplace_back();
    Result<void> drawn = job.draw ? job.draw(page) : Result<void>(eng::Ok());
    m_jobs.push_back(std::move(job));
    // A drawing error takes precedence over FailWith's message, and later FailWith calls leave
    // queued outcomes unchanged.
    Result<void> outcome = !drawn ? drawn : m_failure.empty() ? Result<void>(eng::Ok()) : Result<void>(Error{m_failure});
    m_queue.push_back([outcome = std::move(outcome), done = std::move(done)] {
        if (done)
            done(outcome);
    });
}

void FakePrinter::Pump()
{
    // Swapped out first, so a callback may call Print() again; that outcome waits for the next
    // Pump().
    std::deque<std::function<void()>> due;
    due.swap(m_queue);
    for (auto& call : due)
        call();
}

}  // namespace platform
