/*
 * Reuses deactivated nodes, longest-waiting first, and instantiates the template only when no
 * waiting node fits. References are weak, so a node destroyed while waiting is dropped when take
 * reaches it.
 */
#include "framework/EffectPool.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "framework/GameServices.h"

engine::Node* EffectPool::take(const std::string& templatePath, engine::Node& parent) {
    while (!waiting_.empty()) {
        engine::WeakRef<engine::Node> first = waiting_.front();
        waiting_.erase(waiting_.begin());
        engine::Node* node = first.get();
        // Nodes of another scene leave the list here too.
        if (!node || node->isDestroying() || &node->scene() != &parent.scene()) continue;
        node->setParent(parent);
        node->setActive(true);
        return node;
    }
    return GameServices::get().instantiate(templatePath, parent);
}

void EffectPool::give(engine::Node& node) {
    node.setActive(false);
    // A second entry would let take hand one node to two users.
    if (std::any_of(waiting_.begin(), waiting_.end(), [&](const auto& ref) { return ref.get() == &node; }))
        return;
    waiting_.push_back(node.handle());
}

std::size_t EffectPool::waitingCount() const {
    return static_cast<std::size_t>(std::count_if(waiting_.begin(), waiting_.end(),
                                                  [](const auto& ref) { return static_cast<bool>(ref); }));
}
