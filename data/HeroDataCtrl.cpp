/*
 * Works directly on the hero records in `Data::gameData`, then fires an event and saves. Placing
 * first empties the target through `clearPlace` and then writes the hero's `islandId`, which keeps
 * each place to one hero. A duplicate goes to `GameDataCtrl` as fragments and fires no hero event.
 * Gaining or removing a hero may move the records, so a `HeroData&` must not be kept across
 * either.
 */
#include "data/HeroDataCtrl.h"

#include <algorithm>

#include "config/Config.h"
#include "data/Amounts.h"
#include "data/Data.h"
#include "data/GameDataCtrl.h"
#include "framework/Events.h"

namespace {

/// Frees `islandId` of every hero but `keep`: older saves may hold two heroes on one place.
void clearPlace(int islandId, const HeroData* keep) {
    for (HeroData& other : Data::gameData.heroList)
        if (other.islandId == islandId && &other != keep) other.islandId = HeroData::kNowhere;
}

}  // namespace

bool HeroDataCtrl::addHero(int heroId) {
    if (Data::getHeroDataWithHeroId(heroId)) {
        // Without a config row the amount is 0, and the call below logs the unknown hero and adds
        // nothing.
        const Config::Hero* hero = Config::Hero::get(heroId);
        GameDataCtrl::addFragmentWithHeroId(heroId, hero ? hero->toFragmentNum : 0);
        return false;
    }
    Data::gameData.heroList.push_back(HeroData{heroId, 1, HeroData::kNowhere});
    Events::trig_Changed_heroNum();
    Data::saveGameData(true);
    return true;
}

void HeroDataCtrl::removeHero(int heroId) {
    auto& heroes = Data::gameData.heroList;
    auto it = std::find_if(heroes.begin(), heroes.end(), [&](const HeroData& h) { return h.id == heroId; });
    // The event and the save follow even if no hero had that id.
    if (it != heroes.end()) heroes.erase(it);
    Events::trig_Changed_heroNum();
    Data::saveGameData(true);
}

void HeroDataCtrl::sendHeroToIsland(HeroData& hero, int islandId) {
    // `keep` is compared by address, so `hero` must be the element in the list; a copy would be
    // placed without the record changing.
    if (islandId != HeroData::kNowhere) clearPlace(islandId, &hero);
    hero.islandId = islandId;
    Events::trig_Changed_heroIsland();
    Data::saveGameData(false);
}

void HeroDataCtrl::cancelSendHero(HeroData& hero) {
    hero.islandId = HeroData::kNowhere;
    Events::trig_Changed_heroIsland();
    Data::saveGameData(false);
}

void HeroDataCtrl::cancelSendHero(int islandId) {
    // With null nobody is kept, so everyone on that place leaves.
    if (islandId != HeroData::kNowhere) clearPlace(islandId, nullptr);
    Events::trig_Changed_heroIsland();
    Data::saveGameData(false);
}

void HeroDataCtrl::addHeroLevel(HeroData& hero, int value) {
    hero.level = Amounts::saturatingAdd(hero.level, value);
    Events::trig_Changed_heroLevel();
    Data::saveGameData(true);
}
