#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/WeakRef.h"

class Pre_Island;
class Pre_Wharf;

/// The world's typed view of the scene registries (SceneGameObjs, ObjectTemplates): islands in
/// scene order, the layers the world builds into, template paths, and where things are on screen.
struct WorldRegistry {
    /// The scene's island behaviours, in island order.
    static std::vector<engine::WeakRef<Pre_Island>> islandList();
    /// The island at scene index `idx`, or none.
    static Pre_Island* island(int idx);
    static Pre_Wharf* wharf();
    static engine::Node* boatLayer();
    static engine::Node* boatRoad();
    static engine::Node* boatmanPosHolder();
    static engine::Node* world();
    static engine::Node* panelLayer();
    /// Height of the world content (grows with the open islands).
    static float worldHeight();
    /// Height of the root canvas in design units (1920 without a scene registry).
    static float canvasHeight();
    /// The bottom edge of `node`'s rect in canvas units measured up from the canvas bottom.
    static float screenY(const engine::Node& node);
    /// The drawn height of `node`'s rect in canvas units.
    static float screenHeight(const engine::Node& node);
    /// The template path of an `ObjectTemplates` field ("Pre_Worker"); "templates/<name>" when
    /// the scene has no registry.
    static std::string templatePath(std::string_view field);
};
