/*
 * Raises island levels through one helper, `changeIsland`, which finds the stored record, lets a
 * small lambda change it, fires the given event and saves. The public methods differ only in the
 * field, the event and whether the save uploads. None of them looks at costs, limits or the last
 * level, so callers settle those first.
 */
#include "data/IslandDataCtrl.h"

#include "data/Amounts.h"
#include "data/Data.h"
#include "framework/Events.h"

namespace {

template <class Change>
bool changeIsland(int islandId, Change change, void (*fire)(), bool upload) {
    IslandData* island = Data::getIslandData(islandId);
    if (!island) return false;
    // The change comes before the event so that listeners read the new level.
    change(*island);
    fire();
    Data::saveGameData(upload);
    return true;
}

}  // namespace

bool IslandDataCtrl::AddTreeNumLv(int islandId, int value) {
    return changeIsland(
        islandId, [&](IslandData& d) { d.treeNumLv = Amounts::saturatingAdd(d.treeNumLv, value); },
        &Events::trig_Changed_treeNumLv, false);
}

bool IslandDataCtrl::AddWorkerNumLv(int islandId, int value) {
    return changeIsland(
        islandId, [&](IslandData& d) { d.workerNumLv = Amounts::saturatingAdd(d.workerNumLv, value); },
        &Events::trig_Changed_workerNumLv, false);
}

bool IslandDataCtrl::AddFruitPriceLv(int islandId, int value) {
    return changeIsland(
        islandId, [&](IslandData& d) { d.fruitPriceLv = Amounts::saturatingAdd(d.fruitPriceLv, value); },
        &Events::trig_Changed_fruitPriceLv, false);
}

bool IslandDataCtrl::AddStallLv(int islandId, int value) {
    return changeIsland(
        islandId, [&](IslandData& d) { d.stallLv = Amounts::saturatingAdd(d.stallLv, value); },
        &Events::trig_Changed_stallLv, false);
}

bool IslandDataCtrl::AddStallStar(int islandId, int value) {
    return changeIsland(
        islandId,
        [&](IslandData& d) {
            d.stallStar = Amounts::saturatingAdd(d.stallStar, value);
            // Back to 1 and not 0, since 0 would lock the stall. With `value` 1, level 20 at star
            // 1 becomes level 1 at star 2, and only the star event fires.
            d.stallLv = 1;
        },
        &Events::trig_Changed_stallStar, true);
}
