/*
 * Turns an island's levels, the config rows and the player's means into IslandRowView values,
 * which a panel then copies onto its nodes. Each row builder follows one path: find the island
 * record, look up the config row one level higher, and choose the button, price, grey look and
 * text from what it finds. The tree and worker rows share one builder, while stall and fruit price
 * have separate ones per screen because their reset steps look different there. Nothing here pays
 * or changes a level; limits, prices and reset points are asked of IslandUpgradeRules, so what a
 * row shows follows the same rules as a tap.
 */
#include "ui/island/IslandRowViews.h"

#include <cmath>
#include <cstdio>

#include "config/ConfigExt.h"
#include "config/ExtConfig.h"
#include "config/Language.h"
#include "data/Data.h"
#include "data/IslandDataExt.h"
#include "framework/StrHelper.h"
#include "ui/island/IslandUpgradeRules.h"

namespace {

const Config::Language& texts() {
    return Config::Language::data();
}

std::string fill(const std::string& format, std::vector<std::string> args) {
    return ExtConfig::JoinArgs(format, args);
}

// Goes through float, which holds whole numbers exactly up to 16,777,216; larger values may lose
// their last digits.
std::string whole(double value) {
    return ConfigExt::wholeNumberText(static_cast<float>(value));
}

double stallValue(int islandId, int level, int star) {
    return ConfigExt::getIslandStallAddValue(islandId, level, star);
}

/// Full when there is nothing more to fill towards; `part / whole` otherwise.
float ratio(double part, double whole) {
    // Keeps the division away from zero; an empty range counts as a full bar. Otherwise the result
    // is held within 0 and 1: 3 of 4 gives 0.75, -1 of 10 gives 0, 12 of 10 gives 1.
    if (whole <= 0) return 1;
    const double r = part / whole;
    return static_cast<float>(r < 0 ? 0 : (r > 1 ? 1 : r));
}

/// What differs between the tree and the worker rows.
struct CountRowKind {
    // Pointers to functions and members let countRow read either property without branching on
    // which one it has. The entries of one constant must all belong to the same property, or the
    // row would mix, say, tree levels with worker prices.
    IslandUpgrade upgrade;
    const Config::IslandLevel* (*rowAt)(int islandId, int level);
    int (*maxLevel)(int islandId);
    std::int32_t IslandData::*level;
    std::string Config::Language::*label;
    std::string Config::Language::*panelValue;     // the island panel's value text
    std::string Config::Language::*overviewValue;  // the overview's
};

const CountRowKind kTreeRow{IslandUpgrade::TreeNumLevelUp,
                            &ConfigExt::getIslandTreeNum,
                            &ConfigExt::getIslandTreeNumMaxLv,
                            &IslandData::treeNumLv,
                            &Config::Language::IslandPanel_tip_treeNumLvUp,
                            &Config::Language::IslandLvPanel_value_treeNumLvUp,
                            &Config::Language::IslandPanel_value_treeNumLvUp};
const CountRowKind kWorkerRow{IslandUpgrade::WorkerNumLevelUp,
                              &ConfigExt::getIslandWorkerNum,
                              &ConfigExt::getIslandWorkerNumMaxLv,
                              &IslandData::workerNumLv,
                              &Config::Language::IslandPanel_tip_workerNumLvUp,
                              &Config::Language::IslandLvPanel_value_workerNumLvUp,
                              &Config::Language::IslandPanel_value_workerNumLvUp};

/// The level-up form shared by the tree and worker rows of both screens.
IslandRowView countRow(int islandId, const CountRowKind& kind, bool overview) {
    const IslandData* island = Data::getIslandData(islandId);
    // Without an island record even the label stays empty, unlike the stall and fruit price rows,
    // which set theirs first.
    if (!island) return {};
    const int level = island->*kind.level;
    IslandRowView view;
    view.label = texts().*kind.label;
    const Config::IslandLevel* now = kind.rowAt(islandId, level);
    // Config rows describe the level they lead to: the row at level + 1 holds both the price of
    // the next step and the value it gives. No such row means the top is reached.
    const Config::IslandLevel* next = kind.rowAt(islandId, level + 1);
    const double current = now ? now->propertyValue : 0;
    if (!next) {
        view.max = true;
        view.bar = 1;
        view.value = whole(current);
        return view;
    }
    view.button = IslandRowView::Button::LevelUp;
    view.costs = next->levelupCosts;
    const bool affordable = Data::isCostsEnough(view.costs, 1);
    // Grey covers two separate causes, a price too high or a limit not met. `clickable` is left
    // true, so a tap can still go on to tryUpgrade and be told which one it is.
    view.grey = !affordable || !IslandUpgradeRules::nextLimitsMet(islandId, kind.upgrade);
    view.value = fill(texts().*(overview ? kind.overviewValue : kind.panelValue),
                      {whole(current), whole(next->propertyValue)});
    const int maxLv = kind.maxLevel(islandId);
    // The panel counts the steps taken above level 1, the overview the level itself. At level 3
    // with a top level of 10 the panel's bar is 0.2 and the overview's 0.3; at level 0 the panel's
    // -1 is clamped to 0.
    view.bar = overview ? ratio(level, maxLv) : ratio(level - 1, maxLv);
    return view;
}

}  // namespace

