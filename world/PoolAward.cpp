#include "world/PoolAward.h"

#include "config/Config.h"
#include "config/ExtConfig.h"
#include "config/PropId.h"
#include "data/Amounts.h"
#include "data/Data.h"
#include "data/GameDataCtrl.h"
#include "world/WorldAccess.h"

PoolAward grantPoolAward(const std::vector<Config::IdNumValue_Double>& pool) {
    PoolAward award;
    award.item = ExtConfig::ToIdNum_Double(ExtConfig::GetRandomItemWithWeight(pool, WorldData::random()));
    GameDataCtrl::addReward(award.item, 1, true);
    award.shown = award.item.num;
    if (award.item.id == PropId::kCoin)
        if (const auto* lv = Config::UserLevel::get(Data::gameData.level))
            award.shown = Amounts::roundHalfEven(lv->coinOffline * award.item.num);
    return award;
}
