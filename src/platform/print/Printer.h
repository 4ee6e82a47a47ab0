#pragma once
// Printing one page on the default printer. Print() returns at once; the job is rendered, sent
// and followed elsewhere, and its outcome runs later on the frame loop from Pump() (which the
// program calls in stage 4). Success means the spooler reported the job completed; everything
// else (no spooler, no default printer, a page that could not be drawn, a job stopped, aborted,
// cancelled or not finished in time) is a failure with a message.

#include "engine/Result.h"
#include "platform/print/CairoPage.h"
#include "platform/print/Page.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

/// Page margins, in hundredths of an inch (they do not move the page's coordinates).
struct PageMargins {
    double left = 20, top = 20, right = 20, bottom = 20;
};

struct PrintJob {
    std::string title;
    PageMargins margins;
    /// Draws the page. It may run on another thread: capture copies, never references to
    /// frame-loop state.
    PageDraw draw;
    /// When not empty, the job is this text sent as a plain-text document (the spooler lays it
    /// out) instead of a drawn page.
    std::string plainText;
};

class IPrinter {
public:
    /// The job's outcome, on the frame loop.
    using Done = std::function<void(Result<void>)>;

    IPrinter() = default;
    IPrinter(const IPrinter&) = delete;
    IPrinter& operator=(const IPrinter&) = delete;
    virtual ~IPrinter() = default;

    virtual void Print(PrintJob job, Done done) = 0;
    /// Runs the outcomes of finished jobs, in the order the jobs were given; never blocks.
    virtual void Pump() = 0;
    /// Jobs given and not yet reported.
    virtual std::size_t InFlight() const = 0;
};

/// CUPS: one job of one PDF page on the default destination, on the printer's own worker thread
/// (jobs run one after another). The page is laid out on the destination's default paper from the
/// top-left corner of its printable area. The job is followed until CUPS reports it completed,
/// stopped, aborted or cancelled; a stopped job, or one not finished within the time limit, is
/// cancelled so that it cannot come out later than its reprint.
class CupsPrinter final : public IPrinter {
public:
    struct Options {
        /// The spooler ("host", "host:port" or a socket path); empty: CUPS's own choice
        /// (CUPS_SERVER, client.conf, the local spooler).
        std::string server;
        double finishSeconds = 120;  ///< how long a job may take to complete
        double pollSeconds = 0.25;   ///< how often its state is asked
    };

    explicit CupsPrinter(Options options);
    CupsPrinter() : CupsPrinter(Options{}) {}
    /// Stops following running jobs (they go on printing) and drops outcomes not yet pumped.
    ~CupsPrinter() override;

    void Print(PrintJob job, Done done) override;
    void Pump() override;
    std::size_t InFlight() const override;

private:
    struct Worker;
    std::unique_ptr<Worker> m_worker;
};

/// For tests: draws each job on a RecordingPage at once and reports the outcome set by the test
/// from Pump().
class FakePrinter final : public IPrinter {
public:
    /// Makes the next jobs fail with `message` (empty: succeed again).
    void FailWith(std::string message) { m_failure = std::move(message); }
    /// The pages of every job given, in order (a page whose drawing failed included).
    const std::deque<RecordingPage>& Pages() const { return m_pages; }
    const std::vector<PrintJob>& Jobs() const { return m_jobs; }

    void Print(PrintJob job, Done done) override;
    void Pump() override;
    std::size_t InFlight() const override { return m_queue.size(); }

private:
    std::deque<RecordingPage> m_pages;
    std::vector<PrintJob> m_jobs;
    std::deque<std::function<void()>> m_queue;
    std::string m_failure;
};

}  // namespace platform
