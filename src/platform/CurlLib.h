#pragma once

// libcurl's functions, loaded with the first transfer or address rather than with the program.
// Called as Curl().easy_setopt(...): the names lose their "curl_" prefix, since curl.h defines
// some of the prefixed names as type-checking macros.

#include <curl/curl.h>

namespace platform {

#define TERMINAL_CURL_FUNCTIONS(X)                                                                          \
    X(global_init) X(easy_init) X(easy_cleanup) X(easy_setopt) X(easy_getinfo) X(easy_strerror)           \
    X(easy_escape) X(free) X(slist_append) X(slist_free_all) X(multi_init) X(multi_cleanup)                \
    X(multi_add_handle) X(multi_remove_handle) X(multi_perform) X(multi_info_read) X(url) X(url_cleanup)    \
    X(url_set) X(url_get) X(url_strerror)

struct CurlLib {
#define TERMINAL_CURL_MEMBER(name) decltype(&::curl_##name) name;
    TERMINAL_CURL_FUNCTIONS(TERMINAL_CURL_MEMBER)
#undef TERMINAL_CURL_MEMBER
};

/// Loads libcurl on the first call (thread-safe) and runs curl_global_init once.
const CurlLib& Curl();

}  // namespace platform
