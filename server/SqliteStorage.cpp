/*
 * Keeps credentials, nodes, bindings and events in one SQLite file through three sorts of
 * connection. Writes lock `writeMutex_` and share the writer handle; lookups lease a reader, step
 * a cached statement and hand the reader back when the lease is destroyed. A background thread
 * with its own handle moves WAL content into the database file. Database failures surface as
 * StorageError, thrown by `Connection`. The constructor must finish the schema before the thread
 * starts, and the destructor joins that thread before the members it uses go away.
 */
#include "server/SqliteStorage.h"

#include <sqlite3.h>

#include <cstring>
#include <map>

namespace orchard_cloud {

namespace {

// Run at each start, so existing tables are left alone. `bindings` is keyed by uid: a uid has one
// player at a time, while a player may have many uids. The index serves the lookup in
// `uidsOfPlayer`.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS accounts(
  uid TEXT PRIMARY KEY, email TEXT NOT NULL UNIQUE, pw_hash TEXT NOT NULL, created_ms INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS players(
  player_id TEXT PRIMARY KEY, name TEXT NOT NULL UNIQUE, pw_hash TEXT NOT NULL, created_ms INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS nodes(path TEXT PRIMARY KEY, value TEXT NOT NULL, updated_ms INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS bindings(
  uid TEXT PRIMARY KEY, player_id TEXT NOT NULL, bound_ms INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS bindings_by_player ON bindings(player_id, bound_ms);
CREATE TABLE IF NOT EXISTS yang_events(
  id INTEGER PRIMARY KEY AUTOINCREMENT, uid TEXT NOT NULL, type TEXT NOT NULL, level INTEGER NOT NULL,
  tm INTEGER, received_ms INTEGER NOT NULL);
)sql";

// Both variants take id, login, hash and creation time as ?1 to ?4, so `createCredential` can bind
// them without looking at the kind. The conflict clause names no column: a repeated id is skipped
// just like a repeated login.
const char* insertCredentialSql(CredentialKind kind) {
    return kind == CredentialKind::Account
               ? "INSERT INTO accounts(uid, email, pw_hash, created_ms) VALUES(?1, ?2, ?3, ?4) "
                 "ON CONFLICT DO NOTHING"
               : "INSERT INTO players(player_id, name, pw_hash, created_ms) VALUES(?1, ?2, ?3, ?4) "
                 "ON CONFLICT DO NOTHING";
}

// The column order is a contract with `findCredential`, which reads columns 0 to 3 by position.
// The same holds for `byIdSql`.
const char* byLoginSql(CredentialKind kind) {
    return kind == CredentialKind::Account
               ? "SELECT uid, email, pw_hash, created_ms FROM accounts WHERE email = ?1"
               : "SELECT player_id, name, pw_hash, created_ms FROM players WHERE name = ?1";
}

const char* byIdSql(CredentialKind kind) {
    return kind == CredentialKind::Account
               ? "SELECT uid, email, pw_hash, created_ms FROM accounts WHERE uid = ?1"
               : "SELECT player_id, name, pw_hash, created_ms FROM players WHERE player_id = ?1";
}

}  // namespace

/// One sqlite3 handle with its prepared statements, which are kept for the handle's life.
class SqliteStorage::Connection {
  public:
    explicit Connection(const std::filesystem::path& file) {
        // NOMUTEX turns off SQLite's own locking of the handle, so two threads must not use one
        // connection at once. The write lock, the leases and the checkpointer's private connection
        // ensure that.
        int rc = sqlite3_open_v2(file.c_str(), &db_,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
        if (rc != SQLITE_OK) {
            // SQLite normally yields a handle even when opening fails, and it carries the detailed
            // message; without one, only the result code can be described. The handle still has to
            // be closed, after its message has been copied.
            std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
            sqlite3_close(db_);
            throw StorageError("cannot open " + file.string() + ": " + message);
        }
        // Waits up to 5 seconds for a lock held by another connection before reporting busy.
        sqlite3_busy_timeout(db_, 5000);
        exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON;");
    }
    ~Connection() {
        // Statements go first: `sqlite3_close` refuses to close a handle that still has
        // unfinalized ones.
        for (auto& [sql, stmt] : statements_) sqlite3_finalize(stmt);
        sqlite3_close(db_);
    }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void exec(const char* sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            // The message is allocated by SQLite, so it is copied before being freed and before
            // the throw.
            std::string message = error ? error : "unknown error";
            sqlite3_free(error);
            throw StorageError("sqlite: " + message);
        }
    }

    /// A prepared statement, reset and cleared of earlier bindings.
    sqlite3_stmt* statement(const char* sql) {
        // The key is the pointer, not the text. Callers must pass SQL whose address stays fixed
        // and whose content never changes, such as a string literal; a reused buffer would fetch
        // the statement of its earlier content.
        auto it = statements_.find(sql);
        if (it == statements_.end()) {
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK) fail();
            it = statements_.emplace(sql, stmt).first;
        }
        // A statement must be reset before it can be bound again. Clearing turns earlier
        // parameters into NULL, which `addYangEvent` relies on for a missing `tm`.
        sqlite3_reset(it->second);
        sqlite3_clear_bindings(it->second);
        return it->second;
    }

    void bind(sqlite3_stmt* stmt, int index, const std::string& text) {
        // TRANSIENT makes SQLite copy the text, so the string need not outlive this call. The
        // explicit length keeps embedded NUL characters.
        if (sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) !=
            SQLITE_OK)
            fail();
    }
    void bind(sqlite3_stmt* stmt, int index, std::int64_t value) {
        if (sqlite3_bind_int64(stmt, index, value) != SQLITE_OK) fail();
    }

