/*
 * Fills the CupsLib table from libcups.so.2 by expanding TERMINAL_CUPS_FUNCTIONS, so a function
 * added to that list is looked up without further code here.
 */
#include "platform/print/CupsLib.h"

#include "platform/LazyLibrary.h"

namespace platform {

const CupsLib& Cups()
{
    static const CupsLib lib = [] {
        const LazyLibrary library("libcups.so.2");
        CupsLib l{};
#define TERMINAL_CUPS_LOAD(name) l.name = library.Function<decltype(&::name)>(#name);
        TERMINAL_CUPS_FUNCTIONS(TERMINAL_CUPS_LOAD)
#undef TERMINAL_CUPS_LOAD
        return l;
    }();
    return lib;
}

}  // namespace platform
