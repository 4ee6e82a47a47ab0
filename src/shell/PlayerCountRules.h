#pragma once
// The arithmetic of the simulated player counts, free of the engine so that every rule can be
// pinned by a table: hour slots, the start value of the time of day, the step and pull of a new
// target, the easing of a shown count, the seeded generator and the shown-count format.

#include <cstdint>
#include <locale>
#include <string>
#include <vector>

namespace shell {

/// The local time the counts follow.
struct LocalTime {
    int hour = 0;       ///< 0..23
    int minute = 0;     ///< 0..59
    int dayOfYear = 1;  ///< 1..366
};

/// The process's local time now.
LocalTime LocalTimeNow();

struct TimeSlotEntry {
    int startHour = 0;
    int endHour = 0;  ///< exclusive
    int minPlayers = 0;
    int maxPlayers = 0;
};

/// The generator of the random walk, the same on every platform and library (the standard
/// library's distributions are not): SplitMix64 (Steele, Lea, Flood 2014) for the bits, and an
/// unbiased integer range by rejecting the top values that do not fill a whole range.
class CountGenerator {
public:
    explicit CountGenerator(std::uint64_t seed = 0) : m_state(seed) {}
    /// The next 64 random bits.
    std::uint64_t Next();
    /// A uniform integer from `low` to `high`, both included (low <= high).
    std::int64_t Between(std::int64_t low, std::int64_t high);

private:
    std::uint64_t m_state;
};

/// The generator's seed for a local time: day of year x 100 + hour + minute.
std::uint64_t CountSeed(const LocalTime& time);

/// The first slot with startHour <= hour < endHour, hour 0 counting as 24; nullptr when none.
const TimeSlotEntry* MatchingSlot(const std::vector<TimeSlotEntry>& slots, int hour);

/// The start count of game `index` in `slot` at `time`: a sine of the time of day in the range.
int InitialCount(int index, const TimeSlotEntry& slot, const LocalTime& time);

/// The noise bound of a new target: a tenth of the range, at least 50.
int TargetStep(const TimeSlotEntry& slot);

/// The next target of a game showing `count`: count + noise + pull to the middle + a slow wave,
/// held to the slot's range. `noise` is drawn from `generator` within +-TargetStep.
int NextTarget(int index, int count, const TimeSlotEntry& slot, const LocalTime& time, CountGenerator& generator);

/// One frame of easing: 5 % of the gap, rounded half to even; within 1 of the target it lands.
int EaseCount(int count, int target);

/// A count as shown: with `grouped`, digits grouped as `locale` groups them (12,345 in en_US);
/// otherwise plain digits.
std::string FormatCount(std::int64_t count, bool grouped, const std::locale& locale = std::locale());

}  // namespace shell
