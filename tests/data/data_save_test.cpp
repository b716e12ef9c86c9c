/*
 * Checks how the Data records reach the settings store and the cloud sink, how batches join saves
 * together, and how a new day clears daily values. A counted save compares the record with the
 * text last saved; if it differs, the counter v goes up, the text is stored and, when flagged,
 * uploaded. The tests therefore change a record, save it and look at the counter, the stored JSON
 * and the uploads. The last test covers the lookups for islands and heroes.
 */
#include <gtest/gtest.h>

#include "DataTestFixture.h"
#include "data/GameDataCtrl.h"
#include "data/RecordJson.h"
#include "framework/Events.h"

namespace {

using DataSave = DataTest;

// The counter goes up before the record is turned into text, so the stored JSON already holds v =
// 1 and matches the record in memory.
TEST_F(DataSave, TheFirstSaveWritesWithTheCounterRaisedAndAnUnchangedRecordNeverAgain) {
    Data::saveGameData(false);
    EXPECT_EQ(Data::gameData.v, 1);
    EXPECT_EQ(stored("CacheKeys_GameData"), toJson(Data::gameData));
    EXPECT_EQ(Data::preSaveData_GameData, stored("CacheKeys_GameData"));

    // Removing the key makes any further write visible. It also shows that the comparison uses the
    // text remembered in preSaveData_GameData and not the store, so a lost key is not restored by
    // saving again.
    services.settings.remove("CacheKeys_GameData");
    Data::saveGameData(false);
    Data::saveGameData(true);
    EXPECT_EQ(Data::gameData.v, 1);
    EXPECT_FALSE(services.settings.has("CacheKeys_GameData")) << "an unchanged record is not written";
    EXPECT_EQ(uploadCount("game"), 0u) << "nor uploaded, even when flagged";
}

TEST_F(DataSave, EachChangedSaveRaisesTheCounterByOne) {
    for (int i = 1; i <= 3; ++i) {
        Data::gameData.coin += 1;
        Data::saveGameData(false);
        EXPECT_EQ(Data::gameData.v, i);
        GameData back;
        std::string error;
        ASSERT_TRUE(fromJson(stored("CacheKeys_GameData"), back, error));
        EXPECT_EQ(back, Data::gameData);
    }
}

// The local save already updates the remembered text, so the flagged save after it finds no
// difference and does nothing. To have a change uploaded, flag the save that first writes it.
TEST_F(DataSave, AChangeSavedLocallyIsNotUploadedByALaterFlaggedSaveWithoutFurtherChange) {
    Data::userData.guide = 5;
    Data::saveUserData(false);
    Data::saveUserData(true);
    EXPECT_EQ(uploadCount("user"), 0u);

    Data::userData.guide = 6;
    Data::saveUserData(true);
    ASSERT_EQ(uploadCount("user"), 1u);
    EXPECT_EQ(uploads.back().json, stored("CacheKeys_UserData"));
    EXPECT_EQ(Data::userData.v, 2);
}

TEST_F(DataSave, EveryCountedRecordSavesUnderItsKey) {
    Data::saveTaskData(true);
    Data::saveAdData(true);
    EXPECT_EQ(stored("CacheKeys_TaskData"), toJson(Data::taskData));
    EXPECT_EQ(stored("CacheKeys_AdData"), toJson(Data::adData));
    EXPECT_EQ(Data::taskData.v, 1);
    EXPECT_EQ(Data::adData.v, 1);
    EXPECT_EQ(uploadCount("task"), 1u);
    EXPECT_EQ(uploadCount("ad"), 1u);
}

// The sign record has no counter and no comparison with earlier text. The second save puts the
// removed key back although nothing changed, and the upload depends on the flag alone.
TEST_F(DataSave, SignDataIsWrittenEveryTimeWithoutACounter) {
    Data::signData.count = 2;
    Data::saveSignData(false);
    services.settings.remove("CacheKeys_SignData");
    Data::saveSignData(true);
    EXPECT_EQ(stored("CacheKeys_SignData"), R"({"days":[],"count":2})");
    EXPECT_EQ(uploadCount("sign"), 1u);
}

TEST_F(DataSave, UpdateActiveTmStampsNowAndSavesLocally) {
    // Moves the test clock to a known moment, so the stamp can be compared exactly.
    services.clock.set(1704100000000);
    Data::updateActiveTm();
    EXPECT_EQ(Data::userData.activeTm, 1704100000000);
    EXPECT_NE(stored("CacheKeys_UserData").find("\"activeTm\":1704100000000"), std::string::npos);
    EXPECT_EQ(uploadCount("user"), 0u);
}

TEST_F(DataSave, WithoutACloudSinkFlaggedSavesStayLocal) {
    // With no sink there is nowhere to upload to, but the flagged save must still reach the local
    // store.
    Data::installCloudSaveSink(nullptr);
    Data::saveGameData(true);
    EXPECT_FALSE(stored("CacheKeys_GameData").empty());
}

TEST_F(DataSave, ABatchWritesEachChangedRecordOnceWhenItsOutermostScopeCloses) {
    struct Case {
        const char* name;
        bool anyUpload;  // one of the saves inside asked for an upload
    };
    for (const Case& c : {Case{"local saves only", false}, Case{"one flagged save", true}}) {
        SCOPED_TRACE(c.name);
        // Records are not reset between the two cases, so the checks use differences from these
        // starting values.
        const int counterBefore = Data::gameData.v;
        const std::size_t uploadsBefore = uploadCount("game");
        {
            // addCoin and addExp each save on their own; while a batch is open those saves are
            // only noted. Closing the inner scope writes nothing, as the outer one is still open.
            Data::SaveBatch outer;
            GameDataCtrl::addCoin(10);
            {
                Data::SaveBatch inner;
                GameDataCtrl::addExp(3);
                Data::saveGameData(c.anyUpload);
            }
            EXPECT_EQ(Data::gameData.v, counterBefore) << "nothing is written while a batch is open";
            Data::statsData.boxNum += 1;
            Data::saveStatsData();
        }
        EXPECT_EQ(Data::gameData.v, counterBefore + 1) << "the changes are written as one save";
        GameData back;
        std::string error;
        ASSERT_TRUE(fromJson(stored("CacheKeys_GameData"), back, error)) << error;
        EXPECT_EQ(back, Data::gameData) << "the stored record has every change of the batch";
        // One flagged save is enough to upload the joined result, even though the other saves in
        // the batch were local.
        EXPECT_EQ(uploadCount("game"), uploadsBefore + (c.anyUpload ? 1 : 0));
        EXPECT_NE(stored("CacheKeys_StatsData").find("\"boxNum\":" + std::to_string(Data::statsData.boxNum)),
                  std::string::npos);
    }
    // An empty batch writes nothing.
    services.settings.remove("CacheKeys_GameData");
    { Data::SaveBatch idle; }
    EXPECT_FALSE(services.settings.has("CacheKeys_GameData"));
}

TEST_F(DataSave, ANewTaskDayClearsTheDailyListsAndTheUsersDailyCounters) {
    // The four lists are main tasks, finished main tasks, daily tasks and finished daily tasks, in
    // that order. Only the daily pair is cleared by a new day.
    Data::taskData = {{1}, {2}, {3, 4}, {5}, "2024-01-01", 30, 4};
    Data::userData.dayAdNum = 3;
    Data::userData.dayUseDiamond = 20;
    Data::userData.dayLevelUpCount = 7;

    // The same day text must return false and leave the 30 activity points alone, so the check can
    // be repeated within a day.
    EXPECT_FALSE(Data::rollOverTaskDay("2024-01-01"));
    EXPECT_EQ(Data::taskData.dayActive, 30);

    EXPECT_TRUE(Data::rollOverTaskDay("2024-01-02"));
    EXPECT_EQ(Data::taskData.dayStr, "2024-01-02");
    EXPECT_TRUE(Data::taskData.dayTaskList.empty());
    EXPECT_TRUE(Data::taskData.dayDoneTaskList.empty());
    EXPECT_EQ(Data::taskData.dayActive, 0);
    EXPECT_EQ(Data::taskData.mainTaskList, std::vector<int>{1});
    EXPECT_EQ(Data::taskData.mainDoneTaskList, std::vector<int>{2});
    EXPECT_EQ(Data::userData.dayAdNum, 0);
    EXPECT_EQ(Data::userData.dayUseDiamond, 0);
    EXPECT_EQ(Data::userData.dayLevelUpCount, 0);
    EXPECT_TRUE(stored("CacheKeys_UserData").empty()) << "the zeros ride along with the next user save";
}

TEST_F(DataSave, AnyDifferenceInTheDayTextIsANewDay) {
    Data::taskData.dayStr = "2024-01-02";
    EXPECT_TRUE(Data::rollOverTaskDay("2024-01-01")) << "the clock going back is a new day too";
    // The same calendar day written without leading zeros still counts as different, because texts
    // are compared and not dates. Day strings must therefore keep one format.
    Data::adData.dayStr = "2024-1-1";
    EXPECT_TRUE(Data::rollOverAdDay("2024-01-01"));
}

TEST_F(DataSave, ANewBoostDayClearsTheCountsAndSavesWithUpload) {
    Data::adData = {"2024-01-01", {{3, 2, 5}}, 0};
    EXPECT_FALSE(Data::rollOverAdDay("2024-01-01"));
    EXPECT_EQ(uploadCount("ad"), 0u);
    EXPECT_TRUE(Data::rollOverAdDay("2024-01-02"));
    EXPECT_TRUE(Data::adData.adCountList.empty());
    EXPECT_EQ(uploadCount("ad"), 1u);
    // Comparing the whole text shows that the new day, the emptied list and the raised counter
    // went out in a single write.
    EXPECT_EQ(stored("CacheKeys_AdData"), R"({"dayStr":"2024-01-02","adCountList":[],"v":1})");
}

TEST_F(DataSave, ActivityPointsFireAndSaveTheTaskRecordLocally) {
    int fired = 0;
    auto connection = Events::Changed_dayActive.connect([&] { ++fired; });
    Data::addTaskDayActive(15);
    EXPECT_EQ(Data::taskData.dayActive, 15);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(Data::taskData.v, 1);
    EXPECT_EQ(uploadCount("task"), 0u);
}

// A missing id gives a null pointer, so callers have to test the result before using it. Heroes 11
// and 13 both have place -1, and list order decides that 11 is found.
TEST_F(DataSave, LookupsFindTheFirstMatchOrNone) {
    Data::gameData.islandList = {{1}, {2}};
    Data::gameData.heroList = {{11, 1, -1}, {12, 2, 0}, {13, 1, -1}};
    ASSERT_NE(Data::getIslandData(2), nullptr);
    EXPECT_EQ(Data::getIslandData(2)->id, 2);
    EXPECT_EQ(Data::getIslandData(3), nullptr);
    EXPECT_EQ(Data::getHeroDataWithHeroId(12)->level, 2);
    EXPECT_EQ(Data::getHeroDataWithHeroId(99), nullptr);
    EXPECT_EQ(Data::getHeroDataWithIslandId(0)->id, 12);
    EXPECT_EQ(Data::getHeroDataWithIslandId(-1)->id, 11) << "-1 finds the first hero placed nowhere";
    EXPECT_EQ(Data::getHeroDataWithIslandId(1), nullptr);
}

}  // namespace
