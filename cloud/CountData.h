#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// The usage counters of a player's first three days; saved under "Count_data" and copied to the
/// cloud. Field order is the order of the JSON members.
struct CountData {
    /// How often a boost or offer was shown, opened, pressed and granted.
    struct AdItem {
        std::int32_t enterShow = 0;
        std::int32_t enterClick = 0;
        std::int32_t adClick = 0;
        std::int32_t adComplete = 0;
        bool operator==(const AdItem&) const = default;
    };
    struct ShopItem {
        std::int32_t buyClick = 0;
        std::int32_t buySuccess = 0;
        bool operator==(const ShopItem&) const = default;
    };
    struct ShopDayItem {
        std::int32_t showShop = 0;
        ShopItem heroBoxDiamond;
        bool operator==(const ShopDayItem&) const = default;
    };
    struct YangAdItem {
        std::int32_t enterShow = 0;
        std::int32_t enterClick = 0;
        std::int32_t adShow = 0;
        std::int32_t adClick = 0;
        bool operator==(const YangAdItem&) const = default;
    };
    struct YangDayItem {
        YangAdItem ad_sheepReceive;
        YangAdItem ad_sheepMoveOut;
        YangAdItem ad_sheepBack;
        YangAdItem ad_sheepReset;
        bool operator==(const YangDayItem&) const = default;
    };

    std::int64_t regNow = 0;
    std::int32_t guide = 0;
    std::vector<std::int32_t> loginDay = {1, 0, 0};
    AdItem adOffLine;
    AdItem adUserLevelUp;
    AdItem adRiverBox;
    AdItem adFruitSpeed;
    AdItem adFruitNum;
    AdItem adWorkerSpeed;
    AdItem adBoatNoCd;
    AdItem adCoinDouble;
    AdItem adIslandHalf;
    AdItem adFreeHero;
    AdItem adFreeDiamond;
    AdItem adFruitPriceReset;
    AdItem adStallReset;
    std::int32_t islandNum = 1;
    std::vector<std::int32_t> islandStallStars;
    std::vector<std::int32_t> islandStallLevels;
    std::vector<std::int32_t> islandFruitPrices;
    std::vector<std::int32_t> islandFruitNums;
    std::vector<std::int32_t> islandWorkerNums;
    std::int32_t boatNum = 0;
    std::int32_t boatSpeedLevel = 1;
    std::int32_t boatmanSpeed = 1;
    std::int32_t boatmanNum = 1;
    std::vector<std::int32_t> taskShow;
    std::vector<std::int32_t> taskStay;
    std::vector<std::int32_t> taskComplete;
    std::vector<std::int32_t> taskNoReward;
    std::vector<std::int32_t> day1TaskComlete;
    std::vector<std::int32_t> day2TaskComlete;
    std::vector<std::int32_t> day3TaskComlete;
    ShopDayItem shopDay1;
    ShopDayItem shopDay2;
    ShopDayItem shopDay3;
    YangDayItem yangDay1;
    YangDayItem yangDay2;
    YangDayItem yangDay3;

    bool operator==(const CountData&) const = default;
};

/// Compact JSON, members in field order.
std::string toJson(const CountData& record);
/// A missing member keeps its start value; a member of the wrong kind makes the whole text
/// unreadable (false, `out` untouched, `error` names the path).
bool fromJson(std::string_view text, CountData& out, std::string& error);
