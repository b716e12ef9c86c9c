#pragma once

#include <optional>
#include <string>
#include <vector>

#include "config/Config.h"

namespace engine {
class Random;
}

// The game's recurring questions of the configuration tables: level rows and maximum levels of
// island and boat properties, stall values with stars, buff descriptions, parts of a price,
// the shortfall tip and the random hero draw.
class ConfigExt {
  public:
    /// The island's level row of that property, or nullptr (also for lv <= 0).
    static const Config::IslandLevel* getIslandTreeNum(int islandId, int lv);
    static const Config::IslandLevel* getIslandWorkerNum(int islandId, int lv);
    static const Config::IslandLevel* getIslandFruitPrice(int islandId, int lv);
    /// A fresh copy of the stall row with costs and value scaled by the island's star factors;
    /// none for stallLv <= 0 or when the stall row or the island's "stall" Reset row is missing.
    static std::optional<Config::IslandLevel> getIslandStall(int islandId, int stallLv, int star);
    /// The scaled stall value, 0 when there is no such stall.
    static float getIslandStallAddValue(int islandId, int lv, int star);

    static int getIslandTreeNumMaxLv(int islandId);
    static int getIslandWorkerNumMaxLv(int islandId);
    static int getIslandFruitPriceMaxLv(int islandId);
    static int getIslandStallMaxLv(int islandId);

    static const Config::BoatLevel* getBoatSpeedLv(int lv);
    static const Config::BoatLevel* getBoatmanNumLv(int lv);
    static const Config::BoatLevel* getBoatmanSpeedLv(int lv);
    static int getBoatSpeedMaxLv();
    static int getBoatmanNumMaxLv();
    static int getBoatmanSpeedMaxLv();

    static int getHeroMaxLv(int heroId);

    /// The buff's text at one hero level; empty when the buff has no row at that level.
    static std::string getBuffDesc(int buffId, int heroLv);
    /// The buff's text from heroLv to heroLv + 1; the one-level text at the last level.
    static std::string getBuffDesc_levelUp(int buffId, int heroLv);

    /// The amount of the last coin (id 1) / diamond (id 2) pair, or 0.
    static double getCoinFromProps(const std::vector<Config::IdNum_Double>& props);
    static int getCoinFromProps(const std::vector<Config::IdNum>& props);
    static double getDiamondFromProps(const std::vector<Config::IdNum_Double>& props);
    static int getDiamondFromProps(const std::vector<Config::IdNum>& props);
    /// Sum of the whole amounts of the pairs whose `Prop` row is a "Fragment".
    static int getFragmentNum(const std::vector<Config::IdNum_Double>& props);
    static int getFragmentNum(const std::vector<Config::IdNum>& props);
    /// Sum of the whole amounts of the pairs with `fragmentId`.
    static int getFragmentNum(const std::vector<Config::IdNum_Double>& props, int fragmentId);
    static int getFragmentNum(const std::vector<Config::IdNum>& props, int fragmentId);

    /// The current language's tip for a price that cannot be paid, by the kinds it contains.
    static const std::string& getCostsLessTip(const std::vector<Config::IdNum_Double>& costs);
    static const std::string& getCostsLessTip(const std::vector<Config::IdNum>& costs);

    /// A hero id drawn by the heroes' weights; 0 when there are no heroes.
    static int getRandomHeroWithWeight(engine::Random& random);

    /// Text forms used by the descriptions: a whole number (nearest, halves away from zero) and
    /// the general form (up to seven significant digits, no trailing zeros: 3, 1.5, 0.25).
    static std::string wholeNumberText(float value);
    static std::string generalText(float value);
};
