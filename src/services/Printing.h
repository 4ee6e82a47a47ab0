#pragma once
// What the printing behaviours take from the program: the printer and the data folder where the
// barcode pictures, card pictures and the printer test's text file go. The program fills it once
// at start-up (tests per case, through ScopedPrinting) and pumps the printer every frame.

#include <filesystem>
#include <memory>

#include "platform/print/Printer.h"

namespace services {

class TicketPrinter;

struct PrintServices {
    platform::IPrinter* printer = nullptr;
    std::filesystem::path dataDir;
};

/// The program's printing services.
PrintServices& Printing();

/// Replaces the printing services while it lives, restoring the previous ones after (tests).
class ScopedPrinting {
public:
    explicit ScopedPrinting(PrintServices services);
    ~ScopedPrinting();
    ScopedPrinting(const ScopedPrinting&) = delete;
    ScopedPrinting& operator=(const ScopedPrinting&) = delete;

private:
    PrintServices m_previous;
};

/// The printer, or nullptr when the program has none.
platform::IPrinter* Printer();
/// The data folder ("." when none is set).
std::filesystem::path DataFolder();
/// The ticket services over Printer() and the barcode folder of DataFolder(); nullptr without a printer.
TicketPrinter* Tickets();
/// Where the card pictures are rendered for the pages.
std::filesystem::path CardPictureFolder();

}  // namespace services
