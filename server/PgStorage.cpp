/*
 * Stores accounts, nodes, bindings and events in PostgreSQL over a fixed pool of connections. A
 * public call borrows a connection through lease(), runs a prepared statement by name and gives
 * the connection back when the Lease is destroyed. The pool's mutex guards the idle list and is
 * not held while a statement runs, so calls on different connections proceed in parallel. Failures
 * reported by libpq surface as StorageError. The constructor creates the tables before it prepares
 * statements, since preparing needs the tables to exist.
 */
#include "server/PgStorage.h"

#include <libpq-fe.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string_view>

namespace orchard_cloud {

namespace {

// IF NOT EXISTS leaves an existing table untouched, so editing a column here does not change a
// database already in use. The UNIQUE columns are what make createCredential detect a taken login.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS accounts(
  uid TEXT PRIMARY KEY, email TEXT NOT NULL UNIQUE, pw_hash TEXT NOT NULL, created_ms BIGINT NOT NULL);
CREATE TABLE IF NOT EXISTS players(
  player_id TEXT PRIMARY KEY, name TEXT NOT NULL UNIQUE, pw_hash TEXT NOT NULL, created_ms BIGINT NOT NULL);
CREATE TABLE IF NOT EXISTS nodes(path TEXT PRIMARY KEY, value TEXT NOT NULL, updated_ms BIGINT NOT NULL);
CREATE TABLE IF NOT EXISTS bindings(uid TEXT PRIMARY KEY, player_id TEXT NOT NULL, bound_ms BIGINT NOT NULL);
CREATE INDEX IF NOT EXISTS bindings_by_player ON bindings(player_id, bound_ms);
CREATE TABLE IF NOT EXISTS yang_events(
  id BIGSERIAL PRIMARY KEY, uid TEXT NOT NULL, type TEXT NOT NULL, level BIGINT NOT NULL,
  tm BIGINT, received_ms BIGINT NOT NULL);
)sql";

// Serialises table creation between processes starting at the same time on one database.
constexpr const char* kSchemaLockKey = "727172";

struct Prepared {
    const char* name;
    const char* sql;
    int params;
};

// The names are the ones passed to run(), and the parameter order must match the values given
// there. The four credential queries return id, login, hash and creation time in the order
// findCredential reads them.
constexpr Prepared kStatements[] = {
    {"insert_account",
     "INSERT INTO accounts(uid, email, pw_hash, created_ms) VALUES($1, $2, $3, $4) ON CONFLICT DO NOTHING",
     4},
    {"insert_player",
     "INSERT INTO players(player_id, name, pw_hash, created_ms) VALUES($1, $2, $3, $4) ON CONFLICT DO "
     "NOTHING",
     4},
    {"account_by_login", "SELECT uid, email, pw_hash, created_ms FROM accounts WHERE email = $1", 1},
    {"player_by_login", "SELECT player_id, name, pw_hash, created_ms FROM players WHERE name = $1", 1},
    {"account_by_id", "SELECT uid, email, pw_hash, created_ms FROM accounts WHERE uid = $1", 1},
    {"player_by_id", "SELECT player_id, name, pw_hash, created_ms FROM players WHERE player_id = $1", 1},
    // A whole batch in one statement: the rows arrive as one JSON array parameter.
    {"put_nodes",
     "INSERT INTO nodes(path, value, updated_ms) SELECT path, value, updated_ms "
     "FROM json_to_recordset($1::json) AS t(path TEXT, value TEXT, updated_ms BIGINT) "
     "ON CONFLICT(path) DO UPDATE SET value = excluded.value, updated_ms = excluded.updated_ms",
     1},
    {"put_bindings",
     "INSERT INTO bindings(uid, player_id, bound_ms) SELECT uid, player_id, bound_ms "
     "FROM json_to_recordset($1::json) AS t(uid TEXT, player_id TEXT, bound_ms BIGINT) "
     "ON CONFLICT(uid) DO UPDATE SET player_id = excluded.player_id, bound_ms = excluded.bound_ms",
     1},
    {"get_node", "SELECT value FROM nodes WHERE path = $1", 1},
    {"uids_of_player", "SELECT uid FROM bindings WHERE player_id = $1 ORDER BY bound_ms, uid", 1},
    {"add_yang_event",
     "INSERT INTO yang_events(uid, type, level, tm, received_ms) VALUES($1, $2, $3, $4, $5)", 5},
};

/// Owns one PGresult.
class Result {
  public:
    // Takes ownership, also of a null result: PQclear accepts null and check() sees it as a fatal
    // error.
    explicit Result(PGresult* result) : result_(result) {}
    ~Result() { PQclear(result_); }
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;
    PGresult* get() const { return result_; }
    int rows() const { return PQntuples(result_); }
    std::string text(int row, int column) const {
        return std::string(PQgetvalue(result_, row, column),
                           static_cast<std::size_t>(PQgetlength(result_, row, column)));
    }

