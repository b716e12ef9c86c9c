/*
 * Checks how local milliseconds turn into a date text and into the seconds left in the day, using
 * tables of edge values. The table tests pass in local time directly, so they do not depend on the
 * machine's time zone. The system clock test changes TZ for the whole process and puts the old
 * value back.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

#include "engine/platform/Clock.h"

using namespace engine;

namespace {

constexpr std::int64_t kDay = 86'400'000;
// 60LL widens the sum to 64 bits. For example, ms(23, 59, 58) is 86,398,000.
constexpr std::int64_t ms(int h, int m, int s, int milli = 0) {
    return ((h * 60LL + m) * 60 + s) * 1000 + milli;
}

struct DayCase {
    std::int64_t localMs;
    const char* day;
};

// The -1 row needs division that rounds down: rounding toward zero would give 1970-01-01.
const DayCase kDays[] = {
    {0, "1970-01-01"},
    {kDay - 1, "1970-01-01"},
    {kDay, "1970-01-02"},
    {-1, "1969-12-31"},
    {951'782'400'000, "2000-02-29"},  // leap day of a century leap year
    {1'709'164'800'000 + ms(23, 59, 59, 999), "2024-02-29"},
    {1'798'675'200'000, "2026-12-31"},
    {4'102'444'800'000, "2100-01-01"},
};

struct LeftCase {
    std::int64_t intoDay;
    std::int64_t left;
};

// At noon 86399 - 43200 leaves 43199, and half a second into the day 86398.5 drops to 86398.
const LeftCase kLeft[] = {
    {ms(0, 0, 0), 86399},     {ms(0, 0, 0, 500), 86398}, {ms(12, 0, 0), 43199},    {ms(23, 59, 58), 1},
    {ms(23, 59, 58, 600), 0}, {ms(23, 59, 59, 400), 0},  {ms(23, 59, 59, 999), 0},
};

}  // namespace

TEST(Clock, DayTextIsTheLocalDate) {
    for (const DayCase& c : kDays) EXPECT_EQ(Clock::dayText(c.localMs), c.day) << c.localMs;
}

TEST(Clock, SecondsLeftTodayCountsWholeSecondsToTheLastSecond) {
    const std::int64_t someDay = 1'766'448'000'000;  // 2025-12-23 00:00 local
    for (const LeftCase& c : kLeft) {
        ManualClock clock(someDay + c.intoDay);
        EXPECT_EQ(clock.secondsLeftToday(), c.left) << c.intoDay;
        EXPECT_EQ(clock.todayText(), "2025-12-23");
    }
}

TEST(Clock, SystemClockAddsTheLocalZoneOffset) {
    // POSIX "UTC-3" means three hours east of UTC.
    const char* saved = std::getenv("TZ");
    // Copied, because the setenv call below may invalidate the pointer from getenv.
    std::string previous = saved ? saved : "";
    setenv("TZ", "UTC-3", 1);
    tzset();
    SystemClock clock;
    std::int64_t utc = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
    std::int64_t offset = clock.nowMs() - utc;
    if (saved)
        setenv("TZ", previous.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    EXPECT_NEAR(static_cast<double>(offset), 3 * 3600 * 1000.0, 1000.0);
}
