// Loading the shipped configuration document at start: read, parse, map, check, then build the
// lookup caches the first frames would build. Run in Release; the median is the number to watch:
//   bench_config_load --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
#include <fstream>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include "config/Config.h"

namespace {

std::string shippedText() {
    std::ifstream in(std::string(ORCHARD_ASSET_DIR) + "/config/config.json", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Every id lookup and every group once, as play reaches them.
void touchEveryLookup() {
    const Config::ConfigRoot& root = *Config::data;
    for (const auto& row : root.UserLevel) benchmark::DoNotOptimize(Config::UserLevel::get(row.id));
    for (const auto& row : root.Hero) {
        benchmark::DoNotOptimize(Config::Hero::get(row.id));
        benchmark::DoNotOptimize(Config::HeroLevelUpCost::getGroup(row.id));
        for (int buffId : row.HeroBuffList) benchmark::DoNotOptimize(Config::Buff::getGroup(buffId));
    }
    for (const auto& row : root.Island) {
        benchmark::DoNotOptimize(Config::Island::get(row.id));
        for (const char* property : {"treeNum", "fruitPrice", "workerNum", "stall"})
            benchmark::DoNotOptimize(Config::IslandLevel::getGroup(row.id, property));
        benchmark::DoNotOptimize(Config::Reset::getGroup(row.id));
    }
    for (const char* property : {"boatSpeed", "boatmanNum", "boatmanSpeed"})
        benchmark::DoNotOptimize(Config::BoatLevel::getGroup(property));
    for (const auto& row : root.Prop) benchmark::DoNotOptimize(Config::Prop::get(row.id));
    for (const auto& row : root.Skin) benchmark::DoNotOptimize(Config::Buff::getGroup(row.id));
    for (const char* needType : {"ad", "diamond"}) benchmark::DoNotOptimize(Config::Shop::getGroup(needType));
}

void BM_ConfigParseAndCheck(benchmark::State& state) {
    const std::string text = shippedText();
    if (text.empty()) {
        state.SkipWithError("assets/config/config.json is missing");
        return;
    }
    for (auto _ : state) {
        Config::LoadResult result = Config::loadText(text, "config/config.json");
        if (!result.ok()) {
            state.SkipWithError(result.errors.front().c_str());
            return;
        }
        benchmark::DoNotOptimize(result.root.get());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_ConfigParseAndCheck)->Unit(benchmark::kMillisecond);

// From the file on disk to a published document with warm caches.
void BM_ConfigLoadPublishAndIndex(benchmark::State& state) {
    for (auto _ : state) {
        Config::LoadResult result = Config::loadAsset("config/config.json");
        if (!result.ok()) {
            state.SkipWithError(result.errors.front().c_str());
            return;
        }
        Config::publish(std::move(result.root));
        touchEveryLookup();
    }
    Config::publish(nullptr);
}
BENCHMARK(BM_ConfigLoadPublishAndIndex)->Unit(benchmark::kMillisecond);

}  // namespace
