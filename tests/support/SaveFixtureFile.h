#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

/// Builds the SQLite save `file` from a fixture's SQL text (tests/fixtures/data/saves/NAME.sql), as
/// an older or newer version of the game left it; false with `error` when it could not.
inline bool buildFixtureSave(const std::string& name, const std::filesystem::path& file, std::string& error) {
    std::ifstream in(std::string(ORCHARD_TEST_DATA_DIR) + "/data/saves/" + name + ".sql");
    std::stringstream sql;
    sql << in.rdbuf();
    if (sql.str().empty()) {
        error = "no fixture " + name;
        return false;
    }
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(file.string().c_str(), &db) == SQLITE_OK &&
              sqlite3_exec(db, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_exec(db, sql.str().c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    if (!ok) error = db ? sqlite3_errmsg(db) : "out of memory";
    sqlite3_close(db);
    return ok;
}
