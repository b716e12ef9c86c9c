// The mini-game screen's heaviest moment: dealing the largest shipped formation as card nodes made
// from the card template (the deal, the pictures, the positions, the cover colours), and the cover
// colours alone, as every pick recomputes them. Headless, over the whole game's scene.
//
//   bench_minigame_screen --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameSession.h"
#include "engine/platform/Log.h"
#include "minigame/Com_YangCardShow.h"
#include "minigame/Pre_YangGame.h"
#include "minigame/YangLevels.h"
#include "minigame/YangRegistration.h"

namespace {

struct Screen {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("orchard-bench-yang-" + std::to_string(::getpid()));
    std::unique_ptr<GameSession> session;
    Pre_YangGame* game = nullptr;
    Formation largest;

    Screen() {
        engine::Log::setMinimumLevel(engine::LogLevel::Error);
        GameSession::Options options;
        options.dataDir = dir;
        options.seed = 1;
        options.skipTutorial = true;
        session = std::make_unique<GameSession>(options);
        std::string error;
        if (!session->start(error)) return;
        session->step(1.0f / 60);
        openMiniGameFromHome();
        session->step(1.0f / 60);
        game = Pre_YangGame::instance();
        for (const auto* level : {&game->yanConfig.levelFormations1, &game->yanConfig.levelFormations2})
            for (const Formation& formation : *level)
                if (formation.cards.size() > largest.cards.size()) largest = formation;
    }
    ~Screen() {
        session.reset();
        std::filesystem::remove_all(dir);
    }
};

Screen& screen() {
    static Screen s;
    return s;
}

void DealLargestFormationAsCards(benchmark::State& state) {
    Screen& s = screen();
    if (!s.game) {
        state.SkipWithError("the mini-game did not open");
        return;
    }
    s.game->formation = s.largest;
    Com_YangCardShow& show = *s.game->cardShow();
    for (auto _ : state) {
        show.initShow();
        state.PauseTiming();
        s.session->scene().flushDestroys();  // the earlier deal's cards go at the end of the frame
        state.ResumeTiming();
    }
    state.counters["cards"] = static_cast<double>(s.game->boardCards().size());
}
BENCHMARK(DealLargestFormationAsCards)->Unit(benchmark::kMicrosecond);

void UpdateCoverColours(benchmark::State& state) {
    Screen& s = screen();
    if (!s.game) {
        state.SkipWithError("the mini-game did not open");
        return;
    }
    s.game->formation = s.largest;
    Com_YangCardShow& show = *s.game->cardShow();
    show.initShow();
    for (auto _ : state) show.updateCoverColor(false);
    state.counters["cards"] = static_cast<double>(s.game->boardCards().size());
}
BENCHMARK(UpdateCoverColours)->Unit(benchmark::kMicrosecond);

}  // namespace
