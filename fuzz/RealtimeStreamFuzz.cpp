// The realtime database's event stream: any bytes, split anywhere, through the parser and the
// mirror of the value. Nothing may crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/RealtimeDb.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::size_t split = size == 0 ? 0 : data[0] % size;
    platform::SseParser parser;
    platform::RealtimeMirror mirror;
    for (const std::string_view chunk : {bytes.substr(0, split), bytes.substr(split)})
        for (const auto& event : parser.Feed(chunk)) {
            (void)mirror.Apply(event);
            (void)platform::RealtimeReport{std::nullopt, mirror.Value()}.ValueText();
        }
    return 0;
}
