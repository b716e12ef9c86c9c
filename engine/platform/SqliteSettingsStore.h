#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <variant>

#include "engine/platform/SettingsStore.h"

struct sqlite3;

namespace engine {

/// The persistent settings store: one SQLite table in WAL mode. Every value is read into memory
/// when the store opens, so reads never touch the disk; writes change the memory at once and a
/// worker thread writes them behind, batched into one transaction about every 200 ms (or at
/// `flush`). A crash loses at most the last batch and never half a value.
class SqliteSettingsStore final : public SettingsStore {
  public:
    struct OpenResult {
        std::unique_ptr<SqliteSettingsStore> store;  // null when opening failed
        std::string error;                           // why, naming the file
        /// The file is there but is no sound database (garbage, damaged pages): only a copy can
        /// help. False for failures a retry or the player can fix (permissions, a missing folder).
        bool damaged = false;
    };
    /// Opens (or creates) the database file. Never throws.
    static constexpr std::chrono::milliseconds kWriteBehindPeriod{200};
    /// `writeBehind` is how long changes gather before they are written (tests shorten it).
    static OpenResult open(const std::filesystem::path& file,
                           std::chrono::milliseconds writeBehind = kWriteBehindPeriod);

    ~SqliteSettingsStore() override;  // flushes, then closes
    SqliteSettingsStore(const SqliteSettingsStore&) = delete;
    SqliteSettingsStore& operator=(const SqliteSettingsStore&) = delete;

    bool has(std::string_view key) const override;
    std::optional<std::string> getString(std::string_view key) const override;
    std::optional<std::int64_t> getInt(std::string_view key) const override;
    void setString(std::string_view key, std::string_view value) override;
    void setInt(std::string_view key, std::int64_t value) override;
    void remove(std::string_view key) override;
    std::vector<std::string> keys(std::string_view prefix = {}) const override;
    /// Blocks until everything set so far has been written (or a write attempt failed and was logged).
    void flush() override;
    std::optional<WriteProblem> writeProblem() const override;

    using SettingsStore::getInt;
    using SettingsStore::getString;

    /// The database's journal mode as SQLite reports it ("wal"); for diagnostics and tests.
    std::string journalMode() const;
    const std::filesystem::path& file() const { return file_; }

  private:
    using Value = std::variant<std::string, std::int64_t>;
    using Change = std::optional<Value>;  // none = delete the key

    SqliteSettingsStore(std::filesystem::path file, sqlite3* db,
                        std::map<std::string, Value, std::less<>> values,
                        std::chrono::milliseconds writeBehind);
    void queue(std::string_view key, Change change);
    void writerLoop();
    /// Writes one batch in one transaction; on failure returns why.
    std::optional<WriteProblem> writeBatch(const std::map<std::string, Change>& batch);
    WriteProblem problemNow(const std::string& what) const;

    std::filesystem::path file_;
    sqlite3* db_;  // opened serialised: the writer thread and diagnostics may share it

    // Main-thread view of every value; the main thread alone reads and writes it.
    std::map<std::string, Value, std::less<>> values_;

    // Shared with the writer thread, guarded by `mutex_`; held only to hand changes over.
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable written_;
    std::map<std::string, Change> pending_;
    std::uint64_t queuedGeneration_ = 0;   // bumped by every change
    std::uint64_t writtenGeneration_ = 0;  // the generation the last finished write attempt covered
    bool flushRequested_ = false;
    std::chrono::milliseconds writeBehind_;
    bool stopping_ = false;
    std::optional<WriteProblem> problem_;  // the last write attempt's failure, cleared by a success
    std::thread writer_;
};

}  // namespace engine
