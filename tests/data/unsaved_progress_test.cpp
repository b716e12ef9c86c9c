/*
 * Checks that failing disk writes lose nothing: the store reports the problem, keeps serving the
 * newest state from memory and writes it once there is room. The test caps the file size, saves a
 * growing record 50 times, lifts the cap, flushes and starts again to read the result from disk.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "SqliteSaveFixture.h"
#include "data/RecordJson.h"
#include "support/FileSizeLimit.h"

namespace {

class UnsavedProgress : public SqliteSaveFixture {
  protected:
    // Reads through the store, so while writes fail it returns the value kept in memory. A missing
    // or unreadable record gives -1, which no coin value used here can equal.
    double storedCoin() {
        GameData game;
        std::string error;
        return fromJson(store->getString(CacheKeys::CacheKeys_GameData).value_or(""), game, error) ? game.coin
                                                                                                   : -1;
    }
};

}  // namespace

TEST_F(UnsavedProgress, WritesThatFailKeepTheStateInMemoryAndAreRetriedUntilTheyLand) {
    Data::gameData.coin = 100;
    Data::saveGameData(false);
    store->flush();
    // The first save has to land, so that the later problem can only come from the size limit.
    ASSERT_FALSE(store->writeProblem());
    {
        // The save's files may not grow: every write from here on fails as on a full disk.
        FileSizeLimit full(std::filesystem::file_size(dir / "save.db-shm"));
        // Each round adds 100 fragments to make the record outgrow the limit. The last round
        // leaves coin at 150 and 5000 fragments in the list.
        for (int i = 1; i <= 50; ++i) {
            Data::gameData.coin = 100 + i;
            for (int n = 0; n < 100; ++n) Data::gameData.heroFragmentList.push_back({101, n});  // it grows
            Data::saveGameData(false);
        }
        store->flush();
        const std::optional<engine::WriteProblem> problem = store->writeProblem();
        ASSERT_TRUE(problem) << "the failure is known";
        EXPECT_NE(problem->detail.find("save.db"), std::string::npos) << problem->detail;
        EXPECT_EQ(storedCoin(), 150) << "play goes on from memory";
        store->flush();
        EXPECT_TRUE(store->writeProblem()) << "still failing, still kept";
    }
    // Room again: the next attempt writes what was kept.
    store->flush();
    Data::gameData.coin = 151;
    Data::saveGameData(false);
    store->flush();
    EXPECT_FALSE(store->writeProblem());
    // A new start makes the checks below read the saved file rather than the state kept in memory.
    start();
    EXPECT_EQ(storedCoin(), 151) << "nothing was lost on the disk";
    GameData game;
    ASSERT_TRUE(Data::loadRecord(CacheKeys::CacheKeys_GameData, game));
    EXPECT_EQ(game.heroFragmentList.size(), 5000u);
}
