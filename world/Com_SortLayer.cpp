#include "world/Com_SortLayer.h"

#include <algorithm>
#include <vector>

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
    sortLessTm = sortInterval + WorldData::random().range(0.f, 0.15f);
    sortNow();
}

void Com_SortLayer::sortNow() {
    engine::Node& layer = node();
    const std::size_t n = layer.childCount();
    if (n < 2) return;
    std::vector<engine::Node*> order;
    order.reserve(n);
    for (std::size_t i = 0; i < n; ++i) order.push_back(layer.child(i));
    auto key = [this](const engine::Node* c) { return c->localPosition().x + lineA * c->localPosition().y; };
    std::stable_sort(order.begin(), order.end(), [&](auto* a, auto* b) { return key(a) < key(b); });
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i]->siblingIndex() != static_cast<int>(i)) order[i]->setSiblingIndex(static_cast<int>(i));
}
