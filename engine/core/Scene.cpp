/*
 * Drives components through their life: awake, enable, start, update, disable and destroy. Nodes
 * report new components and activity changes here, and flags on the component record which
 * callbacks it has had, so `activate` can be called repeatedly and delivers only what is still
 * due. Starts and updates happen inside a frame step, while destroys wait in a queue until it
 * ends. The lists hold plain pointers to components owned by nodes, so a component must be
 * unregistered before its node is deleted.
 */
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

Scene::Scene() : root_(std::make_unique<Node>(*this, "root")) {}

Scene::~Scene() {
    // Deliver onDisable/onDestroy so behaviours can unsubscribe from anything that outlives us.
    for (std::size_t i = root_->childCount(); i-- > 0;) root_->child(i)->destroy();
    flushDestroys();
    for (auto& c : root_->components_) unregisterComponent(*c);
    systems_.clear();
}

void Scene::step(float dt) {
    ++frame_;
    // With a time scale of 0.5 and `dt` 0.02, systems see 0.01 scaled and 0.02 unscaled seconds;
    // updates get the scaled value.
    FrameTime t{dt * timeScale_, dt};
    time_ += t.dt;
    runSystems(FramePhase::Input, t);
    // Starts come after input and before updates, so a component activated by an input handler can
    // start and update in the same frame.
    runStarts();
    runUpdates(t.dt);
    runSystems(FramePhase::Tweens, t);
    runSystems(FramePhase::Animation, t);
    flushDestroys();
}

void Scene::runSystems(FramePhase phase, const FrameTime& t) {
    // Systems of one phase run in the order they were added.
    for (std::size_t i = 0; i < systems_.size(); ++i)
        if (systems_[i].phase == phase) systems_[i].system->advance(t);
}

void Scene::runStarts() {
    // Starts may add or activate components; those start next frame, as they were not due when
    // it began. One that is not due now is queued again when it is next activated.
    if (startQueue_.empty()) return;
    std::vector<Component*> queued;
    queued.swap(startQueue_);
    std::vector<Component*> toStart;
    for (Component* c : queued) {
        if (!c) continue;
        c->startQueued_ = false;
        if (!c->started_ && c->awoken_ && c->isActiveAndEnabled()) toStart.push_back(c);
    }
    // Activation order can differ from creation order; sorting by registration number makes starts
    // follow creation.
    std::sort(toStart.begin(), toStart.end(),
              [](const Component* a, const Component* b) { return a->registration_ < b->registration_; });
    for (Component* c : toStart) {
        c->started_ = true;
        c->start();
    }
}

void Scene::runUpdates(float dt) {
    walking_ = true;
    // The count is fixed up front, so components registered during the walk wait for the next
    // frame.
    std::size_t count = updating_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = updating_[i];
        if (c && c->started_ && c->enableDelivered()) c->update(dt);
    }
    walking_ = false;
    if (needsCompaction_) {
        std::erase(updating_, nullptr);
        needsCompaction_ = false;
    }
}

std::size_t Scene::updatingComponentCount() const {
    // Slots nulled during a walk stay until compaction, so the list's size could overstate the
    // count.
    return static_cast<std::size_t>(
        std::count_if(updating_.begin(), updating_.end(), [](auto* c) { return c; }));
}

void Scene::registerComponent(Component& c) {
    if (c.wantsUpdate()) updating_.push_back(&c);
    c.registration_ = ++registrations_;
    // Inside a construction scope the component may still lack its settings, so its awake waits
    // for `flushAwake`.
    if (constructionDepth_ > 0)
        pendingAwake_.push_back(&c);
    else
        activate(c);
}

void Scene::unregisterComponent(Component& c) {
    auto clear = [&c](std::vector<Component*>& list) {
        auto it = std::find(list.begin(), list.end(), &c);
        // Slots are nulled, not erased, so the indices of a walk in progress stay valid.
        if (it != list.end()) *it = nullptr;
    };
    clear(updating_);
    if (c.startQueued_) clear(startQueue_);
    clear(pendingAwake_);
    if (walking_)
        needsCompaction_ = true;
    else
        std::erase(updating_, nullptr);
}

void Scene::flushAwake() {
    std::vector<Component*> batch;
    batch.swap(pendingAwake_);
    // Handles replace the plain pointers because one awake may destroy a later component of the
    // batch, and `unregisterComponent` can no longer clear it from the swapped-out list.
    std::vector<WeakRef<Component>> handles;
    handles.reserve(batch.size());
    for (Component* c : batch)
        if (c) handles.push_back(c->handle());
    for (auto& h : handles)
        if (Component* c = h.get()) activate(*c);
}

void Scene::activate(Component& c) {
    if (!c.node_->activeInHierarchy()) return;
    if (!c.awoken_) {
        if (constructionDepth_ > 0) return;  // awoken when the construction scope closes
        // Set before the callback, so a nested activation from inside `awake` does not awake the
        // component again.
        c.awoken_ = true;
        c.awake();
    }
    // The node is checked again because `awake` may have switched it off.
    if (c.enabled_ && !c.enabledCalled_ && c.node_->activeInHierarchy()) {
        c.enabledCalled_ = true;
        c.onEnable();
    }
    if (!c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        startQueue_.push_back(&c);
    }
}

void Scene::deactivate(Component& c) {
    // Pairs each onDisable with an earlier onEnable. The component stays awoken, so a later
    // activation delivers onEnable without a second awake.
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    c.onDisable();
}

void Scene::queueDestroy(Node& node) {
    destroyQueue_.push_back(node.handle());
}

void Scene::flushDestroys() {
    // onDestroy may destroy more nodes; keep going until nothing is queued.
    while (!destroyQueue_.empty()) {
        std::vector<WeakRef<Node>> batch;
        batch.swap(destroyQueue_);
        for (auto& h : batch)
            if (Node* n = h.get()) destroyNow(*n);
    }
}

namespace {
void collect(Node& node, std::vector<Component*>& out) {
    for (auto& c : node.components()) out.push_back(c.get());
    for (std::size_t i = 0; i < node.childCount(); ++i) collect(*node.child(i), out);
}
}  // namespace

void Scene::destroyNow(Node& node) {
    std::vector<Component*> all;
    collect(node, all);
    // The whole subtree is disabled before the first onDestroy runs. Components that never awoke
    // get neither callback, as in a half-built file that is taken back.
    for (Component* c : all) deactivate(*c);
    for (Component* c : all)
        if (c->awoken_) c->onDestroy();
    all.clear();
    collect(node, all);  // onDestroy may have added components; they go too
    // Must precede the erase below, which deletes the subtree and would leave the scene's lists
    // pointing at freed components.
    for (Component* c : all) unregisterComponent(*c);
    Node* parent = node.parent_;
    if (!parent) return;
    auto& siblings = parent->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [&node](auto& p) { return p.get() == &node; });
    if (it != siblings.end()) siblings.erase(it);
}

}  // namespace engine
