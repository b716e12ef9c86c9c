/*
 * Decides what the island buttons may do and carries it out. A tap enters through tryUpgrade or
 * tryUnlockIsland, which check the island as it is at that moment, then either pay and change the
 * data or return an outcome for the screen to present, possibly with a completion that makes the
 * same change later without paying. Resets take another path: the caller plays the boost first and
 * then calls applyStallReset or applyFruitPriceReset, which check again and charge nothing. No
 * state is kept between calls, as levels come from Data and are changed through the data
 * controllers.
 */
#include "ui/island/IslandUpgradeRules.h"

#include "config/ConfigExt.h"
#include "config/Language.h"
#include "data/Data.h"
#include "data/GameDataCtrl.h"
#include "data/IslandDataCtrl.h"
#include "data/IslandDataExt.h"
#include "data/PlaceholderText.h"
#include "data/UserDataCtrl.h"

namespace {

/// The level a button raises, as a member of the island record.
int IslandData::*levelField(IslandUpgrade what) {
    switch (what) {
        case IslandUpgrade::StallUnlock:
        case IslandUpgrade::StallLevelUp:
            return &IslandData::stallLv;
        case IslandUpgrade::FruitPriceLevelUp:
            return &IslandData::fruitPriceLv;
        case IslandUpgrade::TreeNumLevelUp:
            return &IslandData::treeNumLv;
        case IslandUpgrade::WorkerNumLevelUp:
            return &IslandData::workerNumLv;
    }
    // Reached only by a value outside the enumerators; every case above returns.
    return &IslandData::stallLv;
}

IslandProperty propertyOf(IslandUpgrade what) {
    switch (what) {
        case IslandUpgrade::StallUnlock:
        // Unlock and level-up are two buttons on one property, the unlock being the step from
        // level 0 to 1.
        case IslandUpgrade::StallLevelUp:
            return IslandProperty::stall;
        case IslandUpgrade::FruitPriceLevelUp:
            return IslandProperty::fruitPrice;
        case IslandUpgrade::TreeNumLevelUp:
            return IslandProperty::treeNum;
        case IslandUpgrade::WorkerNumLevelUp:
            return IslandProperty::workerNum;
    }
    return IslandProperty::stall;
}

/// Whether the button has a next step at all for the island as it is now.
bool hasNextStep(const IslandData& island, IslandUpgrade what) {
    const int id = island.id;
    switch (what) {
        case IslandUpgrade::StallUnlock:
            // The config row pointer serves as the answer: null means there is no such level.
            return island.stallLv == 0 && ConfigExt::getIslandStall(id, 1, 0);
        case IslandUpgrade::StallLevelUp:
            return island.stallLv > 0 && ConfigExt::getIslandStall(id, island.stallLv + 1, island.stallStar);
        case IslandUpgrade::FruitPriceLevelUp:
            // A reset point counts as having no next step, since that level is taken through
            // applyFruitPriceReset. With an interval of 10 the paid button works from 11 to 19 and
            // refuses at 20. This is what keeps tryUpgrade from selling the level.
            return !IslandUpgradeRules::isFruitResetPoint(island.fruitPriceLv) &&
                   ConfigExt::getIslandFruitPrice(id, island.fruitPriceLv + 1);
        case IslandUpgrade::TreeNumLevelUp:
            return ConfigExt::getIslandTreeNum(id, island.treeNumLv + 1);
        case IslandUpgrade::WorkerNumLevelUp:
            return ConfigExt::getIslandWorkerNum(id, island.workerNumLv + 1);
    }
    return false;
}

bool raiseLevel(int islandId, IslandUpgrade what) {
    switch (what) {
        case IslandUpgrade::StallUnlock:
        case IslandUpgrade::StallLevelUp:
            return IslandDataCtrl::AddStallLv(islandId, 1);
        case IslandUpgrade::FruitPriceLevelUp:
            return IslandDataCtrl::AddFruitPriceLv(islandId, 1);
        case IslandUpgrade::TreeNumLevelUp:
            return IslandDataCtrl::AddTreeNumLv(islandId, 1);
        case IslandUpgrade::WorkerNumLevelUp:
            return IslandDataCtrl::AddWorkerNumLv(islandId, 1);
    }
    return false;
}

/// The change a bought step makes, whoever paid for it.
bool applyStep(int islandId, IslandUpgrade what, UpgradeScreen screen) {
    if (!raiseLevel(islandId, what)) return false;
    // Counted only once the level has really gone up, and not for the overview.
    if (screen == UpgradeScreen::IslandPanel) UserDataCtrl::AddDayLevelUpCount(1);
    return true;
}

bool hasDiamonds(const std::vector<Config::IdNum_Double>& costs) {
    for (const auto& cost : costs)
        if (cost.id == 2 && cost.num > 0) return true;
    return false;
}

}  // namespace

