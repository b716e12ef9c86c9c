#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include <gtest/gtest.h>

#include "config/Config.h"
#include "config/ConfigExt.h"
#include "data/DataEnums.h"
#include "data/GameData.h"
#include "data/GuideStep.h"
#include "data/RecordJson.h"
#include "data/UserData.h"
#include "engine/platform/SqliteSettingsStore.h"

/// Writes into `dir` the save of a player past the tutorial at a level every boost allows, with
/// the first island open (one tree level, five workers: the trees are what holds the island
/// back), its hero placed, a fleet that carries away whatever the island makes, 1000 coin and
/// `diamonds` diamonds, last seen at `nowMs` (so no offline earnings wait).
inline void writeMidGameSave(const std::filesystem::path& dir, std::int64_t nowMs,
                             std::int32_t diamonds = 0) {
    ASSERT_TRUE(Config::init());
    GameData game;
    for (const auto& row : Config::data->AD) game.level = std::max(game.level, row.limit_level);
    game.islandList = {IslandData{.id = 1, .treeNumLv = 1, .workerNumLv = 5}};
    game.heroList = {HeroData{Config::data->Hero.front().id, 1, 1}};
    game.boatNum = 2;
    game.boatSpeedLv = ConfigExt::getBoatSpeedMaxLv();
    game.boatmanNumLv = ConfigExt::getBoatmanNumMaxLv();
    game.boatmanSpeedLv = ConfigExt::getBoatmanSpeedMaxLv();
    game.coin = 1000;
    game.diamond = diamonds;
    UserData user;
    user.guide = GuideStep::kAllFinished;
    user.lang = "en";
    user.regTm = user.activeTm = user.offlineTm = nowMs;
    auto opened = engine::SqliteSettingsStore::open(dir / "save.db");
    ASSERT_TRUE(opened.store) << opened.error;
    opened.store->setString(CacheKeys::CacheKeys_GameData, toJson(game));
    opened.store->setString(CacheKeys::CacheKeys_UserData, toJson(user));
    opened.store->flush();
}
