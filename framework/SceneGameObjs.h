#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/WeakRef.h"

/// The scene's well-known objects, filled from the scene file (node paths). Behaviours that
/// live in upper layers are reached through their node: `Pre_Home_src->getComponent<Pre_Home>()`.
class SceneGameObjs : public engine::Component {
    ENGINE_COMPONENT(SceneGameObjs)
  public:
    /// The registry of the running scene; null before its object awakes or after it is gone.
    static SceneGameObjs* instance() { return instance_.get(); }

    void read(const engine::SceneReader& reader) override;

    engine::WeakRef<engine::Node> BoatRoad;                 // children are the route points
    engine::WeakRef<engine::Node> BoatLayer;                // parent of all boats
    engine::WeakRef<engine::Node> Btn_Boat;                 // the home screen's boat button
    engine::WeakRef<engine::Node> Pre_Home_src;             // node of the home-screen behaviour
    engine::WeakRef<engine::Node> Canvas;                   // root canvas; its height sets the scroll view's
    engine::WeakRef<engine::Node> Scroll;                   // the world scroll view
    engine::WeakRef<engine::Node> Boats;                    // container of the boats' model roots
    engine::WeakRef<engine::Node> Scroll_FocusView;         // focus control of the world view
    engine::WeakRef<engine::Node> world;                    // the scrolled world content
    engine::WeakRef<engine::Node> IslandBoatmanPos;         // boatman position markers; hidden at boot
    engine::WeakRef<engine::Node> PanelLayer;               // parent of pop-up panels
    engine::WeakRef<engine::Node> Pre_Wharf_src;            // node of the wharf behaviour
    engine::WeakRef<engine::Node> adBoxLayer;               // parent of floating boost boxes
    engine::WeakRef<engine::Node> YangGameLayer;            // parent of the mini-game
    engine::WeakRef<engine::Node> btn_yangGame;             // the mini-game button
    engine::WeakRef<engine::Node> Pre_BabyBox;              // the mini-game gift box
    std::vector<engine::WeakRef<engine::Node>> islandList;  // island nodes, in island order
    engine::WeakRef<engine::Node> stallBtnUpLevelImg;       // picture of the stall upgrade button

  protected:
    void awake() override;
    void onDestroy() override;
    bool wantsUpdate() const override { return false; }

  private:
    static inline engine::WeakRef<SceneGameObjs> instance_;
};
