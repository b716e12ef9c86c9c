/*
 * Turns the server's list of saves into a replaced local save in two stages. First parseSaves
 * keeps the copies this build can read, offerFor picks the furthest one of another account, and
 * schedule writes the chosen copy to the store under a pending key. Later applyPending reads it
 * back and hands it to apply, which swaps the stored records. Parsing, scheduling and applying
 * walk the same table of records, so the names in the reply, the store keys and the fields of a
 * copy stay matched.
 */
#include "cloud/CloudRestore.h"

#include <array>
#include <tuple>

#include <nlohmann/json.hpp>

#include "data/Data.h"
#include "data/DataEnums.h"
#include "data/RecordJson.h"
#include "data/RecordStore.h"
#include "engine/platform/Log.h"
#include "engine/platform/SettingsStore.h"

namespace {

using Field = std::string CloudRestore::CloudCopy::*;
struct RecordSlot {
    const char* cloudName;
    std::string_view key;
    Field field;
};
// A record added here also needs its own branch in readable, which reads any key it does not name
// as SignData.
const std::array<RecordSlot, 5> kRecords = {{
    {"UserData", CacheKeys::CacheKeys_UserData, &CloudRestore::CloudCopy::userData},
    {"GameData", CacheKeys::CacheKeys_GameData, &CloudRestore::CloudCopy::gameData},
    {"TaskData", CacheKeys::CacheKeys_TaskData, &CloudRestore::CloudCopy::taskData},
    {"AdData", CacheKeys::CacheKeys_AdData, &CloudRestore::CloudCopy::adData},
    {"SignData", CacheKeys::CacheKeys_SignData, &CloudRestore::CloudCopy::signData},
}};

/// Whether this build reads `text` as the record stored under `key`.
bool readable(std::string_view key, const std::string& text, std::string& error) {
    if (key == CacheKeys::CacheKeys_UserData) {
        UserData r;
        return fromJson(text, r, error);
    }
    if (key == CacheKeys::CacheKeys_GameData) {
        GameData r;
        return fromJson(text, r, error);
    }
    if (key == CacheKeys::CacheKeys_TaskData) {
        TaskData r;
        return fromJson(text, r, error);
    }
    if (key == CacheKeys::CacheKeys_AdData) {
        AdData r;
        return fromJson(text, r, error);
    }
    SignData r;
    return fromJson(text, r, error);
}

CloudRestore::Progress progressOf(const GameData& game) {
    return {game.level, game.coin, static_cast<std::int32_t>(game.islandList.size())};
}

}  // namespace

// Returns false only when the reply as a whole has the wrong shape. An entry that is malformed,
// holds an unreadable record or lacks game data is skipped, so a true result may come with an
// empty list.
bool CloudRestore::parseSaves(const std::string& json, std::vector<CloudCopy>& out, std::string& error) {
    out.clear();
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (!doc.is_object() || !doc.contains("saves") || !doc["saves"].is_array()) {
        error = "the reply is not a list of saves";
        return false;
    }
    for (const nlohmann::json& entry : doc["saves"]) {
        if (!entry.is_object() || !entry.contains("uid") || !entry["uid"].is_string()) continue;
        CloudCopy copy;
        copy.uid = entry["uid"].get<std::string>();
        bool usable = true;
        for (const RecordSlot& slot : kRecords) {
            auto it = entry.find(slot.cloudName);
            // A missing or null record is allowed and leaves its field empty, which apply later
            // takes as a record to remove.
            if (it == entry.end() || it->is_null()) continue;
            std::string text = it->dump();
            std::string why;
            if (!readable(slot.key, text, why)) {
                usable = false;
                break;
            }
            copy.*slot.field = std::move(text);
        }
        GameData game;
        std::string why;
        if (!usable || copy.gameData.empty() || !fromJson(copy.gameData, game, why)) continue;
        copy.progress = progressOf(game);
        out.push_back(std::move(copy));
    }
    return true;
}

