/*
 * Loads a whole SQLite table into a map when opened, answers reads from that map, and writes
 * changes back from one background thread. A setter updates the map first and then leaves the
 * change in a pending map, which the writer takes over as a batch and commits in one transaction.
 * The value map belongs to the calling thread and needs no lock; pending changes, counters and
 * flags are guarded by the mutex. Two counters, for queued and attempted changes, tell a flush
 * when its own changes were dealt with.
 */
#include "engine/platform/SqliteSettingsStore.h"

#include <sqlite3.h>

#include <chrono>

#include "engine/platform/Log.h"

namespace engine {

namespace {

// The value column has no declared type, so SQLite keeps integers and texts as they were bound.
// With a TEXT column the integer 5 would come back as "5", and getInt would find no number after a
// restart.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL)";
constexpr const char* kSelectAll = "SELECT key, value FROM settings";
constexpr const char* kUpsert =
    "INSERT INTO settings (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = excluded.value";
constexpr const char* kDelete = "DELETE FROM settings WHERE key = ?1";

// The handle is null when sqlite3_open_v2 could not even allocate one.
std::string sqliteError(sqlite3* db) {
    return db ? sqlite3_errmsg(db) : "out of memory";
}

/// A prepared statement that finalises itself.
class Statement {
  public:
    Statement(sqlite3* db, const char* sql) {
        ok_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) == SQLITE_OK;
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    bool ok() const { return ok_; }
    sqlite3_stmt* get() const { return stmt_; }

  private:
    sqlite3_stmt* stmt_ = nullptr;
    bool ok_ = false;
};

bool exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// SQLite may answer a mode change with the old mode instead of an error, so open reads the mode
// back here. A failure gives an empty text, which is not "wal" either.
std::string readJournalMode(sqlite3* db) {
    Statement stmt(db, "PRAGMA journal_mode");
    if (!stmt.ok() || sqlite3_step(stmt.get()) != SQLITE_ROW) return {};
    const unsigned char* text = sqlite3_column_text(stmt.get(), 0);
    return text ? reinterpret_cast<const char*>(text) : "";
}

/// "ok", or the first problem `PRAGMA quick_check` (or running it) reports.
std::string quickCheck(sqlite3* db) {
    Statement stmt(db, "PRAGMA quick_check(1)");
    if (!stmt.ok()) return sqliteError(db);
    const int rc = sqlite3_step(stmt.get());
    if (rc != SQLITE_ROW) return sqliteError(db);
    const unsigned char* text = sqlite3_column_text(stmt.get(), 0);
    return text ? reinterpret_cast<const char*>(text) : "no answer";
}

}  // namespace

SqliteSettingsStore::OpenResult SqliteSettingsStore::open(const std::filesystem::path& file,
                                                          std::chrono::milliseconds writeBehind) {
    std::string where = file.string() + ": ";
    sqlite3* db = nullptr;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(file.string().c_str(), &db, flags, nullptr) != SQLITE_OK) {
        std::string message = where + "cannot open settings database: " + sqliteError(db);
        sqlite3_close(db);
        return {nullptr, message};
    }
    // Message and code are read before closing, since the handle is gone afterwards. Only a file
    // that is no database or has corrupt content counts as damaged; a lock or permission failure
    // leaves the flag false.
    auto fail = [&](const std::string& what) {
        std::string message = where + what + ": " + sqliteError(db);
        const int code = sqlite3_errcode(db);
        sqlite3_close(db);
        return OpenResult{nullptr, message, code == SQLITE_NOTADB || code == SQLITE_CORRUPT};
    };
    sqlite3_busy_timeout(db, 2000);
    // WAL keeps readers off the writer's back and makes every commit an append; NORMAL sync in
    // WAL mode cannot corrupt the file, it can only lose the last commits on power loss.
    if (!exec(db, "PRAGMA journal_mode=WAL") || readJournalMode(db) != "wal")
        return fail("cannot enable WAL mode");
    if (!exec(db, "PRAGMA synchronous=NORMAL")) return fail("cannot set synchronous mode");
    // A damaged page may sit where reading every row never looks (an index) and only fail a later
    // write: check the whole file once, while nothing depends on it yet.
    if (std::string check = quickCheck(db); check != "ok") {
        std::string message = where + "the settings database is damaged: " + check;
        sqlite3_close(db);
        return {nullptr, message, true};
    }
    if (!exec(db, kCreateTable)) return fail("cannot create the settings table");

