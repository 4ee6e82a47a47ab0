#include "platform/CurlLib.h"

#include "platform/LazyLibrary.h"

namespace platform {

const CurlLib& Curl()
{
    static const CurlLib lib = [] {
        const LazyLibrary library("libcurl.so.4");
        CurlLib l{};
#define TERMINAL_CURL_LOAD(name) l.name = library.Function<decltype(&::curl_##name)>("curl_" #name);
        TERMINAL_CURL_FUNCTIONS(TERMINAL_CURL_LOAD)
#undef TERMINAL_CURL_LOAD
        // curl_global_init is thread-safe in this libcurl ("threadsafe" feature); once is enough.
        (void)l.global_init(CURL_GLOBAL_DEFAULT);
        return l;
    }();
    return lib;
}

}  // namespace platform
