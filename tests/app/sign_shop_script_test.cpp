#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/GameSession.h"
#include "app/automation/AutomationScript.h"
#include "app/automation/SessionScriptHost.h"
#include "data/Data.h"
#include "data/GameDataCtrl.h"
#include "engine/platform/Log.h"

namespace {

constexpr int kStepsPerSecond = 60;

/// The shipped game on a fresh save, booted headless, its stepped clock started at a fixed local
/// time (2024-03-10 09:00) so that day texts are known.
class SignShopScript : public ::testing::Test {
  protected:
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
        std::FILE* sink = std::tmpfile();
        auto result = ScriptRunner(*host, "t.txt").run(*script, sink);
        std::rewind(sink);
        printed.clear();
        char buffer[4096];
        while (std::size_t n = std::fread(buffer, 1, sizeof buffer, sink)) printed.append(buffer, n);
        std::fclose(sink);
        return result;
    }

    /// Runs a script of tests/fixtures/app; the `state` lines it printed, in order.
    std::vector<nlohmann::json> runFile(const std::string& name) {
        std::ifstream in(std::string(ORCHARD_TEST_DATA_DIR) + "/app/" + name);
        std::stringstream text;
        text << in.rdbuf();
        auto result = run(text.str());
        EXPECT_TRUE(result.ok) << result.message;
        std::vector<nlohmann::json> states;
        std::istringstream lines(printed);
        for (std::string line; std::getline(lines, line);) {
            auto parsed = nlohmann::json::parse(line, nullptr, false);
            if (!parsed.is_discarded() && parsed.contains("sign")) states.push_back(parsed);
        }
        return states;
    }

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
    auto result = run("clock +3d\nwait 1.2\nclock -1d\nwait 1.2\nclock +5h\nwait 1.2\n");
    ASSERT_TRUE(result.ok) << result.message;
    ASSERT_EQ(Data::signData.days.size(), 2u) << "forward three days is one entry; back again adds none";
    EXPECT_EQ(Data::signData.days[1].dayStr, "2024-03-13");
    EXPECT_NEAR(Data::runTimeData.gameTm - gameTm, 3.6, 0.05) << "moving the clock plays no game time";
}

int adCount(const nlohmann::json& state, int adId) {
    for (const auto& item : state["ad"]["adCountList"])
        if (item["id"] == adId) return item["count"];
    return 0;
}

TEST_F(SignShopScript, EightDaysOfSigningInThenTheShopsFreeBoxesAndATenDraw) {
    GameDataCtrl::addDiamond(1000);
    const auto states = runFile("sign_shop_days.txt");
    ASSERT_EQ(states.size(), 17u);
    EXPECT_EQ(states[0]["sign"]["days"].size(), 1u);
    for (int day = 1; day <= 7; ++day) {
        const auto& sign = states[static_cast<std::size_t>(day)]["sign"];
        ASSERT_EQ(sign["days"].size(), static_cast<std::size_t>(day)) << "day " << day;
        for (const auto& entry : sign["days"])
            EXPECT_TRUE(entry["geted"] && entry["getedAd"]) << "day " << day;
        EXPECT_EQ(sign["count"], 2 * day);
    }
    EXPECT_EQ(states[7]["sign"]["days"][6]["dayStr"], "2024-03-16");
    const auto& eighth = states[8]["sign"];
    ASSERT_EQ(eighth["days"].size(), 1u) << "the eighth day starts a new cycle";
    EXPECT_EQ(eighth["days"][0]["dayStr"], "2024-03-17");
    EXPECT_FALSE(eighth["days"][0]["geted"]);
    EXPECT_EQ(eighth["count"], 14);

    // The free diamond box pays the day's first, second and third entry; then the limit refuses.
    const int before = states[8]["game"]["diamond"];
    const int paid[] = {10, 25, 50};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(adCount(states[9 + static_cast<std::size_t>(i)], 9), i + 1);
        EXPECT_EQ(states[9 + static_cast<std::size_t>(i)]["game"]["diamond"], before + paid[i]);
    }
    EXPECT_EQ(adCount(states[12], 9), 3) << "the grey button takes nothing";
    EXPECT_EQ(states[12]["game"]["diamond"], before + 50);
    EXPECT_EQ(adCount(states[13], 10), 1);
    EXPECT_EQ(adCount(states[14], 10), 2);
    EXPECT_EQ(adCount(states[15], 10), 2);
    EXPECT_NE(states[13]["game"], states[12]["game"]) << "a hero box grants something";
    EXPECT_EQ(states[16]["game"]["diamond"], before + 50 - 900);
}

}  // namespace
