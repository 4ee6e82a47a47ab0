// Case-insensitive record reader: never throws or crashes; on input whose keys already have the
// declared case it reads exactly what the exact reader reads.
#include "FuzzRecords.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace platform::json;
    using platform::Result;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Result<fuzzrecords::Reply> folded = ReadRecordIgnoreCase<fuzzrecords::Reply>(text);
    if (!folded)
        return folded.error().empty() ? (std::abort(), 0) : 0;
    // Written back, every key has its declared case: both readers must agree on that text.
    const std::string written = WriteRecord(*folded);
    Result<fuzzrecords::Reply> exact = ReadRecord<fuzzrecords::Reply>(written);
    Result<fuzzrecords::Reply> refolded = ReadRecordIgnoreCase<fuzzrecords::Reply>(written);
    if (!exact || !refolded || !(*exact == *folded) || !(*refolded == *folded))
        std::abort();
    return 0;
}