    std::map<std::string, Value, std::less<>> values;
    Statement select(db, kSelectAll);
    if (!select.ok()) return fail("cannot read the settings table");
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        const unsigned char* key = sqlite3_column_text(select.get(), 0);
        if (!key) continue;
        std::string keyText(reinterpret_cast<const char*>(key),
                            static_cast<std::size_t>(sqlite3_column_bytes(select.get(), 0)));
        if (sqlite3_column_type(select.get(), 1) == SQLITE_INTEGER) {
            values[keyText] = static_cast<std::int64_t>(sqlite3_column_int64(select.get(), 1));
        } else {
            const unsigned char* text = sqlite3_column_text(select.get(), 1);
            int bytes = sqlite3_column_bytes(select.get(), 1);
            values[keyText] =
                std::string(text ? reinterpret_cast<const char*>(text) : "", static_cast<std::size_t>(bytes));
        }
    }
    // A loop ended by an error would leave a partly filled map that looks complete, so opening
    // fails instead.
    if (rc != SQLITE_DONE) return fail("cannot read the settings table");
    return {std::unique_ptr<SqliteSettingsStore>(
                new SqliteSettingsStore(file, db, std::move(values), writeBehind)),
            {}};
}

SqliteSettingsStore::SqliteSettingsStore(std::filesystem::path file, sqlite3* db,
                                         std::map<std::string, Value, std::less<>> values,
                                         std::chrono::milliseconds writeBehind)
    : file_(std::move(file)), db_(db), values_(std::move(values)), writeBehind_(writeBehind) {
    writer_ = std::thread([this] { writerLoop(); });
}

SqliteSettingsStore::~SqliteSettingsStore() {
    {
        // Set under the mutex, so the writer cannot test the flag, miss the notification and sleep
        // out its period.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    writer_.join();  // the writer drains everything still pending before it stops
    sqlite3_close(db_);
}

bool SqliteSettingsStore::has(std::string_view key) const {
    return values_.find(key) != values_.end();
}

std::optional<std::string> SqliteSettingsStore::getString(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    if (auto* text = std::get_if<std::string>(&it->second)) return *text;
    return std::nullopt;
}

std::optional<std::int64_t> SqliteSettingsStore::getInt(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    if (auto* number = std::get_if<std::int64_t>(&it->second)) return *number;
    return std::nullopt;
}

// The map is changed first, so a read right after sees the new value whether or not it has reached
// the disk.
void SqliteSettingsStore::setString(std::string_view key, std::string_view value) {
    values_[std::string(key)] = std::string(value);
    queue(key, Value(std::string(value)));
}

void SqliteSettingsStore::setInt(std::string_view key, std::int64_t value) {
    values_[std::string(key)] = value;
    queue(key, Value(value));
}

// The map already reflects changes still pending, so a key absent here needs no delete. A key set
// and removed within one round ends as a delete, which does nothing if the row was never written.
void SqliteSettingsStore::remove(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    queue(key, std::nullopt);
}

std::vector<std::string> SqliteSettingsStore::keys(std::string_view prefix) const {
    std::vector<std::string> out;
    // Keys with a common prefix lie side by side in byte order. With audio, save.1, save.2 and
    // video, the prefix "save." starts at save.1 and stops at video.
    for (auto it = values_.lower_bound(prefix); it != values_.end() && it->first.starts_with(prefix); ++it)
        out.push_back(it->first);
    return out;
}

// A later change to a key replaces the pending one, so ten changes to a volume within a round cost
// one row. The writer is not woken, which lets changes gather until its period ends.
void SqliteSettingsStore::queue(std::string_view key, Change change) {
    std::lock_guard lock(mutex_);
    pending_[std::string(key)] = std::move(change);
    ++queuedGeneration_;
}

// Waits for the generation reached at the call, not for later changes. With 7 changes queued and 5
// attempted, it returns once the attempted count reaches 7. A failed attempt counts too, so a full
// disk does not block the caller forever.
void SqliteSettingsStore::flush() {
    std::unique_lock lock(mutex_);
    std::uint64_t target = queuedGeneration_;
    if (writtenGeneration_ >= target) return;
    flushRequested_ = true;
    wake_.notify_all();
    written_.wait(lock, [&] { return writtenGeneration_ >= target; });
}

std::string SqliteSettingsStore::journalMode() const {
    return readJournalMode(db_);  // the connection is opened serialised, so this may run beside the writer
}

void SqliteSettingsStore::writerLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait_for(lock, writeBehind_, [&] { return stopping_ || flushRequested_; });
        // A flush asked for while the previous batch was being written is answered by this round;
        // left set, it would make every wait return at once and the writer spin holding the lock.
        flushRequested_ = false;
        if (pending_.empty()) {
            writtenGeneration_ = queuedGeneration_;
            written_.notify_all();
            if (stopping_) return;
            continue;
        }
        std::map<std::string, Change> batch;
        // Taking the whole map leaves the setters an empty one, and the disk work runs unlocked so
        // they do not wait for it.
        batch.swap(pending_);
        // Read together with the swap: if change 8 arrives while 7 is being written, only 7 is
        // marked as attempted and a flush for 8 keeps waiting.
        std::uint64_t generation = queuedGeneration_;
        lock.unlock();
        std::optional<WriteProblem> failed = writeBatch(batch);
        lock.lock();
        if (failed) {
            // Keep what failed unless a newer change replaced it; the next round tries again.
            for (auto& [key, change] : batch) pending_.try_emplace(key, std::move(change));
            // Said once when saving stops working, not at every retry.
            if (!problem_ || problem_->detail != failed->detail) Log::error(failed->detail + "; retrying");
            problem_ = std::move(failed);
            if (stopping_) {
                Log::error(file_.string() + ": settings not saved before closing");
                // Nothing could retry after closing, and a non-empty map would keep the loop from
                // ending.
                pending_.clear();
            }
        } else if (problem_) {
            Log::warning(file_.string() + ": settings are saved again");
            problem_.reset();
        }
        writtenGeneration_ = generation;
        written_.notify_all();
        if (stopping_ && pending_.empty()) return;
    }
}