std::string IslandRowViews::stallPercentWhole(double value) {
    // Gives the bare number: 0.25 becomes 25. The percent sign has to come from the text it is
    // filled into or from the caller.
    return whole(value * 100);
}

std::string IslandRowViews::stallPercentTwoDecimals(double value) {
    // Scaled to hundredths of a percent so that rounding to a whole number keeps two decimals.
    // 0.03125 gives 312.5, which rounds to the even 312 and reads 3.12%.
    const double scaled = value * 100 * 100;
    const double rounded = std::nearbyint(scaled) / 100;  // the default rounding mode: halves to even
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", rounded);
    std::string text = buffer;
    // 12.50 reads 12.5, 12.00 reads 12.
    while (!text.empty() && text.back() == '0') text.pop_back();
    // The point stops the loop above, so zeros of the whole part survive: 0.1 is printed as 10.00,
    // cut to "10." and ends as 10%.
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text + "%";
}

int IslandRowViews::panelStallPictureStar(int islandId) {
    const IslandData* island = Data::getIslandData(islandId);
    if (!island || island->stallLv <= 0) return -1;
    return island->stallStar;
}

IslandRowView IslandRowViews::panelStall(int islandId) {
    IslandRowView view;
    view.label = texts().IslandPanel_tip_stallLvUp;
    const IslandData* island = Data::getIslandData(islandId);
    if (!island) return view;
    const int rows = ConfigExt::getIslandStallMaxLv(islandId);
    // An unbuilt stall is priced and valued as level 1 at star 0, the row its purchase leads to.
    // Grey looks at the price alone because the unlock has no limits, and the bar stays at 0.
    if (island->stallLv <= 0) {
        view.button = IslandRowView::Button::Unlock;
        view.costs = IslandUpgradeRules::nextCosts(islandId, IslandUpgrade::StallUnlock);
        view.grey = !Data::isCostsEnough(view.costs, 1);
        view.value =
            fill(texts().IslandLvPanel_value_stallLv0, {stallPercentWhole(stallValue(islandId, 1, 0))});
        return view;
    }
    const double current = stallValue(islandId, island->stallLv, island->stallStar);
    // Looked up at the current star, as each star has its own run of levels. A missing row
    // therefore means the end of this star's levels, not yet the end of the stall.
    if (ConfigExt::getIslandStall(islandId, island->stallLv + 1, island->stallStar)) {
        view.button = IslandRowView::Button::LevelUp;
        view.costs = IslandUpgradeRules::nextCosts(islandId, IslandUpgrade::StallLevelUp);
        view.grey = !Data::isCostsEnough(view.costs, 1) ||
                    !IslandUpgradeRules::nextLimitsMet(islandId, IslandUpgrade::StallLevelUp);
        view.value = fill(texts().IslandLvPanel_value_stallLvUp,
                          {stallPercentWhole(current),
                           stallPercentWhole(stallValue(islandId, island->stallLv + 1, island->stallStar))});
        // Level 5 of 20 rows fills a quarter.
        view.bar = ratio(island->stallLv, rows);
        return view;
    }
    view.bar = 1;
    // Last level of the star with stars left: the bar is full, yet `max` stays false because a
    // reset follows. The reset goes through a boost, so no costs are set, and the text shows the
    // rate it adds, 0.5 reading as 50.
    if (IslandUpgradeRules::isStallAtReset(islandId)) {
        view.button = IslandRowView::Button::Reset;
        const Config::Reset* reset = Config::Reset::getGroupItem(islandId, "stall");
        view.value = fill(texts().levelUpLimit_tip_reset, {whole(reset ? reset->resetAddRate * 100.0 : 0.0)});
        return view;
    }
    view.max = true;
    view.value = fill(texts().IslandLvPanel_value_stallLv0, {stallPercentWhole(current)});
    return view;
}

