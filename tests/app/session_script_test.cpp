/*
 * Boots the real game session without a window and drives it with scripts and direct frame steps.
 * The fixture owns the session and a script host on top of it, and each test starts from a fresh
 * save. Scripts look at the scene through node paths, while some tests also read the static Data
 * records that the running session fills. Booting is expected to add no frames, so a test decides
 * how far the game has advanced.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "app/GameSession.h"
#include "app/automation/AutomationScript.h"
#include "app/automation/SessionScriptHost.h"
#include "app/sim/TutorialSkip.h"
#include "data/Data.h"
#include "engine/platform/Log.h"
#include "framework/SceneGameIndex.h"

namespace {

constexpr int kStepsPerSecond = 60;
const std::string kWorld = "Canvas/Scroll/content/world/";

/// The shipped game on a fresh save in a scratch folder, booted headless.
class ShippedGame : public ::testing::Test {
  protected:
    void SetUp() override {
        // The log level is global to the process, so it is raised here for quiet output and set to
        // Info again in TearDown.
        engine::Log::setMinimumLevel(engine::LogLevel::Error);
        GameSession::Options options;
        options.dataDir = dir;
        options.seed = 1;
        session = std::make_unique<GameSession>(options);
        std::string error;
        ASSERT_TRUE(session->start(error)) << error;
        host = std::make_unique<SessionScriptHost>(*session, kStepsPerSecond);
    }
    void TearDown() override {
        // The host was built on a reference to the session, so it goes first. The folder is
        // removed last, when no session is left to write to it.
        host.reset();
        session.reset();
        engine::Log::setMinimumLevel(engine::LogLevel::Info);
        std::filesystem::remove_all(dir);
    }

    // Each call makes a new runner but uses the same host, so a later script continues from where
    // the game already stands.
    ScriptRunner::Result run(const std::string& text) {
        std::string error;
        auto script = AutomationScript::parse(text, "t.txt", error);
        EXPECT_TRUE(script) << error;
        std::FILE* sink = std::tmpfile();
        auto result = ScriptRunner(*host, "t.txt").run(*script, sink);
        std::fclose(sink);
        return result;
    }

    // The name is the same for all tests of one process, so the removal in TearDown is what gives
    // the next test a fresh save. The process id separates processes that run side by side.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("orchard-app-test-" + std::to_string(::getpid()));
    std::unique_ptr<GameSession> session;
    std::unique_ptr<SessionScriptHost> host;
};

TEST_F(ShippedGame, BootsAndAScriptSeesTheWorld) {
    auto result =
        run("wait 0.5\n"
            "expect " +
            kWorld +
            "island_2/Pre_Lock active true\n"
            "expect " +
            kWorld +
            "island_2/Pre_Lock/levelLimit/txtLevelLimit text Opens at Lv.3\n"
            "expect " +
            kWorld + "island_2/Home active false\n");
    EXPECT_TRUE(result.ok) << result.message;
    // 0.5 seconds at 60 steps per second are 30 frames; the expect steps add none.
    EXPECT_EQ(host->frames(), 30);
    EXPECT_TRUE(session->gameIndex() && session->gameIndex()->booted());
}

TEST_F(ShippedGame, AFailedExpectationSaysWhatItSaw) {
    auto result =
        run("wait 0.1\nexpect " + kWorld + "island_2/Pre_Lock/levelLimit/txtLevelLimit text Opens at Lv.9");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.message, "t.txt:2: expected text 'Opens at Lv.9' at " + kWorld +
                                  "island_2/Pre_Lock/levelLimit/txtLevelLimit, saw 'Opens at Lv.3'");
}

TEST_F(ShippedGame, SkippingTheTutorialOpensTheFirstIsland) {
    host->stepFrames(1);
    ASSERT_TRUE(finishMainTutorialAsSkipped());
    // The second call must report that there was nothing left to finish.
    EXPECT_FALSE(finishMainTutorialAsSkipped()) << "only once";
    auto result = run("wait 0.5\nexpect " + kWorld + "island_1/Home active true\n");
    EXPECT_TRUE(result.ok) << result.message;
    // The size is asserted before the first element is read, because indexing an empty list would
    // be undefined.
    ASSERT_EQ(Data::gameData.islandList.size(), 1u);
    EXPECT_EQ(Data::gameData.islandList[0].id, 1);
}

TEST_F(ShippedGame, AnywherePathsFindTheFirstActiveNodeOfThatName) {
    host->stepFrames(2);
    // The locked first island shows its unlock button; the second island's is hidden.
    EXPECT_TRUE(host->exists("**/btn_unlockIsland"));
    EXPECT_TRUE(host->activeInHierarchy("**/btn_unlockIsland"));
    finishMainTutorialAsSkipped();  // the tutorial hides the home screen's bottom bar
    host->stepFrames(2);
    EXPECT_TRUE(host->exists("**/Pre_Home/bottom/btnTask"));
    // The task screen has not been opened, so its node is not in the scene, although the button
    // that leads to it is.
    EXPECT_FALSE(host->exists("**/Pre_Task"));
    // A search with no name after the prefix must match nothing, not the first node it meets.
    EXPECT_FALSE(host->exists("**/"));
    // More path may follow the name that is searched for: the label is looked up below the btnTask
    // found somewhere in the scene.
    auto result = run("expect **/Pre_Home exists\nexpect **/btnTask/label text Tasks\n");
    EXPECT_TRUE(result.ok) << result.message;
}

TEST_F(ShippedGame, StateShowsThePlayersRecords) {
    host->stepFrames(2);
    const nlohmann::json state = host->state();
    for (const char* record : {"user", "game", "task", "ad", "sign"})
        EXPECT_TRUE(state.contains(record)) << record;
    // Compared with the live record instead of a fixed number, so a change to the starting coins
    // does not break the test.
    EXPECT_EQ(state["game"]["coin"], Data::gameData.coin);
    EXPECT_EQ(state["game"]["level"], 1);
}

TEST_F(ShippedGame, TappingAHiddenButtonFailsTheScript) {
    host->stepFrames(2);
    auto result = run("tap Canvas/Pre_Home/top/level/btnLevelUp\n");
    EXPECT_FALSE(result.ok);
    // The wording separates a button that is there but hidden from a wrong path, which would also
    // fail the script but with "no node".
    EXPECT_NE(result.message.find("is not active"), std::string::npos) << result.message;
}

}  // namespace
