/*
 * Proves that records written through Data and GameDataCtrl survive in a real SQLite file, both
 * after an orderly close and after the process is killed. Each test installs GameServices over a
 * store opened in a temporary directory, changes the global Data records, then opens the same file
 * again and reads them back. Data and GameServices are process-wide, so the fixture resets the
 * first around each test, and the test body uninstalls the second before the store it refers to is
 * destroyed.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>

#include "data/Data.h"
#include "data/GameDataCtrl.h"
#include "data/RecordStore.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"
#include "engine/platform/SqliteSettingsStore.h"
#include "framework/GameServices.h"

#if defined(__unix__) || defined(__APPLE__)
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#define ORCHARD_CAN_FORK 1
#endif

namespace {

// The data store over the real SQLite settings store: what a later start finds on disk.
class SqliteDurability : public ::testing::Test {
  protected:
    void SetUp() override {
        // The steady clock's tick count gives each test a directory name of its own, so it does
        // not find an earlier test's settings.db.
        dir = std::filesystem::temp_directory_path() /
              ("orchard-data-test-" +
               std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(dir);
        Data::reset();
    }
    void TearDown() override {
        Data::reset();
        std::filesystem::remove_all(dir);
    }

    // A failed open is reported with the store's own error text and yields a null pointer.
    std::unique_ptr<engine::SqliteSettingsStore> open() {
        auto opened = engine::SqliteSettingsStore::open(dir / "settings.db");
        EXPECT_TRUE(opened.store) << opened.error;
        return std::move(opened.store);
    }

    std::filesystem::path dir;
    engine::ManualClock clock{1704096000000};
    engine::Random random{1};
};

TEST_F(SqliteDurability, SavedRecordsAreFoundByTheNextStart) {
    {
        auto store = open();
        GameServices::install(GameServices(clock, random, *store));
        Data::gameData.islandList = {{1, 2}};
        // 41.1 has no exact binary form, so the exact comparison below also shows that the double
        // survives the trip through the file. Each addCoin saves once, which is why v ends at 2.
        GameDataCtrl::addCoin(0.1);
        GameDataCtrl::addCoin(41);
        Data::userData.uid = "u-1 \"quoted\" 中文";
        Data::saveUserData(false);
        GameServices::uninstall();
    }  // closing writes everything behind
    auto store = open();
    GameServices::install(GameServices(clock, random, *store));
    // Loaded into local records, because Data::gameData still holds the values from before and
    // would hide a failed load.
    GameData game;
    UserData user;
    EXPECT_TRUE(Data::loadRecord(CacheKeys::CacheKeys_GameData, game));
    EXPECT_TRUE(Data::loadRecord(CacheKeys::CacheKeys_UserData, user));
    EXPECT_EQ(game.coin, 41.1);
    EXPECT_EQ(game.v, 2);
    EXPECT_EQ(user.uid, "u-1 \"quoted\" 中文");
    GameServices::uninstall();
}

#ifdef ORCHARD_CAN_FORK
TEST_F(SqliteDurability, AKilledProcessLeavesTheLastFlushedRecordOrANewerWholeOne) {
    constexpr int kFlushedAt = 300;
    for (int killAfter : {kFlushedAt + 1, kFlushedAt + 137, kFlushedAt + 2000}) {
        SCOPED_TRACE(killAfter);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            // Opened inside the child, since an SQLite connection must not be carried across
            // fork().
            auto opened = engine::SqliteSettingsStore::open(dir / "settings.db");
            // _exit ends the child without running the test framework's or the fixture's cleanup,
            // which belongs to the parent. The code shows up in the parent's message below.
            if (!opened.store) _exit(3);
            GameServices::install(GameServices(clock, random, *opened.store));
            Data::reset();
            Data::gameData.islandList = {{1}, {2}, {3}};
            for (int i = 1; i <= killAfter; ++i) {
                GameDataCtrl::addCoin(1);
                // Only this save is flushed on request, so 300 is the least the parent may find.
                if (i == kFlushedAt) opened.store->flush();
            }
            raise(SIGKILL);  // no destructor, no flush: as the system ends a game
            _exit(4);
        }
        int status = 0;
        // Waiting for the child also ensures that it no longer has the file open when the parent
        // opens it.
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);

        auto store = open();
        GameServices::install(GameServices(clock, random, *store));
        GameData game;
        EXPECT_EQ(RecordStore(*store, clock).load(CacheKeys::CacheKeys_GameData, game),
                  RecordStore::Outcome::Loaded);
        // Killed after change 301, the file may hold 300 or 301; killed after 2300, anything from
        // 300 to 2300. Coin and v grow together, so a record mixed from two saves would show
        // unequal values.
        EXPECT_GE(game.coin, kFlushedAt);
        EXPECT_LE(game.coin, killAfter);
        EXPECT_EQ(game.coin, std::floor(game.coin));
        EXPECT_EQ(game.v, static_cast<int>(game.coin)) << "one save per coin change, each whole";
        EXPECT_EQ(game.islandList.size(), 3u);
        GameServices::uninstall();
    }
}
#endif

}  // namespace
