#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/GameSession.h"
#include "app/automation/AutomationScript.h"
#include "app/automation/ScriptRunner.h"
#include "app/automation/SessionScriptHost.h"
#include "data/Data.h"
#include "engine/platform/Log.h"
#include "ui/guide/Pre_GuideHero.h"

namespace {

/// Runs a script of tests/fixtures/app on the shipped game with a fresh save; the `state` lines it
/// printed, in order.
class PlayerScript : public ::testing::Test {
  protected:
    void TearDown() override {
        host.reset();
        session.reset();
        engine::Log::setMinimumLevel(engine::LogLevel::Info);
        std::filesystem::remove_all(dir);
    }

    void start(int stepsPerSecond) {
        engine::Log::setMinimumLevel(engine::LogLevel::Error);
        GameSession::Options options;
        options.dataDir = dir;
        options.seed = 1;
        session = std::make_unique<GameSession>(options);
        std::string error;
        ASSERT_TRUE(session->start(error)) << error;
        host = std::make_unique<SessionScriptHost>(*session, stepsPerSecond);
    }

    std::vector<nlohmann::json> run(const std::string& name) {
        std::string error;
        const std::string file = std::string(ORCHARD_TEST_DATA_DIR) + "/app/" + name;
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        auto script = AutomationScript::parse(text.str(), file, error);
        EXPECT_TRUE(script) << error;
        std::FILE* out = std::tmpfile();
        auto result = ScriptRunner(*host, file).run(*script, out);
        EXPECT_TRUE(result.ok) << result.message;
        std::rewind(out);
        std::vector<nlohmann::json> states;
        char line[1 << 16];
        while (std::fgets(line, sizeof line, out)) {
            auto parsed = nlohmann::json::parse(line, nullptr, false);
            if (!parsed.is_discarded() && parsed.contains("user")) states.push_back(parsed);
        }
        std::fclose(out);
        return states;
    }

    std::unique_ptr<GameSession> session;
    std::unique_ptr<SessionScriptHost> host;
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("orchard-player-script-" + std::to_string(::getpid()));
};

TEST_F(PlayerScript, TheTutorialCompletesByTappingOnlyWhereTheHandPoints) {
    start(30);
    const auto states = run("tutorial_by_hand.txt");
    ASSERT_EQ(states.size(), 4u);
    const auto& start = states[0];
    const auto& unlocked = states[1];
    const auto& delivered = states[2];
    const auto& mainDone = states[3];
    EXPECT_EQ(start["user"]["guide"], 1);
    EXPECT_TRUE(start["game"]["islandList"].empty());
    EXPECT_EQ(unlocked["game"]["islandList"].size(), 1u) << "the hand's tap opened the first island";
    EXPECT_LT(unlocked["game"]["coin"].get<double>(), start["game"]["coin"].get<double>())
        << "and paid for it";
    EXPECT_GE(mainDone["user"]["guide"].get<int>(), 99) << "the main tutorial ended";
    EXPECT_GT(delivered["game"]["coin"].get<double>(), unlocked["game"]["coin"].get<double>())
        << "the first boat paid for the first basket";
    EXPECT_EQ(mainDone["game"]["islandList"][0]["fruitPriceLv"], 2) << "the hand bought a fruit price level";
    EXPECT_LT(mainDone["game"]["coin"].get<double>(), delivered["game"]["coin"].get<double>())
        << "and paid for it";

    // Playing on: the player sends a worker whenever the button pops up. The hero tutorial speaks
    // once it popped up often enough, lends a hero for a while, speaks again and ends on a touch.
    const std::string dispatch = "**/island_1/btn_dispatchWorker";
    int guideSeen = 0;
    for (double t = 0; t < 900 && Data::userData.guide != 999; t += 1) {
        if (host->activeInHierarchy(dispatch)) host->tap(dispatch);
        if (host->activeInHierarchy("**/Pre_GuideHero/bg") && Pre_GuideHero::instance() &&
            Pre_GuideHero::instance()->waitClickToComplete)
            host->tap("**/Pre_Home/top/coin/txt");  // a touch away from any button
        guideSeen = std::max(guideSeen, Data::userData.guide);
        host->advance(1);
    }
    EXPECT_GE(guideSeen, 103) << "the hero tutorial lent its hero";
    EXPECT_EQ(Data::userData.guide, 999) << "and ended";
    EXPECT_TRUE(Data::gameData.heroList.empty()) << "the lent hero was never the player's";
}

}  // namespace
