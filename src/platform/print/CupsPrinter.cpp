/*
 * Prints jobs through CUPS on a worker queue. Print() posts a job, and the queue calls
 * Worker::Run, which connects to the spooler, finds the default printer and its paper, renders a
 * PDF or takes the plain text, creates the job and sends the document. Run then hands over to
 * Follow, which asks for the job's state until it is final, the time limit passes or the queue
 * ends the wait. Each job opens its own connection, and the Result that Run returns is the job's
 * outcome.
 */
#include "platform/print/Printer.h"

#include "engine/Log.h"
#include "platform/WorkerQueue.h"

#include "platform/print/CupsLib.h"

#include <chrono>
#include <cmath>

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// CUPS keeps only its latest error, so this has to be read before another CUPS call replaces it.
std::string CupsMessage()
{
    const char* text = Cups().cupsLastErrorString();
    return text != nullptr && *text != '\0' ? text : "unknown error";
}

struct HttpCloser {
    void operator()(http_t* http) const { Cups().httpClose(http); }
};

// The count of 1 matches the single destination that cupsGetNamedDest returns.
struct DestFree {
    void operator()(cups_dest_t* dest) const { Cups().cupsFreeDests(1, dest); }
};

struct InfoFree {
    void operator()(cups_dinfo_t* info) const { Cups().cupsFreeDestInfo(info); }
};

struct IppFree {
    void operator()(ipp_t* ipp) const { Cups().ippDelete(ipp); }
};

// Sizes from CUPS are in hundredths of a millimetre; pages are in hundredths of an inch.
double FromCupsSize(int hundredthsOfMm) { return hundredthsOfMm / 25.4; }

// A point is 1/72 inch, so hundredths of an inch times 0.72 gives points, rounded to a whole
// number: a margin of 20 gives 14.4 and the text "14".
std::string PointsText(double hundredthsOfInch)
{
    return std::to_string(static_cast<int>(std::lround(hundredthsOfInch * 0.72)));
}

struct JobState {
    // A reply without a job-state leaves the job pending, so Follow keeps asking until its
    // deadline.
    ipp_jstate_t state = IPP_JSTATE_PENDING;
    std::string message;
};

Result<JobState> AskJobState(http_t* http, int jobId)
{
    ipp_t* request = Cups().ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    char uri[HTTP_MAX_URI];
    Cups().httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", 0, "/jobs/%d", jobId);
    Cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
    Cups().ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, Cups().cupsUser());
    static const char* const kAttributes[] = {"job-state", "job-state-message"};
    // The 2 is the length of kAttributes and has to change with it.
    Cups().ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 2, nullptr, kAttributes);
    std::unique_ptr<ipp_t, IppFree> response(Cups().cupsDoRequest(http, request, "/"));  // frees `request`
    // Statuses up to IPP_STATUS_OK_CONFLICTING count as success, which includes replies where the
    // server ignored or substituted attributes.
    if (!response || Cups().cupsLastError() > IPP_STATUS_OK_CONFLICTING)
        return Error{"cannot follow the print job: " + CupsMessage()};
    JobState state;
    if (ipp_attribute_t* a = Cups().ippFindAttribute(response.get(), "job-state", IPP_TAG_ENUM))
        state.state = static_cast<ipp_jstate_t>(Cups().ippGetInteger(a, 0));
    if (ipp_attribute_t* a = Cups().ippFindAttribute(response.get(), "job-state-message", IPP_TAG_TEXT))
        if (const char* text = Cups().ippGetString(a, 0, nullptr); text != nullptr)
            state.message = text;
    return state;
}

std::string WithDetail(std::string text, const std::string& detail)
{
    if (!detail.empty())
        text += " (" + detail + ")";
    return text;
}

}  // namespace

// Run and Follow are const and keep their working state in locals, so one job leaves nothing
// behind in the Worker for the next.
struct CupsPrinter::Worker {
    using Queue = WorkerQueue<PrintJob, Result<void>>;

    // Members are initialised in declaration order, so the options are ready before the queue can
    // call Run. The lambda captures `this`, so the Worker must stay at one address, which the
    // owning unique_ptr provides.
    explicit Worker(Options o)
        : options(std::move(o)),
          queue("print worker", {[this](PrintJob& job, const Queue::Control& control) { return Run(job, control); }})
    {
    }

    const Options options;
    Queue queue;  // last: its thread, which uses the options, is joined first

