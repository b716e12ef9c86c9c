/*
 * Fills a component registry, instantiates two screen templates into one scene and reports the
 * first loader error of a template that fails.
 */
#include <gtest/gtest.h>

#include "config/ConfigComponents.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/EngineComponents.h"
#include "engine/scene/SceneLoader.h"
#include "framework/FrameworkComponents.h"
#include "ui/FlowRegistration.h"
#include "world/WorldRegistration.h"

// The tutorial's and the flow panels' templates load without an error against the components the game
// registers.
TEST(ShippedScreenTemplates, EveryScreenTemplateLoadsClean) {
    engine::Resources resources(ORCHARD_ASSET_DIR);
    engine::ComponentRegistry registry;
    // The registrations come before the first instantiate, so the templates' components are known
    // when they load.
    engine::registerEngineComponents(registry);
    registerFrameworkComponents(registry);
    registerConfigComponents(registry);
    registerWorldComponents(registry);
    registerFlowComponents(registry);
    engine::SceneLoader loader(registry, resources);
    engine::Scene scene;
    for (const char* path : {"templates/ui/Pre_GuideMain", "templates/ui/Pre_GuideHero"}) {
        auto result = loader.instantiate(path, scene.root());
        // The errors are checked for emptiness first, because front() on an empty vector is
        // undefined and the message is built from it.
        EXPECT_TRUE(result.ok()) << path << (result.errors.empty() ? "" : ": " + result.errors.front());
    }
}
