/*
 * Turns a configured server root into host, port and TLS flag, and a path with query pairs into
 * the request target of the upgrade. ParseSocketRoot splits the text from left to right into
 * scheme, authority and tail, and stops at the first part it can't accept with an error that
 * quotes the whole root. SocketRequestTarget has no error text and signals a bad path with an
 * empty string. Nothing here keeps state or touches the network.
 */
#include "platform/socketio/SocketAddress.h"

#include <algorithm>
#include <cctype>

#include "platform/Url.h"

namespace platform {
namespace {

// The lambda takes unsigned char because std::tolower is undefined for negative char values, which
// bytes above 0x7F can be.
std::string Lower(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool IsUnreserved(unsigned char c)
{
    return std::isalnum(c) != 0 || c == '-' || c == '.' || c == '_' || c == '~';
}

// Leaves out '?' and '#', which would end the path early, as well as spaces and control
// characters. '%' passes, so a path that is already escaped is kept as it is.
bool IsPathChar(unsigned char c)
{
    return IsUnreserved(c) || c == '/' || c == '%' || c == '!' || c == '$' || c == '&' || c == '\'' ||
           c == '(' || c == ')' || c == '*' || c == '+' || c == ',' || c == ';' || c == '=' || c == ':' ||
           c == '@';
}

eng::Error Fail(std::string_view root, std::string_view why)
{
    return {"invalid server address \"" + std::string(root) + "\": " + std::string(why)};
}

}  // namespace

std::string SocketAddress::HostHeader() const
{
    // A colon in the host can only come from an IPv6 literal. Host "::1" with port 8080 gives
    // "[::1]:8080", while a secure "example" on port 443 gives just "example".
    std::string out = host.find(':') != std::string::npos ? "[" + host + "]" : host;
    const std::uint16_t standard = secure ? 443 : 80;
    if (port != standard)
        out += ":" + std::to_string(port);
    return out;
}

eng::Result<SocketAddress> ParseSocketRoot(std::string_view root)
{
    const std::size_t sep = root.find("://");
    if (sep == std::string_view::npos)
        return Fail(root, "no scheme");
    const std::string scheme = Lower(root.substr(0, sep));
    SocketAddress address;
    if (scheme == "ws" || scheme == "http") {
        address.secure = false;
    } else if (scheme == "wss" || scheme == "https") {
        address.secure = true;
    } else {
        return Fail(root, "scheme must be ws, wss, http or https");
    }
    std::string_view rest = root.substr(sep + 3);
    const std::size_t slash = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, slash);
    const std::string_view tail = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash);
    if (!tail.empty() && tail != "/")
        return Fail(root, "only the root path is supported");
    if (authority.find('@') != std::string_view::npos)
        return Fail(root, "user information is not accepted");

    std::string_view portText;
    if (!authority.empty() && authority.front() == '[') {
        const std::size_t close = authority.find(']');
        // A bracket at index 1 means "[]", an empty literal.
        if (close == std::string_view::npos || close == 1)
            return Fail(root, "unterminated IPv6 literal");
        const std::string_view literal = authority.substr(1, close - 1);
        if (!std::all_of(literal.begin(), literal.end(),
                         [](unsigned char c) { return std::isxdigit(c) != 0 || c == ':' || c == '.'; }))
            return Fail(root, "bad IPv6 literal");
        address.host = std::string(literal);
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty()) {
            if (after.front() != ':')
                return Fail(root, "text after the IPv6 literal");
            portText = after.substr(1);
            if (portText.empty())
                return Fail(root, "empty port");
        }
    } else {
        // Splits at the first colon, so an IPv6 address without brackets fails: "::1" has an empty
        // host, and "fe80::1" leaves ":1" as a bad port.
        const std::size_t colon = authority.find(':');
        const std::string_view host = authority.substr(0, colon);
        if (host.empty())
            return Fail(root, "no host");
        if (!std::all_of(host.begin(), host.end(), [](unsigned char c) { return IsUnreserved(c); }))
            return Fail(root, "bad character in the host");
        address.host = Lower(host);
        if (colon != std::string_view::npos) {
            portText = authority.substr(colon + 1);
            if (portText.empty())
                return Fail(root, "empty port");
        }
    }
    // Empty here means that no port was written, because "host:" has already been refused above.
    if (portText.empty()) {
        address.port = address.secure ? 443 : 80;
    } else {
        // The length limit comes before std::stoul, so the value is at most 99999 and the
        // conversion can't throw. "65536" passes this test and is refused by the range check
        // below; "00080" gives 80.
        if (portText.size() > 5 ||
            !std::all_of(portText.begin(), portText.end(), [](unsigned char c) { return std::isdigit(c) != 0; }))
            return Fail(root, "bad port");
        const unsigned long port = std::stoul(std::string(portText));
        if (port == 0 || port > 65535)
            return Fail(root, "port out of range");
        address.port = static_cast<std::uint16_t>(port);
    }
    return address;
}

std::string SocketRequestTarget(std::string_view path, const SocketQuery& query)
{
    // The path is checked rather than escaped. A valid target has at least the leading '/', so an
    // empty result can only mean failure.
    if (!std::all_of(path.begin(), path.end(), [](unsigned char c) { return IsPathChar(c); }))
        return {};
    std::string target(path);
    // "socket.io" becomes "/socket.io/". An empty path becomes a single "/", because the slash
    // inserted here also satisfies the check for a trailing one.
    if (target.empty() || target.front() != '/')
        target.insert(target.begin(), '/');
    if (target.back() != '/')
        target += '/';
    target += "?EIO=4&transport=websocket";
    for (const auto& [key, value] : query) {
        target += '&';
        target += Url::Escape(key);
        target += '=';
        target += Url::Escape(value);
    }
    return target;
}

}  // namespace platform