    Result<void> Run(const PrintJob& job, const Queue::Control& control) const
    {
        const std::string server = options.server.empty() ? Cups().cupsServer() : options.server;
        // Declared before dest and info, so on every return path the connection closes after both
        // are freed. The attempt to connect is given up after 30000 ms.
        std::unique_ptr<http_t, HttpCloser> http(
            Cups().httpConnect2(server.c_str(), Cups().ippPort(), nullptr, AF_UNSPEC, Cups().cupsEncryption(), 1, 30000, nullptr));
        if (!http) {
            // The library's words for a missing spooler are an errno text ("Host is down"): the
            // log keeps them, the retailer is told what is wrong.
            Log::Error("Cannot reach the print spooler at {}: {}", server, CupsMessage());
            return Error{"the print service is not running"};
        }

        // With a null name, CUPS picks the default destination.
        std::unique_ptr<cups_dest_t, DestFree> dest(Cups().cupsGetNamedDest(http.get(), nullptr, nullptr));
        if (!dest)
            return Error{WithDetail("no default printer", CupsMessage())};
        std::unique_ptr<cups_dinfo_t, InfoFree> info(Cups().cupsCopyDestInfo(http.get(), dest.get()));
        if (!info)
            return Error{"cannot read the printer " + std::string(dest->name) + ": " + CupsMessage()};

        PaperGeometry paper;  // A4 unless the printer says otherwise
        cups_size_t size{};
        if (Cups().cupsGetDestMediaDefault(http.get(), dest.get(), info.get(), 0, &size) != 0 && size.width > 0 &&
            size.length > 0) {
            // The four values are replaced together or not at all, so one sheet's size is never
            // mixed with another's margins. An A4 width of 21000 becomes 21000 / 25.4, about
            // 826.8.
            paper.width = FromCupsSize(size.width);
            paper.height = FromCupsSize(size.length);
            paper.printableLeft = FromCupsSize(size.left);
            paper.printableTop = FromCupsSize(size.top);
        }
        // Plain text wins when a job carries both, and its draw function is then not called.
        const bool text = !job.plainText.empty();
        Result<std::string> pdf = text ? Result<std::string>(job.plainText) : RenderPdf(paper, job.draw);
        if (!pdf)
            return Error{pdf.error()};

        cups_option_t* settings = nullptr;
        int count = 0;
        // cupsAddOption may reallocate the array and returns the new count, so each call must pass
        // on the count and pointer left by the one before.
        count = Cups().cupsAddOption("page-left", PointsText(job.margins.left).c_str(), count, &settings);
        count = Cups().cupsAddOption("page-top", PointsText(job.margins.top).c_str(), count, &settings);
        count = Cups().cupsAddOption("page-right", PointsText(job.margins.right).c_str(), count, &settings);
        count = Cups().cupsAddOption("page-bottom", PointsText(job.margins.bottom).c_str(), count, &settings);
        int jobId = 0;
        const ipp_status_t created =
            Cups().cupsCreateDestJob(http.get(), dest.get(), info.get(), &jobId, job.title.c_str(), count, settings);
        // Freed before the result is checked, so success and refusal both release the array.
        Cups().cupsFreeOptions(count, settings);
        if (created > IPP_STATUS_OK_CONFLICTING || jobId <= 0)
            return Error{"the printer " + std::string(dest->name) + " refused the job: " + CupsMessage()};

        // The data is written only if the document could be started. The final 1 marks it as the
        // job's last document.
        if (Cups().cupsStartDestDocument(http.get(), dest.get(), info.get(), jobId, job.title.c_str(),
                                  text ? CUPS_FORMAT_TEXT : CUPS_FORMAT_PDF, 0,
                                  nullptr, 1) != HTTP_STATUS_CONTINUE ||
            Cups().cupsWriteRequestData(http.get(), pdf->data(), pdf->size()) != HTTP_STATUS_CONTINUE) {
            // Saved first, because the finish and cancel calls below can replace CUPS's last
            // error. The open document request is ended before the cancel reuses the connection.
            const std::string why = CupsMessage();
            Cups().cupsFinishDestDocument(http.get(), dest.get(), info.get());
            Cups().cupsCancelDestJob(http.get(), dest.get(), jobId);
            return Error{"cannot send the page to " + std::string(dest->name) + ": " + why};
        }
        if (Cups().cupsFinishDestDocument(http.get(), dest.get(), info.get()) > IPP_STATUS_OK_CONFLICTING)
            return Error{"the printer " + std::string(dest->name) + " refused the page: " + CupsMessage()};
        return Follow(http.get(), dest.get(), jobId, control);
    }

    // Asks for the state at least once, even with a time limit of 0. With the defaults of 120 s
    // and 0.25 s, that makes about 480 queries at most.
    Result<void> Follow(http_t* http, cups_dest_t* dest, int jobId, const Queue::Control& control) const
    {
        // The steady clock keeps the deadline unaffected by changes to the system time.
        const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                                 std::chrono::duration<double>(options.finishSeconds));
        for (;;) {
            Result<JobState> state = AskJobState(http, jobId);
            if (!state)
                return Error{state.error()};
            switch (state->state) {
            case IPP_JSTATE_COMPLETED:
                return eng::Ok();
            case IPP_JSTATE_STOPPED:
                Cups().cupsCancelDestJob(http, dest, jobId);
                return Error{WithDetail("the print job stopped and was cancelled", state->message)};
            // Aborted and cancelled jobs are already over, so unlike a stopped one they need no
            // cancel call.
            case IPP_JSTATE_ABORTED:
                return Error{WithDetail("the print job was aborted", state->message)};
            case IPP_JSTATE_CANCELED:
                return Error{WithDetail("the print job was cancelled", state->message)};
            // Pending, held and processing jobs come here and are asked about again after the
            // pause.
            default:
                break;
            }
            // Checked after the state, so a job that the last query reports as completed still
            // succeeds even if the deadline has passed.
            if (Clock::now() >= deadline) {
                Cups().cupsCancelDestJob(http, dest, jobId);
                return Error{WithDetail("the print job did not finish in time and was cancelled", state->message)};
            }
            // Resting through `control` lets the queue cut the wait short; the job is then left
            // with the spooler, not cancelled.
            if (!control.Rest(std::chrono::duration<double>(options.pollSeconds)))
                return Error{"printing was stopped"};
        }
    }
};

CupsPrinter::CupsPrinter(Options options) : m_worker(std::make_unique<Worker>(std::move(options))) {}

// Defined here because destroying the unique_ptr needs the complete Worker type, which the header
// only declares.
CupsPrinter::~CupsPrinter() = default;

void CupsPrinter::Print(PrintJob job, Done done) { m_worker->queue.Post(std::move(job), std::move(done)); }

void CupsPrinter::Pump() { m_worker->queue.Pump(); }

std::size_t CupsPrinter::InFlight() const { return m_worker->queue.InFlight(); }

}  // namespace platform