    /// Steps once; true when a row is there.
    bool step(sqlite3_stmt* stmt) {
        int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        fail();
    }

    // Rows changed by the last completed write on this handle; meaningful only while the caller
    // still holds the write lock.
    int changes() const { return sqlite3_changes(db_); }

    // The text is fetched before its byte count, because fetching may convert the value and change
    // its size. SQL NULL becomes an empty string. The result is a copy, since SQLite's buffer dies
    // with the next step or reset.
    static std::string columnText(sqlite3_stmt* stmt, int column) {
        auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column)))
                    : std::string();
    }

    [[noreturn]] void fail() { throw StorageError(std::string("sqlite: ") + sqlite3_errmsg(db_)); }

  private:
    sqlite3* db_ = nullptr;
    std::map<const char*, sqlite3_stmt*> statements_;
};

/// A reader connection taken from the pool for one call and given back when it ends.
class SqliteStorage::ReaderLease {
  public:
    ReaderLease(SqliteStorage& owner, std::unique_ptr<Connection> connection)
        : owner_(owner), connection_(std::move(connection)) {}
    ~ReaderLease() {
        // A moved-from lease holds null and returns nothing, so a connection goes back to the pool
        // once.
        if (connection_) owner_.giveBack(std::move(connection_));
    }
    ReaderLease(ReaderLease&&) = default;
    Connection* operator->() { return connection_.get(); }

  private:
    SqliteStorage& owner_;
    std::unique_ptr<Connection> connection_;
};

SqliteStorage::SqliteStorage(const std::filesystem::path& file) : file_(file) {
    writer_ = openConnection();
    writer_->exec(kSchema);
    // By default a commit that finds the WAL large enough runs a checkpoint itself; zero leaves
    // that work to `checkpointLoop`.
    writer_->exec("PRAGMA wal_autocheckpoint=0");
    // Started last: if an earlier step throws, no running thread is left behind, and the
    // checkpointer finds the file already set up.
    checkpointer_ = std::thread([this] { checkpointLoop(); });
}

SqliteStorage::~SqliteStorage() {
    {
        // Setting the flag under the mutex prevents a lost wake-up: the loop cannot be between
        // testing `stopping_` and starting to wait.
        std::lock_guard lock(checkpointMutex_);
        stopping_ = true;
    }
    checkpointWake_.notify_all();
    checkpointer_.join();
}

