// Printing costs: one digit ticket page with its barcode rendered to PDF (what a sale sends to the
// spooler), and the barcode picture alone (Code 128 + PNG file) against the zint command-line
// tool writing the same codes.

#include "platform/print/Barcode.h"
#include "platform/print/CairoPage.h"
#include "services/DigitTicket.h"
#include "services/TicketPrinter.h"

#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

const std::array<const char*, 4> kCodes{"0529837594", "4066155024", "TK-2024_0001", "12345678901234567890"};

std::filesystem::path Folder()
{
    static const std::filesystem::path dir = [] {
        auto d = std::filesystem::temp_directory_path() / "terminal-print-bench";
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

void TicketPagePdf(benchmark::State& state)
{
    services::DigitTicket t;
    t.gameName = "Brisola";
    t.terminal = "counter1";
    t.gameId = "wbzegyzA";
    t.currentDate = "27/12/2026";
    t.ticketTime = "12:01:31PM";
    t.drawTime = "12:02PM";
    t.totalPoint = "115";
    t.ticketItems = services::UpdateTicketItems({5, 10, 0, 100, 0, 0, 20, 0, 0, 0});
    std::size_t i = 0;
    for (auto _ : state) {
        const std::string id = kCodes[i++ % kCodes.size()];
        t.ticketId = t.barcodeText = id;
        auto image = services::TicketPrinter::GenerateBarcode(id, 512, 128);
        const auto png = Folder() / ("Barcode_" + id + ".png");
        if (!image || !platform::WritePng(*image, png)) state.SkipWithError("barcode");
        auto pdf = platform::RenderPdf({}, [&](platform::IPage& page) { return services::DrawDigitTicket(page, t, png); });
        if (!pdf) state.SkipWithError("pdf");
        benchmark::DoNotOptimize(pdf);
    }
}
BENCHMARK(TicketPagePdf)->Unit(benchmark::kMillisecond);

void BarcodePngLibrary(benchmark::State& state)
{
    std::size_t i = 0;
    for (auto _ : state) {
        const char* code = kCodes[i++ % kCodes.size()];
        auto image = platform::EncodeCode128(code, {.width = 512, .height = 128, .margin = 10});
        if (!image || !platform::WritePng(*image, Folder() / "lib.png")) state.SkipWithError("barcode");
    }
}
BENCHMARK(BarcodePngLibrary)->Unit(benchmark::kMillisecond);

// The same symbols from the command-line tool: Code 128, bars only, 10 bar widths of quiet zone,
// 4 pixels a bar (what EncodeCode128 picks for these codes at 512 pixels) and 128 pixels high.
void BarcodePngZintTool(benchmark::State& state)
{
    const std::string out = (Folder() / "cli.png").string();
    std::size_t i = 0;
    for (auto _ : state) {
        std::vector<std::string> args{"zint", "-b", "20", "--notext", "-w", "10", "--scale=2", "--height=32",
                                      "-o", out, "-d", kCodes[i++ % kCodes.size()]};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        if (posix_spawnp(&pid, "zint", nullptr, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("zint is not installed");
            break;
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("zint failed");
    }
}
BENCHMARK(BarcodePngZintTool)->Unit(benchmark::kMillisecond);

}  // namespace