std::optional<CloudRestore::CloudCopy> CloudRestore::offerFor(const std::vector<CloudCopy>& copies,
                                                              const std::string& localUid) {
    const CloudCopy* best = nullptr;
    for (const CloudCopy& copy : copies) {
        if (copy.uid == localUid) continue;
        auto rank = [](const CloudCopy& c) {
            // Compared in order: level 12 with 3 islands beats level 11 with 6, and coin decides
            // only when both are equal. The strict comparison below keeps the earlier copy on a
            // full tie.
            return std::tie(c.progress.level, c.progress.islands, c.progress.coin);
        };
        if (!best || rank(copy) > rank(*best)) best = &copy;
    }
    if (!best) return std::nullopt;
    return *best;
}

CloudRestore::Progress CloudRestore::localProgress() {
    return progressOf(Data::gameData);
}

// All checks run before the first write, so a refused copy leaves the store as it was. Only the
// store changes; Data keeps its records until they are loaded again.
bool CloudRestore::apply(const CloudCopy& copy, engine::SettingsStore& store, std::int64_t nowMs,
                         std::string& error) {
    for (const RecordSlot& slot : kRecords) {
        const std::string& text = copy.*slot.field;
        std::string why;
        if (!text.empty() && !readable(slot.key, text, why)) {
            error = std::string(slot.cloudName) + " of the cloud copy cannot be read: " + why;
            return false;
        }
    }
    if (copy.gameData.empty()) {
        error = "the cloud copy has no game record";
        return false;
    }
    for (const RecordSlot& slot : kRecords) {
        const std::string key(slot.key);
        // Backups are written in a pass of their own, before any record is replaced. A missing or
        // empty record has nothing to keep and gets none.
        if (auto current = store.getString(key); current && !current->empty())
            store.setString(backupKey(key, nowMs), *current);
    }
    for (const RecordSlot& slot : kRecords) {
        const std::string key(slot.key);
        const std::string& text = copy.*slot.field;
        // The last good copy belongs to the save being replaced: left behind, it would come back in
        // place of a record the cloud copy lacks.
        store.remove(RecordStore::lastGoodKey(key));
        if (text.empty())
            store.remove(key);
        else
            store.setString(key, text);
    }
    store.flush();
    return true;
}

// Makes the same checks as apply, so an unusable copy is refused now, while the caller can still
// report it, and not at the later applyPending.
bool CloudRestore::schedule(const CloudCopy& copy, engine::SettingsStore& store, std::string& error) {
    for (const RecordSlot& slot : kRecords) {
        const std::string& text = copy.*slot.field;
        std::string why;
        if (!text.empty() && !readable(slot.key, text, why)) {
            error = std::string(slot.cloudName) + " of the cloud copy cannot be read: " + why;
            return false;
        }
    }
    if (copy.gameData.empty()) {
        error = "the cloud copy has no game record";
        return false;
    }
    nlohmann::json pending = {{"uid", copy.uid}};
    // Each record goes in as a string, not as nested JSON, so its text comes back unchanged, and
    // an empty string stands for a missing one.
    for (const RecordSlot& slot : kRecords) pending[slot.cloudName] = copy.*slot.field;
    store.setString(kPendingKey, pending.dump());
    store.flush();
    return true;
}

bool CloudRestore::applyPending(engine::SettingsStore& store, std::int64_t nowMs) {
    auto text = store.getString(kPendingKey);
    if (!text) return false;
    nlohmann::json pending = nlohmann::json::parse(*text, nullptr, false);
    CloudCopy copy;
    bool shaped = pending.is_object();
    if (shaped && pending.contains("uid") && pending["uid"].is_string())
        copy.uid = pending["uid"].get<std::string>();
    for (const RecordSlot& slot : kRecords) {
        if (!shaped) break;
        auto it = pending.find(slot.cloudName);
        if (it != pending.end() && it->is_string()) copy.*slot.field = it->get<std::string>();
    }
    std::string error;
    const bool applied = shaped && apply(copy, store, nowMs, error);
    // Removed whether or not the copy was applied, so an unreadable one is tried once and not
    // again on each call. After a success apply has already flushed the records, so a stop before
    // this line repeats the restore instead of losing it.
    store.remove(kPendingKey);
    store.flush();
    if (applied)
        engine::Log::info("cloud: the save of account " + copy.uid +
                          " replaced the local one (kept as .beforeRestore." + std::to_string(nowMs) + ")");
    else
        engine::Log::warning("cloud: the scheduled restore was not applied: " +
                             (error.empty() ? "unreadable" : error));
    return applied;
}
