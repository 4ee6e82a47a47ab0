#pragma once

// The CUPS functions the printer uses, loaded with the first print job rather than with the
// program (libcups brings GnuTLS, Avahi and Kerberos along). Called as Cups().cupsAddOption(...).

#include <cups/cups.h>

namespace platform {

#define TERMINAL_CUPS_FUNCTIONS(X)  X(cupsLastErrorString) X(httpClose) X(cupsFreeDests) X(cupsFreeDestInfo) X(ippDelete) X(ippNewRequest) X(httpAssembleURIf) X(ippAddString) X(cupsUser) X(ippAddStrings) X(cupsDoRequest) X(cupsLastError) X(ippFindAttribute) X(ippGetInteger) X(ippGetString) X(cupsServer) X(httpConnect2) X(ippPort) X(cupsEncryption) X(cupsGetNamedDest) X(cupsCopyDestInfo) X(cupsGetDestMediaDefault) X(cupsAddOption) X(cupsCreateDestJob) X(cupsFreeOptions) X(cupsStartDestDocument) X(cupsWriteRequestData) X(cupsFinishDestDocument) X(cupsCancelDestJob)

struct CupsLib {
#define TERMINAL_CUPS_MEMBER(name) decltype(&::name) name;
    TERMINAL_CUPS_FUNCTIONS(TERMINAL_CUPS_MEMBER)
#undef TERMINAL_CUPS_MEMBER
};

/// Loads libcups on the first call (thread-safe).
const CupsLib& Cups();

}  // namespace platform
