#pragma once
// Engine.IO 4 / Socket.IO 5 packet codec for the WebSocket transport: one text frame is one packet.
// Pure functions with no I/O, so the client, the table tests and the fuzzer share one parser.

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/Result.h"

namespace platform {

enum class SocketFrameKind {
    // Engine.IO packets.
    Open,      // "0{...}": session id and heartbeat settings
    Close,     // "1"
    Ping,      // "2": the server's heartbeat, answered with "3"
    Pong,      // "3"
    Upgrade,   // "5"
    Noop,      // "6"
    // Socket.IO packets, carried in an Engine.IO message "4".
    Connect,       // "40": namespace connect (request or acknowledgement)
    Disconnect,    // "41"
    Event,         // "42[\"name\", args...]"
    Ack,           // "43<id>[args...]"
    ConnectError,  // "44{\"message\": ...}"
    BinaryEvent,   // "45": needs binary attachments, which this client does not support
    BinaryAck,     // "46"
};

/// Heartbeat settings from the open packet; the server pings every `pingInterval` and expects
/// a pong within `pingTimeout`.
struct SocketOpenInfo {
    std::string sid;
    std::chrono::milliseconds pingInterval{0};
    std::chrono::milliseconds pingTimeout{0};
};

struct SocketFrame {
    SocketFrameKind kind = SocketFrameKind::Noop;
    SocketOpenInfo open;                  // Open
    std::string text;                     // Ping/Pong: probe text; ConnectError: the message
    std::string nsp = "/";                // Socket.IO packets: namespace
    std::optional<std::uint64_t> ackId;   // Socket.IO packets: acknowledgement id, when present
    std::string event;                    // Event: its name
    nlohmann::json args = nlohmann::json::array();  // Event: arguments after the name; Ack: all
    nlohmann::json data;                  // Connect and ConnectError: the payload (null when none)
};

/// Decodes one text frame of the WebSocket transport, or says why it is not one; never throws.
eng::Result<SocketFrame> DecodeSocketFrame(std::string_view text);

/// "3" (plus the probe text of the ping it answers).
std::string EncodePong(std::string_view probe = {});
/// "40": connect to the root namespace, with an optional auth object.
std::string EncodeConnect(const nlohmann::json& auth = nullptr);
/// "41": leave the root namespace.
std::string EncodeNamespaceDisconnect();
/// "42[\"event\", args...]"; `args` is the argument list (a non-array is sent as one argument).
/// Invalid UTF-8 in strings is replaced rather than thrown.
std::string EncodeEvent(std::string_view event, const nlohmann::json& args);
/// The same, keeping every object's members in the order they were written.
std::string EncodeEvent(std::string_view event, const nlohmann::ordered_json& args);

}  // namespace platform
