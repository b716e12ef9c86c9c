// The mini-game's costliest rules work: dealing the largest shipped formation with its cover state,
// and rating each shipped level 2 formation with the solver over 1,000 seeded deals, each deal played
// by the player without props and by the one with them.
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
#include "minigame/solver/YangRating.h"

namespace {

// Sixteen entries, the same number as kPictures; both are handed together to the deal and to the
// rating, so keep them in step.
const std::vector<int> quotas = {3, 3, 3, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1};
constexpr int kPictures = 16;

// The static local is filled by its lambda on the first call, so the JSON is read and parsed once
// and later calls return the same object.
const YanConfig& shippedLevels() {
    static const YanConfig config = [] {
        std::ifstream in(std::string(ORCHARD_ASSET_DIR) + "/levels/yang_levels.json");
        std::ostringstream text;
        text << in.rdbuf();
        YanConfig read;
        std::string error;
        readYanConfig(text.str(), read, error);
        return read;
    }();
    return config;
}

const Formation& largestFormation() {
    static const Formation largest = [] {
        // Starts with no cards, so the first formation that has any replaces it. The strict
        // comparison keeps the earlier of two equal sizes: with 90, 120 and 120 cards the second
        // one wins.
        Formation best;
        for (const auto* level : {&shippedLevels().levelFormations1, &shippedLevels().levelFormations2})
            for (const Formation& formation : *level)
                if (formation.cards.size() > best.cards.size()) best = formation;
        return best;
    }();
    return largest;
}

void DealLargestFormation(benchmark::State& state) {
    // Seeded once per run, outside the loop: successive iterations draw on from the same
    // generator, while each run starts the sequence again.
    engine::Random random(1);
    for (auto _ : state) {
        YangCardList cards = YangDeal::deal(largestFormation(), kPictures, quotas, random);
        YangBoard::updateCoverColor(cards);
        benchmark::DoNotOptimize(cards.data());
    }
    state.counters["cards"] = static_cast<double>(largestFormation().cards.size());
}
BENCHMARK(DealLargestFormation)->Unit(benchmark::kMicrosecond);

void RateLevel2Formation1000Deals(benchmark::State& state) {
    const auto index = static_cast<std::size_t>(state.range(0));
    // DenseRange below passes 0, 1 and 2; at() throws if the config holds fewer formations than
    // that.
    const Formation& formation = shippedLevels().levelFormations2.at(index);
    double bare = 0, helped = 0;
    for (auto _ : state) {
        // Built anew in each iteration, because a rater that has finished would leave nothing to
        // time.
        YangFormationRater rater(formation, kPictures, quotas, 1000, 7);
        // The work happens in the condition: advance is called until it returns false, and only
        // then are the two rates read.
        while (rater.advance(100)) {
        }
        bare = rater.bareRate();
        helped = rater.helpedRate();
    }
    state.counters["cards"] = static_cast<double>(formation.cards.size());
    state.counters["bare%"] = bare * 100;
    state.counters["helped%"] = helped * 100;
}
// One iteration per run, as a single pass already covers 1,000 deals; repetitions supply the
// spread.
BENCHMARK(RateLevel2Formation1000Deals)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(1);

void RateLargestFormation1000DealsWithoutProps(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(rateFormation(largestFormation(), kPictures, quotas, 1000, 7, false));
}
BENCHMARK(RateLargestFormation1000DealsWithoutProps)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
