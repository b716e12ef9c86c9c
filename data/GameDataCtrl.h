#pragma once

#include <vector>

#include "config/Config.h"
#include "data/GameData.h"

/// Every change of coin, diamonds, fragments, experience, level, boats, skins and opened islands.
/// Each operation changes the game record, fires its event and saves (locally, or with upload where
/// the change is one the player must not lose to a reinstall). Refusals are return values.
class GameDataCtrl {
  public:
    /// Non-finite amounts are refused (logged): they would make the saved record unreadable. Coin
    /// never goes below 0.
    static void addCoin(double num);
    static bool useCoin(double num);
    static void addDiamond(int num);
    static bool useDiamond(int num);
    static void addFragment(int propId, int num);
    static void addFragmentWithHeroId(int heroId, int num);
    static bool useFragment(int propId, int num);

    /// Spends each pair on its own (coin rounded down, diamonds and fragments fraction dropped);
    /// a refused pair is skipped, nothing is undone. Check `Data::isCostsEnough` first.
    static void payCost(const std::vector<Config::IdNum_Double>& costs, double payScale = 1);
    static void payCost(const std::vector<Config::IdNum>& costs, double payScale = 1);
    static void payCost(const Config::IdNum_Double& cost, double payScale = 1);
    static void payCost(const Config::IdNum& cost, double payScale = 1);

    /// Grants each pair: coin half to even (times the level's `coinOfflineRate` when `isCoinScale`),
    /// diamonds, fragments and activity fraction dropped, a hero prop gains that hero.
    static void addReward(const std::vector<Config::IdNum_Double>& rewards, double scale, bool isCoinScale);
    static void addReward(const std::vector<Config::IdNum>& rewards, double scale, bool isCoinScale);
    /// One pair; returns what the player got of it (coin, diamonds, shards or points as counted,
    /// 1 for a hero, 0 for what is not granted here).
    static double addReward(const Config::IdNum_Double& item, double scale, bool isCoinScale);
    static double addReward(const Config::IdNum& item, double scale, bool isCoinScale);

    static void addExp(int num);
    static void addUserLevel(int num);
    static void addBoatSpeedLv(int num);
    static void addBoatmanNumLv(int num);
    static void addBoatmanSpeedLv(int num);
    /// Returns whether the skin was new.
    static bool addSkin(int skinId);
    static void setCurrentSkin(int skinId);
    /// Returns whether the island was newly opened.
    static bool openIsland(const IslandData& data);
    static void addBoatNum(int num);

    /// The current boat speed: the "boatSpeed" level value plus the base speed.
    static float boatMoveSpeedAt(int boatSpeedLv);
};
