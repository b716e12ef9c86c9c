/*
 * Draws a weighted reward from a pool, grants it and shows it over the hero. runIntervalAward ties
 * the steps together for a hero's periodic award and resets the caller's timer. Granting comes
 * before showing, so the text can carry the amount really added.
 */
#include "world/PoolAward.h"

#include "config/Config.h"
#include "config/ExtConfig.h"
#include "config/PropId.h"
#include "data/BuffData.h"
#include "data/Data.h"
#include "data/GameDataCtrl.h"
#include "framework/Events.h"
#include "world/WorldAccess.h"
#include "world/WorldEffects.h"
#include "world/WorldLayout.h"

PoolAward grantPoolAward(const std::vector<Config::IdNumValue_Double>& pool) {
    PoolAward award;
    award.item = ExtConfig::ToIdNum_Double(ExtConfig::GetRandomItemWithWeight(pool, WorldData::random()));
    // A copy takes the scaling, so award.item keeps the amount drawn from the pool.
    Config::IdNum_Double grant = award.item;
    if (grant.id == PropId::kCoin)
        if (const auto* lv = Config::UserLevel::get(Data::gameData.level))
            grant.num = lv->coinOffline * grant.num;
    const double granted = GameDataCtrl::addReward(grant, 1, true);
    // Coins show what addReward returned, other items the drawn amount.
    award.shown = grant.id == PropId::kCoin ? granted : award.item.num;
    return award;
}

void showPoolAward(engine::Node& owner, const engine::Node* heroContent, const PoolAward& award,
                   AwardAmountText amountText) {
    // Without hero content nothing is shown, but the award has already been granted.
    if (!heroContent) return;
    const engine::Vec3 at = heroContent->localPosition();
    world_fx::popDialog(owner, at + engine::Vec3{0, WorldLayout::kAwardDialogRise, 0},
                        world_text::get("BuffRandomBoxDesc"), 2.f);
    world_fx::heroBuffText(owner, at + engine::Vec3{0, WorldLayout::kAwardTextRise, 0}, award.item.id,
                           amountText(award.shown));
}

void runIntervalAward(int placeId, float& intervalAwardTm, engine::Node& owner,
                      const engine::Node* heroContent, AwardAmountText amountText) {
    const HeroData* h = Data::getHeroDataWithIslandId(placeId);
    if (!h) return;
    const float interval = BuffData::getHeroBuffValue_IntervalAward(h->id, h->level);
    // At -1 there is no interval award, and the caller's timer is left alone.
    if (interval == -1) return;
    // Set before the pool check, so an empty pool also restarts the wait.
    intervalAwardTm = interval;
    const auto& pool = Config::Const::data().buff_intervalAward_pool;
    if (pool.empty()) return;
    const PoolAward award = grantPoolAward(pool);
    Events::trig_HeroBuffPropLeftTop(h->id, award.item.id, award.shown);
    showPoolAward(owner, heroContent, award, amountText);
}
