/*
 * Assembles request addresses and form bodies by plain string concatenation, with Escape as the
 * shared step that encodes values before they are joined on. The two Build overloads differ in how
 * they receive their pairs and hand the separators to AppendQuery, while Format walks a pattern
 * and fills its numbered slots. The functions keep no state between calls, and each returns a new
 * string.
 */
#include "platform/Url.h"

#include "platform/CurlLib.h"

#include <limits>
#include <memory>
#include <new>

namespace platform::Url {
namespace {

void AppendQuery(std::string& out, std::string_view path, const Param* begin, const Param* end)
{
    // Only the path is searched for a question mark, not the root. A path "/a?x=1" with the pair
    // k=v ends as "/a?x=1&k=v", while "/a" gives "/a?k=v".
    char separator = path.find('?') == std::string_view::npos ? '?' : '&';
    for (const Param* p = begin; p != end; ++p) {
        out += separator;
        out += p->key;
        out += '=';
        out += Escape(p->value);
        separator = '&';
    }
}

}  // namespace

std::string Escape(std::string_view value)
{
    // This return is needed because curl_easy_escape reads a length of 0 as "use strlen", and a
    // string_view need not be null-terminated.
    if (value.empty())
        return {};
    // libcurl escapes exactly the bytes outside the unreserved set; it takes an int length, so
    // longer input (never seen in a query) is escaped in pieces.
    std::string out;
    // Cutting inside a UTF-8 character is harmless, since the encoding works byte by byte and the
    // pieces are joined in order.
    constexpr std::size_t chunk = static_cast<std::size_t>(std::numeric_limits<int>::max() / 4);
    for (std::size_t at = 0; at < value.size(); at += chunk) {
        std::string_view piece = value.substr(at, chunk);
        std::unique_ptr<char, decltype(&::curl_free)> escaped(
            Curl().easy_escape(nullptr, piece.data(), static_cast<int>(piece.size())), Curl().free);
        if (!escaped)
            throw std::bad_alloc();
        out += escaped.get();
    }
    return out;
}

std::string Build(std::string_view root, std::string_view path, std::initializer_list<Param> query)
{
    std::string out;
    out.reserve(root.size() + path.size() + 16 * query.size());
    out += root;
    out += path;
    AppendQuery(out, path, query.begin(), query.end());
    return out;
}

std::string Build(std::string_view root, std::string_view path, const std::vector<Param>& query)
{
    std::string out;
    out += root;
    out += path;
    AppendQuery(out, path, query.data(), query.data() + query.size());
    return out;
}

std::string Append(std::string_view root, std::string_view path, std::string_view value)
{
    std::string out;
    out += root;
    out += path;
    out += Escape(value);
    return out;
}

std::string Format(std::string_view root, std::string_view pattern, const std::vector<std::string_view>& values)
{
    std::string out;
    out += root;
    std::size_t i = 0;
    while (i < pattern.size()) {
        char c = pattern[i];
        if (c == '{') {
            std::size_t close = pattern.find('}', i + 1);
            // Accepts one to three characters between the braces, so the index stays at 999 or
            // below and cannot overflow. For "{12}" at i = 0, close is 3 and the digits are "12";
            // "{}" is left as text.
            if (close != std::string_view::npos && close > i + 1 && close - i <= 4) {
                std::string_view digits = pattern.substr(i + 1, close - i - 1);
                bool allDigits = true;
                std::size_t index = 0;
                for (char d : digits) {
                    if (d < '0' || d > '9') {
                        allDigits = false;
                        break;
                    }
                    index = index * 10 + static_cast<std::size_t>(d - '0');
                }
                if (allDigits && index < values.size()) {
                    out += Escape(values[index]);
                    i = close + 1;
                    continue;
                }
            }
        }
        // Reached for ordinary characters and for a brace that opens no usable slot. Only that one
        // character is copied, so scanning resumes right behind the brace.
        out += c;
        ++i;
    }
    return out;
}

std::string Format(std::string_view root, std::string_view pattern, std::initializer_list<std::string_view> values)
{
    return Format(root, pattern, std::vector<std::string_view>(values));
}

std::string FormBody(const std::vector<std::pair<std::string, std::string>>& fields)
{
    std::string out;
    for (const auto& [key, value] : fields) {
        // Even a pair with an empty key and value adds "=", so the text is empty only before the
        // first pair.
        if (!out.empty())
            out += '&';
        out += Escape(key);
        out += '=';
        out += Escape(value);
    }
    return out;
}

}  // namespace platform::Url
