#pragma once

#include <cstdint>
#include <string>

/// The player's lifetime figures for the statistics page; saved locally under
/// "CacheKeys_StatsData", never uploaded. Islands opened and heroes owned are read from the game
/// record itself.
struct StatsData {
    double playTm = 0;        // seconds played, over every session
    double coinEarned = 0;    // coin gained in total (spending never lowers it)
    std::int64_t boxNum = 0;  // boxes the boatmen delivered onto the boats
    std::int32_t dayNum = 0;  // calendar days on which the game was played
    std::string dayStr;       // the last day counted in `dayNum`
    std::int32_t v = 0;       // save counter

    bool operator==(const StatsData&) const = default;
};