IslandRowView IslandRowViews::panelFruitPrice(int islandId) {
    IslandRowView view;
    view.label = texts().IslandPanel_tip_fruitPriceLvUp;
    const IslandData* island = Data::getIslandData(islandId);
    if (!island) return view;
    const int level = island->fruitPriceLv;
    const Config::IslandLevel* now = ConfigExt::getIslandFruitPrice(islandId, level);
    const Config::IslandLevel* next = ConfigExt::getIslandFruitPrice(islandId, level + 1);
    const double current = now ? now->propertyValue : 0;
    // Tested before the reset point, so a top level that happens to be a multiple of the reset
    // interval shows as finished instead of offering a reset that leads nowhere.
    if (!next) {
        view.max = true;
        view.bar = 1;
        view.value = StrHelper::num2str_5(current);
        return view;
    }
    view.value = fill(texts().IslandLvPanel_value_fruitPriceLvUp,
                      {StrHelper::num2str_5(current), StrHelper::num2str_5(next->propertyValue)});
    // No costs and no grey here: the panel takes this level through an advert rather than a
    // payment.
    if (IslandUpgradeRules::isFruitResetPoint(level)) {
        view.button = IslandRowView::Button::Reset;
        view.bar = 1;
        return view;
    }
    const int every = Config::Const::data().fruitResetPreLevelNum;
    view.button = IslandRowView::Button::LevelUp;
    view.costs = next->levelupCosts;
    view.grey = !Data::isCostsEnough(view.costs, 1) ||
                !IslandUpgradeRules::nextLimitsMet(islandId, IslandUpgrade::FruitPriceLevelUp);
    // Progress towards the next reset point. With an interval of 10, level 11 gives 0 of 9, level
    // 19 gives 8 of 9, and level 20 has already returned above with a full bar. The test on
    // `every` also keeps a zero interval out of the modulo.
    view.bar = every > 1 ? ratio((level - 1) % every, every - 1) : 1;
    return view;
}

IslandRowView IslandRowViews::panelTreeNum(int islandId) {
    return countRow(islandId, kTreeRow, false);
}

IslandRowView IslandRowViews::panelWorkerNum(int islandId) {
    return countRow(islandId, kWorkerRow, false);
}

