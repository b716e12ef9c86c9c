/*
 * Prepares the world at start-up in separate steps: islands, boats with their route, the wharf,
 * and the offline offer. Each step does its work inside onStart() and then calls Complete(), also
 * when the wharf or the road is missing from the scene, so the sequence is not held up. InitBoat
 * replaces the whole run-time record, so whatever another step stores there must come after it.
 */
#include "world/WorldBootSteps.h"

#include <string>

#include "config/ConfigTypes.h"
#include "data/Data.h"
#include "data/GameDataCtrl.h"
#include "data/SeenTime.h"
#include "engine/platform/Log.h"
#include "framework/SceneSetting.h"
#include "world/BoatSailingManager.h"
#include "world/Pre_Island.h"
#include "world/Pre_Offline.h"
#include "world/Pre_Wharf.h"
#include "world/WorldAccess.h"
#include "world/WorldRegistry.h"

void InitIsland::onStart() {
    auto islands = WorldRegistry::islandList();
    const auto& saved = Data::gameData.islandList;
    for (std::size_t i = 0; i < islands.size(); ++i) {
        auto* island = islands[i].get();
        if (!island) continue;
        // Saved islands are matched to scene islands by position: with 5 in the scene and 2 saved,
        // 0 and 1 open while 2 to 4 are locked.
        if (i < saved.size())
            island->showOpen(saved[i], false);
        else
            island->showLock();
    }
    if (auto* setting = SceneSetting::instance()) setting->applyWorldHeight();
    Complete();
}

namespace {
// One turn is enough for angles within a full circle: a z of 270 arrives negated as -270 and
// becomes 90. Exactly 180 and -180 stay as they are.
float normaliseHeading(float degrees) {
    if (degrees < -180) return degrees + 360;
    if (degrees > 180) return degrees - 360;
    return degrees;
}
}  // namespace

void readBoatRoute() {
    auto& rt = Data::runTimeData;
    // The three lists are parallel, with one entry per route point at the same index. Clearing
    // them first makes a second read replace the route instead of extending it.
    rt.boatPositionList.clear();
    rt.boatRotationList.clear();
    rt.boatStopList.clear();
    engine::Node* road = WorldRegistry::boatRoad();
    if (!road) {
        engine::Log::error("InitBoat: the scene has no boat road");
        return;
    }
    for (std::size_t i = 0; i < road->childCount(); ++i) {
        engine::Node* point = road->child(i);
        engine::Vec3 pos = point->localPosition();
        rt.boatPositionList.push_back(pos);
        rt.boatRotationList.push_back(normaliseHeading(-point->rect().eulerAngles.z));
        std::vector<engine::Vec3> berths;
        auto at = point->name().find("_stop");
        // The name needs something before "_stop". A stop at (100, 400) with b1 at (-30, 10)
        // stores the berth as (70, 410).
        if (at != std::string::npos && at > 0) {
            for (int b = 1; b <= 6; ++b)
                if (auto* berth = point->find("b" + std::to_string(b)))
                    berths.push_back(pos + berth->localPosition());
            if (berths.empty())
                engine::Log::warning("InitBoat: stop " + point->path() + " has no berths b1..b6");
        }
        // Plain points push an empty list too, which keeps the indexes in step.
        rt.boatStopList.push_back(std::move(berths));
    }
    // Bubble sort by height: equal heights keep their scene order.
    const std::size_t n = rt.boatPositionList.size();
    // Written as pass + 1 < n because n - 1 would wrap for an empty road.
    for (std::size_t pass = 0; pass + 1 < n; ++pass)
        for (std::size_t j = 0; j + 1 < n - pass; ++j)
            if (rt.boatPositionList[j + 1].y < rt.boatPositionList[j].y) {
                std::swap(rt.boatPositionList[j], rt.boatPositionList[j + 1]);
                std::swap(rt.boatRotationList[j], rt.boatRotationList[j + 1]);
                std::swap(rt.boatStopList[j], rt.boatStopList[j + 1]);
            }
}

void InitBoat::onStart() {
    // The reset has to come first, as it would wipe the route and the speed set below. The road is
    // switched off only after its points have been read.
    Data::runTimeData = RunTimeData{};
    readBoatRoute();
    BoatSailingManager::createMissingBoats();
    Data::runTimeData.boatMoveSpeed = GameDataCtrl::boatMoveSpeedAt(Data::gameData.boatSpeedLv);
    if (auto* road = WorldRegistry::boatRoad()) road->setActive(false);
    Complete();
}

void InitWharf::onStart() {
    if (auto* wharf = WorldRegistry::wharf())
        wharf->init();
    else
        engine::Log::warning("InitWharf: the scene has no wharf");
    Complete();
}

void CheckOffline::onStart() {
    const std::int64_t now = WorldData::nowMs();
    // Away from the highest time seen, not the last stamp: a clock moved back and forth pays once.
    const std::int64_t away = SeenTime::awaySeconds(Data::userData.activeTm, now);
    if (away > Config::Const::data().offlineMinRewardTime) Pre_Offline::openOffer();
    // Stamped after the time away has been measured; the other way round the absence would be
    // lost.
    Data::userData.activeTm = now;
    SeenTime::observe(now);
    Data::saveUserData(false);
    Complete();
}
