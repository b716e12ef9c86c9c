#pragma once

#include <cstdint>

/// The highest time the game has seen on the device's clock, kept in the settings store. Time away
/// is measured from it rather than from the last activity stamp, so a clock moved forward and back
/// again cannot pay the same absence twice, and a clock set back earns nothing until it has caught
/// up with what the game already saw.
class SeenTime {
  public:
    static constexpr const char* kKey = "CacheKey_HighestTm";

    /// The highest time seen so far; 0 when none was recorded (or the stored one is not sane).
    static std::int64_t highest();
    /// Remembers `now` when it is later than anything seen before.
    static void observe(std::int64_t now);
    /// Whole seconds between the later of `activeTm` and the highest time seen, and `now`;
    /// negative when the clock stands before them. Never overflows.
    static std::int64_t awaySeconds(std::int64_t activeTm, std::int64_t now);
};
