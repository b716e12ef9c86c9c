/*
 * Builds a replacement user record from what the settings store still holds. readableGameRecord
 * finds the game record, knownRegTm searches surviving texts for the registration time, and
 * rebuild joins the two, using pastMainGuide to choose the tutorial step. The store is only read
 * here and the new record is returned, so saving it is left to the caller.
 */
#include "data/UserRecordRebuild.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "data/DataEnums.h"
#include "data/GuideStep.h"
#include "data/RecordJson.h"
#include "data/RecordStore.h"
#include "data/SavedTime.h"
#include "engine/platform/SettingsStore.h"

namespace UserRecordRebuild {

namespace {

constexpr const char* kCountRegTmKey = "Count_regNow";  // the usage counters' registration time

// Reads the leading number and ignores what follows, so "1200,abc" gives 1200. A leading space, an
// empty text or a number too large for 64 bits gives nullopt.
std::optional<std::int64_t> parseWhole(std::string_view text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr == text.data()) return std::nullopt;
    return value;
}

/// The number after `"regTm":` in a text that may be cut short or damaged elsewhere.
std::optional<std::int64_t> regTmIn(std::string_view text) {
    constexpr std::string_view kMember = "\"regTm\":";
    const std::size_t at = text.find(kMember);
    if (at == std::string_view::npos) return std::nullopt;
    return parseWhole(text.substr(at + kMember.size()));
}

std::optional<GameData> readAt(const engine::SettingsStore& store, std::string_view key) {
    const std::optional<std::string> text = store.getString(key);
    GameData game;
    std::string error;
    // Missing, empty and unparsable texts count alike as no record, which lets the caller go on to
    // the last good copy.
    if (!text || text->empty() || !fromJson(*text, game, error)) return std::nullopt;
    return game;
}

}  // namespace

std::optional<GameData> readableGameRecord(const engine::SettingsStore& store) {
    const std::string_view key = CacheKeys::CacheKeys_GameData;
    if (auto game = readAt(store, key)) return game;
    return readAt(store, RecordStore::lastGoodKey(key));
}

// Any one sign is enough. Levels and counts must exceed 1, while a stall counts from level 1 and a
// single hero is already proof.
bool pastMainGuide(const GameData& game) {
    const auto bought = [](const IslandData& island) {
        return island.fruitPriceLv > 1 || island.treeNumLv > 1 || island.workerNumLv > 1 ||
               island.stallLv > 0;
    };
    return game.islandList.size() > 1 || game.level > 1 || !game.heroList.empty() || game.boatNum > 1 ||
           game.boatSpeedLv > 1 || game.boatmanNumLv > 1 || game.boatmanSpeedLv > 1 ||
           std::any_of(game.islandList.begin(), game.islandList.end(), bought);
}

std::optional<std::int64_t> knownRegTm(const engine::SettingsStore& store, std::int64_t now) {
    const std::string_view userKey = CacheKeys::CacheKeys_UserData;
    std::optional<std::int64_t> earliest;
    for (const std::string& prefix : {RecordStore::unreadablePrefix(userKey),
                                      RecordStore::unreadablePrefix(RecordStore::lastGoodKey(userKey))})
        for (const std::string& key : store.keys(prefix)) {
            // The text as a whole could not be read, so the one member is searched for directly.
            // Among stamps 900, 400 and -1, the result is 400 if both positive ones are sane.
            const auto regTm = regTmIn(store.getString(key).value_or(std::string()));
            // The player registered once: the earliest sane stamp of any copy is theirs.
            if (regTm && *regTm > 0 && SavedTime::sane(*regTm, now) && (!earliest || *regTm < *earliest))
                earliest = regTm;
        }
    if (earliest) return earliest;
    // Consulted only when no set-aside text gave a usable stamp, and held to the same limits.
    const auto counted = parseWhole(store.getString(kCountRegTmKey).value_or(std::string()));
    if (counted && *counted > 0 && SavedTime::sane(*counted, now)) return counted;
    return std::nullopt;
}

UserData rebuild(const GameData& game, std::optional<std::int64_t> regTm, std::int64_t now) {
    UserData user;
    user.regTm = regTm.value_or(now);
    user.activeTm = user.offlineTm = now;
    user.lang.clear();
    // Otherwise guide keeps its default 0 and the main tutorial runs. Past it, a player without
    // heroes still has the hero tutorial ahead, while one with a hero has finished both.
    if (pastMainGuide(game))
        user.guide = game.heroList.empty() ? GuideStep::kMainFinished : GuideStep::kAllFinished;
    return user;
}

}  // namespace UserRecordRebuild
