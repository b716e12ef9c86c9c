#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SignDayData {
    std::string dayStr;
    bool geted = false;
    bool getedAd = false;

    bool operator==(const SignDayData&) const = default;
};

/// The seven-day sign-in; saved under "CacheKeys_SignData". It has no save counter.
struct SignData {
    std::vector<SignDayData> days;  // at most seven, oldest first
    std::int32_t count = 0;

    bool operator==(const SignData&) const = default;
};
