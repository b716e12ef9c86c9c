#pragma once

#include <cstdint>
#include <string_view>

/// Keeps the lifetime figures of the statistics page in `Data::statsData`. The counters change
/// in memory as the game plays; the record is saved with the periodic activity stamp, when the
/// game goes to the background and when it loads (so a kill loses seconds of figures at most).
class StatsDataCtrl {
  public:
    /// Loads the record (or starts a new one) and counts `today` as a day played.
    static void load(std::string_view today);
    /// Counts `today` when it is a day not counted yet (a new calendar day while playing).
    static void noteDay(std::string_view today);
    static void addPlayTime(double seconds);
    /// Coin gained; spending and non-positive amounts are not counted.
    static void addCoinEarned(double num);
    /// One box delivered onto a boat.
    static void addBox();
    static void save();

    static double playSeconds();
    static double coinEarned();
    static std::int64_t boxesDelivered();
    static int islandsOpened();
    static int heroesOwned();
    static int daysSignedIn();
};
