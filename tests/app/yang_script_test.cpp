/*
 * Plays a script file against a real game session and checks what the session and the settings
 * store hold afterwards. The fixture starts a session in its own temporary directory with a fixed
 * seed, then puts a script host on top of it. run() sends the script's output to a temporary file
 * and reads the JSON state lines back, so the test can compare the state before the runs with the
 * state after them. The expected reward comes from the level's config row.
 */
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
#include "config/ConfigTypes.h"
#include "engine/platform/Log.h"
#include "framework/GameServices.h"
#include "framework/TimeHelper.h"
#include "minigame/Pre_YangGame.h"

namespace {

class MiniGameScript : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Log::setMinimumLevel(engine::LogLevel::Error);
        GameSession::Options options;
        options.dataDir = dir;
        options.seed = 3;
        options.skipTutorial = true;
        session = std::make_unique<GameSession>(options);
        std::string error;
        ASSERT_TRUE(session->start(error)) << error;
        host = std::make_unique<SessionScriptHost>(*session, 60);
    }
    void TearDown() override {
        // The host was built on a reference to the session, so it goes first, and the directory is
        // removed once the session using it is gone.
        host.reset();
        session.reset();
        engine::Log::setMinimumLevel(engine::LogLevel::Info);
        std::filesystem::remove_all(dir);
    }

    /// Runs a script of tests/fixtures/app; the `state` lines it printed, in order.
    std::vector<nlohmann::json> run(const std::string& name) {
        std::string error;
        const std::string file = std::string(ORCHARD_TEST_DATA_DIR) + "/app/" + name;
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        auto script = AutomationScript::parse(text.str(), file, error);
        // ASSERT_ macros need a function returning void, so a script that fails to parse is noted
        // here and the empty list then fails the caller's size check.
        EXPECT_TRUE(script) << error;
        if (!script) return {};
        std::FILE* out = std::tmpfile();
        auto result = ScriptRunner(*host, file).run(*script, out);
        EXPECT_TRUE(result.ok) << result.message;
        // The runner leaves the file position after its last output; reading from there would find
        // nothing.
        std::rewind(out);
        std::vector<nlohmann::json> states;
        char line[1 << 16];
        while (std::fgets(line, sizeof line, out)) {
            // With exceptions switched off, a line that is not JSON comes back as discarded and is
            // skipped.
            auto parsed = nlohmann::json::parse(line, nullptr, false);
            if (!parsed.is_discarded() && parsed.contains("user")) states.push_back(parsed);
        }
        std::fclose(out);
        return states;
    }

    std::unique_ptr<GameSession> session;
    std::unique_ptr<SessionScriptHost> host;
    // The process id keeps test processes running side by side out of each other's directory.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("orchard-yang-script-" + std::to_string(::getpid()));
};

TEST_F(MiniGameScript, ALostRunThenAPassedOneThatIsPaidAndNoThirdRunThatDay) {
    const auto states = run("yang_two_runs.txt");
    ASSERT_EQ(states.size(), 2u);
    const auto& before = states[0];
    const auto& after = states[1];
    double coin = 0, diamond = 0;
    for (const Config::IdNum_Double& item :
         Config::UserLevel::get(before["game"]["level"].get<int>())->eliminate) {
        if (item.id == 1) coin += item.num;
        if (item.id == 2) diamond += item.num;
    }
    // A level without a reward would let the comparisons below pass without proving anything was
    // paid.
    ASSERT_GT(coin + diamond, 0);
    // The world keeps earning meanwhile, so coin is at least the reward more.
    EXPECT_GE(after["game"]["coin"].get<double>(), before["game"]["coin"].get<double>() + coin);
    EXPECT_EQ(after["game"]["diamond"].get<double>(), before["game"]["diamond"].get<double>() + diamond);
    auto& store = GameServices::get().settings();
    EXPECT_EQ(store.getString(Pre_YangGame::CacheKey_yangPassDay, ""), TimeHelper::getTodayStr());
    EXPECT_GE(store.getInt(Pre_YangGame::CacheKey_yangPlayCountToday, 0), 2) << "two runs, each counted";
    EXPECT_FALSE(Pre_YangGame::instance()) << "the third tap on the entrance is refused";
}

}  // namespace
