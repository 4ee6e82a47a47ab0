// The Quenmar restore reply (getBetDataNew) on any input: no crash, hang or leak, and what it
// reads is always usable (finite amounts, a label for every entry it keeps).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "games/quenmar/Rules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    if (const auto reply = Quenmar::ReadBetDataNew(body)) {
        for (const auto& entry : reply->labels) {
            if (!std::isfinite(entry.amount)) __builtin_trap();
            (void)Quenmar::SortOrder(entry.label);
        }
        if (!reply->hasMembers && !reply->labels.empty()) __builtin_trap();
    }
    (void)Quenmar::RouletteOutcome()(body);
    return 0;
}
