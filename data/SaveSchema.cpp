#include "data/SaveSchema.h"

#include "data/DataEnums.h"
#include "data/RecordJson.h"
#include "data/RecordStore.h"
#include "data/SavedTime.h"
#include "data/SeenTime.h"
#include "engine/platform/SettingsStore.h"

namespace SaveSchema {

namespace {

template <class Record>
bool readable(const engine::SettingsStore& store, std::string_view key, Record& out) {
    const auto text = store.getString(key);
    std::string error;
    return text && !text->empty() && fromJson(*text, out, error);
}

template <class Record>
void keepFirstGoodCopy(engine::SettingsStore& store, std::string_view key) {
    Record record;
    const std::string goodKey = RecordStore::lastGoodKey(key);
    if (store.has(goodKey) || !readable(store, key, record)) return;
    store.setString(goodKey, *store.getString(key));
}

/// Version 1 keeps a last good copy of every record beside it; a store from before has none, so
/// the first damaged text after the update would have nothing to fall back on.
void addGoodCopies(engine::SettingsStore& store, std::int64_t) {
    keepFirstGoodCopy<UserData>(store, CacheKeys::CacheKeys_UserData);
    keepFirstGoodCopy<GameData>(store, CacheKeys::CacheKeys_GameData);
    keepFirstGoodCopy<TaskData>(store, CacheKeys::CacheKeys_TaskData);
    keepFirstGoodCopy<AdData>(store, CacheKeys::CacheKeys_AdData);
    keepFirstGoodCopy<SignData>(store, CacheKeys::CacheKeys_SignData);
}

/// Version 2 measures time away from the highest time the game has seen; for a store from before,
/// that is the last activity it recorded.
void startSeenTime(engine::SettingsStore& store, std::int64_t now) {
    UserData user;
    if (store.has(SeenTime::kKey) || !readable(store, CacheKeys::CacheKeys_UserData, user)) return;
    if (SavedTime::sane(user.activeTm, now) && user.activeTm > 0) store.setInt(SeenTime::kKey, user.activeTm);
}

}  // namespace

const std::vector<Migration>& migrations() {
    static const std::vector<Migration> table = {
        {0, "a last good copy of every record", &addGoodCopies},
        {1, "the highest time seen, from the last activity", &startSeenTime},
    };
    return table;
}

int storedVersion(const engine::SettingsStore& store) {
    const std::int64_t version = store.getInt(kVersionKey, 0);
    return version < 0 ? 0 : version > 1'000'000 ? 1'000'000 : static_cast<int>(version);
}

Result prepare(engine::SettingsStore& store, std::int64_t now) {
    Result result;
    result.found = storedVersion(store);
    if (result.found > kCurrent) {
        result.outcome = Outcome::Newer;
        return result;
    }
    if (result.found == kCurrent) return result;
    if (store.keys().empty()) {  // a new save: nothing to migrate
        store.setInt(kVersionKey, kCurrent);
        return result;
    }
    for (const Migration& step : migrations()) {
        if (step.from < result.found) continue;
        step.apply(store, now);
        store.setInt(kVersionKey, step.from + 1);
        result.lines.push_back("Save brought from version " + std::to_string(step.from) + " to " +
                               std::to_string(step.from + 1) + ": " + step.what);
    }
    result.outcome = Outcome::Migrated;
    return result;
}

}  // namespace SaveSchema
