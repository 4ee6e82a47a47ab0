#pragma once
// Addresses the shell derives from the server root, and the mobile build's screen names.
// Pure text functions: no store, no engine, so every rule can be pinned by a table.

#include <optional>
#include <string>
#include <string_view>

namespace shell {

/// The presence socket's address, or the reason the root cannot be read as an address.
struct SocketAddress {
    std::string url;    ///< scheme + "://" + host [+ ":" + port] + "/"; empty when `error` is set
    std::string error;  ///< the URL parser's message; empty on success
};

/// Keeps the root's scheme, host and explicit port and drops its path, query and user part.
/// The port is kept because the same server answers REST and the socket on it.
SocketAddress SocketAddressFromRoot(std::string_view root);

/// The web host of the web game: "https://api." becomes "https://", then every "/api" goes.
std::string WebHostFromRoot(std::string_view root);

/// The web game's page address for the signed-in user; both ids are URL-escaped.
std::string NesquelPageUrl(std::string_view root, std::string_view userId, std::string_view adminId);

/// A lobby screen name that the mobile build opens under another name, with its log line.
struct MobileScreen {
    std::string_view screen;
    std::string_view logLine;
};

/// The mobile replacement of a button's screen name; none for names that stay as they are.
std::optional<MobileScreen> MobileScreenFor(std::string_view sceneName);

}  // namespace shell
