/*
 * Runs the start-up steps that load the user, game and ad records, then checks the shared Data
 * state, the stored text and the uploads they leave behind. A typical test stores a record as
 * JSON, runs the steps and compares Data with what it stored. The user step goes before the game
 * step, because the guide value in the user record decides whether stored island progress is kept
 * or the tutorial starts over.
 */
#include <gtest/gtest.h>

#include "DataTestFixture.h"
#include "data/DataBootSteps.h"
#include "data/RecordJson.h"
#include "framework/ProcedureCtr.h"
#include "framework/SceneGameIndex.h"

namespace {

class BootSteps : public DataTest {
  protected:
    // The chosen language is global state and some tests switch it to Chinese, so it goes back to
    // English before the base fixture cleans up. Without this, a later test's result could depend
    // on which test ran before it.
    void TearDown() override {
        Config::Language::use("en");
        DataTest::TearDown();
    }
    void runDataSteps() {
        ProcedureCtr::runList()->add<InitUserData>().add<InitGameData>().add<InitAdData>().Start();
    }
    // Writes straight to the settings store, past the Data save functions, so the record keeps the
    // counter it was given and no upload is counted.
    template <class Record>
    void store(std::string_view key, const Record& record) {
        services.settings.setString(key, toJson(record));
    }
};

TEST_F(BootSteps, AFirstStartCreatesTheUserRecordThenAGameWithNoIslandTheStartCoinAndTheFirstSkin) {
    // The hook must be in place before InitUserData runs, since that step reads it to pick a
    // language: zh-Hans-CN is reduced to the stored code zh.
    DataHooks::systemLanguage = [] { return std::string("zh-Hans-CN"); };
    ProcedureCtr::runList()->add<InitUserData>().Start();
    EXPECT_EQ(Data::userData.regTm, TestGameServices::kDefaultStartMs);
    EXPECT_EQ(Data::userData.activeTm, TestGameServices::kDefaultStartMs);
    EXPECT_EQ(Data::userData.offlineTm, TestGameServices::kDefaultStartMs);
    EXPECT_EQ(Data::userData.lang, "zh");
    // Compares addresses, so the active table has to be the Chinese one itself and not merely one
    // with equal contents.
    EXPECT_EQ(&Config::Language::data(), &Config::data->Language_zh);
    EXPECT_EQ(uploadCount("user"), 1u);
    EXPECT_FALSE(stored("CacheKeys_UserData").empty());
    EXPECT_TRUE(stored("CacheKeys_GameData").empty()) << "the user record exists before the game record";

    int homeRefreshes = 0;
    DataHooks::refreshHomeScreen = [&] { ++homeRefreshes; };
    ProcedureCtr::runList()->add<InitGameData>().Start();
    EXPECT_TRUE(Data::gameData.islandList.empty());
    EXPECT_EQ(Data::gameData.coin, 500);
    EXPECT_EQ(Data::gameData.skinList, std::vector<int>{1});
    EXPECT_EQ(Data::gameData.currentSkin, 1);
    EXPECT_EQ(Data::userData.guide, 1);
    EXPECT_EQ(homeRefreshes, 1);
    EXPECT_TRUE(stored("CacheKeys_GameData").empty()) << "loading the game saves nothing";
}

// A guide value of 40 counts as still inside the tutorial. Islands, coin and guide return to their
// starting values, while heroes, skins, boat speed and diamonds stay. Hero 11 even keeps its place
// on island 1, although the island list is now empty.
TEST_F(BootSteps, ARestartDuringTheMainTutorialStartsItAgainKeepingEverythingElse) {
    UserData user;
    user.guide = 40;
    user.lang = "en";
    store("CacheKeys_UserData", user);
    GameData game;
    game.islandList = {{1, 3}};
    game.heroList = {{11, 2, 1}};
    game.skinList = {1, 2};
    game.boatSpeedLv = 3;
    game.diamond = 77;
    game.coin = 9999;
    store("CacheKeys_GameData", game);

    runDataSteps();
    EXPECT_TRUE(Data::gameData.islandList.empty());
    EXPECT_EQ(Data::gameData.coin, 500);
    EXPECT_EQ(Data::userData.guide, 1);
    EXPECT_EQ(Data::gameData.heroList, game.heroList);
    EXPECT_EQ(Data::gameData.skinList, game.skinList);
    EXPECT_EQ(Data::gameData.boatSpeedLv, 3);
    EXPECT_EQ(Data::gameData.diamond, 77);
}

TEST_F(BootSteps, AReturningPlayerKeepsTheRecordsAndRecordsTodaysStart) {
    UserData user;
    user.guide = 999;
    user.lang = "en";
    user.loginDate = "2023-12-31";
    store("CacheKeys_UserData", user);
    GameData game;
    game.islandList = {{1, 3}, {2}};
    game.coin = 1234.5;
    // A counter other than zero shows that loading does not save: a save of the game record would
    // raise 41 to 42 and break the whole-record comparison below.
    game.v = 41;
    store("CacheKeys_GameData", game);
    DataHooks::systemLanguage = [] { return std::string("zh_CN"); };

    runDataSteps();
    EXPECT_EQ(Data::gameData, game);
    EXPECT_EQ(Data::userData.loginDate, "2024-01-01");
    EXPECT_EQ(Data::userData.lang, "en") << "a chosen language stays";
    // The one upload comes from saving the new login date.
    EXPECT_EQ(uploadCount("user"), 1u);
    EXPECT_EQ(Data::userData.regTm, 0) << "an existing record is not re-created";
}

// Covers stored text from a different set of members: the absent counter reads as 0, and the
// unknown member is ignored on load and so is gone after the next save.
TEST_F(BootSteps, ARecordStoredWithoutACounterCountsUpFromZero) {
    services.settings.setString("CacheKeys_UserData", R"({"guide":999,"lang":"en","retiredMember":[1]})");
    ProcedureCtr::runList()->add<InitUserData>().Start();
    EXPECT_EQ(Data::userData.v, 1) << "the start's login-date save is the first counted one";
    // The closing brace in the searched text also pins the counter as the last member written.
    EXPECT_NE(stored("CacheKeys_UserData").find("\"v\":1}"), std::string::npos);
    EXPECT_EQ(stored("CacheKeys_UserData").find("retiredMember"), std::string::npos);
}

// The first skin is given to a new game only. A stored record without a skin list loads with an
// empty one, and its 10 coins are not replaced by the starting 500.
TEST_F(BootSteps, AnOldGameRecordWithoutSkinsKeepsWhatItHas) {
    UserData user;
    user.guide = 999;
    store("CacheKeys_UserData", user);
    services.settings.setString("CacheKeys_GameData", R"({"coin":10,"islandList":[{"id":1}]})");
    runDataSteps();
    EXPECT_TRUE(Data::gameData.skinList.empty());
    EXPECT_EQ(Data::gameData.coin, 10);
}

TEST_F(BootSteps, ASingleLetterLanguageIsChosenAgainFromTheDevice) {
    UserData user;
    user.lang = "z";
    store("CacheKeys_UserData", user);
    ProcedureCtr::runList()->add<InitUserData>().Start();
    EXPECT_EQ(Data::userData.lang, "en") << "no device language installed: not Chinese";
}

TEST_F(BootSteps, AnUnreadableGameRecordFallsBackToItsLastGoodCopy) {
    UserData user;
    user.guide = 999;
    store("CacheKeys_UserData", user);
    GameData game;
    game.islandList = {{1}};
    game.coin = 300;
    store("CacheKeys_GameData", game);
    runDataSteps();  // this start reads it and keeps it as the last good copy

    // Clears the records in memory, so the 300 coins checked below must come from the kept copy
    // and not from the first run.
    Data::reset();
    // The text stops right after the coin key, so it is not valid JSON and the whole record is
    // rejected.
    services.settings.setString("CacheKeys_GameData", R"({"islandList":[{"id":1}],"coin":)");
    runDataSteps();
    EXPECT_EQ(Data::gameData.coin, 300);
    // The rejected text is kept unaltered under a key ending in a millisecond time, so falling
    // back does not destroy it.
    EXPECT_EQ(services.settings.getString("CacheKeys_GameData.unreadable.1704096000000").value_or(""),
              R"({"islandList":[{"id":1}],"coin":)");
}

TEST_F(BootSteps, BoostCountersLoadRollOverAndTimedBoostsStartEmpty) {
    // The stored day is the one before the test clock's day, so loading clears the counts and
    // saves once, raising the counter from 6 to 7.
    AdData ad{"2023-12-31", {{3, 2, 5}}, 6};
    store("CacheKeys_AdData", ad);
    Data::adBuffData.coinDoubleLessTm = 30;
    ProcedureCtr::runList()->add<InitAdData>().Start();
    EXPECT_EQ(Data::adData.dayStr, "2024-01-01");
    EXPECT_TRUE(Data::adData.adCountList.empty());
    EXPECT_EQ(Data::adData.v, 7);
    EXPECT_EQ(uploadCount("ad"), 1u);
    EXPECT_EQ(Data::adBuffData.coinDoubleLessTm, 0);

    int refreshes = 0;
    DataHooks::refreshAd = [&] { ++refreshes; };
    // The record already carries today's date by now, so the refresh hook does not depend on a day
    // change.
    ProcedureCtr::runList()->add<InitAdData>().Start();
    EXPECT_EQ(refreshes, 1) << "the boost layer's refresh runs when installed";
}

TEST_F(BootSteps, InstallingPutsTheStepsAndHooksInPlace) {
    SceneGameIndex index;
    installDataBootSteps(index);
    ASSERT_TRUE(index.hooks.addGameTime);
    index.hooks.addGameTime(0.25f);
    // A second call tells adding from overwriting: 0.25 + 0.5 gives 0.75, where overwriting would
    // leave 0.5.
    index.hooks.addGameTime(0.5f);
    EXPECT_FLOAT_EQ(Data::runTimeData.gameTm, 0.75f);
    Data::userData.guide = 3;
    index.hooks.saveUserDataLocally();
    EXPECT_NE(stored("CacheKeys_UserData").find("\"guide\":3"), std::string::npos);
    EXPECT_EQ(uploadCount("user"), 0u);
}

TEST(Language, ChineseLocalesAreRecognised) {
    struct Case {
        const char* locale;
        bool chinese;
    };
    // A locale matches when its language part is exactly zh in either letter case, followed by the
    // end of the text, a hyphen or an underscore. So ZH_cn.UTF-8 matches, while zha fails although
    // it begins with zh.
    const Case cases[] = {{"zh", true},          {"zh_CN", true},  {"zh-TW", true}, {"zh-Hant-HK", true},
                          {"ZH_cn.UTF-8", true}, {"en_US", false}, {"", false},     {"z", false},
                          {"zha", false},        {"C", false}};
    for (const Case& c : cases) EXPECT_EQ(isChineseLanguage(c.locale), c.chinese) << c.locale;
}

}  // namespace