bool IslandUpgradeRules::isFruitResetPoint(int fruitPriceLv) {
    const int every = Config::Const::data().fruitResetPreLevelNum;
    // An interval of zero or less switches reset points off, level 0 included, and keeps the
    // modulo below from dividing by zero. With an interval of 10, levels 0, 10 and 20 are reset
    // points and 11 is not.
    if (every <= 0) return false;
    return fruitPriceLv == 0 || fruitPriceLv % every == 0;
}

bool IslandUpgradeRules::isStallAtReset(int islandId) {
    const IslandData* island = Data::getIslandData(islandId);
    if (!island || island->stallLv <= 0) return false;
    // Both halves matter: no further level at this star, and a star left to gain. With a top star
    // of 3, the last level at star 2 is a reset and the same level at star 3 is the end.
    return !ConfigExt::getIslandStall(islandId, island->stallLv + 1, island->stallStar) &&
           island->stallStar < Config::Const::data().stallMaxStar;
}

std::vector<Config::IdNum_Double> IslandUpgradeRules::nextCosts(int islandId, IslandUpgrade what) {
    const IslandData* island = Data::getIslandData(islandId);
    // hasNextStep has found the very row that each case below looks up again, which is why those
    // results are dereferenced without a check. A lookup changed here has to change there too.
    if (!island || !hasNextStep(*island, what)) return {};
    switch (what) {
        case IslandUpgrade::StallUnlock:
            return ConfigExt::getIslandStall(islandId, 1, 0)->levelupCosts;
        case IslandUpgrade::StallLevelUp:
            return ConfigExt::getIslandStall(islandId, island->stallLv + 1, island->stallStar)->levelupCosts;
        case IslandUpgrade::FruitPriceLevelUp:
            return ConfigExt::getIslandFruitPrice(islandId, island->fruitPriceLv + 1)->levelupCosts;
        case IslandUpgrade::TreeNumLevelUp:
            return ConfigExt::getIslandTreeNum(islandId, island->treeNumLv + 1)->levelupCosts;
        case IslandUpgrade::WorkerNumLevelUp:
            return ConfigExt::getIslandWorkerNum(islandId, island->workerNumLv + 1)->levelupCosts;
    }
    return {};
}

bool IslandUpgradeRules::nextLimitsMet(int islandId, IslandUpgrade what) {
    if (what == IslandUpgrade::StallUnlock) return true;
    const IslandData* island = Data::getIslandData(islandId);
    if (!island) return false;
    // The limits are asked for the level being bought, not the one held: a stall at level 4 is
    // tested for 5.
    return Data::isIslandPropertyCanLevelUp(islandId, propertyOf(what), island->*levelField(what) + 1);
}

std::string IslandUpgradeRules::limitText(int islandId, IslandUpgrade what) {
    switch (what) {
        case IslandUpgrade::StallUnlock:
            return {};
        case IslandUpgrade::StallLevelUp:
            return IslandDataExt::getIslandStallLimitDesc(islandId);
        case IslandUpgrade::FruitPriceLevelUp:
            return IslandDataExt::getIslandFruitPriceLimitDesc(islandId);
        case IslandUpgrade::TreeNumLevelUp:
            return IslandDataExt::getIslandTreeNumLimitDesc(islandId);
        case IslandUpgrade::WorkerNumLevelUp:
            return IslandDataExt::getIslandWorkerNumLimitDesc(islandId);
    }
    return {};
}

