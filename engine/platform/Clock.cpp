/*
 * Turns the system time into local milliseconds by adding the zone offset, and derives day texts
 * and the time left in a day from such counts with integer arithmetic alone. Once the offset is
 * in, nothing else consults the time zone.
 */
#include "engine/platform/Clock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine {

namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
    // Plain division rounds towards zero, which would put times before 1970 on the wrong day. For
    // -1 ms the quotient 0 is corrected to -1, giving 1969-12-31.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

struct CivilDate {
    std::int64_t year;
    unsigned month;
    unsigned day;
};

// Days since 1970-01-01 to a proleptic Gregorian date (H. Hinnant's civil_from_days).
CivilDate civilFromDays(std::int64_t z) {
    // The shifted count starts its years in March, so a leap day falls at the end of a year. Day 0
    // becomes 719468: era 4, year of era 369, day of year 306, which comes out as 1970-01-01.
    z += 719468;
    const std::int64_t era = floorDiv(z, 146097);
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    // January and February close the March-based year, so they belong to the next calendar year.
    return {static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2), m, d};
}

// Seconds east of UTC of the local zone at `utc`, daylight saving included.
std::int64_t localOffsetSeconds(std::time_t utc) {
    std::tm local{};
#if defined(_WIN32)
    localtime_s(&local, &utc);
    std::tm gm{};
    gmtime_s(&gm, &utc);
    // Both sides must use the same daylight saving flag, or the difference would lose the summer
    // hour.
    gm.tm_isdst = local.tm_isdst;
    return static_cast<std::int64_t>(std::difftime(std::mktime(&local), std::mktime(&gm)));
#else
    localtime_r(&utc, &local);
    return local.tm_gmtoff;
#endif
}

}  // namespace

std::string Clock::dayText(std::int64_t localMs) {
    CivilDate date = civilFromDays(floorDiv(localMs, kMsPerDay));
    char text[32];
    std::snprintf(text, sizeof text, "%04lld-%02u-%02u", static_cast<long long>(date.year), date.month,
                  date.day);
    return text;
}

std::int64_t Clock::secondsLeftToday() const {
    std::int64_t intoDay = nowMs() - floorDiv(nowMs(), kMsPerDay) * kMsPerDay;
    std::int64_t msToLastSecond = (kMsPerDay - 1000) - intoDay;
    // At 23:59:57.500 there are 1500 ms to the last second, so the result is 1.
    return msToLastSecond <= 0 ? 0 : msToLastSecond / 1000;
}

std::int64_t SystemClock::nowMs() const {
    auto now = std::chrono::system_clock::now();
    std::int64_t utcMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    std::time_t utcSeconds = std::chrono::system_clock::to_time_t(now);
    // The offset is looked up on each call, so the count steps forward or back when daylight
    // saving changes.
    return utcMs + localOffsetSeconds(utcSeconds) * 1000;
}

}  // namespace engine
