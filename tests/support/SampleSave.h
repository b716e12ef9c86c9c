#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "data/DataEnums.h"
#include "data/GuideStep.h"
#include "data/RecordJson.h"
#include "data/SaveTransfer.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/SqliteSettingsStore.h"

/// Writes into `store` a save past its tutorial holding `coin`, with the first island open.
inline void writeSampleSave(engine::SettingsStore& store, double coin) {
    GameData game;
    game.islandList.push_back({1, 3, 2, 3, 0, 0, 0});
    game.coin = coin;
    game.skinList = {301};  // the shipped first skin
    game.currentSkin = 301;
    UserData user;
    user.guide = GuideStep::kAllFinished;
    user.lang = "en";
    store.setString(CacheKeys::CacheKeys_GameData, toJson(game));
    store.setString(CacheKeys::CacheKeys_UserData, toJson(user));
}

/// The coin of the game record in the SQLite save `file`; -1 when there is none to read.
inline double coinInSave(const std::filesystem::path& file) {
    auto opened = engine::SqliteSettingsStore::open(file);
    if (!opened.store) return -1;
    GameData game;
    std::string error;
    return fromJson(opened.store->getString(CacheKeys::CacheKeys_GameData).value_or(""), game, error)
               ? game.coin
               : -1;
}

/// The export another machine would write of `writeSampleSave(coin)`.
inline std::string exportedSaveWithCoin(double coin, std::int64_t now) {
    engine::MemorySettingsStore store;
    writeSampleSave(store, coin);
    return SaveTransfer::exportText(store, now);
}

/// `text` with the game record's coin changed by hand from `from` to `to`, its checksum left as
/// it was: what a damaged or edited export looks like.
inline std::string withCoinEdited(std::string text, const std::string& from, const std::string& to) {
    const std::string was = "\\\"coin\\\":" + from;
    const auto at = text.find(was);
    if (at != std::string::npos) text.replace(at, was.size(), "\\\"coin\\\":" + to);
    return text;
}