  private:
    PGresult* result_;
};

}  // namespace

// One libpq connection, used by one thread at a time while it is leased. Prepared statements and
// SET values belong to the server session, so a reconnect has to establish both again.
class PgStorage::Connection {
  public:
    explicit Connection(const std::string& url) : url_(url) { connect(); }

    /// Prepares the server's statements; the tables must exist by then.
    void prepare() {
        for (const Prepared& statement : kStatements) {
            // The null type list lets the server infer parameter types from the SQL.
            Result result(PQprepare(conn_, statement.name, statement.sql, statement.params, nullptr));
            check(result, statement.name);
        }
        prepared_ = true;
    }
    ~Connection() { PQfinish(conn_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    /// Reconnects a connection the server dropped (restart, idle timeout) before it is used.
    void ensureOpen() {
        // PQstatus reads libpq's local state without asking the server, so a drop shows up here
        // once an earlier call has run into it.
        if (PQstatus(conn_) == CONNECTION_OK) return;
        PQfinish(conn_);
        conn_ = nullptr;
        connect();
        // During construction the tables may not exist yet, so statements are prepared again only
        // if they were before.
        if (prepared_) prepare();
    }

    void exec(const char* sql) {
        Result result(PQexec(conn_, sql));
        check(result, sql);
    }

    /// Runs a prepared statement; null pointers in `values` are SQL NULLs.
    std::unique_ptr<Result> run(const char* statement, std::initializer_list<const std::string*> values) {
        // These pointers refer to the caller's strings, which must live until the call returns.
        // With no format array the parameters travel as text, numbers included, and the server
        // converts them to the column types.
        std::vector<const char*> params;
        std::vector<int> lengths;
        for (const std::string* value : values) {
            params.push_back(value ? value->c_str() : nullptr);
            lengths.push_back(value ? static_cast<int>(value->size()) : 0);
        }
        auto result = std::make_unique<Result>(PQexecPrepared(
            conn_, statement, static_cast<int>(params.size()), params.data(), lengths.data(), nullptr, 0));
        check(*result, statement);
        return result;
    }

  private:
    void connect() {
        conn_ = PQconnectdb(url_.c_str());
        if (PQstatus(conn_) != CONNECTION_OK) {
            // libpq's message names host and reason, never the password.
            std::string message = PQerrorMessage(conn_);
            // The constructor may be the caller, and its throw would run no destructor. The null
            // left behind reads as a bad connection, so the next ensureOpen tries again.
            PQfinish(conn_);
            conn_ = nullptr;
            throw StorageError("postgresql: cannot connect: " + message);
        }
        // Silences the notices that CREATE ... IF NOT EXISTS sends for tables already there.
        exec("SET client_min_messages = warning");
    }

    void check(const Result& result, const char* what) {
        ExecStatusType status = PQresultStatus(result.get());
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) return;
        throw StorageError(std::string("postgresql: ") + what + ": " + PQerrorMessage(conn_));
    }

    std::string url_;
    PGconn* conn_ = nullptr;
    bool prepared_ = false;
};

/// A pooled connection borrowed for one call.
class PgStorage::Lease {
  public:
    Lease(PgStorage& owner, std::unique_ptr<Connection> connection)
        : owner_(owner), connection_(std::move(connection)) {}
    ~Lease() {
        // A moved-from Lease holds null and gives nothing back, so a connection returns to the
        // pool once.
        if (connection_) owner_.giveBack(std::move(connection_));
    }
    Lease(Lease&&) = default;
    Connection* operator->() { return connection_.get(); }

