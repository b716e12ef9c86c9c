/*
 * Looks up nodes by name in the scene tree, for guides that hold no references to the elements
 * they use. A lookup that matches nothing gives null, and click passes that on as false.
 */
#include "ui/guide/GuideFind.h"

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "world/WorldRegistry.h"

namespace guide_find {

engine::Node* guideLayer() {
    engine::Node* panels = WorldRegistry::panelLayer();
    if (!panels) return nullptr;
    engine::Node* root = &panels->scene().root();
    for (std::size_t i = 0; i < root->childCount(); ++i)
        if (root->child(i)->name() == "GuideLayer") return root->child(i);
    return panels;
}

engine::Node* named(engine::Node& root, std::string_view name) {
    for (std::size_t i = 0; i < root.childCount(); ++i) {
        engine::Node* child = root.child(i);
        // A child is tested before its own subtree, and that subtree before the next sibling.
        if (child->name() == name) return child;
        if (engine::Node* found = named(*child, name)) return found;
    }
    return nullptr;
}

engine::Node* newestChild(engine::Node& parent, std::string_view name) {
    // The index is tested before it is lowered, so the unsigned count ends at 0 without wrapping.
    for (std::size_t i = parent.childCount(); i-- > 0;)
        if (parent.child(i)->name() == name && !parent.child(i)->isDestroying()) return parent.child(i);
    return nullptr;
}

bool click(engine::Node& root, std::string_view path) {
    // "fruitPrice/btnLevelUp" splits at 10: "fruitPrice" is searched at any depth, "btnLevelUp"
    // from there.
    const std::size_t slash = path.find('/');
    engine::Node* first = named(root, path.substr(0, slash));
    engine::Node* target =
        first && slash != std::string_view::npos ? first->find(path.substr(slash + 1)) : first;
    auto* button = target ? target->getComponent<engine::Button>() : nullptr;
    if (!button) return false;
    button->onClick().invoke();
    return true;
}

}  // namespace guide_find
