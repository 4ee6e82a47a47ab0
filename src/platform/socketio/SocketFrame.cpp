/*
 * Turns received text frames into SocketFrame values and builds the text of outgoing ones.
 * DecodeSocketFrame takes the first character as the Engine.IO type and passes the rest on: "0"
 * goes to DecodeOpen for the heartbeat settings, "4" to DecodeSocketPacket, which reads a second
 * type digit and then the optional parts from left to right. Input that breaks a rule comes back
 * as an error built by Fail, with no half-filled frame. The encoders put a fixed prefix before
 * compact JSON. No state is kept between calls, so they can come in any order.
 */
#include "platform/socketio/SocketFrame.h"

#include <limits>

namespace platform {
namespace {

using nlohmann::json;

// Heartbeat values beyond a day are treated as corrupt rather than trusted.
constexpr std::uint64_t kMaxHeartbeatMs = 24ull * 60 * 60 * 1000;

using FrameResult = eng::Result<SocketFrame>;

FrameResult Fail(std::string error) { return eng::Error{std::move(error)}; }
FrameResult Ok(SocketFrame frame) { return FrameResult(std::move(frame)); }

// Parses the whole text as one JSON value; trailing characters make it fail too. The result is
// nullopt only on a syntax error, so the literal null still yields a value, which callers must
// tell apart from an absent payload.
std::optional<json> ParseJson(std::string_view text)
{
    json value = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded())
        return std::nullopt;
    return value;
}

std::optional<std::chrono::milliseconds> ReadHeartbeat(const json& open, const char* key)
{
    auto it = open.find(key);
    // The parser stores integers without a minus sign as unsigned, so this one test refuses
    // negative numbers, fractions and strings.
    if (it == open.end() || !it->is_number_unsigned())
        return std::nullopt;
    const auto ms = it->get<std::uint64_t>();
    // Zero is refused along with anything above the limit: 25000 gives 25 s, 86400001 gives
    // nullopt. The upper bound also keeps the cast to the signed tick type below from overflowing.
    if (ms == 0 || ms > kMaxHeartbeatMs)
        return std::nullopt;
    return std::chrono::milliseconds(static_cast<std::chrono::milliseconds::rep>(ms));
}

FrameResult DecodeOpen(std::string_view payload)
{
    auto value = ParseJson(payload);
    if (!value || !value->is_object())
        return Fail("open packet without a JSON object");
    SocketFrame frame;
    frame.kind = SocketFrameKind::Open;
    auto sid = value->find("sid");
    // The type test must come before get_ref, which throws when the value is not a string.
    if (sid == value->end() || !sid->is_string() || sid->get_ref<const std::string&>().empty())
        return Fail("open packet without a session id");
    frame.open.sid = sid->get<std::string>();
    auto interval = ReadHeartbeat(*value, "pingInterval");
    auto timeout = ReadHeartbeat(*value, "pingTimeout");
    if (!interval || !timeout)
        return Fail("open packet without valid pingInterval and pingTimeout");
    frame.open.pingInterval = *interval;
    frame.open.pingTimeout = *timeout;
    return Ok(std::move(frame));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Socket.IO packet: <type>[<attachments>-][<namespace>,][<ack id>][<JSON data>]
FrameResult DecodeSocketPacket(std::string_view text)
{
    if (text.empty())
        return Fail("message packet without a Socket.IO type");
    SocketFrame frame;
    switch (text.front()) {
    case '0': frame.kind = SocketFrameKind::Connect; break;
    case '1': frame.kind = SocketFrameKind::Disconnect; break;
    case '2': frame.kind = SocketFrameKind::Event; break;
    case '3': frame.kind = SocketFrameKind::Ack; break;
    case '4': frame.kind = SocketFrameKind::ConnectError; break;
    case '5': frame.kind = SocketFrameKind::BinaryEvent; break;
    case '6': frame.kind = SocketFrameKind::BinaryAck; break;
    default: return Fail("unknown Socket.IO packet type");
    }
    // Position 0 held the type digit. From here pos only moves forward, and each optional part is
    // skipped if its first character does not match. With "2/chat,12[\"a\",1]" the namespace is
    // "/chat", the id 12, the event "a" and the arguments [1].
    std::size_t pos = 1;
    if (frame.kind == SocketFrameKind::BinaryEvent || frame.kind == SocketFrameKind::BinaryAck) {
        const std::size_t start = pos;
        while (pos < text.size() && IsDigit(text[pos]))
            ++pos;
        // At least one digit and the dash are required, but the count itself is not stored: the
        // frame only tells by its kind that attachments were announced.
        if (pos == start || pos >= text.size() || text[pos] != '-')
            return Fail("binary packet without an attachment count");
        ++pos;
    }
    if (pos < text.size() && text[pos] == '/') {
        const std::size_t comma = text.find(',', pos);
        // Without a comma the namespace runs to the end of the text, leaving neither id nor
        // payload. "1/chat" is therefore a complete disconnect packet.
        const std::size_t end = comma == std::string_view::npos ? text.size() : comma;
        frame.nsp = std::string(text.substr(pos, end - pos));
        pos = comma == std::string_view::npos ? text.size() : comma + 1;
    }
    if (pos < text.size() && IsDigit(text[pos])) {
        std::uint64_t id = 0;
        // Checked before each multiplication, so the arithmetic cannot wrap: an id at the limit,
        // times ten plus nine, still fits in 64 bits. The bound is slightly strict and also
        // refuses a few ids just below the 64-bit maximum.
        constexpr std::uint64_t kLimit = std::numeric_limits<std::uint64_t>::max() / 10 - 9;
        while (pos < text.size() && IsDigit(text[pos])) {
            if (id > kLimit)
                return Fail("acknowledgement id too large");
            id = id * 10 + static_cast<std::uint64_t>(text[pos] - '0');
            ++pos;
        }
        frame.ackId = id;
    }
    const std::string_view payload = text.substr(pos);
    std::optional<json> data;
    // An empty payload leaves data unset, which is not an error yet; the switch below decides for
    // each kind whether a payload is required, optional or forbidden.
    if (!payload.empty()) {
        data = ParseJson(payload);
        if (!data)
            return Fail("Socket.IO packet with malformed JSON");
    }

    switch (frame.kind) {
    case SocketFrameKind::Connect:
        if (data && !data->is_object())
            return Fail("connect packet whose payload is not an object");
        if (data)
            frame.data = std::move(*data);
        break;
    case SocketFrameKind::Disconnect:
        if (data)
            return Fail("disconnect packet with a payload");
        break;
    case SocketFrameKind::Event:
    case SocketFrameKind::BinaryEvent:
        // The tests run left to right and each guards the next, as front() needs an array that is
        // not empty.
        if (!data || !data->is_array() || data->empty() || !data->front().is_string())
            return Fail("event packet without a name");
        frame.event = data->front().get<std::string>();
        // Dropping the name leaves just the arguments, so an event sent with a name alone ends up
        // with an empty array rather than null.
        data->erase(data->begin());
        frame.args = std::move(*data);
        break;
    case SocketFrameKind::Ack:
    case SocketFrameKind::BinaryAck:
        if (!data || !data->is_array())
            return Fail("acknowledgement packet without an argument list");
        if (!frame.ackId)
            return Fail("acknowledgement packet without an id");
        frame.args = std::move(*data);
        break;
    case SocketFrameKind::ConnectError:
        // An object without a text "message" is accepted: the frame's text stays empty and the
        // payload is still handed over in data.
        if (data && data->is_object()) {
            auto message = data->find("message");
            if (message != data->end() && message->is_string())
                frame.text = message->get<std::string>();
        } else if (data && data->is_string()) {
            frame.text = data->get<std::string>();
        } else if (data) {
            return Fail("connect error packet whose payload is neither an object nor a text");
        }
        // Has to follow the branches above, because they copy the message out of the value that is
        // moved away here.
        if (data)
            frame.data = std::move(*data);
        break;
    default: break;
    }
    return Ok(std::move(frame));
}

}  // namespace

eng::Result<SocketFrame> DecodeSocketFrame(std::string_view text)
{
    if (text.empty())
        return Fail("empty frame");
    const std::string_view payload = text.substr(1);
    SocketFrame frame;
    switch (text.front()) {
    case '0': return DecodeOpen(payload);
    case '1': frame.kind = SocketFrameKind::Close; break;
    // The text after the type is kept so that the answer can repeat it: "2probe" gives "probe",
    // and EncodePong turns that into "3probe".
    case '2': frame.kind = SocketFrameKind::Ping; frame.text = std::string(payload); break;
    case '3': frame.kind = SocketFrameKind::Pong; frame.text = std::string(payload); break;
    case '4': return DecodeSocketPacket(payload);
    case '5': frame.kind = SocketFrameKind::Upgrade; break;
    case '6': frame.kind = SocketFrameKind::Noop; break;
    default: return Fail("unknown Engine.IO packet type");
    }
    return Ok(std::move(frame));
}

std::string EncodePong(std::string_view probe) { return "3" + std::string(probe); }

std::string EncodeConnect(const json& auth)
{
    // A null auth sends the bare prefix, since "40null" would carry a payload that is not an
    // object.
    if (auth.is_null())
        return "40";
    return "40" + auth.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string EncodeNamespaceDisconnect() { return "41"; }

namespace {

// A template so that the list has the same JSON type as the arguments; copying ordered_json into a
// plain json list would sort the members of each object.
template <class Json>
std::string EncodeEventOf(std::string_view event, const Json& args)
{
    Json list = Json::array();
    list.push_back(std::string(event));
    // An array is spread out, so event "move" with [1,2] becomes 42["move",1,2]. Anything else,
    // null included, becomes a single argument. To send an array as one argument the caller must
    // wrap it in another array.
    if (args.is_array()) {
        for (const auto& a : args)
            list.push_back(a);
    } else {
        list.push_back(args);
    }
    return "42" + list.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

std::string EncodeEvent(std::string_view event, const json& args) { return EncodeEventOf(event, args); }

std::string EncodeEvent(std::string_view event, const nlohmann::ordered_json& args) { return EncodeEventOf(event, args); }

}  // namespace platform
