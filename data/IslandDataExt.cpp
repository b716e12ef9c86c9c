/*
 * Answers two separate questions about an island's next upgrade: can it be paid, and which limit
 * blocks it. The first looks up the row after the current level and asks `Data::isCostsEnough`;
 * the second compares that row's limits with the island and the player's level. Neither includes
 * the other, so a step may be affordable while a limit still holds it back. Nothing is changed or
 * stored here.
 */
#include "data/IslandDataExt.h"

#include "config/ConfigExt.h"
#include "data/Data.h"
#include "data/PlaceholderText.h"

namespace {

using RowAt = const Config::IslandLevel* (*)(int islandId, int lv);

// `level` points to the member to read, so one body serves three properties. Level 4 asks for the
// row of level 5; no such row means the last level is reached, and the answer is false.
bool nextLevelAffordable(int islandId, RowAt rowAt, int IslandData::*level) {
    const IslandData* island = Data::getIslandData(islandId);
    if (!island) return false;
    const Config::IslandLevel* next = rowAt(islandId, island->*level + 1);
    return next && Data::isCostsEnough(next->levelupCosts, 1);
}

/// The first unmet limit of `row` for `island`, as its language text; empty when all are met.
std::string limitText(const Config::IslandLevel& row, const IslandData& island) {
    // The order of the tests decides which text is shown when several limits are unmet. A level
    // equal to its limit passes: with a tree limit of 10, level 9 gets the text with 10 and level
    // 10 moves on to the worker test.
    const Config::Language& texts = Config::Language::data();
    if (island.treeNumLv < row.limit_treeNum)
        return fillPlaceholder0(texts.levelUpLimit_tip_treeNumLv, row.limit_treeNum);
    if (island.workerNumLv < row.limit_workerNum)
        return fillPlaceholder0(texts.levelUpLimit_tip_workerNumLv, row.limit_workerNum);
    if (island.fruitPriceLv < row.limit_fruitPrice)
        return fillPlaceholder0(texts.levelUpLimit_tip_fruitPriceLv, row.limit_fruitPrice);
    if (island.stallLv < row.limit_stall)
        return fillPlaceholder0(texts.levelUpLimit_tip_stallLv, row.limit_stall);
    if (Data::gameData.level < row.limit_userLevel)
        return fillPlaceholder0(texts.levelUpLimit_tip_UserLv, row.limit_userLevel);
    return {};
}

// An empty text has three meanings: the limits are met, the last level is reached, or the island
// is not opened.
std::string nextLevelLimitText(int islandId, IslandProperty property, int IslandData::*level) {
    const IslandData* island = Data::getIslandData(islandId);
    if (!island) return {};
    const Config::IslandLevel* next =
        Config::IslandLevel::getGroupItem(islandId, enumName(property), island->*level + 1);
    return next ? limitText(*next, *island) : std::string();
}

}  // namespace

bool IslandDataExt::isIslandTreeNumCanLevelUp(int islandId) {
    return nextLevelAffordable(islandId, &ConfigExt::getIslandTreeNum, &IslandData::treeNumLv);
}

bool IslandDataExt::isIslandWorkerNumCanLevelUp(int islandId) {
    return nextLevelAffordable(islandId, &ConfigExt::getIslandWorkerNum, &IslandData::workerNumLv);
}

bool IslandDataExt::isIslandFruitPriceCanLevel(int islandId) {
    return nextLevelAffordable(islandId, &ConfigExt::getIslandFruitPrice, &IslandData::fruitPriceLv);
}

bool IslandDataExt::isIslandStallCanLevel(int islandId) {
    const IslandData* island = Data::getIslandData(islandId);
    if (!island || island->stallLv <= 0) return false;
    int level = island->stallLv + 1;
    int star = island->stallStar;
    // No row for the next level means the stall is at its last one. If level 20 is the last, a
    // stall at star 1 is then priced as level 20 at star 2, provided `stallMaxStar` is at least 2.
    if (!Config::IslandLevel::getGroupItem(islandId, enumName(IslandProperty::stall), level)) {
        if (island->stallStar >= Config::Const::data().stallMaxStar) return false;
        level = island->stallLv;
        star = island->stallStar + 1;
    }
    // The lookup may still find no step, which counts as not available.
    const auto step = ConfigExt::getIslandStall(islandId, level, star);
    return step && Data::isCostsEnough(step->levelupCosts, 1);
}

bool IslandDataExt::isLandHasLevelUpItem(int islandId) {
    if (!Data::getIslandData(islandId)) return false;
    return isIslandStallCanLevel(islandId) || isIslandFruitPriceCanLevel(islandId) ||
           isIslandTreeNumCanLevelUp(islandId) || isIslandWorkerNumCanLevelUp(islandId);
}

std::string IslandDataExt::getIslandTreeNumLimitDesc(int islandId) {
    return nextLevelLimitText(islandId, IslandProperty::treeNum, &IslandData::treeNumLv);
}

std::string IslandDataExt::getIslandWorkerNumLimitDesc(int islandId) {
    return nextLevelLimitText(islandId, IslandProperty::workerNum, &IslandData::workerNumLv);
}

std::string IslandDataExt::getIslandFruitPriceLimitDesc(int islandId) {
    return nextLevelLimitText(islandId, IslandProperty::fruitPrice, &IslandData::fruitPriceLv);
}

// Looks only at the next level's row, so a stall at its last level gives an empty text even when a
// star reset is open. A locked stall is checked against the row of level 1.
std::string IslandDataExt::getIslandStallLimitDesc(int islandId) {
    return nextLevelLimitText(islandId, IslandProperty::stall, &IslandData::stallLv);
}