PanelOutcome IslandUpgradeRules::tryUpgrade(int islandId, IslandUpgrade what, UpgradeScreen screen) {
    const IslandData* island = Data::getIslandData(islandId);
    // Covers a locked island, the top level and a reset point alike, before any limit or price is
    // looked at.
    if (!island || !hasNextStep(*island, what)) return PanelOutcome::refused();
    // Limits go before the price, so a player who lacks both is told about the limit. The general
    // text steps in when no specific one is found, so the tip is not blank.
    if (!nextLimitsMet(islandId, what)) {
        std::string text = limitText(islandId, what);
        if (text.empty()) text = Config::Language::data().levelUpLimit_tip_levelUpLimit;
        return PanelOutcome::showTip(std::move(text));
    }
    const std::vector<Config::IdNum_Double> costs = nextCosts(islandId, what);
    if (Data::isCostsEnough(costs, 1)) {
        GameDataCtrl::payCost(costs, 1);
        applyStep(islandId, what, screen);
        return PanelOutcome::done();
    }
    // One diamond entry in the price makes the whole shortfall a diamond one, which offers no
    // completion; only prices without diamonds go on to the coin offer.
    if (hasDiamonds(costs)) return PanelOutcome::diamondLess();
    // The completion may run much later, so it takes the level along by value and looks the island
    // up anew. Tapped at level 4 and raised to 5 in the meantime, it returns false instead of
    // adding a second level.
    const int tappedAt = island->*levelField(what);
    return PanelOutcome::coinLess(Data::isCostsEnoughNum(costs, 1), [islandId, what, screen, tappedAt] {
        const IslandData* now = Data::getIslandData(islandId);
        if (!now || now->*levelField(what) != tappedAt) return false;
        return applyStep(islandId, what, screen);
    });
}

PanelOutcome IslandUpgradeRules::tryUnlockIsland(int islandId, int mustBeOpenFirst) {
    const Config::Island* row = Config::Island::get(islandId);
    // An island that already has a record is open and cannot be bought again.
    if (!row || Data::getIslandData(islandId)) return PanelOutcome::refused();
    const Config::Language& texts = Config::Language::data();
    // The order sets which tip appears: the earlier island first, then the player's level, then
    // the price.
    if (mustBeOpenFirst > 0 && !Data::getIslandData(mustBeOpenFirst))
        return PanelOutcome::showTip(texts.tips_unlockPreIslandFirst);
    if (Data::gameData.level < row->unlockLevelLimit)
        return PanelOutcome::showTip(fillPlaceholder0(texts.IslandPanel_tip_limitLv, row->unlockLevelLimit));
    // Captures the id alone and builds a fresh record when called, so the paid path and the later
    // completion open the island in the same way.
    const auto open = [islandId] {
        IslandData island;
        island.id = islandId;
        return GameDataCtrl::openIsland(island);
    };
    if (Data::isCostsEnough(row->unlockCosts, 1)) {
        GameDataCtrl::payCost(row->unlockCosts, 1);
        open();
        return PanelOutcome::done();
    }
    if (hasDiamonds(row->unlockCosts)) return PanelOutcome::diamondLess();
    return PanelOutcome::coinLess(Data::isCostsEnoughNum(row->unlockCosts, 1), open);
}

bool IslandUpgradeRules::applyStallReset(int islandId) {
    // Checked again here because the advert lies between the tap and this call, and the stall may
    // have changed by then.
    if (!isStallAtReset(islandId)) return false;
    if (!IslandDataCtrl::AddStallStar(islandId, 1)) return false;
    // Resets count towards the day on either screen, so no screen is passed in.
    UserDataCtrl::AddDayLevelUpCount(1);
    return true;
}

bool IslandUpgradeRules::applyFruitPriceReset(int islandId) {
    const IslandData* island = Data::getIslandData(islandId);
    if (!island || !isFruitResetPoint(island->fruitPriceLv)) return false;
    // hasNextStep cannot be used for this, as it refuses reset points; the row is looked up
    // directly so that the top level is not passed.
    if (!ConfigExt::getIslandFruitPrice(islandId, island->fruitPriceLv + 1)) return false;
    if (!IslandDataCtrl::AddFruitPriceLv(islandId, 1)) return false;
    UserDataCtrl::AddDayLevelUpCount(1);
    return true;
}
