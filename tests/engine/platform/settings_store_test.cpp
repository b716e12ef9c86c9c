/*
 * Checks two settings stores whose keys hold either text or a whole number: one only in memory,
 * one backed by an SQLite file. In the SQLite store getters see a change at once, while the file
 * follows after a short delay, on flush() or when the store is closed. Tests therefore look at the
 * file by reopening it or through a separate connection. Each SQLite test gets its own folder,
 * deleted afterwards.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include <sqlite3.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/SqliteSettingsStore.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class SqliteStoreTest : public ::testing::Test {
  protected:
    fs::path dir;
    fs::path file;

    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id and test name together keep parallel runs from sharing a database.
        dir = fs::temp_directory_path() /
              ("orchard-settings-" + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "settings.db";
    }
    void TearDown() override { fs::remove_all(dir); }

    std::unique_ptr<SqliteSettingsStore> open() {
        auto result = SqliteSettingsStore::open(file);
        // Records the failure but goes on, so the caller then receives null.
        EXPECT_TRUE(result.store) << result.error;
        // A member of a local object is not moved by a plain return, and a unique_ptr cannot be
        // copied.
        return std::move(result.store);
    }

    /// Reads a value straight from the file, as another process (or the next start) would.
    std::optional<std::string> onDisk(const std::string& key) {
        sqlite3* db = nullptr;
        // A second connection sees only committed data, so a value found here has left the store's
        // own memory.
        sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        std::optional<std::string> out;
        // The text is copied before finalize frees it. Without a row the result stays empty, which
        // tells a missing key from an empty value.
        if (sqlite3_step(stmt) == SQLITE_ROW)
            out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return out;
    }
};

}  // namespace

TEST_F(SqliteStoreTest, ValuesSurviveReopenWithTheirKind) {
    // Quotes, SQL words, a newline and characters outside ASCII would break a statement built by
    // joining text.
    const std::string tricky = "it's \"quoted\"; DROP TABLE settings; -- 果园 🍊\n\\0";
    {
        auto store = open();
        store->setString("CacheKey_Music", "0");
        store->setString("GameData", tricky);
        // This is 2^53 + 1, the first positive whole number a double cannot hold, so a detour
        // through floating point would change it.
        store->setInt("coin", 9'007'199'254'740'993LL);
        store->setInt("neg", -5);
        store->setString("gone", "x");
        store->remove("gone");
        store->setString("it's", "key with a quote");
        EXPECT_EQ(store->getString("GameData"), tricky);  // served from memory at once
    }
    // The first store was destroyed without flush(), so closing it must have written the pending
    // values.
    auto store = open();
    EXPECT_EQ(store->getString("CacheKey_Music"), "0");
    EXPECT_EQ(store->getString("GameData"), tricky);
    EXPECT_EQ(store->getInt("coin"), 9'007'199'254'740'993LL);
    EXPECT_EQ(store->getInt("neg", 0), -5);
    EXPECT_FALSE(store->has("gone"));
    EXPECT_EQ(store->getString("it's"), "key with a quote");
    // A key keeps its kind: asking for the other kind answers none.
    EXPECT_FALSE(store->getInt("CacheKey_Music").has_value());
    EXPECT_FALSE(store->getString("coin").has_value());
    EXPECT_EQ(store->getString("missing", "fallback"), "fallback");
}

TEST_F(SqliteStoreTest, UsesWriteAheadLogging) {
    auto store = open();
    // In this mode a reader does not block the writer, so onDisk() can look while the store is
    // open.
    EXPECT_EQ(store->journalMode(), "wal");
}

TEST_F(SqliteStoreTest, FlushMakesWritesDurableWhileTheStoreStaysOpen) {
    auto store = open();
    store->setString("UserData", "{\"v\":1}");
    store->setInt("count", 1);
    store->setInt("count", 2);  // only the last value of a batch reaches the disk
    store->flush();
    EXPECT_EQ(onDisk("UserData"), "{\"v\":1}");
    EXPECT_EQ(onDisk("count"), "2");
    store->remove("UserData");
    store->flush();
    EXPECT_FALSE(onDisk("UserData").has_value());
}

TEST_F(SqliteStoreTest, WritesBehindWithoutFlushWithinAMoment) {
    auto store = open();
    store->setString("k", "v");
    // Polls up to 100 times with 20 ms pauses, about two seconds, so a slow machine still passes
    // and a writer that never writes fails.
    for (int i = 0; i < 100 && !onDisk("k"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(onDisk("k"), "v");
}

TEST_F(SqliteStoreTest, FlushWhileABatchIsBeingWrittenNeitherHangsNorSpins) {
    // With a writer that wakes every millisecond, flushes keep landing while a timed batch is
    // being written; such a flush request must not stay pending and spin the writer.
    auto opened = SqliteSettingsStore::open(file, std::chrono::milliseconds(1));
    ASSERT_TRUE(opened.store) << opened.error;
    auto& store = *opened.store;
    auto done = std::async(std::launch::async, [&] {
        for (int i = 0; i < 2000; ++i) {
            store.setString("k", std::string(64, static_cast<char>('a' + i % 26)));
            // A pause in every third round shifts the moment at which flush() meets the writer's
            // timed batch.
            if (i % 3 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
            store.flush();
        }
    });
    ASSERT_EQ(done.wait_for(std::chrono::seconds(30)), std::future_status::ready) << "flush hung";
    // Closed first, so that the value read next comes from the file. The loop has ended by now and
    // no longer uses the store.
    opened.store.reset();
    auto reopened = open();
    // The last round has i = 1999, and 1999 % 26 is 23, so the file must hold 64 times the letter
    // x.
    EXPECT_EQ(reopened->getString("k"), std::string(64, static_cast<char>('a' + 1999 % 26)));
}

TEST_F(SqliteStoreTest, OpenFailureIsAnErrorNotACrash) {
    // Missing parent folders are not created; the error has to name the file that could not be
    // opened.
    auto inMissingDir = SqliteSettingsStore::open(dir / "no" / "such" / "dir" / "settings.db");
    EXPECT_EQ(inMissingDir.store, nullptr);
    EXPECT_NE(inMissingDir.error.find("settings.db"), std::string::npos) << inMissingDir.error;

    std::ofstream(file) << "this is not a database, just some text that is long enough to be a header......";
    // The file exists and can be read, so here the failure comes from its content.
    auto garbage = SqliteSettingsStore::open(file);
    EXPECT_EQ(garbage.store, nullptr);
    EXPECT_FALSE(garbage.error.empty());
}

TEST(MemorySettingsStore, HasGetSetRemove) {
    MemorySettingsStore store;
    EXPECT_FALSE(store.has("a"));
    store.setString("a", "1");
    store.setInt("b", 2);
    EXPECT_EQ(store.getString("a"), "1");
    EXPECT_EQ(store.getInt("b"), 2);
    EXPECT_FALSE(store.getInt("a").has_value());
    store.setInt("a", 3);  // a key changes kind when set again
    EXPECT_EQ(store.getInt("a", 0), 3);
    store.remove("a");
    // Removing a key that was never set must do nothing.
    store.remove("never");
    EXPECT_FALSE(store.has("a"));
    // Only b is left, so setting a as both kinds left no second entry behind.
    EXPECT_EQ(store.size(), 1u);
}
