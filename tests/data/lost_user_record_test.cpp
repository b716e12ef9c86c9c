/*
 * Starts the game on a save whose user record is lost or damaged, and checks what the boot makes
 * of the game record that is left. The tests put the remains into the store, boot() runs
 * InitUserData and InitGameData on them, and the results are read from Data::userData and
 * Data::gameData. A played game must survive and give back a user record, while a game still in
 * the tutorial, or no records at all, begins the tutorial.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "SqliteSaveFixture.h"
#include "data/DataBootSteps.h"
#include "data/GuideStep.h"
#include "data/RecordJson.h"
#include "data/RecordStore.h"
#include "framework/LogCapture.h"
#include "framework/ProcedureCtr.h"

namespace {

class LostUserRecord : public SqliteSaveFixture {
  protected:
    void boot() {
        start();
        ProcedureCtr::runList()->add<InitUserData>().add<InitGameData>().Start();
    }
};

constexpr std::int64_t kRegistered = 1700000000000;

// Progress that the boot takes as past the main part of the tutorial. The record of the tutorial
// test below differs in its tree level of 1, its 30 coin and its lack of diamonds and skins.
GameData playedGame() {
    GameData game;
    game.islandList.push_back({1, 2, 1, 2, 0, 0, 0});
    game.coin = 5040;
    game.diamond = 12;
    game.skinList = {1};
    return game;
}

}  // namespace

TEST_F(LostUserRecord, AReadableGameRecordIsNeverWipedAndTheUserRecordIsRebuiltFromIt) {
    const std::string userKey(CacheKeys::CacheKeys_UserData);
    const std::string gameKey(CacheKeys::CacheKeys_GameData);
    // The text breaks off inside activeTm, so it is not valid JSON, but regTm is still whole in
    // it. The registration time has to be saved from this remnant, while the cut number 17 must
    // not be used.
    const std::string cutUser = "{\"regTm\":" + std::to_string(kRegistered) + ",\"activeTm\":17";
    struct Case {
        const char* name;
        std::function<void(engine::SettingsStore&)> lose;  // what is left of the user record
        GameData game;
        bool gameOnlyAsGoodCopy;
        int guide;
        std::int64_t regTm;  // 0: the start's own time
    };
    GameData withHero = playedGame();
    // Owning a hero is what moves the rebuilt guide from kMainFinished to kAllFinished.
    withHero.heroList.push_back({11, 1, -1});
    const Case cases[] = {
        {"cut short, no good copy", [&](engine::SettingsStore& s) { s.setString(userKey, cutUser); },
         playedGame(), false, GuideStep::kMainFinished, kRegistered},
        {"cut short, a hero owned", [&](engine::SettingsStore& s) { s.setString(userKey, cutUser); },
         withHero, false, GuideStep::kAllFinished, kRegistered},
        {"gone, the counters know the registration",
         [](engine::SettingsStore& s) { s.setString("Count_regNow", std::to_string(kRegistered + 5)); },
         playedGame(), false, GuideStep::kMainFinished, kRegistered + 5},
        {"gone, nobody knows the registration", [](engine::SettingsStore&) {}, playedGame(), false,
         GuideStep::kMainFinished, 0},
        {"garbage, the game record only as its good copy",
         [&](engine::SettingsStore& s) { s.setString(userKey, "\x01\x02garbage"); }, playedGame(), true,
         GuideStep::kMainFinished, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an empty store, or the user record rebuilt and saved by the case before
        // would be found and nothing would be lost.
        for (const std::string& key : store->keys()) store->remove(key);
        const std::string gameText = toJson(c.game);
        // In the good copy case the whole text goes under the last good key and only its first 20
        // characters under the record's own key, so the game itself has to be restored before the
        // user record can be rebuilt from it.
        store->setString(c.gameOnlyAsGoodCopy ? RecordStore::lastGoodKey(gameKey) : gameKey, gameText);
        if (c.gameOnlyAsGoodCopy) store->setString(gameKey, gameText.substr(0, 20));
        c.lose(*store);
        LogCapture log;
        boot();
        EXPECT_EQ(Data::gameData.coin, 5040) << "the game record is not wiped";
        EXPECT_EQ(Data::gameData.islandList, c.game.islandList);
        EXPECT_EQ(Data::userData.guide, c.guide);
        // When neither the remnant nor the counters know the registration, the time of this start
        // stands in for it.
        EXPECT_EQ(Data::userData.regTm, c.regTm ? c.regTm : clock.nowMs());
        EXPECT_EQ(Data::userData.activeTm, clock.nowMs()) << "no offline time for an absence nobody measured";
        bool said = false;
        for (const std::string& line : log.lines())
            said |= line.find("rebuilt from the game record") != std::string::npos;
        EXPECT_TRUE(said);
        // After another start the record is read from the store, which proves that the rebuilt one
        // was saved and did not just live in memory.
        start();
        UserData saved;
        ASSERT_TRUE(Data::loadRecord(userKey, saved)) << "the rebuilt record is saved";
        EXPECT_EQ(saved.guide, c.guide);
    }
}

TEST_F(LostUserRecord, AGameRecordStillInTheTutorialStartsItAgainAsAnyUnfinishedTutorialDoes) {
    GameData inTutorial;
    inTutorial.islandList.push_back({1, 1, 1, 1, 0, 0, 0});
    inTutorial.coin = 30;
    store->setString(CacheKeys::CacheKeys_GameData, toJson(inTutorial));
    boot();
    EXPECT_EQ(Data::userData.guide, GuideStep::kFirst);
    // Going back to the first guide step also drops the island, so the tutorial begins from an
    // empty game.
    EXPECT_TRUE(Data::gameData.islandList.empty());
}

TEST_F(LostUserRecord, ANewPlayerWithNoRecordsAtAllStartsTheTutorial) {
    boot();
    EXPECT_EQ(Data::userData.guide, GuideStep::kFirst);
    EXPECT_EQ(Data::userData.regTm, clock.nowMs());
}
