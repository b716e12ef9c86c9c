/*
 * Runs a countdown in update and, when it ends, sorts the node's children by a key mixed from x
 * and y.
 */
#include "world/Com_SortLayer.h"

#include "engine/core/Node.h"
#include "engine/core/SceneReader.h"
#include "engine/platform/Random.h"
#include "world/WorldAccess.h"

void Com_SortLayer::read(const engine::SceneReader& r) {
    lineA = r.getFloat("lineA", lineA);
    sortInterval = r.getFloat("sortInterval", sortInterval);
}

void Com_SortLayer::update(float dt) {
    sortLessTm -= dt;
    if (sortLessTm > 0) return;
    // The random extra spreads the sorts of several layers over different frames.
    sortLessTm = sortInterval + WorldData::random().range(0.f, 0.15f);
    sortNow();
}

void Com_SortLayer::sortNow() {
    engine::Node& layer = node();
    if (layer.childCount() < 2) return;
    const float a = lineA;
    // With lineA at -1.5, a child at (0, 100) gets -150 and goes before one at (0, 0).
    auto key = [a](const engine::Node& c) { return c.localPosition().x + a * c.localPosition().y; };
    layer.sortChildren([&key](const engine::Node& l, const engine::Node& r) { return key(l) < key(r); });
}
