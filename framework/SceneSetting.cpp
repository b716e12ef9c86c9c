/*
 * Resizes the scrolled world as islands open. The table comes from the scene file, the count from
 * a function installed by the data layer, and the island-list event triggers applyWorldHeight().
 * Starting only connects the event; it does not set a height itself.
 */
#include "framework/SceneSetting.h"

#include <algorithm>
#include <string>

#include "engine/core/SceneReader.h"
#include "engine/platform/Log.h"
#include "framework/Events.h"
#include "framework/SceneGameObjs.h"

void SceneSetting::read(const engine::SceneReader& reader) {
    unlockIslandNum2SceneHeight.clear();
    // Fractions are cut off: 1200.7 is stored as 1200.
    for (float h : reader.getFloats("unlockIslandNum2SceneHeight"))
        unlockIslandNum2SceneHeight.push_back(static_cast<int>(h));
}

void SceneSetting::start() {
    instance_ = handleAs(this);
    islandListChanged_ = Events::Changed_islandList.connect(this, &SceneSetting::onIslandListChanged);
}

void SceneSetting::onDestroy() {
    if (instance_.get() == this) instance_.reset();
}

float SceneSetting::heightFor(int openedIslands) const {
    if (unlockIslandNum2SceneHeight.empty()) return 0;
    int last = static_cast<int>(unlockIslandNum2SceneHeight.size()) - 1;
    // With three entries `last` is 2, so a count of 5 reads entry 2 and -1 reads entry 0.
    return static_cast<float>(unlockIslandNum2SceneHeight[std::clamp(openedIslands, 0, last)]);
}

void SceneSetting::applyWorldHeight() {
    SceneGameObjs* objs = SceneGameObjs::instance();
    engine::Node* world = objs ? objs->world.get() : nullptr;
    if (!world || unlockIslandNum2SceneHeight.empty()) return;
    // Until a count function is installed, the world gets the height for 0 islands.
    int opened = openedIslandCount_ ? openedIslandCount_() : 0;
    if (opened < 0 || opened >= static_cast<int>(unlockIslandNum2SceneHeight.size()))
        engine::Log::warning("SceneSetting: no world height for " + std::to_string(opened) +
                             " opened islands; using the nearest entry");
    engine::Vec2 size = world->size();
    world->setSize({size.x, heightFor(opened)});
}
