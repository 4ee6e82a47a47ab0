#pragma once
// The services every ticket printer of the terminal carries: a ticket id becomes a Code 128
// picture and its PNG file in the barcode folder, the ticket page (a layout given by the game)
// prints as one job of one page, and the account report prints in a report layout. Outcomes come
// back on the frame loop: at once when the ticket cannot even be made (an id unfit for a file
// name, the encoder, the file), otherwise from the printer's Pump() once the spooler has finished.

#include "engine/Result.h"
#include "platform/Owner.h"
#include "platform/print/Barcode.h"
#include "platform/print/Page.h"
#include "platform/print/Printer.h"
#include "services/ReportPage.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <stop_token>
#include <string>
#include <string_view>

namespace services {

/// The folder of barcode pictures inside the terminal's data folder.
std::filesystem::path BarcodeFolder(const std::filesystem::path& dataDir);

/// How long a barcode picture is kept. Every print and reprint draws its picture afresh from the
/// ticket id, so an older file is never read again; two days cover today's tickets and those of a
/// draw day that ran past midnight, the days the ticket history opens on.
inline constexpr std::chrono::hours kBarcodeKeep{48};

/// Removes the barcode pictures ("Barcode_*.png") in `folder` last written before `cutoff`, and
/// nothing else; stops early once `stop` is asked. Blocking file work: run it off the frame loop.
/// Returns how many were removed.
std::size_t PruneBarcodes(const std::filesystem::path& folder, std::filesystem::file_time_type cutoff,
                          std::stop_token stop = {});

/// Whether a ticket id from the server may go into a file name: 1 to 64 letters, digits, '-'
/// and '_'.
bool IsSafeTicketId(std::string_view id);

class TicketPrinter {
public:
    /// The outcome of one print; runs on the frame loop while the owner lives.
    using Done = std::function<void(eng::Result<void>)>;
    /// Lays the ticket page out with the path of its barcode picture. It runs when the job is
    /// printed, possibly on the printer's thread: capture copies of what it prints.
    using TicketPage = std::function<eng::Result<void>(platform::IPage&, const std::filesystem::path& barcodePng)>;
    /// Lays a report page out.
    using ReportPage = std::function<eng::Result<void>(platform::IPage&, const ReportSummaryData&)>;

    TicketPrinter(platform::IPrinter& printer, std::filesystem::path barcodeFolder);

    /// A Code 128 picture of `text` asked for at width x height, margin 10, bars only.
    static eng::Result<platform::RgbaImage> GenerateBarcode(std::string_view text, int width, int height);
    /// Writes `image` as `fileName` into the barcode folder (created when missing, an existing
    /// file replaced) and logs "Barcode saved to: <path>"; returns the full path.
    eng::Result<std::filesystem::path> SaveBarcodeToFiles(const platform::RgbaImage& image,
                                                          const std::string& fileName) const;
    /// The barcode of ticket `text` (512 x 128) saved as "Barcode_<text>.png", then the page
    /// printed with it. An id unfit for a file name is refused with a logged error and nothing
    /// printed. Every failure is logged as "Printing failed: <why>" and reaches `done`.
    void GenerateAndPrintBarcode(const std::string& text, TicketPage page, platform::Owner owner, Done done,
                                 platform::PageMargins margins = {});
    /// Prints the page with the barcode picture at `filePath` as one job of one page.
    void PrintDirectly(const std::filesystem::path& filePath, TicketPage page, platform::Owner owner, Done done,
                       platform::PageMargins margins = {});
    /// Logs the preview block, prints the report in `layout` with margins of 20, then logs
    /// "Report summary printed successfully" once the spooler reports the job completed, or
    /// "Report printing failed: <why>".
    /// `title` is the preview block's title line (the page's own is the layout's).
    void PrintReportSummary(const ReportSummaryData& summary, ReportPage layout, platform::Owner owner, Done done,
                            const std::string& title = kReportTitle);

    const std::filesystem::path& Folder() const { return m_folder; }

private:
    platform::IPrinter& m_printer;
    std::filesystem::path m_folder;
};

}  // namespace services
