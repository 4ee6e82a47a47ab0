/*
 * Runs tables of inputs and expected results through the text helpers in Common: amounts to text,
 * seconds to a timer label, an opening time to an hour and minute label, and a timer's text back
 * to seconds. The tests share no state and can run in any order. Where a test has a table, its
 * loop streams the input into the expectation, so a failing row names itself and the rows after it
 * still run.
 */
#include <gtest/gtest.h>

#include "games/common/Text.h"

namespace {

using Common::FormatTimer;
using Common::ReadTimerSeconds;
using Common::TimeReading;
using Common::TimerFormat;

TEST(PlainNumber, WritesAmountsWithoutGroupingOrTrailingZeros)
{
    // 0.1 must come out as its short form, not as the digits of its binary value, and 1000000 must
    // stay plain where a default stream would write 1e+06.
    const struct { double value; const char* text; } cases[] = {
        {0, "0"}, {30, "30"}, {12.5, "12.5"}, {12.75, "12.75"}, {0.1, "0.1"}, {10000, "10000"},
        {1000000, "1000000"}, {-5, "-5"}, {120.5, "120.5"}, {9990, "9990"},
    };
    for (const auto& c : cases) EXPECT_EQ(Common::PlainNumber(c.value), c.text) << c.value;
}

TEST(ShownNumber, ShowsAtMostSevenSignificantDigits)
{
    // The seven digits count from the first one that is not zero, so 100/3 keeps five decimals and
    // 0.00001234567 keeps eleven, without an exponent. 12345678 has eight digits: it rounds to
    // 1234568 and a zero fills the last place. 9.9999999f is already 10 as a float, and minus zero
    // loses its sign.
    const struct { float value; const char* text; } cases[] = {
        {0.0f, "0"}, {-0.0f, "0"}, {15.0f, "15"}, {12.5f, "12.5"}, {10000.0f, "10000"}, {-5.0f, "-5"},
        {5.0f / 3.0f, "1.666667"}, {6.1666665f, "6.166667"}, {35.0f / 6.0f, "5.833333"}, {0.1f, "0.1"},
        {100.0f / 3.0f, "33.33333"}, {9999999.0f, "9999999"}, {12345678.0f, "12345680"}, {0.00001234567f, "0.00001234567"},
        {9.9999999f, "10"},
    };
    for (const auto& c : cases) EXPECT_EQ(Common::ShownNumber(c.value), c.text) << c.value;
}

TEST(TwoDecimals, ShowsTheBalanceWithExactlyTwoDecimals)
{
    EXPECT_EQ(Common::TwoDecimals(12.5), "12.50");
    EXPECT_EQ(Common::TwoDecimals(0.0), "0.00");
    EXPECT_EQ(Common::TwoDecimals(100.25), "100.25");
    // An amount that rounds to zero must lose its minus sign; plain printf formatting would show
    // -0.00.
    EXPECT_EQ(Common::TwoDecimals(-0.001), "0.00");
}

TEST(FormatTimer, FollowsEachGamesLabelFormat)
{
    // A half rounds up, so 10.5 gives 11 and not the even 10. The minute formats round before they
    // split: 59.01 becomes 60 and then 01:00, where splitting first would give 00:60. Minutes do
    // not roll over into hours, so 3600 shows 60:00.
    const struct { TimerFormat format; double t; const char* text; } cases[] = {
        {TimerFormat::RoundedSeconds, 45.6, "46"},
        {TimerFormat::RoundedSeconds, 10.5, "11"},
        {TimerFormat::RoundedSeconds, 0.4, "0"},
        {TimerFormat::RoundedSeconds, 0, "0"},
        {TimerFormat::MinutesSecondsCeil, 59.01, "01:00"},
        {TimerFormat::MinutesSecondsCeil, 0.2, "00:01"},
        {TimerFormat::MinutesSecondsCeil, 3600, "60:00"},
        {TimerFormat::MinutesSecondsCeil, 0, "00:00"},
        {TimerFormat::MinutesSecondsFloor, 59.6, "00:59"},
        {TimerFormat::CeilSeconds, 12.3, "13"},
        {TimerFormat::CeilSeconds, 0.4, "1"},
        {TimerFormat::CeilSeconds, 0, "0"},
        {TimerFormat::CeilSeconds, 60.0, "60"},
    };
    for (const auto& c : cases) EXPECT_EQ(FormatTimer(c.format, c.t), c.text) << c.t;
}

TEST(HourMinuteLabel, ShowsTheOpeningTimesHoursAndMinutesOrTheTextUnchanged)
{
    // The hour loses its leading zero and the minutes keep theirs. Text that is no valid time
    // comes back as it went in: hour 25, minute 60, or a minute of one digit, which is not padded
    // to 12:05.
    const struct { const char* timeopen; const char* label; } cases[] = {
        {"14:05:00", "14:05"},
        {"09:30:00", "9:30"},
        {"00:00:59", "0:00"},
        {"2025-01-01T14:05:00Z", "14:05"},
        {"2025-06-01 07:05:00", "7:05"},
        // Without a full hh:mm:ss the whole text is read as a time.
        {"7:05", "7:05"},
        {" 23:59 ", "23:59"},
        {"7 PM", "7 PM"},
        {"", ""},
        {"25:00:00", "25:00:00"},
        {"12:60:00", "12:60:00"},
        {"12:5", "12:5"},
        {"1:02:03:04", "2:03"},  // its first hh:mm:ss is 02:03:04
    };
    for (const auto& c : cases) EXPECT_EQ(Common::HourMinuteLabel(c.timeopen), c.label) << c.timeopen;
}

TEST(ReadTimerSeconds, ReadsEachGamesTimeText)
{
    // The reading decides which shapes count. 00:45 is refused as Seconds but gives 45 as
    // SecondsOrClock; 1:00:00 is 3600 there and refused by SecondsOrMinutes; MinutesSeconds
    // insists on the colon, so 90 alone is refused.
    const struct { TimeReading reading; const char* text; std::optional<double> seconds; } cases[] = {
        {TimeReading::Seconds, "45.6", 45.6},
        {TimeReading::Seconds, "10.5", 10.5},
        {TimeReading::Seconds, " 30 ", 30.0},
        {TimeReading::Seconds, "", std::nullopt},
        {TimeReading::Seconds, "abc", std::nullopt},
        {TimeReading::Seconds, "12s", std::nullopt},
        {TimeReading::Seconds, "00:45", std::nullopt},
        // An endless or undefined time cannot be counted down.
        {TimeReading::Seconds, "inf", std::nullopt},
        {TimeReading::Seconds, "NaN", std::nullopt},
        {TimeReading::SecondsOrMinutes, "Infinity", std::nullopt},
        {TimeReading::SecondsOrClock, "00:45", 45.0},
        {TimeReading::SecondsOrClock, "1:00:00", 3600.0},
        {TimeReading::SecondsOrClock, "12:xx", std::nullopt},
        {TimeReading::SecondsOrClock, "1:2:3:4", std::nullopt},
        {TimeReading::SecondsOrMinutes, "01:30", 90.0},
        {TimeReading::SecondsOrMinutes, "45.5", 45.5},
        {TimeReading::SecondsOrMinutes, "1:00:00", std::nullopt},
        {TimeReading::MinutesSeconds, "1:30", 90.0},
        {TimeReading::MinutesSeconds, "01:05", 65.0},
        {TimeReading::MinutesSeconds, "90", std::nullopt},
    };
    // Comparing the optionals themselves keeps a refused text apart from a time of zero.
    for (const auto& c : cases) EXPECT_EQ(ReadTimerSeconds(c.reading, c.text), c.seconds) << c.text;
}

}  // namespace
