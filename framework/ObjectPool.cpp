/*
 * Lends nodes out by template path and takes them back. Each path has its own queue of weak
 * handles: create takes from the front and instantiates when nothing usable waits, while back
 * appends at the end and parks the node under a container of its scene. The pool owns no node, so
 * one destroyed while waiting merely leaves a dead handle behind.
 */
#include "framework/ObjectPool.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "framework/GameServices.h"

ObjectPool& ObjectPool::instance() {
    static ObjectPool pool;
    return pool;
}

engine::Node* ObjectPool::create(const std::string& name, engine::Node& parent) {
    // Makes the entry even when nothing waits yet; back accepts a name only if this entry exists.
    auto& waiting = m_pools[name];
    // Objects destroyed while waiting (with their scene, say) are dropped on the way.
    while (!waiting.empty()) {
        engine::WeakRef<engine::Node> first = waiting.front();
        waiting.erase(waiting.begin());
        engine::Node* obj = first.get();
        if (!obj || obj->isDestroying()) continue;
        // The handle has already been erased, so a node of another scene leaves the pool for good.
        // With a destroyed A, a B from another scene and a usable C waiting, A and B are dropped
        // and C is returned.
        if (&obj->scene() != &parent.scene()) continue;
        obj->setParent(parent);
        obj->setActive(true);
        return obj;
    }
    return GameServices::get().instantiate(name, parent);
}

void ObjectPool::back(const std::string& name, engine::Node& obj) {
    auto it = m_pools.find(name);
    if (it == m_pools.end()) {
        engine::Log::warning("没有冲对象池创建,却用对象池返回:" + name);
        return;
    }
    auto& waiting = it->second;
    bool alreadyWaiting =
        std::any_of(waiting.begin(), waiting.end(), [&](const auto& ref) { return ref.get() == &obj; });
    if (alreadyWaiting) return;  // handing it out twice later would show one object in two places
    waiting.push_back(obj.handle());
    obj.setParent(containerFor(obj.scene()));
    obj.setActive(false);
}

std::size_t ObjectPool::waitingCount(const std::string& name) const {
    auto it = m_pools.find(name);
    if (it == m_pools.end()) return 0;
    // Counts live handles of whatever scene, so create may still instantiate although this is
    // above 0.
    return static_cast<std::size_t>(std::count_if(it->second.begin(), it->second.end(),
                                                  [](const auto& ref) { return static_cast<bool>(ref); }));
}

void ObjectPool::clear() {
    m_pools.clear();
    ObjectPollBackContainer.reset();
}

engine::Node& ObjectPool::containerFor(engine::Scene& scene) {
    engine::Node* container = ObjectPollBackContainer.get();
    // Only the latest container is remembered; returning an object of a different scene makes a
    // new one there.
    if (!container || &container->scene() != &scene || container->isDestroying()) {
        engine::Node& made = scene.root().createChild("ObjectPollBackContainer");
        made.setActive(false);
        ObjectPollBackContainer = made.handle();
        container = &made;
    }
    return *container;
}
