/*
 * Does its work within onStart and calls Complete in the same call. Missing scene objects cost
 * only the layout changes and a warning, so the step completes either way.
 */
#include "framework/InitScene.h"

#include "engine/platform/Log.h"
#include "framework/EventListener.h"
#include "framework/SceneGameObjs.h"

void InitScene::onStart() {
    EventListener::init();
    if (SceneGameObjs* objs = SceneGameObjs::instance()) {
        engine::Node* scroll = objs->Scroll.get();
        engine::Node* canvas = objs->Canvas.get();
        if (scroll && canvas) scroll->setSize({scroll->size().x, canvas->size().y});
        if (engine::Node* markers = objs->IslandBoatmanPos.get()) markers->setActive(false);
    } else {
        engine::Log::warning("InitScene: no SceneGameObjs in the scene");
    }
    Complete();
}