  private:
    PgStorage& owner_;
    std::unique_ptr<Connection> connection_;
};

// Connections are opened up front, so an unreachable server fails construction. A pool of 16 gives
// concurrentCommits_ 2; the clamp keeps it from 1 to 4.
PgStorage::PgStorage(std::string url, int poolSize)
    : url_(std::move(url)), concurrentCommits_(std::clamp(poolSize / 8, 1, 4)) {
    for (int i = 0; i < std::max(1, poolSize); ++i) idle_.push_back(std::make_unique<Connection>(url_));
    Connection& first = *idle_.front();
    // The advisory lock belongs to the session, so the same connection must take and release it.
    // It is released on failure as well, before the error goes on.
    first.exec((std::string("SELECT pg_advisory_lock(") + kSchemaLockKey + ")").c_str());
    try {
        first.exec(kSchema);
    } catch (...) {
        first.exec((std::string("SELECT pg_advisory_unlock(") + kSchemaLockKey + ")").c_str());
        throw;
    }
    first.exec((std::string("SELECT pg_advisory_unlock(") + kSchemaLockKey + ")").c_str());
    for (auto& connection : idle_) connection->prepare();
}

PgStorage::~PgStorage() = default;

// Blocks while the pool is empty. A thread that already holds a Lease should not ask for another:
// with a pool of one it would wait for itself.
PgStorage::Lease PgStorage::lease() {
    std::unique_lock lock(mutex_);
    available_.wait(lock, [this] { return !idle_.empty(); });
    auto connection = std::move(idle_.back());
    idle_.pop_back();
    // Reconnecting can be slow, so the mutex is released first. The Lease exists before ensureOpen
    // runs, so a failed reconnect still puts the connection back.
    lock.unlock();
    Lease borrowed(*this, std::move(connection));
    borrowed->ensureOpen();
    return borrowed;
}

void PgStorage::giveBack(std::unique_ptr<Connection> connection) {
    {
        std::lock_guard lock(mutex_);
        idle_.push_back(std::move(connection));
    }
    available_.notify_one();
}

bool PgStorage::createCredential(CredentialKind kind, const Credential& credential) {
    std::string created = std::to_string(credential.createdMs);
    // The temporary Lease ends with this statement; the result owns its rows and stays valid
    // afterwards.
    auto result = lease()->run(kind == CredentialKind::Account ? "insert_account" : "insert_player",
                               {&credential.id, &credential.login, &credential.pwHash, &created});
    // A taken id or login inserts nothing, so the count is "0" and the caller gets false instead
    // of an exception.
    return std::string_view(PQcmdTuples(result->get())) == "1";
}

std::optional<Credential> PgStorage::findCredential(const char* statement, const std::string& key) {
    auto result = lease()->run(statement, {&key});
    if (result->rows() == 0) return std::nullopt;
    return Credential{result->text(0, 0), result->text(0, 1), result->text(0, 2),
                      std::stoll(result->text(0, 3))};
}

std::optional<Credential> PgStorage::findByLogin(CredentialKind kind, const std::string& login) {
    return findCredential(kind == CredentialKind::Account ? "account_by_login" : "player_by_login", login);
}

std::optional<Credential> PgStorage::findById(CredentialKind kind, const std::string& id) {
    return findCredential(kind == CredentialKind::Account ? "account_by_id" : "player_by_id", id);
}

// Writes a batch in one transaction, so the nodes and their bindings are stored together or not at
// all. A path, or a bound uid, may occur once per batch, because PostgreSQL refuses an upsert that
// touches the same row twice.
void PgStorage::putNodes(const std::vector<NodeWrite>& writes) {
    if (writes.empty()) return;
    nlohmann::json nodes = nlohmann::json::array(), bindings = nlohmann::json::array();
    for (const NodeWrite& write : writes) {
        // The node's JSON goes in as a string, not as nested JSON, so the TEXT column receives its
        // exact text.
        nodes.push_back({{"path", write.path}, {"value", write.json}, {"updated_ms", write.updatedMs}});
        if (write.bindUid && write.bindPlayerId)
            bindings.push_back(
                {{"uid", *write.bindUid}, {"player_id", *write.bindPlayerId}, {"bound_ms", write.updatedMs}});
    }
    // Built before borrowing, so no connection is held during this work.
    std::string nodeRows = nodes.dump();
    auto connection = lease();
    if (bindings.empty()) {
        connection->run("put_nodes", {&nodeRows});  // one statement is its own transaction
        return;
    }
    std::string bindingRows = bindings.dump();
    // The transaction lives in the session, so the statements up to COMMIT need this same Lease.
    connection->exec("BEGIN");
    try {
        connection->run("put_nodes", {&nodeRows});
        connection->run("put_bindings", {&bindingRows});
        connection->exec("COMMIT");
    } catch (...) {
        try {
            // Without this the connection would return to the pool inside a failed transaction,
            // and the next borrower's statements would be refused.
            connection->exec("ROLLBACK");
        } catch (const StorageError&) {
            // A lost connection has rolled back by itself.
        }
        throw;
    }
}

std::optional<std::string> PgStorage::getNode(const std::string& path) {
    auto result = lease()->run("get_node", {&path});
    if (result->rows() == 0) return std::nullopt;
    return result->text(0, 0);
}

// Oldest binding first, with the uid breaking ties. Binding a uid again renews its time and moves
// it to the end.
std::vector<std::string> PgStorage::uidsOfPlayer(const std::string& playerId) {
    auto result = lease()->run("uids_of_player", {&playerId});
    std::vector<std::string> uids;
    for (int row = 0; row < result->rows(); ++row) uids.push_back(result->text(row, 0));
    return uids;
}

void PgStorage::addYangEvent(const YangEvent& event) {
    std::string level = std::to_string(event.level);
    std::string tm = event.tm ? std::to_string(*event.tm) : std::string();
    std::string received = std::to_string(event.receivedMs);
    // A missing tm is passed as a null pointer and stored as NULL; an empty string would not
    // convert to BIGINT.
    lease()->run("add_yang_event", {&event.uid, &event.type, &level, event.tm ? &tm : nullptr, &received});
}

}  // namespace orchard_cloud
