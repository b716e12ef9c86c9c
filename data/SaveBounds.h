#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/AdData.h"
#include "data/GameData.h"
#include "data/SignData.h"
#include "data/StatsData.h"
#include "data/TaskData.h"
#include "data/UserData.h"

/// Keeps a readable save within what the published configuration allows. A record can be read
/// and still hold what no play could make (ten thousand boats, a level past the table, an island
/// the configuration does not have); those values are clamped or dropped when the record loads, and
/// each change is one line of `changes`, naming the record's key and the JSON path.
///
/// Times are checked against `now`: one outside any sane range counts as absent (the activity
/// stamps as now, so an impossible stamp pays no offline time; a boost's last use as never).
///
/// Without a published configuration only what needs none (times, counts below 0) is checked.
namespace SaveBounds {

using Changes = std::vector<std::string>;

void clamp(std::string_view key, GameData& record, Changes& changes);
void clamp(std::string_view key, UserData& record, std::int64_t now, Changes& changes);
void clamp(std::string_view key, TaskData& record, Changes& changes);
void clamp(std::string_view key, AdData& record, std::int64_t now, Changes& changes);
void clamp(std::string_view key, SignData& record, Changes& changes);
void clamp(std::string_view key, StatsData& record, Changes& changes);

/// The same for any saved record, with the time taken from `now` where the record needs it.
template <class Record>
void clampRecord(std::string_view key, Record& record, std::int64_t now, Changes& changes) {
    if constexpr (requires { clamp(key, record, now, changes); })
        clamp(key, record, now, changes);
    else
        clamp(key, record, changes);
}

}  // namespace SaveBounds
