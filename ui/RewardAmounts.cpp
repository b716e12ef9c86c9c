/*
 * Reads the level row on every call, so amounts follow the player's current level.
 */
#include "ui/RewardAmounts.h"

#include "data/Amounts.h"
#include "data/Data.h"

double RewardAmounts::levelFactor(Rate rate) {
    const auto* lv = Config::UserLevel::get(Data::gameData.level);
    if (!lv) return 1;
    return rate == Rate::Offline ? lv->coinOffline : static_cast<double>(lv->coinOfflineRate);
}

double RewardAmounts::coinScaled(const Config::IdNum_Double& prop, Rate rate) {
    // Zero and negative coin amounts pass through unscaled and unrounded.
    if (prop.id != kCoin || prop.num <= 0) return prop.num;
    return Amounts::roundHalfEven(prop.num * levelFactor(rate));
}
