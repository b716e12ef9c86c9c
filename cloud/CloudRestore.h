#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class SettingsStore;
}

/// Bringing a save back from the cloud onto a new machine, after the player bound the same game
/// account there. Never automatic: the player is shown both progresses and confirms; the local save
/// is set aside first.
class CloudRestore {
  public:
    /// What the player compares.
    struct Progress {
        std::int32_t level = 0;
        double coin = 0;
        std::int32_t islands = 0;
        bool operator==(const Progress&) const = default;
    };
    /// One automatic account's records as the cloud holds them (JSON texts; "" for a record it lacks).
    struct CloudCopy {
        std::string uid;
        std::string userData, gameData, taskData, adData, signData;
        Progress progress;
    };

    /// The saves of a player's bound accounts; entries whose game record is missing or unreadable
    /// by this build are left out. False with `error` when the reply is not the saves list.
    static bool parseSaves(const std::string& json, std::vector<CloudCopy>& out, std::string& error);
    /// The copy worth offering: another account's (not this install's own), the furthest on.
    static std::optional<CloudCopy> offerFor(const std::vector<CloudCopy>& copies,
                                             const std::string& localUid);
    /// The progress of the game as it is now.
    static Progress localProgress();

    static constexpr const char* kPendingKey = "CloudRestore_pending";

    /// The player confirmed: the copy is kept under `kPendingKey` and takes the local save's place at
    /// the next start, before the boot reads the records, so nothing the running game still saves can
    /// overwrite it. False, with nothing kept, when a record of the copy cannot be read.
    static bool schedule(const CloudCopy& copy, engine::SettingsStore& store, std::string& error);
    /// At start, before the boot: applies a scheduled copy (see `apply`); true when one was applied.
    static bool applyPending(engine::SettingsStore& store, std::int64_t nowMs);

    /// Sets the current records aside under "<key>.beforeRestore.<ms>" and writes the copy's records
    /// in their place (a record the copy lacks starts anew). The running game must be started again
    /// to play it. False, with nothing changed, when a record of the copy cannot be read.
    static bool apply(const CloudCopy& copy, engine::SettingsStore& store, std::int64_t nowMs,
                      std::string& error);
    static std::string backupKey(const std::string& key, std::int64_t nowMs) {
        return key + ".beforeRestore." + std::to_string(nowMs);
    }
};
