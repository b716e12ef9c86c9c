#pragma once

#include <functional>

/// The boosts and offers whose use is counted during a player's first three days, in the order of
/// the usage record.
enum class UsageRow {
    OffLine,
    UserLevelUp,
    RiverBox,
    FruitSpeed,
    FruitNum,
    WorkerSpeed,
    BoatNoCd,
    CoinDouble,
    IslandHalf,
    FreeHero,
    FreeDiamond,
    FruitPriceReset,
    StallReset,
};

/// The moments counted for each row: its entrance shown, the entrance opened, the advert button
/// pressed, the reward granted.
enum class UsageStep { EnterShow, EnterClick, AdClick, AdComplete };

/// The shop's own counters of the current registration day.
enum class ShopUsage { ShowShop, HeroBoxBuyClick, HeroBoxBuySuccess };

/// The seam through which every layer counts a use; the usage counters above the data layer install
/// it at boot. Unset (tests, a launch after the third day's record is gone) counts nothing.
struct UsageCounter {
    static inline std::function<void(UsageRow, UsageStep)> countRow;
    static inline std::function<void(ShopUsage)> countShop;

    static void count(UsageRow row, UsageStep step) {
        if (countRow) countRow(row, step);
    }
    static void count(ShopUsage usage) {
        if (countShop) countShop(usage);
    }
    static void clear() {
        countRow = nullptr;
        countShop = nullptr;
    }
};
