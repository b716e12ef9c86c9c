/*
 * Runs saves of different versions through SaveSchema::prepare and checks the outcome, the stored
 * version and the records afterwards. A fixture save replaces the one on disk before the store is
 * opened, and prepare then works on the open store. An older save must be migrated and survive a
 * reopening, a fresh one is stamped, and a newer one is left alone. The table test guards the
 * chain these migrations depend on.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "SqliteSaveFixture.h"
#include "data/RecordJson.h"
#include "data/RecordStore.h"
#include "data/SaveSchema.h"
#include "data/SeenTime.h"
#include "support/SaveFixtureFile.h"

namespace {

class SaveSchemaTest : public SqliteSaveFixture {
  protected:
    /// The fixture save in place of the store, opened as a start would.
    void startOn(const std::string& fixture) {
        // The store is stopped before its directory goes and started once the fixture is in place,
        // so it opens the fixture and not the earlier save.
        stop();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        std::string error;
        ASSERT_TRUE(buildFixtureSave(fixture, dir / "save.db", error)) << error;
        start();
    }
};

}  // namespace

TEST(SaveSchemaTable, EveryVersionHasExactlyOneStepToTheNext) {
    const auto& steps = SaveSchema::migrations();
    // Equal size and matching start versions together rule out a gap or a duplicate: with kCurrent
    // at 2, the steps must start from 0 and 1.
    ASSERT_EQ(static_cast<int>(steps.size()), SaveSchema::kCurrent);
    for (std::size_t i = 0; i < steps.size(); ++i) EXPECT_EQ(steps[i].from, static_cast<int>(i));
}

TEST_F(SaveSchemaTest, OlderSavesAreBroughtUpToDateAndStillLoad) {
    struct Case {
        const char* fixture;
        int found;
        std::size_t steps;
        double coin;
        double goodCopyCoin;  // the game record's last good copy after the migration
    };
    const Case cases[] = {
        {"v0", 0, 2, 5040, 5040},  // the copy is made from the record itself
        {"v1", 1, 1, 777, 700},    // an existing copy is kept as it is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        startOn(c.fixture);
        const SaveSchema::Result result = SaveSchema::prepare(*store, clock.nowMs());
        EXPECT_EQ(result.outcome, SaveSchema::Outcome::Migrated);
        EXPECT_EQ(result.found, c.found);
        EXPECT_EQ(result.lines.size(), c.steps);
        start();  // what a migration wrote is on the disk
        EXPECT_EQ(SaveSchema::storedVersion(*store), SaveSchema::kCurrent);
        EXPECT_EQ(store->getInt(SeenTime::kKey, 0), 1703990000000)
            << "the highest time starts at the last activity";
        GameData good;
        std::string error;
        ASSERT_TRUE(
            fromJson(store->getString(RecordStore::lastGoodKey(CacheKeys::CacheKeys_GameData)).value_or(""),
                     good, error))
            << error;
        // Here v1 is the telling case: its copy holds 700 and its record 777, so a migration that
        // rewrote an existing copy would give 777.
        EXPECT_EQ(good.coin, c.goodCopyCoin);
        GameData game;
        UserData user;
        ASSERT_TRUE(Data::loadRecord(CacheKeys::CacheKeys_GameData, game));
        ASSERT_TRUE(Data::loadRecord(CacheKeys::CacheKeys_UserData, user));
        EXPECT_EQ(game.coin, c.coin);
        EXPECT_EQ(user.regTm, 1700000000000);
        EXPECT_EQ(SaveSchema::prepare(*store, clock.nowMs()).outcome, SaveSchema::Outcome::Current)
            << "a second start has nothing to do";
    }
}

TEST_F(SaveSchemaTest, ANewSaveIsStampedWithTheCurrentVersion) {
    EXPECT_EQ(SaveSchema::prepare(*store, clock.nowMs()).outcome, SaveSchema::Outcome::Current);
    EXPECT_EQ(SaveSchema::storedVersion(*store), SaveSchema::kCurrent);
}

TEST_F(SaveSchemaTest, ASaveFromANewerVersionIsLeftExactlyAsItIs) {
    startOn("newer");
    // Keys and game record are captured before prepare, so an added key, a removed key or a
    // rewritten game record would show up below.
    const auto before = store->keys();
    const std::string game = store->getString(CacheKeys::CacheKeys_GameData).value_or("");
    const SaveSchema::Result result = SaveSchema::prepare(*store, clock.nowMs());
    EXPECT_EQ(result.outcome, SaveSchema::Outcome::Newer);
    EXPECT_EQ(result.found, 99);
    EXPECT_EQ(store->keys(), before);
    EXPECT_EQ(store->getString(CacheKeys::CacheKeys_GameData).value_or(""), game);
    EXPECT_EQ(SaveSchema::storedVersion(*store), 99);
}
