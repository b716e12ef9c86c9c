#pragma once

#include <cstdint>

/// Today's use of each boost (rows of the AD table), kept in the advert record. Every call first
/// rolls the record over to today, so counts of yesterday never limit today.
class AdDataCtrl {
  public:
    /// A new day clears every count (saved with upload). A day earlier than the record's (the
    /// clock set back) changes nothing.
    static void refreshAd();
    /// One more grant of `adId` today, stamped now; saved with upload.
    static void addAdCount(int adId);
    static int getDayAdCount(int adId);
    /// Local milliseconds of the last grant of `adId`, 0 when none today.
    static std::int64_t getDayAdPreTm(int adId);

    /// The row's own gate: under today's limit and its cooldown over since the last grant.
    /// False for an unknown row.
    static bool isAvailable(int adId);
    /// Seconds until the row's cooldown is over: 0 when it is over or unknown, never more than the
    /// row's `cd`. After a grant of this launch it counts seconds of play, whatever the clock does;
    /// after an earlier launch's, the wall clock.
    static double cooldownLeft(int adId);
    /// Drops the play times of this launch's grants (a new game in one process, tests).
    static void forgetPlayTimes();
};