IslandRowView IslandRowViews::reviewStall(int islandId) {
    IslandRowView view;
    view.label = texts().IslandPanel_tip_stallLvUp;
    const IslandData* island = Data::getIslandData(islandId);
    if (!island) return view;
    // Same choice as panelStall, but the value carries up to two decimals and its own percent
    // sign, so it needs no surrounding text.
    if (island->stallLv <= 0) {
        view.button = IslandRowView::Button::Unlock;
        view.costs = IslandUpgradeRules::nextCosts(islandId, IslandUpgrade::StallUnlock);
        view.grey = !Data::isCostsEnough(view.costs, 1);
        view.value = stallPercentTwoDecimals(stallValue(islandId, 1, 0));
        return view;
    }
    const double current = stallValue(islandId, island->stallLv, island->stallStar);
    if (ConfigExt::getIslandStall(islandId, island->stallLv + 1, island->stallStar)) {
        view.button = IslandRowView::Button::LevelUp;
        view.costs = IslandUpgradeRules::nextCosts(islandId, IslandUpgrade::StallLevelUp);
        view.grey = !Data::isCostsEnough(view.costs, 1) ||
                    !IslandUpgradeRules::nextLimitsMet(islandId, IslandUpgrade::StallLevelUp);
        // Unlike in the panel, a greyed button is dead here, whether the price or a limit is the
        // cause.
        view.clickable = !view.grey;
        view.value = fill(texts().IslandPanel_value_stallLvUp,
                          {stallPercentWhole(current),
                           stallPercentWhole(stallValue(islandId, island->stallLv + 1, island->stallStar))});
        return view;
    }
    // Shows what the reset leads to instead of the added rate: from the present value to that of
    // level 1 at the next star.
    if (IslandUpgradeRules::isStallAtReset(islandId)) {
        view.button = IslandRowView::Button::Reset;
        view.value = fill(
            texts().IslandPanel_value_stallLvUp,
            {stallPercentWhole(current), stallPercentWhole(stallValue(islandId, 1, island->stallStar + 1))});
        return view;
    }
    view.max = true;
    // No text template is used at the top, so the sign is added by hand.
    view.value = stallPercentWhole(current) + "%";
    return view;
}

IslandRowView IslandRowViews::reviewFruitPrice(int islandId) {
    IslandRowView view;
    view.label = texts().IslandPanel_tip_fruitPriceLvUp;
    const IslandData* island = Data::getIslandData(islandId);
    if (!island) return view;
    const int level = island->fruitPriceLv;
    const Config::IslandLevel* now = ConfigExt::getIslandFruitPrice(islandId, level);
    const Config::IslandLevel* next = ConfigExt::getIslandFruitPrice(islandId, level + 1);
    const double current = now ? now->propertyValue : 0;
    if (!next) {
        view.max = true;
        view.value = StrHelper::num2str_5(current);
        return view;
    }
    view.value = fill(texts().IslandPanel_value_fruitPriceLvUp,
                      {StrHelper::num2str_5(current), StrHelper::num2str_5(next->propertyValue)});
    // Set before the reset test because here, unlike in the panel, the breach button shows a price
    // as well.
    view.costs = next->levelupCosts;
    const bool affordable = Data::isCostsEnough(view.costs, 1);
    if (IslandUpgradeRules::isFruitResetPoint(level)) {
        view.button = IslandRowView::Button::Breach;
        view.grey =
            !affordable || !IslandUpgradeRules::nextLimitsMet(islandId, IslandUpgrade::FruitPriceLevelUp);
        view.clickable = !view.grey;
        return view;
    }
    view.button = IslandRowView::Button::LevelUp;
    // A plain level-up greys on the price alone; unmet limits are left to tryUpgrade, which names
    // them.
    view.grey = !affordable;
    return view;
}

IslandRowView IslandRowViews::reviewTreeNum(int islandId) {
    return countRow(islandId, kTreeRow, true);
}

IslandRowView IslandRowViews::reviewWorkerNum(int islandId) {
    return countRow(islandId, kWorkerRow, true);
}

bool IslandRowViews::reviewRedDot(int islandId) {
    if (const IslandData* island = Data::getIslandData(islandId)) {
        // The data's own verdict comes first; the tests below can only take the dot away. A stall
        // at its last level waiting for a reset does not count as below its top, nor does a fruit
        // price at a reset point.
        if (!IslandDataExt::isLandHasLevelUpItem(islandId)) return false;
        const bool stallBelowTop = island->stallLv < ConfigExt::getIslandStallMaxLv(islandId);
        const bool fruitBelowTop = island->fruitPriceLv < ConfigExt::getIslandFruitPriceMaxLv(islandId) &&
                                   !IslandUpgradeRules::isFruitResetPoint(island->fruitPriceLv);
        return stallBelowTop || fruitBelowTop;
    }
    // Reached only for an island without a record, that is a locked one.
    const Config::Island* row = Config::Island::get(islandId);
    // The unlock button shows from the island's level on, and so does its dot.
    return row && Data::gameData.level >= row->unlockLevelLimit && Data::isCostsEnough(row->unlockCosts, 1);
}
