/*
 * Carries a ticket from its id to the spooler: the id is checked, encoded, saved as a PNG and
 * passed on by path to the page's draw function, while a report goes to the printer without a
 * picture. Failures before the job exists reach the callback at once, later ones through the
 * printer's completion. The queued lambdas own what they need and hold no pointer to the
 * TicketPrinter; the printer itself is only borrowed by reference. PruneBarcodes works apart from
 * all this, on the folder alone.
 */
#include "services/TicketPrinter.h"

#include "engine/Log.h"

#include <fmt/format.h>

#include <system_error>

namespace services {
namespace {

constexpr std::size_t kMaxTicketIdLength = 64;

// Runs `done` with `outcome` unless its owner has gone.
void Deliver(const platform::Owner& owner, const TicketPrinter::Done& done, eng::Result<void> outcome)
{
    // An empty callback is allowed. With the owner gone the outcome is dropped, since the callback
    // may refer to that owner.
    if (done && owner.Alive())
        done(std::move(outcome));
}

}  // namespace

std::filesystem::path BarcodeFolder(const std::filesystem::path& dataDir) { return dataDir / "Barcodes"; }

std::size_t PruneBarcodes(const std::filesystem::path& folder, std::filesystem::file_time_type cutoff, std::stop_token stop)
{
    std::size_t removed = 0;
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    // A folder that cannot be opened sets ec at once and gives 0. An error on one file does not
    // end the scan: the loop goes on to increment, which clears ec when it succeeds.
    for (const std::filesystem::directory_iterator end; !ec && it != end && !stop.stop_requested(); it.increment(ec)) {
        const std::filesystem::path& path = it->path();
        const std::string name = path.filename().string();
        if (!name.starts_with("Barcode_") || path.extension() != ".png" || !it->is_regular_file(ec))
            continue;
        const auto written = it->last_write_time(ec);
        // A file whose time cannot be read is kept, and so is one written exactly at the cutoff.
        if (ec || written >= cutoff)
            continue;
        if (std::filesystem::remove(path, ec))
            ++removed;
    }
    return removed;
}

bool IsSafeTicketId(std::string_view id)
{
    if (id.empty() || id.size() > kMaxTicketIdLength)
        return false;
    for (const char c : id) {
        // Plain ASCII ranges keep the answer independent of the locale, unlike isalnum. Dots and
        // path separators fall outside them, so an id cannot lead the file name out of the barcode
        // folder.
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        if (!ok)
            return false;
    }
    return true;
}

TicketPrinter::TicketPrinter(platform::IPrinter& printer, std::filesystem::path barcodeFolder)
    : m_printer(printer), m_folder(std::move(barcodeFolder))
{
}

eng::Result<platform::RgbaImage> TicketPrinter::GenerateBarcode(std::string_view text, int width, int height)
{
    return platform::EncodeCode128(text, {.width = width, .height = height, .margin = 10});
}

eng::Result<std::filesystem::path> TicketPrinter::SaveBarcodeToFiles(const platform::RgbaImage& image,
                                                                     const std::string& fileName) const
{
    std::error_code ec;
    std::filesystem::create_directories(m_folder, ec);
    // create_directories also returns false for a folder that already exists, so only ec tells a
    // failure.
    if (ec)
        return eng::Error{"cannot create the folder " + m_folder.string() + ": " + ec.message()};
    const std::filesystem::path path = m_folder / fileName;
    eng::Result<void> written = platform::WritePng(image, path);
    if (!written)
        return eng::Error{written.error()};
    Log::Info("Barcode saved to: " + path.string());
    return path;
}

void TicketPrinter::GenerateAndPrintBarcode(const std::string& text, TicketPage page, platform::Owner owner, Done done,
                                            platform::PageMargins margins)
{
    if (!IsSafeTicketId(text)) {
        // The {:?} form quotes and escapes the id, so control characters in it cannot break up the
        // log line.
        Log::Error("❌ Ticket id refused for a file name: {:?}", text);
        Log::Error("Printing failed: the ticket id is not fit for a file name");
        Deliver(owner, done, eng::Error{"the ticket id is not fit for a file name"});
        return;
    }
    eng::Result<platform::RgbaImage> image = GenerateBarcode(text, 512, 128);
    eng::Result<std::filesystem::path> path =
        image ? SaveBarcodeToFiles(*image, "Barcode_" + text + ".png") : eng::Error{image.error()};
    if (!path) {
        Log::Error("Printing failed: " + path.error());
        Deliver(owner, done, eng::Error{path.error()});
        return;
    }
    PrintDirectly(*path, std::move(page), std::move(owner), std::move(done), margins);
}

void TicketPrinter::PrintDirectly(const std::filesystem::path& filePath, TicketPage page, platform::Owner owner,
                                  Done done, platform::PageMargins margins)
{
    platform::PrintJob job;
    job.title = filePath.stem().string();
    job.margins = margins;
    // Both are captured by value because drawing may happen after this call has returned, and
    // filePath may refer to a local of the caller, as it does in GenerateAndPrintBarcode. An empty
    // page function draws nothing and counts as success.
    job.draw = [page = std::move(page), filePath](platform::IPage& p) {
        return page ? page(p, filePath) : eng::Result<void>(eng::Ok());
    };
    m_printer.Print(std::move(job), [owner = std::move(owner), done = std::move(done)](eng::Result<void> outcome) {
        // Logged before the outcome is moved away below, and whether or not the owner still lives;
        // only the callback depends on the owner.
        if (!outcome)
            Log::Error("Printing failed: " + outcome.error());
        Deliver(owner, done, std::move(outcome));
    });
}

void TicketPrinter::PrintReportSummary(const ReportSummaryData& summary, ReportPage layout, platform::Owner owner,
                                       Done done, const std::string& title)
{
    // Logged ahead of the job, so the figures are in the log even when printing fails.
    Log::Info(ReportPreview(summary, title));
    platform::PrintJob job;
    job.title = "Report summary";
    job.draw = [layout = std::move(layout), summary](platform::IPage& p) {
        return layout ? layout(p, summary) : eng::Result<void>(eng::Ok());
    };
    m_printer.Print(std::move(job), [owner = std::move(owner), done = std::move(done)](eng::Result<void> outcome) {
        if (outcome)
            Log::Info("Report summary printed successfully");
        else
            Log::Error("Report printing failed: " + outcome.error());
        Deliver(owner, done, std::move(outcome));
    });
}

}  // namespace services
