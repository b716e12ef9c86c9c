#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// Today's use of one boost.
struct CountItem {
    std::int32_t id = 0;
    std::int32_t count = 0;
    std::int64_t tm = 0;

    bool operator==(const CountItem&) const = default;
};

/// Per-boost daily use counters; saved under "CacheKeys_AdData".
struct AdData {
    std::string dayStr;
    std::vector<CountItem> adCountList;
    std::int32_t v = 0;

    bool operator==(const AdData&) const = default;
};
