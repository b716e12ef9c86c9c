#pragma once

#include <cstdint>
#include <string>

/// Clock and day arithmetic on the device's local wall clock (read through GameServices).
/// A time is milliseconds from 1970-01-01 00:00:00 local time; a day text is "yyyy-MM-dd".
class TimeHelper {
  public:
    static std::int64_t getCurrentMilliseSecond();
    static std::string getTodayStr();
    /// Whole seconds from now until 23:59:59 today, fraction dropped.
    static std::int64_t getTodayLeftSecond();
    /// That count as "hh:mm:ss", each part at least two digits.
    static std::string getTodayLeftTimeHHmmss();

    /// The day text of any time.
    static std::string dayText(std::int64_t localMs);
};
