#pragma once
// Request addresses. Every address is the server root followed by a path, exactly as given: the
// root is not normalised, so a root ending in "/" and a path starting with "/" give a doubled
// slash. Every query value goes through Escape, so no address carries raw outside input.

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::Url {

/// One query pair; the key is written as given (keys are our own constants), the value escaped.
struct Param {
    std::string_view key;
    std::string_view value;
};

/// Percent-encodes every byte outside A-Z a-z 0-9 - . _ ~ (UTF-8 byte-wise, upper-case hex).
std::string Escape(std::string_view value);

/// root + path + "?" + key=Escape(value) pairs joined by "&"; when `path` already holds a "?"
/// the pairs follow an "&" instead. No pairs: root + path.
std::string Build(std::string_view root, std::string_view path, std::initializer_list<Param> query = {});
std::string Build(std::string_view root, std::string_view path, const std::vector<Param>& query);

/// root + path + Escape(value): for paths that end with their first query key and "=",
/// e.g. Append(root, "/api/app/getBalance?id=", userId).
std::string Append(std::string_view root, std::string_view path, std::string_view value);

/// root + pattern with each "{n}" replaced by Escape(values[n]). A placeholder without a value
/// and any other brace are kept as written.
std::string Format(std::string_view root, std::string_view pattern, std::initializer_list<std::string_view> values);
std::string Format(std::string_view root, std::string_view pattern, const std::vector<std::string_view>& values);

/// The url-encoded form body key1=value1&key2=value2, keys and values escaped.
std::string FormBody(const std::vector<std::pair<std::string, std::string>>& fields);

}  // namespace platform::Url