void SqliteStorage::checkpointLoop() {
    std::unique_ptr<Connection> connection;
    try {
        connection = openConnection();
    } catch (const StorageError&) {
        return;
    }
    std::unique_lock lock(checkpointMutex_);
    while (!stopping_) {
        // Wakes after 500 ms or on notification. There is no predicate, since an early wake-up
        // merely brings a checkpoint forward; a stop that arrives during the wait still gets one
        // last checkpoint.
        checkpointWake_.wait_for(lock, std::chrono::milliseconds(500));
        // Released during the disk work, so the destructor can set `stopping_` without waiting for
        // it.
        lock.unlock();
        try {
            // PASSIVE copies what it can without blocking the writer or the readers.
            connection->exec("PRAGMA wal_checkpoint(PASSIVE)");
        } catch (const StorageError&) {
            // Busy or failed: the next round tries again; the WAL keeps every commit meanwhile.
        }
        lock.lock();
    }
}

std::unique_ptr<SqliteStorage::Connection> SqliteStorage::openConnection() const {
    return std::make_unique<Connection>(file_);
}

// Reuses the most recently returned reader, whose statements are already prepared. With none idle
// it opens a new one outside the lock, so slow file access does not hold up other readers. The
// number of readers in use is therefore not capped.
SqliteStorage::ReaderLease SqliteStorage::leaseReader() {
    {
        std::lock_guard lock(readersMutex_);
        if (!idleReaders_.empty()) {
            auto connection = std::move(idleReaders_.back());
            idleReaders_.pop_back();
            return ReaderLease(*this, std::move(connection));
        }
    }
    return ReaderLease(*this, openConnection());
}

void SqliteStorage::giveBack(std::unique_ptr<Connection> connection) {
    constexpr std::size_t kMaxIdleReaders = 32;
    std::lock_guard lock(readersMutex_);
    // Beyond 32 idle readers the connection is not stored, and it closes when the parameter is
    // destroyed.
    if (idleReaders_.size() < kMaxIdleReaders) idleReaders_.push_back(std::move(connection));
}

bool SqliteStorage::createCredential(CredentialKind kind, const Credential& credential) {
    std::lock_guard lock(writeMutex_);
    sqlite3_stmt* stmt = writer_->statement(insertCredentialSql(kind));
    writer_->bind(stmt, 1, credential.id);
    writer_->bind(stmt, 2, credential.login);
    writer_->bind(stmt, 3, credential.pwHash);
    writer_->bind(stmt, 4, credential.createdMs);
    writer_->step(stmt);
    // Zero changes means the conflict clause skipped the row. Checked under the same lock as the
    // insert, so the count cannot belong to another thread's write.
    return writer_->changes() == 1;
}

// Shared by both lookups; `sql` must select id, login, hash and creation time in that order and
// take the key as ?1.
std::optional<Credential> SqliteStorage::findCredential(const char* sql, const std::string& key) {
    auto reader = leaseReader();
    sqlite3_stmt* stmt = reader->statement(sql);
    reader->bind(stmt, 1, key);
    if (!reader->step(stmt)) return std::nullopt;
    Credential found{Connection::columnText(stmt, 0), Connection::columnText(stmt, 1),
                     Connection::columnText(stmt, 2), sqlite3_column_int64(stmt, 3)};
    // A statement left on a row keeps its read snapshot open, even in the idle pool, and would
    // hold back checkpoints. On the no-row path above, the step has already run to its end.
    sqlite3_reset(stmt);
    return found;
}

std::optional<Credential> SqliteStorage::findByLogin(CredentialKind kind, const std::string& login) {
    return findCredential(byLoginSql(kind), login);
}

std::optional<Credential> SqliteStorage::findById(CredentialKind kind, const std::string& id) {
    return findCredential(byIdSql(kind), id);
}

