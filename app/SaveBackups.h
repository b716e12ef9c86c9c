#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

/// Whole copies of the save in the data directory's "backups" folder, so that a store that can no
/// longer be opened (garbage, damaged pages) costs at most the time since the last copy.
///
/// A copy is taken at a clean exit when the newest one is older than an hour, made with SQLite's
/// `VACUUM INTO` into a temporary name and renamed, so a crash never leaves half a copy under a
/// backup's name. Kept: the newest three, plus the newest of each of the last seven days.
class SaveBackups {
  public:
    static constexpr const char* kFolder = "backups";
    static constexpr std::int64_t kEveryMs = 3600'000;
    static constexpr std::size_t kNewestKept = 3;
    static constexpr int kDaysKept = 7;

    struct Backup {
        std::filesystem::path file;
        std::int64_t takenMs = 0;  // local clock milliseconds, from the file's name
    };

    explicit SaveBackups(std::filesystem::path dataDir) : dir_(std::move(dataDir) / kFolder) {}

    /// The rotating backups there are, newest first (copies of other kinds are never pruned).
    std::vector<Backup> list(const std::string& kind = "save") const;
    /// Copies `store` now; `kind` names the occasion in the file name ("save", "before-import").
    std::optional<Backup> take(const std::filesystem::path& store, std::int64_t nowMs, std::string& error,
                               const std::string& kind = "save");
    /// At a clean exit: takes a copy when none is younger than an hour, then prunes.
    std::optional<Backup> takeIfDue(const std::filesystem::path& store, std::int64_t nowMs,
                                    std::string& error);
    /// Removes the copies the rule above does not keep.
    void prune(std::int64_t nowMs);

    /// A store that cannot be opened is set aside whole (beside it, as "<name>.unreadable.<ms>",
    /// with its journal) and the newest backup that opens soundly is copied in its place. Returns
    /// the one line that says what happened.
    std::string restoreDamaged(const std::filesystem::path& store, const std::string& why,
                               std::int64_t nowMs);

    /// Whether `file` opens as a sound SQLite database; else why not.
    static bool sound(const std::filesystem::path& file, std::string& why);

    const std::filesystem::path& folder() const { return dir_; }

  private:
    std::filesystem::path dir_;
};
