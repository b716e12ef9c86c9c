#pragma once

#include <cstdint>

/// Today's use of each boost (rows of the AD table), kept in the advert record. Every call first
/// rolls the record over to today, so counts of yesterday never limit today.
class AdDataCtrl {
  public:
    /// A new day clears every count (saved with upload).
    static void refreshAd();
    /// One more grant of `adId` today, stamped now; saved with upload.
    static void addAdCount(int adId);
    static int getDayAdCount(int adId);
    /// Local milliseconds of the last grant of `adId`, 0 when none today.
    static std::int64_t getDayAdPreTm(int adId);

    /// The row's own gate: under today's limit and its cooldown over since the last grant.
    /// False for an unknown row.
    static bool isAvailable(int adId);
    /// Seconds until the row's cooldown is over (0 when it is over or unknown).
    static double cooldownLeft(int adId);
};
