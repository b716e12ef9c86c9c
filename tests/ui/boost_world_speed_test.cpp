#include <gtest/gtest.h>
#include <iterator>

#include <algorithm>
#include <functional>
#include <string>

#include "UiHarness.h"
#include "boost/AdDataCtrl.h"
#include "config/ConfigTypes.h"
#include "data/Data.h"
#include "data/GuideStep.h"
#include "framework/Events.h"
#include "ui/boost/AdOfferPanel.h"
#include "ui/boost/ComAdIcon.h"
#include "ui/boost/Pre_Ad.h"
#include "world/Pre_Boat.h"
#include "world/Pre_Island.h"
#include "world/WorldRegistry.h"

namespace {

/// What the first island and the boats did over a stretch of play.
struct Output {
    int baskets = 0;       // baskets the workers put into the island's box
    double boxCoin = 0;    // coin of those baskets
    float boatRestTm = 0;  // seconds boats spent resting at the wharf
};

/// The shipped game after the tutorial with the first island open and its hero placed, played for `seconds`
/// with or without taking the boost `adId` from its offer (the coin double from its button) first.
Output play(int adId, bool take, float seconds, const IslandData& first) {
    UiHarness ui;
    Data::userData.guide = GuideStep::kAllFinished;
    Data::gameData.islandList = {first};
    // The island's hero sends the workers out, so nobody has to tap.
    Data::gameData.heroList = {HeroData{Config::data->Hero.front().id, 1, 1}};
    EXPECT_TRUE(ui.bootClear());
    for (const auto& row : Config::data->AD)
        Data::gameData.level = std::max(Data::gameData.level, row.limit_level);
    Data::runTimeData.gameTm = 100000;
    Pre_Ad* ad = Pre_Ad::instance();
    EXPECT_TRUE(ad);
    if (!ad) return {};
    ad->tick();
    if (take) {
        if (adId == 1) {
            ui.tap(*ad->btnCoinDouble.get());
        } else {
            ad->pressOffer(adId);
            ui.step(20);
            auto* panel = dynamic_cast<AdOfferPanel*>(Panels::find(Pre_Ad::panelOf(adId)));
            EXPECT_TRUE(panel);
            if (panel) ui.tap(*panel->btnGet.get());
        }
        EXPECT_GT(Data::adBuffData.coinDoubleLessTm + Data::adBuffData.growUpLessTm +
                      Data::adBuffData.fruitNumAddLessTm + Data::adBuffData.boatNoCdLessTm +
                      Data::adBuffData.workSpeedLessTm,
                  0)
            << "the boost runs";
    }
    Pre_Island* island = WorldRegistry::island(0);
    EXPECT_TRUE(island);
    if (!island) return {};
    Output out;
    std::size_t seen = island->boxList.size();
    const float dt = UiHarness::kDt;
    for (float t = 0; t < seconds; t += dt) {
        ui.step();
        // New entries are appended; boats take the oldest ones from the front.
        if (island->boxList.size() > seen) {
            ++out.baskets;
            out.boxCoin += *std::prev(island->boxList.end());
        }
        seen = island->boxList.size();
        for (const auto& b : Data::runTimeData.boatList)
            if (auto* boat = dynamic_cast<Pre_Boat*>(b.get()); boat && boat->state == BoatState::Cd)
                out.boatRestTm += dt;
    }
    return out;
}

TEST(BoostWorldSpeed, ARunningBoostMakesTheWorldProduceMore) {
    struct Case {
        int adId;
        const char* what;
        IslandData island;                             // where the boost is the bottleneck's cure
        std::function<double(const Output&)> measure;  // more is better
    };
    auto baskets = [](const Output& o) { return o.baskets; };
    const IslandData fewTreesManyWorkers{.id = 1, .treeNumLv = 1, .workerNumLv = 5};
    const IslandData manyTreesOneWorker{.id = 1, .treeNumLv = 5, .workerNumLv = 1};
    const Case cases[] = {
        {1, "coin per basket doubles", manyTreesOneWorker,
         [](const Output& o) { return o.baskets ? o.boxCoin / o.baskets : 0; }},
        {2, "trees grow faster", fewTreesManyWorkers, baskets},
        {3, "trees bear more fruit", fewTreesManyWorkers, baskets},
        {4, "boats rest less", manyTreesOneWorker, [](const Output& o) { return -o.boatRestTm; }},
        {5, "workers walk faster", manyTreesOneWorker, baskets},
    };
    constexpr float kSeconds = 60;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Output without = play(c.adId, false, kSeconds, c.island);
        const Output with = play(c.adId, true, kSeconds, c.island);
        EXPECT_GT(c.measure(with), c.measure(without))
            << "baskets " << without.baskets << " -> " << with.baskets << ", coin " << without.boxCoin
            << " -> " << with.boxCoin << ", boats resting " << without.boatRestTm << " s -> "
            << with.boatRestTm << " s";
    }
}

}  // namespace
