/*
 * Computes a player count from a time slot, the local time and a pseudo-random generator.
 * MatchingSlot picks the slot for the hour, InitialCount gives a starting value, NextTarget
 * chooses where the count should head and EaseCount moves it that way; FormatCount makes the text.
 * The rules keep no state besides the generator's, so equal inputs and an equal generator state
 * give equal counts.
 */
#include "shell/PlayerCountRules.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>

#include "platform/Numbers.h"

namespace shell {

LocalTime LocalTimeNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    localtime_r(&now, &parts);
    // tm_yday starts at 0, so 1 January becomes day 1.
    return {parts.tm_hour, parts.tm_min, parts.tm_yday + 1};
}

std::uint64_t CountGenerator::Next()
{
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27U)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31U);
}

std::int64_t CountGenerator::Between(std::int64_t low, std::int64_t high)
{
    // Unsigned arithmetic keeps the width defined even where high - low would overflow; -50 to 50
    // gives 101. low must not exceed high.
    const std::uint64_t span = static_cast<std::uint64_t>(high) - static_cast<std::uint64_t>(low) + 1U;
    if (span == 0)  // the whole 64-bit range
        return static_cast<std::int64_t>(Next());
    // Values at or above `limit` would make the low remainders more likely: draw again.
    const std::uint64_t limit = std::numeric_limits<std::uint64_t>::max() - std::numeric_limits<std::uint64_t>::max() % span;
    std::uint64_t bits = Next();
    while (bits >= limit)
        bits = Next();
    return low + static_cast<std::int64_t>(bits % span);
}

std::uint64_t CountSeed(const LocalTime& time)
{
    // Day 32 at 14:05 gives 3200 + 14 + 5 = 3219.
    return static_cast<std::uint64_t>(time.dayOfYear) * 100U + static_cast<std::uint64_t>(time.hour) +
           static_cast<std::uint64_t>(time.minute);
}

const TimeSlotEntry* MatchingSlot(const std::vector<TimeSlotEntry>& slots, int hour)
{
    // Midnight counts as hour 24, so a slot from 20 to 25 covers it and one from 0 to 6 does not.
    // The end hour is excluded, and the first match wins.
    const int h = hour == 0 ? 24 : hour;
    for (const auto& slot : slots)
        if (slot.startHour <= h && h < slot.endHour)
            return &slot;
    return nullptr;
}

using platform::RoundHalfEven;

int InitialCount(int index, const TimeSlotEntry& slot, const LocalTime& time)
{
    const double x = index * 1.3 + time.minute / 60.0 + time.dayOfYear * 0.037;
    // The two sines add up to between -2 and 2, which the scaling turns into a weight from 0
    // (minPlayers) to 1 (maxPlayers).
    const double w = std::clamp((std::sin(13.7 * x) + std::sin(7.3 * x)) * 0.25 + 0.5, 0.0, 1.0);
    return static_cast<int>(RoundHalfEven(slot.minPlayers + w * (slot.maxPlayers - slot.minPlayers)));
}

int TargetStep(const TimeSlotEntry& slot)
{
    const double range = slot.maxPlayers - slot.minPlayers;
    // A range of 1000 gives a step of 100; a range of 300 would give 30 and is raised to 50.
    return std::max(static_cast<int>(RoundHalfEven(range * 0.1)), 50);
}

int NextTarget(int index, int count, const TimeSlotEntry& slot, const LocalTime& time, CountGenerator& generator)
{
    const double range = slot.maxPlayers - slot.minPlayers;
    const int step = TargetStep(slot);
    const std::int64_t noise = generator.Between(-step, step);
    // Draws the count towards the middle of the slot: for 100 to 500, a count of 200 is pulled by
    // +8 and one of 450 by -12.
    const std::int64_t pull = RoundHalfEven(((slot.minPlayers + slot.maxPlayers) / 2.0 - count) * 0.08);
    const auto wave = static_cast<std::int64_t>(std::trunc(std::sin(index * 1.7 + time.minute * 0.21 + time.dayOfYear) * 0.05 * range));
    const std::int64_t target = count + noise + pull + wave;
    return static_cast<int>(std::clamp<std::int64_t>(target, slot.minPlayers, slot.maxPlayers));
}

int EaseCount(int count, int target)
{
    // Moves by 5 % of the gap, rounded: 100 towards 200 gives 105. A result within 1 of the target
    // becomes the target.
    const auto next = static_cast<int>(RoundHalfEven(count + (target - count) * 0.05));
    return std::abs(next - target) <= 1 ? target : next;
}

std::string FormatCount(std::int64_t count, bool grouped, const std::locale& locale)
{
    std::string digits = std::to_string(count < 0 ? -count : count);
    const auto& punct = std::use_facet<std::numpunct<char>>(locale);
    const std::string grouping = punct.grouping();
    // The classic "C" locale has an empty grouping, so its digits stay plain.
    if (grouped && !grouping.empty() && grouping[0] > 0) {
        // Group sizes from the right; the last size repeats (the numpunct rules).
        std::string out;
        std::size_t group = 0;
        int left = grouping[0];
        for (std::size_t i = digits.size(); i-- > 0;) {
            out.insert(out.begin(), digits[i]);
            // The i > 0 test keeps a separator off the front: with groups of 3 and a comma, 123456
            // becomes 123,456.
            if (--left == 0 && i > 0) {
                out.insert(out.begin(), punct.thousands_sep());
                if (group + 1 < grouping.size() && grouping[group + 1] > 0)
                    ++group;
                left = grouping[group];
            }
        }
        digits = std::move(out);
    }
    return count < 0 ? "-" + digits : digits;
}

}  // namespace shell
