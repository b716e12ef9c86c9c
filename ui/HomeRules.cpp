/*
 * Answers the red-dot questions from current game data and config tables, storing no result, so
 * each call reflects the state at that moment.
 */
#include "ui/HomeRules.h"

#include <algorithm>

#include "config/ConfigTypes.h"
#include "data/Data.h"
#include "data/IslandDataExt.h"
#include "ui/shop/FreeBoxRules.h"

bool HomeRules::islandDot() {
    for (const IslandData& island : Data::gameData.islandList)
        if (IslandDataExt::isLandHasLevelUpItem(island.id)) return true;
    // Owned islands are checked without the config; the unlock check needs its rows.
    if (!Config::data) return false;
    // The next island in order is the one the player can unlock (the ones after it wait for it).
    for (const Config::Island& row : Config::data->Island) {
        if (Data::getIslandData(row.id)) continue;
        // Returns for the first island not yet owned, whatever the answer, so a later affordable
        // island never lights the dot.
        return Data::gameData.level >= row.unlockLevelLimit && Data::isCostsEnough(row.unlockCosts, 1);
    }
    return false;
}

bool HomeRules::signDot() {
    // One day missing either claim is enough; an empty record gives false.
    return std::any_of(Data::signData.days.begin(), Data::signData.days.end(),
                       [](const SignDayData& d) { return !d.geted || !d.getedAd; });
}

bool HomeRules::shopDot() {
    return FreeBoxRules::ready(FreeBoxRules::Kind::Hero) || FreeBoxRules::ready(FreeBoxRules::Kind::Diamond);
}

float HomeRules::shopDotInterval() {
    const auto* hero = Config::AD::get(kAdHeroBoxId);
    const auto* diamond = Config::AD::get(kAdDiamondBoxId);
    int cd = 0;
    if (hero && diamond)
        cd = std::min(hero->cd, diamond->cd);
    else if (hero || diamond)
        cd = hero ? hero->cd : diamond->cd;
    // Cooldowns of 120 and 300 give 120; with one row missing the other decides, and with both
    // missing the result is 1.
    return static_cast<float>(std::max(cd, 1));
}
