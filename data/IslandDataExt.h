#pragma once

#include <string>

/// Whether an island's next upgrade step exists and can be paid now, and which limit holds it back.
class IslandDataExt {
  public:
    static bool isIslandTreeNumCanLevelUp(int islandId);
    static bool isIslandWorkerNumCanLevelUp(int islandId);
    static bool isIslandFruitPriceCanLevel(int islandId);
    /// The next stall step is the next level at the current star, or at the last level a reset to
    /// the same level with one more star, until `Const.stallMaxStar`. A locked stall (level 0) never.
    static bool isIslandStallCanLevel(int islandId);
    /// The island's red dot: any of the four can be taken now.
    static bool isLandHasLevelUpItem(int islandId);

    static std::string getIslandTreeNumLimitDesc(int islandId);
    static std::string getIslandWorkerNumLimitDesc(int islandId);
    static std::string getIslandFruitPriceLimitDesc(int islandId);
    static std::string getIslandStallLimitDesc(int islandId);
};
