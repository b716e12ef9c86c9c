// One coin delivery as the game makes it many times a second: GameDataCtrl::addCoin changes the game
// record, fires Changed_coin, serialises the record, compares it with the last text written and hands
// it to the real SQLite settings store (which writes behind on its own thread).
//
//   bench_data_add_coin --benchmark_repetitions=10 --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "data/Data.h"
#include "data/GameDataCtrl.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Random.h"
#include "engine/platform/SqliteSettingsStore.h"
#include "framework/Events.h"
#include "framework/GameServices.h"

namespace {

/// A record of a player some days in: eight islands, a dozen heroes and fragment stacks, six skins.
GameData midGameRecord() {
    GameData game;
    for (int id = 1; id <= 8; ++id) game.islandList.push_back({id, 12 + id, 8 + id, 30 + id, 0, 5, id % 3});
    for (int id = 11; id <= 22; ++id) game.heroList.push_back({id, 1 + id % 7, id <= 19 ? id - 11 : -1});
    for (int id = 101; id <= 112; ++id) game.heroFragmentList.push_back({id, 3 * id % 41});
    game.skinList = {1, 2, 3, 4, 5, 6};
    game.currentSkin = 4;
    game.boatNum = 5;
    game.boatmanNumLv = 9;
    game.boatmanSpeedLv = 14;
    game.boatSpeedLv = 17;
    game.diamond = 1840;
    game.coin = 1234567890.0;
    game.level = 23;
    game.exp = 4410;
    game.v = 52011;
    return game;
}

struct HomeCounter {
    void onCoin(double num) { shown += num; }
    double shown = 0;
};

void BM_AddCoin(benchmark::State& state) {
    const auto dir =
        std::filesystem::temp_directory_path() /
        ("orchard-bench-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::create_directories(dir);
    {
        auto opened = engine::SqliteSettingsStore::open(dir / "settings.db");
        if (!opened.store) {
            state.SkipWithError(opened.error.c_str());
            return;
        }
        engine::SystemClock clock;
        engine::Random random(1);
        GameServices::install(GameServices(clock, random, *opened.store));
        Data::reset();
        Data::gameData = midGameRecord();
        Data::saveGameData(false);
        HomeCounter home;
        ScopedConnection homeCoin = Events::Changed_coin.connect(&home, &HomeCounter::onCoin);

        for (auto _ : state) {
            GameDataCtrl::addCoin(37);
            benchmark::DoNotOptimize(Data::preSaveData_GameData.data());
        }
        state.counters["record_bytes"] = static_cast<double>(Data::preSaveData_GameData.size());

        homeCoin.disconnect();
        opened.store->flush();
        GameServices::uninstall();
        Data::reset();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_AddCoin)->Unit(benchmark::kMicrosecond);

}  // namespace
