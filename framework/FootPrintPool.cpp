/*
 * Recycles footprint nodes: getfootPrint hands out the longest-waiting usable one or makes a new
 * one, and backfootPrint hides a node and queues it. The list is created by the first
 * getfootPrint, so that call has to come first.
 */
#include "framework/FootPrintPool.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/ui/Image.h"
#include "framework/GameServices.h"
#include "framework/ObjectTemplates.h"

engine::Node* FootPrintPool::makeNew(engine::Node& parent) {
    ObjectTemplates* templates = ObjectTemplates::instance();
    std::string path = templates ? templates->Pre_Footprint : "templates/Pre_Footprint";
    return GameServices::get().instantiate(path, parent);
}

engine::Node* FootPrintPool::getfootPrint(engine::Node& parent) {
    // A list just created is empty, so there is nothing to search.
    if (!pool_) {
        pool_.emplace();
        return makeNew(parent);
    }
    while (!pool_->empty()) {
        engine::WeakRef<engine::Node> first = pool_->front();
        pool_->erase(pool_->begin());
        engine::Node* item = first.get();
        // Destroyed, dying or other-scene nodes are dropped for good.
        if (!item || item->isDestroying() || &item->scene() != &parent.scene()) continue;
        item->setParent(parent);
        item->setActive(true);
        return item;
    }
    return makeNew(parent);
}

void FootPrintPool::backfootPrint(engine::Node& item) {
    // Removes any tint, so the next user starts from white.
    if (auto* image = item.getComponent<engine::Image>()) image->setColor(engine::Color::white());
    if (!pool_) {
        engine::Log::warning(
            "Pools_footPrintPool:create without meth[getfootPrint], and use meth[backfootPrint]");
        // With no list to wait in, the node is destroyed instead.
        item.destroy();
        return;
    }
    if (std::any_of(pool_->begin(), pool_->end(), [&](const auto& ref) { return ref.get() == &item; }))
        return;
    item.setActive(false);
    pool_->push_back(item.handle());
}

std::size_t FootPrintPool::waitingCount() {
    // Dead references stay queued until getfootPrint reaches them, so only live ones count.
    if (!pool_) return 0;
    return static_cast<std::size_t>(
        std::count_if(pool_->begin(), pool_->end(), [](const auto& ref) { return static_cast<bool>(ref); }));
}
