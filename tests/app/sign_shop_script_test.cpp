/*
 * Boots a game session inside the test process and plays automation scripts on it, to check that
 * stepping the clock reaches the calendar without counting as play time. SetUp fixes the seed and
 * the start time, run() feeds a script through the host, and the test then reads the game's global
 * data directly.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/GameSession.h"
#include "app/automation/AutomationScript.h"
#include "app/automation/SessionScriptHost.h"
#include "data/Data.h"
#include "engine/platform/Log.h"

namespace {

constexpr int kStepsPerSecond = 60;

/// The shipped game on a fresh save, booted headless, its stepped clock started at a fixed local
/// time (2024-03-10 09:00) so that day texts are known.
class SignShopScript : public ::testing::Test {
  protected:
    // In milliseconds. The expected day texts follow from it: 2024-03-10 at the start and
    // 2024-03-13 three days on.
    static constexpr std::int64_t kStartMs = 1710061200000;

    void SetUp() override {
        engine::Log::setMinimumLevel(engine::LogLevel::Error);
        GameSession::Options options;
        options.dataDir = dir;
        options.seed = 1;
        options.clockStartMs = kStartMs;
        options.skipTutorial = true;
        session = std::make_unique<GameSession>(options);
        std::string error;
        ASSERT_TRUE(session->start(error)) << error;
        host = std::make_unique<SessionScriptHost>(*session, kStepsPerSecond);
        host->stepFrames(2);
    }
    void TearDown() override {
        // The host was built on a reference to the session, so it goes first, and the directory is
        // removed once the session is gone.
        host.reset();
        session.reset();
        engine::Log::setMinimumLevel(engine::LogLevel::Info);
        std::filesystem::remove_all(dir);
    }

    /// Runs the script; what it prints goes to `printed`.
    ScriptRunner::Result run(const std::string& text) {
        std::string error;
        auto script = AutomationScript::parse(text, "t.txt", error);
        EXPECT_TRUE(script) << error;
        // The runner prints to a C stream, so a temporary file collects the output and is read
        // back from its beginning.
        std::FILE* sink = std::tmpfile();
        auto result = ScriptRunner(*host, "t.txt").run(*script, sink);
        std::rewind(sink);
        printed.clear();
        char buffer[4096];
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, sink)) printed.append(buffer, n);
        std::fclose(sink);
        return result;
    }

    // The process id keeps test processes that run at the same time out of each other's saves.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("orchard-signshop-test-" + std::to_string(::getpid()));
    std::unique_ptr<GameSession> session;
    std::unique_ptr<SessionScriptHost> host;
    std::string printed;
};

TEST_F(SignShopScript, TheClockStepMovesTheCalendarWhileTheGamePlays) {
    ASSERT_EQ(Data::signData.days.size(), 1u);
    EXPECT_EQ(Data::signData.days[0].dayStr, "2024-03-10");
    const double gameTm = Data::runTimeData.gameTm;
    // The date goes from the 10th to the 13th, back to the 12th, then five hours on within the
    // 12th, so only the 13th is new. The three waits of 1.2 seconds make the 3.6 seconds of game
    // time expected below.
    auto result = run("clock +3d\nwait 1.2\nclock -1d\nwait 1.2\nclock +5h\nwait 1.2\n");
    ASSERT_TRUE(result.ok) << result.message;
    ASSERT_EQ(Data::signData.days.size(), 2u) << "forward three days is one entry; back again adds none";
    EXPECT_EQ(Data::signData.days[1].dayStr, "2024-03-13");
    EXPECT_NEAR(Data::runTimeData.gameTm - gameTm, 3.6, 0.05) << "moving the clock plays no game time";
}

}  // namespace
