/*
 * Follows saved records through crashes, repeated starts and a change of day. Data saves a record
 * under its own key and keeps a last good copy beside it, and Data::loadRecord falls back on that
 * copy when the current text cannot be read. The tests damage or age the stored texts, call
 * start() for the next start of the game and check what is loaded. The clock moves only when a
 * test advances it, so the times at which copies are refreshed are exact.
 */
#include <gtest/gtest.h>

#include <string>

#include "SqliteSaveFixture.h"
#include "data/Data.h"
#include "data/DataBootSteps.h"
#include "data/RecordJson.h"
#include "data/RecordStore.h"
#include "framework/ProcedureCtr.h"

namespace {

// The recovery of records across starts of the game over a real SQLite store.
class RecordRecovery : public SqliteSaveFixture {
  protected:
    // Returns -1 when the copy is missing or unreadable, a value that no test expects as coin.
    double goodCopyCoin() {
        GameData good;
        std::string error;
        const auto text = store->getString(RecordStore::lastGoodKey(CacheKeys::CacheKeys_GameData));
        return text && fromJson(*text, good, error) ? good.coin : -1;
    }
};

}  // namespace

TEST_F(RecordRecovery, TheFirstSaveAlreadyLeavesALastGoodCopy) {
    Data::userData.regTm = 1700000000000;
    Data::saveUserData(false);
    Data::gameData.coin = 5040;
    Data::saveGameData(false);
    start();
    // Each record has been saved just once, so the copy must come from that very save. Half of a
    // JSON object lacks its closing brace and cannot be read.
    for (std::string_view key : {CacheKeys::CacheKeys_UserData, CacheKeys::CacheKeys_GameData}) {
        const std::string text = store->getString(key).value_or("");
        store->setString(key, text.substr(0, text.size() / 2));  // cut short by a crash
    }
    // This is the start that meets the damage, and it has to find the copies in the store.
    start();
    UserData user;
    GameData game;
    ASSERT_TRUE(Data::loadRecord(CacheKeys::CacheKeys_UserData, user));
    ASSERT_TRUE(Data::loadRecord(CacheKeys::CacheKeys_GameData, game));
    EXPECT_EQ(user.regTm, 1700000000000) << "the same player, not a new one";
    EXPECT_EQ(game.coin, 5040);
}

TEST_F(RecordRecovery, AnUnreadableRecordWithoutACopyIsSetAsideOnceAndTheKeyTakesTheNewRecord) {
    const std::string key(CacheKeys::CacheKeys_GameData);
    store->setString(key, "{\"coin\":");
    // The record stays lost at each start, yet the broken text may be set aside only at the first.
    for (int startNo = 0; startNo < 7; ++startNo) {
        start();
        GameData game;
        EXPECT_FALSE(Data::loadRecord(key, game)) << "start " << startNo;
    }
    // The name ends in the time of setting aside, and the clock has not moved during the loop. A
    // second text put aside would have collided with the first and taken the suffix .1, so the
    // absence of that key proves it happened once.
    const std::string aside = RecordStore::unreadablePrefix(key) + std::to_string(clock.nowMs());
    EXPECT_EQ(store->getString(aside).value_or(""), "{\"coin\":");
    EXPECT_FALSE(store->has(aside + ".1")) << "set aside once, not at every start";
    // A lost record does not block its key: the next save writes a normal text there, and the
    // start after it loads that.
    Data::gameData.coin = 400;
    Data::saveGameData(false);
    start();
    GameData game;
    ASSERT_TRUE(Data::loadRecord(key, game));
    EXPECT_EQ(game.coin, 400);
}

TEST_F(RecordRecovery, TheGoodCopyTrailsPlayByAboutAMinuteAtMost) {
    struct Step {
        int seconds;  // since the previous step
        double coin;
        double goodCopy;
    };
    // Counted from the first save, the steps fall at 0, 30, 61, 81 and 126 seconds. The copy is
    // refreshed at 61 and at 126, which is 65 seconds after the last refresh, while at 81 only 20
    // have passed and it stays at 300.
    const Step steps[] = {
        {0, 100, 100},   // the first save of the session
        {30, 200, 100},  // within the minute: the copy stays
        {31, 300, 300},  // a minute on: refreshed from the text just written
        {20, 400, 300}, {45, 500, 500},
    };
    for (const Step& s : steps) {
        clock.advance(s.seconds * 1000);
        Data::gameData.coin = s.coin;
        Data::saveGameData(false);
        EXPECT_EQ(goodCopyCoin(), s.goodCopy) << "coin " << s.coin;
    }
    // The clock has not moved since the last refresh, so this save alone would leave 500 in the
    // copy. keepGoodCopies brings it up to date without waiting for the minute.
    Data::gameData.coin = 600;
    Data::saveGameData(false);
    Data::keepGoodCopies();  // a clean exit
    start();
    EXPECT_EQ(goodCopyCoin(), 600);
}

TEST_F(RecordRecovery, TheFirstStartOfANewDayBeginsTheDailyCountersAfresh) {
    struct Case {
        const char* name;
        std::string loginDate;
        int expected;  // each daily counter after the start
    };
    // The counters are kept when loginDate is today's text and cleared when it is another day.
    const Case cases[] = {
        {"same day", clock.todayText(), 5},
        {"a later day", "2000-01-01", 0},
    };
    for (const Case& c : cases) {
        UserData user;
        user.loginDate = c.loginDate;
        user.dayAdNum = user.dayUseDiamond = user.dayLevelUpCount = 5;
        user.lang = "en";
        store->setString(CacheKeys::CacheKeys_UserData, toJson(user));
        start();
        ProcedureCtr::runList()->add<InitUserData>().Start();
        EXPECT_EQ(Data::userData.dayLevelUpCount, c.expected) << c.name;
        EXPECT_EQ(Data::userData.dayAdNum, c.expected) << c.name;
        EXPECT_EQ(Data::userData.dayUseDiamond, c.expected) << c.name;
        // A further start and a load from the store show that the result was saved. The login date
        // is today's in both cases, which keeps a second start on the same day from clearing the
        // counters again.
        start();
        UserData saved;
        ASSERT_TRUE(Data::loadRecord(CacheKeys::CacheKeys_UserData, saved));
        EXPECT_EQ(saved.dayLevelUpCount, c.expected) << c.name << ": the start saved it";
        EXPECT_EQ(saved.loginDate, clock.todayText());
    }
}
