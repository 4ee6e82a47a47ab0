// Socket.IO frames from the server: decoding never throws or crashes, a refusal always says why,
// and every decoded event encodes back to a frame that decodes to the same name and arguments.
#include "platform/socketio/SocketFrame.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto decoded = platform::DecodeSocketFrame(text);
    if (!decoded) {
        if (decoded.error().empty())
            std::abort();
        return 0;
    }
    const platform::SocketFrame& frame = *decoded;
    if (frame.kind == platform::SocketFrameKind::Open &&
        (frame.open.sid.empty() || frame.open.pingInterval.count() <= 0 || frame.open.pingTimeout.count() <= 0))
        std::abort();
    if (frame.kind == platform::SocketFrameKind::Event && frame.nsp == "/") {
        if (!frame.args.is_array())
            std::abort();
        auto again = platform::DecodeSocketFrame(platform::EncodeEvent(frame.event, frame.args));
        if (!again || again->kind != platform::SocketFrameKind::Event || again->event != frame.event ||
            again->args != frame.args || again->ackId)
            std::abort();
    }
    return 0;
}
