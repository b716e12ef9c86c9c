#pragma once

#include <gtest/gtest.h>
#include <sodium.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "server/PgStorage.h"
#include "server/SqliteStorage.h"

namespace orchard_cloud::test {

/// A fresh directory removed when the test ends.
class TempDir {
  public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "orchard-cloud-test.XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

/// The PostgreSQL cluster to test against (tools/pg-test-cluster.sh exports it), or "".
inline std::string postgresUrl() {
    const char* url = std::getenv("ORCHARD_TEST_PG_URL");
    return url ? url : "";
}

/// Names that no other test process uses, since all of them share one PostgreSQL database.
inline std::string uniqueName(const std::string& prefix) {
    if (sodium_init() < 0) throw std::runtime_error("libsodium");
    return prefix + std::to_string(randombytes_uniform(1u << 30)) +
           std::to_string(randombytes_uniform(1u << 30));
}

/// The back ends every storage and HTTP test runs on.
enum class Backend { Sqlite, Postgres };

inline std::string backendName(const ::testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::Sqlite ? "Sqlite" : "Postgres";
}

/// Opens the back end, or skips the test when PostgreSQL was not provided.
inline std::unique_ptr<Storage> openBackend(Backend backend, const TempDir& dir) {
    if (backend == Backend::Sqlite) return std::make_unique<SqliteStorage>(dir.path() / "cloud.sqlite");
    std::string url = postgresUrl();
    if (url.empty()) return nullptr;
    return std::make_unique<PgStorage>(url, 4);
}

#define ORCHARD_OPEN_BACKEND_OR_SKIP(storage, backend, dir)     \
    storage = ::orchard_cloud::test::openBackend(backend, dir); \
    if (!storage) GTEST_SKIP() << "ORCHARD_TEST_PG_URL is not set (tools/pg-test-cluster.sh)"

}  // namespace orchard_cloud::test
