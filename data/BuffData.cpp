/*
 * Adds up buff values for one hero at a given level or for all owned skins. Two visitor templates
 * walk the configuration rows, and each getter picks a buff type and a way to combine the rows it
 * is handed. The skin getters read the shared game record, so they reflect its contents at the
 * moment of the call. Two getters also note whether any row matched and answer a negative marker
 * if none did.
 */
#include "data/BuffData.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "config/Config.h"
#include "data/Data.h"
#include "data/DataEnums.h"

namespace {

/// Calls `visit(row)` for each of the hero's buff rows of `type` at `heroLv`.
template <class Visit>
void forHeroBuffs(int heroId, int heroLv, BuffType type, Visit visit) {
    if (heroId <= 0) return;
    const Config::Hero* hero = Config::Hero::get(heroId);
    // An id without a configuration row visits nothing, so callers see the same result as for a
    // hero without buffs.
    if (!hero) return;
    const std::string_view typeName = enumName(type);
    for (int buffId : hero->HeroBuffList) {
        const Config::Buff* row = Config::Buff::getGroupItem(buffId, heroLv);
        if (row && row->type == typeName) visit(*row);
    }
}

/// Calls `visit(row)` for each level-1 buff row of `type` of every owned skin, each skin once.
template <class Visit>
void forSkinBuffs(BuffType type, Visit visit) {
    const std::string_view typeName = enumName(type);
    const std::vector<std::int32_t>& skins = Data::gameData.skinList;
    for (auto it = skins.begin(); it != skins.end(); ++it) {
        const int skinId = *it;
        // Searches only the entries before this one: in 5, 7, 5 the second 5 is found at the first
        // position and skipped. This keeps the list order and needs no extra container.
        if (std::find(skins.begin(), it, skinId) != it) continue;  // listed before: counted already
        for (const Config::Buff* row : Config::Buff::getGroup(skinId))
            if (row->level == 1 && row->type == typeName) visit(*row);
    }
}

float heroSum(int heroId, int heroLv, BuffType type) {
    float sum = 0;
    forHeroBuffs(heroId, heroLv, type, [&](const Config::Buff& row) { sum += row.value; });
    return sum;
}

float skinSum(BuffType type) {
    float sum = 0;
    forSkinBuffs(type, [&](const Config::Buff& row) { sum += row.value; });
    return sum;
}

}  // namespace

int BuffData::getHeroBuffValue_FruitNum(int heroId, int heroLv) {
    int sum = 0;
    // Each value is cut to a whole number before it is added, so 1.5 and 1.5 give 2, not 3.
    forHeroBuffs(heroId, heroLv, BuffType::fruitNum,
                 [&](const Config::Buff& row) { sum += static_cast<int>(std::trunc(row.value)); });
    return sum;
}

float BuffData::getHeroBuffValue_FruitPrice(int heroId, int heroLv) {
    return heroSum(heroId, heroLv, BuffType::fruitPrice);
}

float BuffData::getHeroBuffValue_FruitGrowupSpeed(int heroId, int heroLv) {
    return heroSum(heroId, heroLv, BuffType::fruitGrowupSpeed);
}

float BuffData::getHeroBuffValue_ManSpeed(int heroId, int heroLv) {
    return heroSum(heroId, heroLv, BuffType::manSpeed);
}

BuffData::ValueRate BuffData::getHeroBuffValue_SellRatePriceScale(int heroId, int heroLv) {
    ValueRate sum;
    // Value and rate are summed separately over the same rows; combining them is left to the
    // caller.
    forHeroBuffs(heroId, heroLv, BuffType::sellRatePriceScale, [&](const Config::Buff& row) {
        sum.value += row.value;
        sum.rate += row.rate;
    });
    return sum;
}

float BuffData::getHeroBuffValue_IntervalAward(int heroId, int heroLv) {
    bool found = false;
    float sum = 0;
    forHeroBuffs(heroId, heroLv, BuffType::intervalAward, [&](const Config::Buff& row) {
        found = true;
        sum += row.value;
    });
    // The flag tells "no matching row" from rows that add up to 0; the latter are answered as 0.
    return found ? sum : -1.0f;
}

float BuffData::getBoatBuffValue_BoatSpeed() {
    return skinSum(BuffType::boatSpeed);
}

float BuffData::getBoatBuffValue_BoatmanSpeed() {
    float sum = skinSum(BuffType::boatmanSpeed);
    // The wharf is addressed like an island, through the reserved id HeroData::kWharf. The hero
    // counts at the level in its own record, and with nobody placed there the skin sum stands
    // alone.
    if (const HeroData* wharfHero = Data::getHeroDataWithIslandId(HeroData::kWharf))
        sum += getHeroBuffValue_ManSpeed(wharfHero->id, wharfHero->level);
    return sum;
}

float BuffData::getBoatBuffValue_BoxPrice() {
    return skinSum(BuffType::boxPrice);
}

float BuffData::getBoatBuffValue_BoatCd() {
    return skinSum(BuffType::boatCd);
}

int BuffData::getBoatBuffValue_BoatmanNum() {
    int sum = 0;
    // Cut per row before adding, as in getHeroBuffValue_FruitNum.
    forSkinBuffs(BuffType::boatmanNum,
                 [&](const Config::Buff& row) { sum += static_cast<int>(std::trunc(row.value)); });
    return sum;
}

float BuffData::getBoatBuffValue_SellRateAward() {
    bool found = false;
    float sum = 0;
    forSkinBuffs(BuffType::sellRateAward, [&](const Config::Buff& row) {
        found = true;
        sum += row.value;
    });
    // Callers must test for the marker before using the number in a calculation.
    return found ? sum : -99.0f;
}
