#pragma once

#include <cstdint>
#include <string>

/// Facts about the player and today's counters; saved under "CacheKeys_UserData".
/// Field order is the order of the saved JSON members.
struct UserData {
    std::int64_t regTm = 0;
    std::int64_t activeTm = 0;
    std::int64_t offlineTm = 0;
    std::string uid = "0";
    std::string loginDate = "0";
    std::int32_t dayAdNum = 0;
    std::int32_t dayUseDiamond = 0;
    std::int32_t dayLevelUpCount = 0;
    /// Tutorial progress: <= 98 main tutorial running, 99..998 hero tutorial running, 999 all done.
    std::int32_t guide = 0;
    std::string lang;
    std::int32_t v = 0;

    bool operator==(const UserData&) const = default;
};
