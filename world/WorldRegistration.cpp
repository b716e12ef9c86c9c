/*
 * Connects the world's behaviours to the scene loader and the boot sequence, and clears their
 * static state for a new start. Component types go into the loader's registry, while boot steps, a
 * completion and a view hook go into the scene index. Two further callbacks are stored statically
 * with framework classes, which reach world code through them.
 */
#include "world/WorldRegistration.h"

#include "data/Data.h"
#include "engine/anim/Animator.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/EventListener.h"
#include "framework/SceneGameIndex.h"
#include "framework/SceneSetting.h"
#include "world/BoatSailingManager.h"
#include "world/Com_SortLayer.h"
#include "world/FocusView.h"
#include "world/Pre_Boat.h"
#include "world/Pre_Boatman.h"
#include "world/Pre_Box.h"
#include "world/Pre_Island.h"
#include "world/Pre_Offline.h"
#include "world/Pre_PosBoatman.h"
#include "world/Pre_PosWorker.h"
#include "world/Pre_Res.h"
#include "world/Pre_Tree.h"
#include "world/Pre_Wharf.h"
#include "world/Pre_Worker.h"
#include "world/WorldBootSteps.h"
#include "world/WorldHooks.h"
#include "world/WorldStats.h"

void registerWorldComponents(engine::ComponentRegistry& registry) {
    // The figures' templates carry animators; make sure the loader knows the engine's type.
    if (!registry.has(engine::Animator::kTypeName)) registry.add<engine::Animator>();
    registry.add<Pre_Island>();
    registry.add<Pre_Tree>();
    registry.add<Pre_PosWorker>();
    registry.add<Pre_Worker>();
    registry.add<Pre_Boat>();
    registry.add<Pre_PosBoatman>();
    registry.add<Pre_Boatman>();
    registry.add<Pre_Wharf>();
    registry.add<ComWharfBoatStateItem>();
    registry.add<Pre_Offline>();
    registry.add<FocusView>();
    registry.add<Com_SortLayer>();
    registry.add<Pre_Box>();
    registry.add<Pre_Res>();
}

void installWorldBootSteps(SceneGameIndex& index) {
    index.installStep<InitIsland>("InitIsland");
    index.installStep<InitBoat>("InitBoat");
    index.installStep<InitWharf>("InitWharf");
    index.installStep<CheckOffline>("CheckOffline");
    // Keyed by the same string as the step installed above, so renaming one means renaming both.
    index.installCompletion("InitBoat", [] { BoatSailingManager::init(); });
    // A node without a Pre_Island is passed over.
    index.hooks.updateInView = [](engine::Node& islandNode) {
        if (auto* island = islandNode.getComponent<Pre_Island>()) island->updateInView();
    };
    Listener_Changed_boatNum::setCreateMissingBoats([] { BoatSailingManager::createMissingBoats(); });
    // The size is read on each call, so islands added after installation are counted; a number
    // captured here would go stale.
    SceneSetting::setOpenedIslandCount([] { return static_cast<int>(Data::gameData.islandList.size()); });
}

// Hooks set by the upper layers are dropped too, so they have to be installed again before the
// next run.
void resetWorldState() {
    BoatSailingManager::reset();
    WorldHooks::reset();
    WorldStats::reset();
}
