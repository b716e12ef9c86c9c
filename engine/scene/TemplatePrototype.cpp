#include "engine/scene/TemplatePrototype.h"

#include <atomic>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneReader.h"
#include "engine/platform/Log.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneLoader.h"

namespace engine {

namespace {

/// A node reference of a copy, bound once the whole copy exists.
struct Binding {
    WeakRef<Component> owner;
    WeakRef<Node>* single = nullptr;
    std::vector<WeakRef<Node>>* many = nullptr;
    std::size_t index = 0;
    std::size_t target = 0;
};

struct CopyState {
    const TemplatePrototype& prototype;
    const ComponentRegistry& registry;
    std::vector<Node*> made;
    std::vector<Binding> bindings;
    std::vector<std::string> errors;

    std::string where(const Node& node) const {
        std::string path = node.name();
        for (const Node* n = &node; n != made.front() && n->parent(); n = n->parent())
            path = n->parent()->name() + "/" + path;
        return prototype.fileLabel + ": " + path + ": ";
    }
};

/// What a component of a copy reads: the settings the first build gave it, and its node
/// references as the nodes of this copy they named there.
class CopyReader final : public SceneReader {
  public:
    CopyReader(const TemplatePrototype::ComponentEntry& entry, Component& owner, CopyState& state)
        : entry_(entry), owner_(owner), state_(state) {}

    const nlohmann::json& settings() const override { return entry_.settings; }
    void error(const std::string& message) const override {
        state_.errors.push_back(state_.where(owner_.node()) + message);
    }
    void nodeRef(std::string_view key, WeakRef<Node>& out) const override {
        out.reset();
        for (const auto& ref : entry_.references)
            if (!ref.many && ref.key == key)
                state_.bindings.push_back({owner_.handle(), &out, nullptr, 0, ref.target});
    }
    void nodeRefs(std::string_view key, std::vector<WeakRef<Node>>& out) const override {
        out.clear();
        for (const auto& ref : entry_.references) {
            if (!ref.many || ref.key != key) continue;
            out.resize(ref.count);
            state_.bindings.push_back({owner_.handle(), nullptr, &out, ref.index, ref.target});
        }
    }

  private:
    const TemplatePrototype::ComponentEntry& entry_;
    Component& owner_;
    CopyState& state_;
};

std::atomic<std::uint64_t> settingsReads{0};

/// Binds the node references of a cloned component the way its reader bound them in the first
/// build: the same members (at the same places in the object), the copy's nodes.
void bindClone(const TemplatePrototype::ComponentEntry& entry, Component& clone, CopyState& state) {
    char* object = static_cast<char*>(dynamic_cast<void*>(&clone));
    for (const auto& ref : entry.references) {
        char* member = object + ref.offset;
        if (ref.many) {
            auto* list = reinterpret_cast<std::vector<WeakRef<Node>>*>(member);
            list->resize(ref.count);
            state.bindings.push_back({clone.handle(), nullptr, list, ref.index, ref.target});
        } else {
            state.bindings.push_back(
                {clone.handle(), reinterpret_cast<WeakRef<Node>*>(member), nullptr, 0, ref.target});
        }
    }
}

void build(std::size_t index, Node& parent, CopyState& state) {
    const TemplatePrototype::NodeEntry& entry = state.prototype.nodes[index];
    Node& node = parent.createChild(entry.name);
    state.made[index] = &node;
    if (entry.active) node.setActive(*entry.active);
    node.rect() = entry.rect;
    if (entry.position == TemplatePrototype::Position::Local)
        node.setLocalPosition(entry.localPosition);
    else if (entry.position == TemplatePrototype::Position::Anchored)
        node.setAnchoredPosition(entry.anchoredPosition);
    for (const auto& settings : entry.components) {
        if (settings.pristine) {
            Component& clone = node.attach(settings.pristine->cloneSettings());
            bindClone(settings, clone, state);
            continue;
        }
        std::unique_ptr<Component> made = state.registry.create(settings.type);
        if (!made) {
            state.errors.push_back(state.where(node) + "unknown component type \"" + settings.type + "\"");
            continue;
        }
        Component& component = node.attach(std::move(made));
        settingsReads.fetch_add(1, std::memory_order_relaxed);
        CopyReader reader(settings, component, state);
        try {
            component.read(reader);
        } catch (const std::exception& e) {
            state.errors.push_back(state.where(node) + settings.type +
                                   " could not read its settings: " + e.what());
        }
    }
    for (std::size_t child : entry.children) build(child, node, state);
    if (entry.instanceActive) node.setActive(*entry.instanceActive);
}

}  // namespace

std::uint64_t TemplatePrototype::settingsReadsByCopies() {
    return settingsReads.load(std::memory_order_relaxed);
}

LoadResult TemplatePrototype::instantiate(const ComponentRegistry& registry, Node& parent) const {
    Scene& scene = parent.scene();
    Scene::ConstructionScope scope(scene);
    CopyState state{*this, registry, std::vector<Node*>(nodes.size(), nullptr), {}, {}};
    try {
        build(0, parent, state);
    } catch (const std::exception& e) {
        state.errors.push_back(fileLabel + ": loading failed: " + e.what());
    }
    if (state.errors.empty()) {
        for (const Binding& b : state.bindings) {
            if (!b.owner) continue;
            WeakRef<Node> target = state.made[b.target]->handle();
            if (b.single) *b.single = target;
            if (b.many && b.index < b.many->size()) (*b.many)[b.index] = target;
        }
        return LoadResult{state.made.front(), {}};
    }
    if (state.made.front()) scene.destroyImmediately(*state.made.front());
    for (const auto& line : state.errors) Log::error(line);
    return LoadResult{nullptr, std::move(state.errors)};
}

}  // namespace engine
