/*
 * Instantiates the screen templates under the scene root and sorts them around the panel layer,
 * which serves as the fixed point. The home and advert screens are moved to the panel layer's
 * place, while the remaining layers keep the order in which they are made.
 */
#include "ui/UiScreens.h"

#include <string>

#include "engine/core/Node.h"
#include "engine/platform/Log.h"
#include "framework/GameServices.h"
#include "framework/SceneGameObjs.h"
#include "ui/Panels.h"

namespace {

engine::Node* make(const std::string& name, engine::Node& root) {
    engine::Node* made = GameServices::get().instantiate("templates/ui/" + name, root);
    if (made) made->setName(name);
    return made;
}

}  // namespace

bool buildScreens(engine::Node& root) {
    SceneGameObjs* objs = SceneGameObjs::instance();
    engine::Node* panels = objs ? objs->PanelLayer.get() : nullptr;
    if (!panels || !GameServices::installed()) {
        engine::Log::error("screens: the scene has no panel layer");
        return false;
    }
    if (!panels->getComponent<Com_PanelLayer>()) panels->addComponent<Com_PanelLayer>();
    bool ok = true;
    if (engine::Node* home = make("Pre_Home", root)) {
        // The panel layer's index is read anew for each insertion. If it stands at 3, home takes 3
        // and pushes it to 4; the advert screen then takes 4.
        home->setSiblingIndex(panels->siblingIndex());
        objs->Pre_Home_src = home->handle();
    } else {
        ok = false;
    }
    // The boosts' columns and coin-double button, over the home screen and under the panels.
    if (engine::Node* ad = make("Pre_Ad", root))
        ad->setSiblingIndex(panels->siblingIndex());
    else
        ok = false;
    // `make` stands left of `&&`, so every layer is tried even after an earlier failure.
    for (const char* layer : {"GuideLayer", "TipsLayer", "EffectLayer"}) ok = make(layer, root) && ok;
    return ok;
}
