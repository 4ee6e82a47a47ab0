// The totals reply parser and the two-decimal reading of its values on the same input: neither
// may crash, hang or leak, and every text the reading gives is a plain "-?digits.dd".
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "services/Decimal.h"
#include "services/Records.h"

namespace {

bool PlainCents(std::string_view text)
{
    if (!text.empty() && text.front() == '-')
        text.remove_prefix(1);
    if (text.size() < 4 || text[text.size() - 3] != '.')
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (i != text.size() - 3 && (text[i] < '0' || text[i] > '9'))
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    if (const auto reply = services::ReadTotalInfoResponse(body))
        for (const auto* value : {&reply->totalPlaypoints, &reply->totalWinpoints, &reply->totalEndpoints})
            if (const auto shown = services::TwoDecimalsExact(value->text); shown && !PlainCents(*shown))
                __builtin_trap();
    if (const auto shown = services::TwoDecimalsExact(body); shown && !PlainCents(*shown))
        __builtin_trap();
    return 0;
}