void SqliteStorage::putNodes(const std::vector<NodeWrite>& writes) {
    if (writes.empty()) return;
    std::lock_guard lock(writeMutex_);
    // IMMEDIATE takes the write lock up front, so waiting for another writer happens here and not
    // halfway through the batch.
    writer_->exec("BEGIN IMMEDIATE");
    try {
        for (const NodeWrite& write : writes) {
            // Fetched anew for each write because `statement` also resets it; the SQL is prepared
            // just once. An existing path gets its value and time replaced.
            sqlite3_stmt* stmt = writer_->statement(
                "INSERT INTO nodes(path, value, updated_ms) VALUES(?1, ?2, ?3) "
                "ON CONFLICT(path) DO UPDATE SET value = excluded.value, updated_ms = excluded.updated_ms");
            writer_->bind(stmt, 1, write.path);
            writer_->bind(stmt, 2, write.json);
            writer_->bind(stmt, 3, write.updatedMs);
            writer_->step(stmt);
            // Node and binding share the transaction, so neither can be stored without the other.
            // Rebinding also renews `bound_ms`: with u1 bound at 100 and u2 at 200, rebinding u1
            // at 300 makes `uidsOfPlayer` return u2, u1.
            if (write.bindUid && write.bindPlayerId) {
                stmt = writer_->statement(
                    "INSERT INTO bindings(uid, player_id, bound_ms) VALUES(?1, ?2, ?3) "
                    "ON CONFLICT(uid) DO UPDATE SET player_id = excluded.player_id, bound_ms = "
                    "excluded.bound_ms");
                writer_->bind(stmt, 1, *write.bindUid);
                writer_->bind(stmt, 2, *write.bindPlayerId);
                writer_->bind(stmt, 3, write.updatedMs);
                writer_->step(stmt);
            }
        }
        writer_->exec("COMMIT");
    } catch (...) {
        try {
            writer_->exec("ROLLBACK");
        } catch (const StorageError&) {
            // The failed statement may already have ended the transaction.
        }
        // Passes on the original error, not one from the rollback, so the caller learns why the
        // batch failed.
        throw;
    }
}

std::optional<std::string> SqliteStorage::getNode(const std::string& path) {
    auto reader = leaseReader();
    sqlite3_stmt* stmt = reader->statement("SELECT value FROM nodes WHERE path = ?1");
    reader->bind(stmt, 1, path);
    if (!reader->step(stmt)) return std::nullopt;
    std::string value = Connection::columnText(stmt, 0);
    // Ends the read before the connection returns to the pool, as in `findCredential`.
    sqlite3_reset(stmt);
    return value;
}

// Uids bound at the same millisecond are ordered by uid, which keeps the result stable. Stepping
// until no row is left ends the read, so no reset is needed; an unknown player gives an empty
// list.
std::vector<std::string> SqliteStorage::uidsOfPlayer(const std::string& playerId) {
    auto reader = leaseReader();
    sqlite3_stmt* stmt =
        reader->statement("SELECT uid FROM bindings WHERE player_id = ?1 ORDER BY bound_ms, uid");
    reader->bind(stmt, 1, playerId);
    std::vector<std::string> uids;
    while (reader->step(stmt)) uids.push_back(Connection::columnText(stmt, 0));
    return uids;
}

void SqliteStorage::addYangEvent(const YangEvent& event) {
    std::lock_guard lock(writeMutex_);
    sqlite3_stmt* stmt = writer_->statement(
        "INSERT INTO yang_events(uid, type, level, tm, received_ms) VALUES(?1, ?2, ?3, ?4, ?5)");
    writer_->bind(stmt, 1, event.uid);
    writer_->bind(stmt, 2, event.type);
    writer_->bind(stmt, 3, event.level);
    // Left unbound when absent, so the column receives NULL and not a value from the previous
    // event.
    if (event.tm) writer_->bind(stmt, 4, *event.tm);
    writer_->bind(stmt, 5, event.receivedMs);
    writer_->step(stmt);
}

}  // namespace orchard_cloud
