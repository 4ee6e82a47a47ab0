// Query escaping: only unreserved bytes and %XX come out, and unescaping gives the input back.
#include "platform/Url.h"

#include <curl/curl.h>

#include <cstdlib>
#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::string escaped = platform::Url::Escape(text);
    for (char c : escaped) {
        const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                             c == '-' || c == '.' || c == '_' || c == '~' || c == '%';
        if (!allowed)
            std::abort();
    }
    int length = 0;
    std::unique_ptr<char, decltype(&curl_free)> back(
        curl_easy_unescape(nullptr, escaped.c_str(), static_cast<int>(escaped.size()), &length), &curl_free);
    if (!back || static_cast<std::size_t>(length) != size || std::memcmp(back.get(), data, size) != 0)
        std::abort();
    // The whole value lands in one query pair: no '&', '=' or '?' can come from the value.
    const std::string url = platform::Url::Build("http://h", "/p", {{"id", text}});
    if (url.find_first_of("&=?", std::strlen("http://h/p?id=")) != std::string::npos)
        std::abort();
    return 0;
}
