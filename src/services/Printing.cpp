/*
 * Holds the printing services in one shared state and builds the TicketPrinter on demand from
 * them. Tickets compares the printer and folder with those of its last build, so a change made
 * through Printing takes effect at the next call.
 */
#include "services/Printing.h"

#include "services/TicketPrinter.h"

namespace services {
namespace {

struct Current {
    PrintServices services;
    std::unique_ptr<TicketPrinter> tickets;
    platform::IPrinter* ticketsPrinter = nullptr;
    std::filesystem::path ticketsFolder;
};

Current& State()
{
    static Current current;
    return current;
}

}  // namespace

PrintServices& Printing() { return State().services; }

// The old services are moved into m_previous before the body overwrites them, so nested scopes
// unwind in reverse order.
ScopedPrinting::ScopedPrinting(PrintServices services) : m_previous(std::move(State().services))
{
    State().services = std::move(services);
}

ScopedPrinting::~ScopedPrinting()
{
    State().services = std::move(m_previous);
    // The cached TicketPrinter was built on a printer that may end with this scope, so it is
    // dropped and rebuilt on demand.
    State().tickets.reset();
    State().ticketsPrinter = nullptr;
}

platform::IPrinter* Printer() { return State().services.printer; }

std::filesystem::path DataFolder()
{
    const auto& dir = State().services.dataDir;
    return dir.empty() ? std::filesystem::path(".") : dir;
}

// The cache owns the result; a pointer kept by a caller dangles once a changed printer or folder
// causes a rebuild.
TicketPrinter* Tickets()
{
    Current& c = State();
    if (c.services.printer == nullptr)
        return nullptr;
    const std::filesystem::path folder = BarcodeFolder(DataFolder());
    if (!c.tickets || c.ticketsPrinter != c.services.printer || c.ticketsFolder != folder) {
        c.tickets = std::make_unique<TicketPrinter>(*c.services.printer, folder);
        c.ticketsPrinter = c.services.printer;
        c.ticketsFolder = folder;
    }
    return c.tickets.get();
}

std::filesystem::path CardPictureFolder() { return DataFolder() / "TicketCards"; }

}  // namespace services
