#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class SettingsStore;
}

/// Which layout of the save a store holds. Every store records the version that last wrote it;
/// an older one is brought up to date on load by the migrations in order, and one written by a
/// newer version of the game is never touched (the caller refuses to play on it).
namespace SaveSchema {

inline constexpr const char* kVersionKey = "SaveVersion";
/// The layout this build writes.
inline constexpr int kCurrent = 2;

struct Migration {
    int from;          // brings a store of this version to `from + 1`
    const char* what;  // said in the log when it runs
    void (*apply)(engine::SettingsStore& store, std::int64_t now);
};

/// One per version step, in order: `migrations()[i].from == i`.
const std::vector<Migration>& migrations();

/// The version the store records; 0 for a store from before versions were recorded.
int storedVersion(const engine::SettingsStore& store);

enum class Outcome {
    Current,   // nothing to do (a new, empty store is stamped with the current version)
    Migrated,  // brought up to date; `lines` says what ran
    Newer,     // written by a newer version: left exactly as it was
};

struct Result {
    Outcome outcome = Outcome::Current;
    int found = 0;  // the version the store had
    std::vector<std::string> lines;
};

/// Brings `store` to the current version, or refuses a newer one untouched.
Result prepare(engine::SettingsStore& store, std::int64_t now);

}  // namespace SaveSchema
