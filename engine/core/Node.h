#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/RectTransform.h"
#include "engine/core/WeakRef.h"

namespace engine {

class Scene;

/// A node of the scene tree. The parent owns its children; sibling order is draw order.
/// Nodes are only ever made as children (`createChild`) so every node belongs to a scene.
class Node {
  public:
    Node(Scene& scene, std::string name);
    ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    Scene& scene() const { return *scene_; }
    WeakRef<Node> handle() { return WeakRef<Node>(this, alive_.watch()); }

    // Activity ---------------------------------------------------------------------------
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);

    // Hierarchy --------------------------------------------------------------------------
    Node* parent() const { return parent_; }
    std::size_t childCount() const { return children_.size(); }
    Node* child(std::size_t index) const {
        return index < children_.size() ? children_[index].get() : nullptr;
    }
    /// Finds a descendant by a name path such as "unlockRoot/btn_unlockIsland"; nullptr if absent.
    Node* find(std::string_view path) const;
    /// The path from the scene root ("world/island_1/box"); used in error messages and dumps.
    std::string path() const;
    Node& createChild(std::string name);
    /// Moves this node under `newParent` (appended last). With `keepWorldPosition` the node
    /// keeps where it is on screen; otherwise its local values are kept.
    void setParent(Node& newParent, bool keepWorldPosition = false);
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling() { setSiblingIndex(static_cast<int>(parent_ ? parent_->childCount() : 0) - 1); }
    bool isDescendantOf(const Node& other) const;
    /// Re-orders the children by `less(const Node&, const Node&)`, keeping the order of equals:
    /// one pass, where moving each child with setSiblingIndex costs a scan per child.
    template <class Less>
    void sortChildren(Less less) {
        std::stable_sort(children_.begin(), children_.end(),
                         [&less](const std::unique_ptr<Node>& a, const std::unique_ptr<Node>& b) {
                             return less(static_cast<const Node&>(*a), static_cast<const Node&>(*b));
                         });
    }

    /// Destroys this node and its subtree at the end of the frame.
    void destroy();
    bool isDestroying() const { return destroying_; }

    // Components -------------------------------------------------------------------------
    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        attach(std::move(owned));
        return ref;
    }
    template <class T>
    T* getComponent() const {
        if constexpr (kKeyedFinalComponent<T>) {
            const void* key = T::classComponentKey();
            for (auto& c : components_)
                if (c->componentKey() == key) return static_cast<T*>(c.get());
        } else {
            for (auto& c : components_)
                if (auto* typed = dynamic_cast<T*>(c.get())) return typed;
        }
        return nullptr;
    }
    template <class T>
    T* getComponentInChildren() const {
        if (auto* own = getComponent<T>()) return own;
        for (auto& ch : children_)
            if (auto* found = ch->getComponentInChildren<T>()) return found;
        return nullptr;
    }
    template <class T>
    T* getComponentInParent() const {
        for (const Node* n = this; n; n = n->parent_)
            if (auto* found = n->getComponent<T>()) return found;
        return nullptr;
    }
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out) const {
        for (auto& c : components_) {
            if constexpr (kKeyedFinalComponent<T>) {
                if (c->componentKey() == T::classComponentKey()) out.push_back(static_cast<T*>(c.get()));
            } else if (auto* typed = dynamic_cast<T*>(c.get())) {
                out.push_back(typed);
            }
        }
        for (auto& ch : children_) ch->getComponentsInChildren<T>(out);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    /// Adds an already made component (used by the scene loader's factories).
    Component& attach(std::unique_ptr<Component> component);

    // Rect transform ---------------------------------------------------------------------
    RectTransform& rect() { return rect_; }
    const RectTransform& rect() const { return rect_; }
    Vec3 localPosition() const { return rect_.localPosition; }
    void setLocalPosition(Vec3 p) { rect_.localPosition = p; }
    void setLocalPosition(Vec2 p) { rect_.localPosition = {p.x, p.y, rect_.localPosition.z}; }
    Vec2 size() const;
    void setSize(Vec2 size);
    Vec2 anchoredPosition() const;
    void setAnchoredPosition(Vec2 p);
    /// The rect in this node's local space (origin at the pivot).
    Rect localRect() const;
    /// Local (pivot-origin) space of this node to the scene root's space.
    Affine2 localToWorld() const;
    /// The node's pivot in the root's space.
    Vec2 worldPosition() const { return localToWorld().apply({0, 0}); }
    void setWorldPosition(Vec2 world);
    Vec2 worldToLocal(Vec2 world) const { return localToWorld().inverse().apply(world); }
    /// Converts a point of the root space to this node's parent space (for positioning).
    Vec2 worldToParent(Vec2 world) const;
    /// This node's local (pivot-origin) space to its parent's; walks that compose transforms down
    /// the tree use it instead of `localToWorld`, which climbs to the root every call.
    Affine2 localMatrix() const;

  private:
    friend class Scene;
    void refreshActiveInHierarchy(bool parentActive);

    Scene* scene_;
    std::string name_;
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    RectTransform rect_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    AliveToken alive_;
};

}  // namespace engine
