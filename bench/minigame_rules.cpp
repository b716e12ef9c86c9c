// The mini-game's costliest rules work: dealing the largest shipped formation with its cover state,
// and rating a real formation with the solver over many seeded deals.
//
//   bench_minigame_rules --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/Random.h"
#include "minigame/YanConfig.h"
#include "minigame/YangDeal.h"
#include "minigame/YangSolver.h"

namespace {

const std::vector<int> quotas = {3, 3, 3, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1};

const Formation& largestFormation() {
    static const Formation largest = [] {
        std::ifstream in(std::string(ORCHARD_ASSET_DIR) + "/levels/yang_levels.json");
        std::ostringstream text;
        text << in.rdbuf();
        YanConfig config;
        std::string error;
        readYanConfig(text.str(), config, error);
        Formation best;
        for (const auto* level : {&config.levelFormations1, &config.levelFormations2})
            for (const Formation& formation : *level)
                if (formation.cards.size() > best.cards.size()) best = formation;
        return best;
    }();
    return largest;
}

void DealLargestFormation(benchmark::State& state) {
    engine::Random random(1);
    for (auto _ : state) {
        YangCardList cards = YangDeal::deal(largestFormation(), 16, quotas, random);
        YangBoard::updateCoverColor(cards);
        benchmark::DoNotOptimize(cards.data());
    }
    state.counters["cards"] = static_cast<double>(largestFormation().cards.size());
}
BENCHMARK(DealLargestFormation)->Unit(benchmark::kMicrosecond);

void RateLargestFormation1000Deals(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(rateFormation(largestFormation(), 16, quotas, 1000, 7, false));
}
BENCHMARK(RateLargestFormation1000Deals)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
