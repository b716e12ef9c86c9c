/*
 * Fills the scene's object registry from the scene file and publishes it through instance(). The
 * handle is set in awake(), so that behaviours can already use the registry in their start().
 */
#include "framework/SceneGameObjs.h"

#include "engine/core/SceneReader.h"

void SceneGameObjs::read(const engine::SceneReader& reader) {
    // The quoted keys must match those in the scene file; renaming a field here does not rename
    // its key.
    reader.nodeRef("BoatRoad", BoatRoad);
    reader.nodeRef("BoatLayer", BoatLayer);
    reader.nodeRef("Btn_Boat", Btn_Boat);
    reader.nodeRef("Pre_Home_src", Pre_Home_src);
    reader.nodeRef("Canvas", Canvas);
    reader.nodeRef("Scroll", Scroll);
    reader.nodeRef("Boats", Boats);
    reader.nodeRef("Scroll_FocusView", Scroll_FocusView);
    reader.nodeRef("world", world);
    reader.nodeRef("IslandBoatmanPos", IslandBoatmanPos);
    reader.nodeRef("PanelLayer", PanelLayer);
    reader.nodeRef("Pre_Wharf_src", Pre_Wharf_src);
    reader.nodeRef("adBoxLayer", adBoxLayer);
    reader.nodeRef("YangGameLayer", YangGameLayer);
    reader.nodeRef("btn_yangGame", btn_yangGame);
    reader.nodeRef("Pre_BabyBox", Pre_BabyBox);
    reader.nodeRefs("islandList", islandList);
    reader.nodeRef("stallBtnUpLevelImg", stallBtnUpLevelImg);
}

void SceneGameObjs::awake() {
    instance_ = handleAs(this);
}

void SceneGameObjs::onDestroy() {
    // Clears the handle only if it still points here, so a registry that awoke later is not
    // unregistered by the old one.
    if (instance_.get() == this) instance_.reset();
}
