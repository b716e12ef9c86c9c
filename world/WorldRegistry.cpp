/*
 * Looks up scene objects through SceneGameObjs and template paths through ObjectTemplates, and
 * measures nodes on screen. Nothing is cached: each call asks the current registry again, so
 * results follow a scene change. Without a registry the node lookups return null, and the heights
 * and paths fall back to defaults, so callers need a null check but no separate test for a loaded
 * scene.
 */
#include "world/WorldRegistry.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "framework/ObjectTemplates.h"
#include "framework/SceneGameObjs.h"
#include "world/Pre_Island.h"
#include "world/Pre_Wharf.h"
#include "world/WorldLayout.h"

namespace {
// The member pointer selects which weak reference to read, so the accessors below share one null
// check. The result doesn't own the node.
engine::Node* field(engine::WeakRef<engine::Node> SceneGameObjs::*member) {
    auto* objs = SceneGameObjs::instance();
    return objs ? (objs->*member).get() : nullptr;
}
}  // namespace

std::vector<engine::WeakRef<Pre_Island>> WorldRegistry::islandList() {
    std::vector<engine::WeakRef<Pre_Island>> out;
    auto* objs = SceneGameObjs::instance();
    if (!objs) return out;
    out.reserve(objs->islandList.size());
    for (auto& n : objs->islandList) {
        auto* island = n ? n->getComponent<Pre_Island>() : nullptr;
        // A missing node or component still takes a slot, keeping positions equal to scene
        // indices: if the second of three nodes has no Pre_Island, the result has three entries
        // with the second empty. Test each entry before use.
        out.push_back(island ? island->handleAs(island) : engine::WeakRef<Pre_Island>{});
    }
    return out;
}

Pre_Island* WorldRegistry::island(int idx) {
    auto* objs = SceneGameObjs::instance();
    if (!objs || idx < 0 || idx >= static_cast<int>(objs->islandList.size())) return nullptr;
    auto* n = objs->islandList[static_cast<std::size_t>(idx)].get();
    return n ? n->getComponent<Pre_Island>() : nullptr;
}

Pre_Wharf* WorldRegistry::wharf() {
    auto* n = field(&SceneGameObjs::Pre_Wharf_src);
    return n ? n->getComponent<Pre_Wharf>() : nullptr;
}

engine::Node* WorldRegistry::boatLayer() {
    return field(&SceneGameObjs::BoatLayer);
}
engine::Node* WorldRegistry::boatRoad() {
    return field(&SceneGameObjs::BoatRoad);
}
engine::Node* WorldRegistry::boatmanPosHolder() {
    return field(&SceneGameObjs::IslandBoatmanPos);
}
engine::Node* WorldRegistry::world() {
    return field(&SceneGameObjs::world);
}
engine::Node* WorldRegistry::panelLayer() {
    return field(&SceneGameObjs::PanelLayer);
}

float WorldRegistry::worldHeight() {
    auto* w = world();
    return w ? w->size().y : 0.f;
}

float WorldRegistry::canvasHeight() {
    auto* c = field(&SceneGameObjs::Canvas);
    return c ? c->size().y : WorldLayout::kDefaultCanvasHeight;
}

// World y counts from the canvas centre, so half the canvas height is added to count from the
// bottom: on a 1920 canvas, edges at -460 and -360 give -460 + 960 = 500. Taking the smaller edge
// keeps the answer right when a negative scale flips the node. Just the rect's left side is
// measured, which is enough for an unrotated node.
float WorldRegistry::screenY(const engine::Node& node) {
    engine::Rect r = node.localRect();
    engine::Affine2 m = node.localToWorld();
    float y0 = m.apply({r.x, r.y}).y, y1 = m.apply({r.x, r.y + r.height}).y;
    return std::min(y0, y1) + canvasHeight() * 0.5f;
}

float WorldRegistry::screenHeight(const engine::Node& node) {
    engine::Rect r = node.localRect();
    engine::Affine2 m = node.localToWorld();
    // The absolute difference keeps the height positive for a flipped node.
    return std::abs(m.apply({r.x, r.y + r.height}).y - m.apply({r.x, r.y}).y);
}

std::string WorldRegistry::templatePath(std::string_view name) {
    auto* t = ObjectTemplates::instance();
    if (t) {
        if (name == "Pre_Worker") return t->Pre_Worker;
        if (name == "Pre_Boat") return t->Pre_Boat;
        if (name == "Pre_Boatman") return t->Pre_Boatman;
        if (name == "Pre_AniStallChange") return t->Pre_AniStallChange;
        if (name == "Pre_AniBoatChange") return t->Pre_AniBoatChange;
        if (name == "Pre_bootup") return t->Pre_bootup;
        if (name == "Pre_Offline") return t->Pre_Offline;
        if (name == "Pre_AniPopDialog") return t->Pre_AniPopDialog;
        if (name == "Pre_heropq") return t->Pre_heropq;
        if (name == "Pre_Footprint") return t->Pre_Footprint;
    }
    // Also reached with a registry present when the name isn't listed above: "Pre_Box" gives
    // "templates/Pre_Box". A new ObjectTemplates field needs its own line there to take effect.
    return "templates/" + std::string(name);
}
