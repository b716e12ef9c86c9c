/*
 * Walks a node subtree depth first and returns it as nested JSON objects, one per node. Each
 * component adds its own fields to an entry that already holds its type.
 */
#include "engine/scene/SceneDump.h"

#include "engine/core/Node.h"

namespace engine {

namespace {
nlohmann::json pair(Vec2 v) {
    return nlohmann::json::array({v.x, v.y});
}
}  // namespace

nlohmann::json dumpNode(const Node& node, int maxDepth) {
    nlohmann::json out;
    out["name"] = node.name();
    out["active"] = node.activeSelf();
    out["activeInHierarchy"] = node.activeInHierarchy();
    const RectTransform& r = node.rect();
    out["rect"] = {{"pos", pair(r.localPosition.xy())},
                   {"size", pair(node.size())},
                   {"pivot", pair(r.pivot)},
                   {"anchorMin", pair(r.anchorMin)},
                   {"anchorMax", pair(r.anchorMax)},
                   {"rot", r.eulerAngles.z},
                   {"scale", pair({r.localScale.x, r.localScale.y})}};
    out["world"] = pair(node.worldPosition());
    nlohmann::json components = nlohmann::json::array();
    for (const auto& c : node.components()) {
        nlohmann::json entry = {{"type", std::string(c->typeName())}};
        // Written only for a disabled component, which keeps the common case short.
        if (!c->enabled()) entry["enabled"] = false;
        c->describe(entry);
        components.push_back(std::move(entry));
    }
    out["components"] = std::move(components);
    nlohmann::json children = nlohmann::json::array();
    // The depth drops by one per level: 2 reaches the grandchildren, whose own lists stay empty. A
    // negative start only moves further away from 0, so it never cuts the walk short.
    if (maxDepth != 0)
        for (std::size_t i = 0; i < node.childCount(); ++i)
            children.push_back(dumpNode(*node.child(i), maxDepth - 1));
    out["children"] = std::move(children);
    return out;
}

}  // namespace engine
