/*
 * Fills the registry with one call per component class, so a class added to the framework needs
 * its own line here as well as its include.
 */
#include "framework/FrameworkComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "framework/AnimatorEvent.h"
#include "framework/MainLoop.h"
#include "framework/ObjectTemplates.h"
#include "framework/Pre_AniTxt.h"
#include "framework/Pre_AnimatedEffect.h"
#include "framework/Pre_heropq.h"
#include "framework/SceneGameIndex.h"
#include "framework/SceneGameObjs.h"
#include "framework/SceneSetting.h"

void registerFrameworkComponents(engine::ComponentRegistry& registry) {
    registry.add<MainLoop>();
    registry.add<SceneGameObjs>();
    registry.add<ObjectTemplates>();
    registry.add<SceneSetting>();
    registry.add<SceneGameIndex>();
    registry.add<AnimatorEvent>();
    // Only the three concrete floating texts are added; their base Pre_AniTxt has a pure virtual
    // pool() and cannot be instantiated.
    registry.add<Pre_AniTxt_WorkerPut>();
    registry.add<Pre_AniTxt_BoatmanPut>();
    registry.add<Pre_AniTxt_HeroBuff>();
    registry.add<Pre_sabig>();
    registry.add<Pre_sabiz>();
    registry.add<Pre_xingup>();
    registry.add<Pre_heropq>();
}
