// The triple-digit games' own reply reader (getBetData) and result readers on any input: none may
// crash, hang or leak; a result read as digits gives digits 0..9, and a clip name three characters.
// The chart game's readers of "XYZ-S" join them: its digits are digits, its single one digit.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "games/families/tripledigit/TripleDigit.h"
#include "games/tazvoren/Chart.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    namespace td = Families::TripleDigit;
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    if (const auto reply = td::ReadPreviousBetData(body)) {
        for (const td::BetInfo& bet : reply->data) {
            (void)td::RestoreIdMatches("Bet_" + bet.id, bet.id);
            if (const auto digits = td::ParseTriple(bet.resultDrawno))
                for (const int d : *digits)
                    if (d < 0 || d > 9) __builtin_trap();
            if (const auto digits = Tazvoren::ReadDrawDigits(bet.resultDrawno))
                for (const int d : *digits)
                    if (d < 0 || d > 9) __builtin_trap();
        }
    }
    if (const auto digits = td::ParseTriple(body))
        for (const int d : *digits)
            if (d < 0 || d > 9) __builtin_trap();
    if (const auto code = td::TripleCode(body); code && code->size() != 3) __builtin_trap();
    const td::StripEntry entry = td::StripEntryOf(body);
    if (entry.oneDigit.size() > 1 || entry.twoDigits.size() > 2) __builtin_trap();
    if (const auto digits = Tazvoren::ReadDrawDigits(body))
        for (const int d : *digits)
            if (d < 0 || d > 9) __builtin_trap();
    if (const int single = Tazvoren::SingleDigitOf(body); single < 0 || single > 9) __builtin_trap();
    const Tazvoren::ResultParts parts = Tazvoren::SplitResult(body);
    if (parts.triple.size() + parts.single.size() > body.size()) __builtin_trap();
    (void)Tazvoren::IsChartNumber(parts.triple);
    return 0;
}
