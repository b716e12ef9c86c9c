#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "app/GameSession.h"
#include "app/sim/SimulationRuns.h"
#include "engine/platform/Log.h"
#include "engine/scene/TemplatePrototype.h"

namespace {

/// Everything `--simulate` prints but its last line, which is the speed of the machine.
std::string reportWithoutTiming(const std::string& out) {
    const auto last = out.rfind("simulated ");
    return last == std::string::npos ? out : out.substr(0, last);
}

struct PinnedRun {
    const char* name;
    const char* seed;
    const char* seconds;
    const char* report;
};

// What seeded late-game runs produced when they were pinned. The engine's and the world's speed
// work may change how fast a run goes, never what it produces: any change to these figures is a
// change to the game's rules or timings and has to be made on purpose.
const PinnedRun kPinnedRuns[] = {
    {"seed5_two_minutes", "5", "120",
     "120 s of play: 36,690Q coin (36690544689210720256), 409 experience, level 100 -> 100\n"
     "  island 1: 102 boxes put (226,717K coin), 82 taken by boatmen\n"
     "  island 2: 93 boxes put (5,482M coin), 77 taken by boatmen\n"
     "  island 3: 98 boxes put (1,041B coin), 71 taken by boatmen\n"
     "  island 4: 85 boxes put (284,554B coin), 65 taken by boatmen\n"
     "  island 5: 79 boxes put (77,037T coin), 65 taken by boatmen\n"
     "  island 6: 74 boxes put (22,903Q coin), 52 taken by boatmen\n"
     "  boat 0: 94 boxes taken, 93 delivered, 4,977Q coin, 93 experience\n"
     "  boat 1: 96 boxes taken, 95 delivered, 4,977Q coin, 95 experience\n"
     "  boat 2: 82 boxes taken, 81 delivered, 4,595Q coin, 81 experience\n"
     "  boat 3: 78 boxes taken, 78 delivered, 3,830Q coin, 78 experience\n"
     "  boat 4: 62 boxes taken, 62 delivered, 12,644T coin, 62 experience\n"},
    {"seed11_one_minute", "11", "60",
     "60 s of play: 5,629T coin (5629499534213120), 133 experience, level 100 -> 100\n"
     "  island 1: 50 boxes put (111,045K coin), 42 taken by boatmen\n"
     "  island 2: 45 boxes put (2,498M coin), 40 taken by boatmen\n"
     "  island 3: 39 boxes put (471,943M coin), 31 taken by boatmen\n"
     "  island 4: 30 boxes put (104,105B coin), 19 taken by boatmen\n"
     "  island 5: 30 boxes put (31,231T coin), 6 taken by boatmen\n"
     "  island 6: 25 boxes put (8,675Q coin), 0 taken by boatmen\n"
     "  boat 0: 42 boxes taken, 41 delivered, 5,775T coin, 41 experience\n"
     "  boat 1: 45 boxes taken, 44 delivered, 19,224B coin, 44 experience\n"
     "  boat 2: 31 boxes taken, 30 delivered, 61,869M coin, 30 experience\n"
     "  boat 3: 17 boxes taken, 16 delivered, 185,769K coin, 16 experience\n"
     "  boat 4: 3 boxes taken, 2 delivered, 3,817K coin, 2 experience\n"},
};

class SimulationOutcome : public ::testing::TestWithParam<PinnedRun> {};

TEST_P(SimulationOutcome, ASeededLateGameRunProducesThePinnedReport) {
    const PinnedRun& run = GetParam();
    ScratchDir dir("orchard-sim-outcome");
    const GameProcessResult result = runGame({"--headless", "--late-game", "--seed", run.seed, "--simulate",
                                              run.seconds, "--data-dir", dir.path()});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(reportWithoutTiming(result.out), run.report);
}

INSTANTIATE_TEST_SUITE_P(PinnedRuns, SimulationOutcome, ::testing::ValuesIn(kPinnedRuns),
                         [](const auto& p) { return std::string(p.param.name); });

// Footprints, boatmen, floating amounts and boost icons are made from templates all the time; once
// each template has been used, copies are cloned from its prototype without reading any settings.
TEST(SteadyPlay, TemplateCopiesReadNoSettingsOnceEveryTemplateHasBeenUsed) {
    constexpr int kStepsPerSecond = 60;
    ScratchDir dir("orchard-steady-play");
    engine::Log::setMinimumLevel(engine::LogLevel::Error);
    GameSession::Options options;
    options.dataDir = dir.path();
    options.seed = 5;
    options.lateGame = true;
    auto session = std::make_unique<GameSession>(options);
    std::string error;
    ASSERT_TRUE(session->start(error)) << error;
    playIdle(*session, 60, kStepsPerSecond);  // the warm-up: every boat calls, every figure walks
    const std::uint64_t warm = engine::TemplatePrototype::settingsReadsByCopies();
    playIdle(*session, 120, kStepsPerSecond);
    EXPECT_EQ(engine::TemplatePrototype::settingsReadsByCopies() - warm, 0u);
    session.reset();
    engine::Log::setMinimumLevel(engine::LogLevel::Info);
}

}  // namespace
