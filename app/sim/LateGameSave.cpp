/*
 * Builds a GameData and a UserData record from the configuration tables and stores both as JSON,
 * reading Config::data without a check, so the configuration has to be loaded first.
 */
#include "app/sim/LateGameSave.h"

#include <algorithm>

#include "config/Config.h"
#include "config/ConfigExt.h"
#include "data/DataEnums.h"
#include "data/GameData.h"
#include "data/GuideStep.h"
#include "data/RecordJson.h"
#include "data/UserData.h"
#include "engine/platform/Clock.h"
#include "engine/platform/SettingsStore.h"

void writeLateGameSave(engine::SettingsStore& store, const engine::Clock& clock) {
    GameData game;
    for (const Config::Island& row : Config::data->Island) {
        IslandData island;
        island.id = row.id;
        island.treeNumLv = ConfigExt::getIslandTreeNumMaxLv(row.id);
        island.workerNumLv = ConfigExt::getIslandWorkerNumMaxLv(row.id);
        island.fruitPriceLv = ConfigExt::getIslandFruitPriceMaxLv(row.id);
        island.stallLv = ConfigExt::getIslandStallMaxLv(row.id);
        island.stallStar = Config::Const::data().stallMaxStar;
        game.islandList.push_back(island);
    }
    // The boat count is the length of the unlock cost list, so four costs give four boats. An
    // empty list still gives one boat.
    game.boatNum = std::max(1, static_cast<int>(Config::Const::data().boatUnlockCost.size()));
    game.boatSpeedLv = ConfigExt::getBoatSpeedMaxLv();
    game.boatmanNumLv = ConfigExt::getBoatmanNumMaxLv();
    game.boatmanSpeedLv = ConfigExt::getBoatmanSpeedMaxLv();
    // The last row is taken as the top level, which holds only while the UserLevel table is sorted
    // by rising id. An empty table gives level 1.
    game.level = Config::data->UserLevel.empty() ? 1 : Config::data->UserLevel.back().id;
    game.coin = 1e30;
    for (const Config::Skin& skin : Config::data->Skin) game.skinList.push_back(skin.id);
    if (!game.skinList.empty()) game.currentSkin = game.skinList.front();

    UserData user;
    user.guide = GuideStep::kAllFinished;
    user.lang = "en";
    // Seen just now: a late game is not a returning player, so no offline offer opens.
    user.regTm = user.activeTm = user.offlineTm = clock.nowMs();

    store.setString(CacheKeys::CacheKeys_GameData, toJson(game));
    store.setString(CacheKeys::CacheKeys_UserData, toJson(user));
    store.flush();
}
