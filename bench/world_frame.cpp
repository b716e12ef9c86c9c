// One headless frame of the world at the heaviest load the shipped configuration allows: all six
// islands open at their top levels with a hero each, every boat bought at the top boatman level,
// the workers, boats and boatmen out. Run with
//   bench_world_frame --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "config/Config.h"
#include "config/ConfigComponents.h"
#include "config/ConfigExt.h"
#include "data/Data.h"
#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/EngineComponents.h"
#include "engine/scene/SceneLoader.h"
#include "framework/Events.h"
#include "framework/FrameworkComponents.h"
#include "framework/MainLoop.h"
#include "framework/SceneGameIndex.h"
#include "support/TestGameServices.h"
#include "world/BoatSailingManager.h"
#include "world/Pre_Boat.h"
#include "world/Pre_Island.h"
#include "world/WorldRegistration.h"
#include "world/WorldRegistry.h"

namespace {

// Every step, in the warm-up and in the timed loop, advances the game by a sixtieth of a second
// however long it takes to compute. The warm-up's 60 * 90 steps are therefore 5400 frames, or 90
// seconds of game time.
constexpr float kDt = 1.f / 60.f;

// Member order matters: animators and loader are built from resources and registry, so those are
// declared first and destroyed last. The scene starts empty and is filled only once the registry
// and the game records are ready.
struct HeavyWorld {
    TestGameServices services;
    engine::Resources resources{ORCHARD_ASSET_DIR};
    engine::AnimatorControllerLibrary animators{resources};
    engine::ComponentRegistry registry;
    engine::SceneLoader loader{registry, resources};
    std::unique_ptr<engine::Scene> scene = std::make_unique<engine::Scene>();

    HeavyWorld() {
        engine::Log::setMinimumLevel(engine::LogLevel::Error);
        engine::registerEngineComponents(registry);
        registerFrameworkComponents(registry);
        registerConfigComponents(registry);
        registerWorldComponents(registry);
        engine::AnimatorSystem::of(*scene).setControllerLibrary(&animators);
        services.setInstantiator([this](const std::string& path, engine::Node& parent) {
            return loader.instantiate(path, parent).root;
        });
        // The tables come first, because the top levels below are looked up in them. The reset
        // then drops whatever an earlier run left in the records.
        Config::init();
        Data::reset();
        Data::userData.guide = 999;
        for (int id = 1; id <= 6; ++id) {
            IslandData d;
            d.id = id;
            d.treeNumLv = ConfigExt::getIslandTreeNumMaxLv(id);
            d.workerNumLv = ConfigExt::getIslandWorkerNumMaxLv(id);
            d.fruitPriceLv = ConfigExt::getIslandFruitPriceMaxLv(id);
            d.stallLv = ConfigExt::getIslandStallMaxLv(id);
            Data::gameData.islandList.push_back(d);
        }
        // A hero on every island (and the wharf) sends its workers out by itself.
        for (std::size_t h = 0; h < Config::data->Hero.size() && h < 7; ++h) {
            int heroId = Config::data->Hero[h].id;
            // The remainder puts the heroes at h = 0 to 5 on places 1 to 6 and the seventh, at h =
            // 6, on place 0.
            Data::gameData.heroList.push_back(HeroData{heroId, std::max(1, ConfigExt::getHeroMaxLv(heroId)),
                                                       static_cast<int>((h + 1) % 7)});
        }
        Data::gameData.boatNum = std::max(1, Config::Const::data().maxShipNum);
        Data::gameData.boatmanNumLv = ConfigExt::getBoatmanNumMaxLv();
        Data::gameData.boatSpeedLv = ConfigExt::getBoatSpeedMaxLv();
        Data::gameData.boatmanSpeedLv = ConfigExt::getBoatmanSpeedMaxLv();
        // Loaded after the records are filled, so components that read them while starting find
        // the top levels.
        auto result = loader.loadScene(*scene, "scenes/main");
        if (!result.ok()) return;
        if (auto* index = scene->root().getComponent<SceneGameIndex>()) installWorldBootSteps(*index);
        // Warm up until the trees have ripened, the workers are out and the boats are on the route.
        for (int i = 0; i < 60 * 90; ++i) scene->step(kDt);
    }
    // The scene goes first, while the loader, resources and controllers it was built with still
    // exist. The rest is static state that would outlive this object and reach the next
    // repetition.
    ~HeavyWorld() {
        scene.reset();
        Events::clearAll();
        MainLoop::reset();
        resetWorldState();
    }
};

// The library may call this several times to settle on an iteration count, and each call builds
// and warms up its own world outside the timed loop.
void BM_WorldFrame(benchmark::State& state) {
    HeavyWorld world;
    int boatsOut = 0, boatmen = 0;
    for (Pre_Boat* b : BoatSailingManager::boats()) {
        boatsOut += b->state == BoatState::Moving;
        boatmen += static_cast<int>(b->workingBoatmanList.size());
    }
    int workers = 0, trees = 0;
    for (auto& ref : WorldRegistry::islandList())
        if (auto* island = ref.get()) {
            workers += island->createdWorkerCount();
            trees += island->treeNum;
        }
    // One iteration is one frame. The world moves on between iterations, so the counts taken above
    // describe the start of the timing, while the component count is read after it.
    for (auto _ : state) world.scene->step(kDt);
    state.counters["workers"] = workers;
    state.counters["trees"] = trees;
    state.counters["boatsOut"] = boatsOut;
    state.counters["boatmen"] = boatmen;
    state.counters["components"] = static_cast<double>(world.scene->updatingComponentCount());
}
BENCHMARK(BM_WorldFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
