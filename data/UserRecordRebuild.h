#pragma once

#include <cstdint>
#include <optional>

#include "data/GameData.h"
#include "data/UserData.h"

namespace engine {
class SettingsStore;
}

/// A user record that was lost (unreadable with no good copy, or gone) while the game record can
/// still be read belongs to a player who has played: rebuilding it from what the game record
/// shows keeps their progress, where a new user record would restart the tutorial and so wipe it.
namespace UserRecordRebuild {

/// The stored game record, else its last good copy, read without changing the store.
std::optional<GameData> readableGameRecord(const engine::SettingsStore& store);

/// Whether the game record shows play beyond the main tutorial (more than its first purchase).
bool pastMainGuide(const GameData& game);

/// The player's registration time as any surviving copy knows it: the user record's texts set
/// aside as unreadable, else the usage counters' registration time. None when no copy knows it.
std::optional<std::int64_t> knownRegTm(const engine::SettingsStore& store, std::int64_t now);

/// A user record for the player the game record describes, active `now` (so no offline time is
/// paid for an absence nobody can measure).
UserData rebuild(const GameData& game, std::optional<std::int64_t> regTm, std::int64_t now);

}  // namespace UserRecordRebuild
