#pragma once

#include <cstdint>
#include <vector>

/// One opened island.
struct IslandData {
    std::int32_t id = 0;
    std::int32_t treeNumLv = 1;
    std::int32_t workerNumLv = 1;
    std::int32_t fruitPriceLv = 1;
    std::int32_t fruitPriceStar = 0;  // kept for old saves and the cloud copy; nothing reads it
    std::int32_t stallLv = 0;         // 0 while the stall is locked
    std::int32_t stallStar = 0;

    bool operator==(const IslandData&) const = default;
};

/// Where a hero stands: `islandId` is -1 for nowhere, 0 for the wharf, else the island's id.
struct HeroData {
    static constexpr std::int32_t kNowhere = -1;
    static constexpr std::int32_t kWharf = 0;

    std::int32_t id = 0;
    std::int32_t level = 1;
    std::int32_t islandId = kNowhere;

    bool operator==(const HeroData&) const = default;
};

/// One stack of hero fragments, keyed by the fragment's prop id.
struct Fragment {
    std::int32_t propId = 0;
    std::int32_t num = 1;

    bool operator==(const Fragment&) const = default;
};

/// Economy and progression; saved under "CacheKeys_GameData".
struct GameData {
    std::vector<IslandData> islandList;
    std::vector<HeroData> heroList;
    std::vector<Fragment> heroFragmentList;
    std::int32_t boatNum = 1;
    std::vector<std::int32_t> skinList;
    std::int32_t currentSkin = 1;
    std::int32_t boatmanNumLv = 1;
    std::int32_t boatmanSpeedLv = 1;
    std::int32_t boatSpeedLv = 1;
    std::int32_t diamond = 0;
    double coin = 0;
    std::int32_t level = 1;
    std::int32_t exp = 0;
    std::int32_t v = 0;

    bool operator==(const GameData&) const = default;
};
