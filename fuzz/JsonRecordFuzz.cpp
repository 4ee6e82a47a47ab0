// Typed record reader: never throws or crashes, and whatever it reads writes back and reads again
// to the same record.
#include "FuzzRecords.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace platform::json;
    using platform::Result;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Result<fuzzrecords::Reply> reply = ReadRecord<fuzzrecords::Reply>(text);
    if (!reply) {
        if (reply.error().empty())
            std::abort();  // a failure always explains itself
        return 0;
    }
    const std::string written = WriteRecord(*reply);
    Result<fuzzrecords::Reply> again = ReadRecord<fuzzrecords::Reply>(written);
    if (!again || !(*again == *reply))
        std::abort();
    return 0;
}
