/*
 * Opens a shared library and looks up functions in it, logging and aborting on either failure, so
 * code after construction or a lookup needs no null check.
 */
#include "platform/LazyLibrary.h"

#include <dlfcn.h>

#include <cstdlib>

#include "engine/Log.h"

namespace platform {

LazyLibrary::LazyLibrary(const char* soname) : m_soname(soname), m_handle(dlopen(soname, RTLD_NOW | RTLD_LOCAL))
{
    if (!m_handle) {
        // dlerror clears its message when read, so one call serves both uses below.
        const char* why = dlerror();
        Log::Error("The library {} cannot be loaded: {}", soname, why ? why : "unknown reason");
        std::abort();
    }
}

void* LazyLibrary::Symbol(const char* name) const
{
    void* f = dlsym(m_handle, name);
    if (!f) {
        Log::Error("The library {} has no function {}", m_soname, name);
        std::abort();
    }
    return f;
}

}  // namespace platform
