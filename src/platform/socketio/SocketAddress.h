#pragma once
// Where the Socket.IO client connects: the server root it is given and the request target of the
// WebSocket upgrade. Pure functions, tested by tables.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Result.h"

namespace platform {

using SocketQuery = std::vector<std::pair<std::string, std::string>>;

struct SocketAddress {
    bool secure = false;   // "wss" and "https": TLS with a verified peer
    std::string host;      // without the brackets of an IPv6 literal
    std::uint16_t port = 0;

    /// The Host header: host, bracketed when IPv6, with ":port" unless it is the scheme's default.
    std::string HostHeader() const;
};

/// Reads "scheme://host[:port][/]" with scheme ws, wss, http or https (any letter case). Paths
/// other than "/" are refused: they would name a namespace, and only the root one is spoken.
eng::Result<SocketAddress> ParseSocketRoot(std::string_view root);

/// `path` with a leading and a trailing "/", then "?EIO=4&transport=websocket" and each query
/// pair with key and value escaped by Url::Escape. Empty when the path holds characters that a
/// request target cannot carry.
std::string SocketRequestTarget(std::string_view path, const SocketQuery& query);

}  // namespace platform
