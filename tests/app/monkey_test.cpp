/*
 * Lets a seeded random player loose on a whole game session and checks how it reports what it
 * finds. Two tests expect a clean run and an identical replay; the others plant a logged error or
 * a spoilt record and expect a message that names it. The session is driven through the fixture,
 * while the records are read and changed in the global game data, so a test has to start its
 * session before it touches them.
 */
#include "app/automation/Monkey.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>

#include "app/GameSession.h"
#include "config/Config.h"
#include "config/ConfigExt.h"
#include "data/Data.h"
#include "engine/platform/Log.h"
#include "framework/MainLoop.h"

namespace {

class MonkeyRun : public ::testing::Test {
  protected:
    void SetUp() override { engine::Log::setMinimumLevel(engine::LogLevel::Error); }
    void TearDown() override {
        session.reset();
        engine::Log::setMinimumLevel(engine::LogLevel::Info);
        std::filesystem::remove_all(dir);
    }
    // May be called more than once in a test. The old session is closed before its folder is
    // removed, so the next one begins from an empty folder and not from the last run's save.
    void start(std::uint64_t seed, bool skipTutorial = false) {
        session.reset();
        std::filesystem::remove_all(dir);
        GameSession::Options options;
        options.dataDir = dir;
        options.seed = seed;
        options.skipTutorial = skipTutorial;
        session = std::make_unique<GameSession>(options);
        std::string error;
        ASSERT_TRUE(session->start(error)) << error;
    }
    // The seed given here drives the taps, while the one given to start() drives the game; a
    // repeatable run needs both.
    Monkey::Result play(std::uint64_t seed, double seconds) {
        Monkey::Options options;
        options.seconds = seconds;
        options.seed = seed;
        options.stepsPerSecond = 30;
        options.frameBudgetMs = 0;  // frame cost is for release runs, not a test under sanitizers
        return Monkey(*session, options).run();
    }

    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("orchard-monkey-test-" + std::to_string(::getpid()));
    std::unique_ptr<GameSession> session;
};

TEST_F(MonkeyRun, PlaysAtRandomThroughTheScreensAndFindsNothingWrong) {
    start(11);
    const Monkey::Result result = play(11, 120);
    EXPECT_TRUE(result.ok) << result.message;
    EXPECT_GE(result.gameSeconds, 120);
    EXPECT_GT(result.taps, 20) << "it tapped what it found";
    // Steps include the taps, so a larger number proves that other actions took place.
    EXPECT_GT(result.steps, result.taps) << "and dragged and waited too";
}

TEST_F(MonkeyRun, TheSameSeedPlaysTheSameGame) {
    // A failure names its seed; playing that seed again must walk the same steps.
    struct Outcome {
        long steps, taps;
        double coin;
        int level;
    };
    auto once = [&] {
        start(5);
        const Monkey::Result result = play(5, 60);
        EXPECT_TRUE(result.ok) << result.message;
        // The coin and level are copied out of the global data at once, because the next start
        // replaces them.
        return Outcome{result.steps, result.taps, Data::gameData.coin, Data::gameData.level};
    };
    const Outcome first = once();
    const Outcome second = once();
    EXPECT_EQ(first.steps, second.steps);
    EXPECT_EQ(first.taps, second.taps);
    // Exact equality on a double is meant: the same steps in the same order give the same bits,
    // and any difference shows that the runs parted.
    EXPECT_EQ(first.coin, second.coin);
    EXPECT_EQ(first.level, second.level);
}

TEST_F(MonkeyRun, AnErrorLoggedWhilePlayingStopsTheRunNamingTheSeedAndTheStep) {
    start(3, true);
    session->step(1.0f / 30);
    // Queued, not logged right away, so that the error falls in a frame the monkey plays and
    // watches.
    MainLoop::addTodo([] { engine::Log::error("the box lost its fruit"); });
    const Monkey::Result result = play(3, 30);
    EXPECT_FALSE(result.ok);
    // Finding the text at position 0 makes this a check of the beginning of the message, whatever
    // step number follows.
    EXPECT_EQ(result.message.rfind("seed 3, step ", 0), 0u) << result.message;
    EXPECT_NE(result.message.find("an error was logged: the box lost its fruit"), std::string::npos)
        << result.message;
    EXPECT_LT(result.gameSeconds, 5) << "stopped within the second it happened";
}

TEST_F(MonkeyRun, TheRecordCheckNamesWhatLeftTheConfiguration) {
    start(1, true);
    session->step(1.0f / 30);
    ASSERT_FALSE(Data::gameData.islandList.empty());
    // The untouched records have to pass first; otherwise a complaint in the cases below could
    // come from the save and not from the spoiling.
    ASSERT_FALSE(Monkey::checkRecords()) << *Monkey::checkRecords();
    const GameData sound = Data::gameData;
    struct Case {
        const char* name;
        std::function<void(GameData&)> spoil;
        const char* says;
    };
    // Upper limits are passed by exactly one, the first value that must be refused, and are read
    // from the configuration so the rows follow its changes. The island rows expect the first
    // record to be island 1.
    const Case cases[] = {
        {"negative coin", [](GameData& g) { g.coin = -1; }, "coin is -1"},
        {"coin not a number", [](GameData& g) { g.coin = std::numeric_limits<double>::quiet_NaN(); },
         "coin is"},
        {"endless coin", [](GameData& g) { g.coin = std::numeric_limits<double>::infinity(); }, "coin is"},
        {"negative diamonds", [](GameData& g) { g.diamond = -3; }, "diamonds are -3"},
        {"level 0", [](GameData& g) { g.level = 0; }, "the player level is 0"},
        {"level past the last", [](GameData& g) { g.level = 100000; }, "the player level is 100000"},
        {"no boats", [](GameData& g) { g.boatNum = 0; }, "the boat count is 0"},
        {"boat speed past the last", [](GameData& g) { g.boatSpeedLv = ConfigExt::getBoatSpeedMaxLv() + 1; },
         "the boat speed level"},
        {"tree level past the last",
         [](GameData& g) { g.islandList[0].treeNumLv = ConfigExt::getIslandTreeNumMaxLv(1) + 1; },
         "island 1 tree level"},
        {"stall star past the last",
         [](GameData& g) { g.islandList[0].stallStar = Config::Const::data().stallMaxStar + 1; },
         "island 1 stall star"},
        {"an island the configuration lacks", [](GameData& g) { g.islandList[0].id = 99; },
         "island 99 is not in the configuration"},
        {"a hero past its last level",
         [](GameData& g) {
             HeroData hero;
             // The id comes from the configuration, so the level is the only thing wrong with this
             // hero.
             hero.id = Config::data->Hero.front().id;
             hero.level = ConfigExt::getHeroMaxLv(hero.id) + 1;
             g.heroList.push_back(hero);
         },
         "level is"},
    };
    for (const Case& c : cases) {
        // Each case starts again from the sound copy, so an earlier fault cannot be the one
        // reported.
        Data::gameData = sound;
        c.spoil(Data::gameData);
        const auto wrong = Monkey::checkRecords();
        ASSERT_TRUE(wrong) << c.name;
        EXPECT_NE(wrong->find(c.says), std::string::npos) << c.name << ": " << *wrong;
    }
    Data::gameData = sound;
}

}  // namespace