std::optional<WriteProblem> SqliteSettingsStore::writeProblem() const {
    std::lock_guard lock(mutex_);
    return problem_;
}

// Call it straight after the failure, since the next SQLite call may replace the error it reads.
WriteProblem SqliteSettingsStore::problemNow(const std::string& what) const {
    WriteProblem problem;
    switch (sqlite3_errcode(db_)) {
        case SQLITE_FULL:
            problem.kind = WriteProblem::Kind::DiskFull;
            break;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
            problem.kind = WriteProblem::Kind::ReadOnly;
            break;
        case SQLITE_IOERR:
            // A file that may grow no further reads as a write error; so does a full disk at times.
            problem.kind = sqlite3_extended_errcode(db_) == SQLITE_IOERR_WRITE ? WriteProblem::Kind::DiskFull
                                                                               : WriteProblem::Kind::Other;
            break;
        default:
            problem.kind = WriteProblem::Kind::Other;
            break;
    }
    problem.detail = file_.string() + ": " + what + ": " + sqliteError(db_);
    return problem;
}

// With lang set to "de" and another key marked as none, one row is upserted, one deleted, and both
// are committed together. If either step fails, neither is kept and writerLoop puts the batch
// back.
std::optional<WriteProblem> SqliteSettingsStore::writeBatch(const std::map<std::string, Change>& batch) {
    // Takes the write lock at once, so a competing writer shows up here, before any row is touched
    // and with nothing to roll back.
    if (!exec(db_, "BEGIN IMMEDIATE")) return problemNow("cannot start writing settings");
    Statement upsert(db_, kUpsert);
    Statement erase(db_, kDelete);
    bool ok = upsert.ok() && erase.ok();
    for (auto it = batch.begin(); ok && it != batch.end(); ++it) {
        const auto& [key, change] = *it;
        sqlite3_stmt* stmt = change ? upsert.get() : erase.get();
        // A stepped statement refuses new bindings until it is reset.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (change) {
            if (auto* text = std::get_if<std::string>(&*change))
                sqlite3_bind_text(stmt, 2, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
            else
                sqlite3_bind_int64(stmt, 2, std::get<std::int64_t>(*change));
        }
        ok = sqlite3_step(stmt) == SQLITE_DONE;
    }
    if (ok && exec(db_, "COMMIT")) return std::nullopt;
    WriteProblem problem = problemNow("cannot write settings");
    // Runs after the problem was recorded, as it would replace the error. SQLite may have rolled
    // back by itself, for example on a full disk, so the result is ignored.
    exec(db_, "ROLLBACK");
    return problem;
}

}  // namespace engine
