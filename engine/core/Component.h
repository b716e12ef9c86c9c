#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/WeakRef.h"

namespace engine {

class Node;
class Scene;
class SceneReader;

/// Base of everything attached to a node. Lifecycle, in the order the scene calls it:
/// awake (once, when first active), onEnable, start (once, before the first update),
/// update(dt) every frame while enabled and active, onDisable, onDestroy.
class Component {
  public:
    virtual ~Component() = default;
    Component& operator=(const Component&) = delete;

    Node& node() const { return *node_; }
    Scene& scene() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    /// Enabled and on a node that is active in the hierarchy.
    bool isActiveAndEnabled() const;
    /// Between onEnable and onDisable. Once the component has awoken this is isActiveAndEnabled,
    /// kept up to date by the scene, so per-frame walks over many components read one flag.
    bool enableDelivered() const { return enabledCalled_; }

    /// The component's registered type name, as scene files name it ("Image", "Pre_Island").
    virtual std::string_view typeName() const = 0;
    /// One address per class declared with ENGINE_COMPONENT (null for others): lets a lookup of a
    /// final component type compare addresses instead of casting, which is much the cheaper.
    virtual const void* componentKey() const { return nullptr; }

    /// Reads the component's settings from a scene or template file. Node references are
    /// resolved by the reader after the whole tree exists.
    virtual void read(const SceneReader&) {}
    /// A new component with the settings this one has read, attached nowhere; nullptr for
    /// types that must read their settings every time (ENGINE_CLONEABLE opts in). Template
    /// copies are made this way, without reading the file's settings again.
    virtual std::unique_ptr<Component> cloneSettings() const { return nullptr; }
    /// The size of the object `cloneSettings` copies: node references bound into a copy must
    /// lie inside it.
    virtual std::size_t cloneSize() const { return 0; }
    /// Adds what a scene dump should show of this component (its text, picture, state).
    virtual void describe(nlohmann::json& /*out*/) const {}

    template <class Self>
    WeakRef<Self> handleAs(Self* self) const {
        return WeakRef<Self>(self, alive_.watch());
    }
    WeakRef<Component> handle() { return WeakRef<Component>(this, alive_.watch()); }

  protected:
    Component() = default;
    /// For `cloneSettings` only: the copy has a lifecycle and a place of its own, nothing of
    /// this one's (no node, not awoken, its own liveness).
    Component(const Component&) : Component() {}

    virtual void awake() {}
    virtual void start() {}
    virtual void update(float /*dt*/) {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    /// Components that never update tell the scene so, and cost nothing per frame.
    virtual bool wantsUpdate() const { return true; }

  private:
    friend class Node;
    friend class Scene;

    Node* node_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;      // onEnable delivered and not yet matched by onDisable
    bool startQueued_ = false;        // in the scene's start queue
    std::uint64_t registration_ = 0;  // order of joining the scene: starts of one frame follow it
    AliveToken alive_;
};

/// Declares a component's type name: `ENGINE_COMPONENT(Image)` inside the class body.
#define ENGINE_COMPONENT(Name)                           \
  public:                                                \
    static constexpr std::string_view kTypeName = #Name; \
    std::string_view typeName() const override {         \
        return kTypeName;                                \
    }                                                    \
    using ComponentClass = Name;                         \
    static const void* classComponentKey() {             \
        static const char key = 0;                       \
        return &key;                                     \
    }                                                    \
    const void* componentKey() const override {          \
        return classComponentKey();                      \
    }                                                    \
                                                         \
  private:

/// Lets template copies clone this final component type instead of having it read its settings
/// again: `ENGINE_CLONEABLE(Image)` after ENGINE_COMPONENT. Only for types whose `read` sets
/// nothing but plain members from the settings (and node references to members of its own): it
/// makes no nodes or components, subscribes to nothing and depends on nothing that can change
/// between copies. The copy constructor (member-wise) makes the copy, so a member that cannot be
/// copied is a compile error rather than a shared state.
#define ENGINE_CLONEABLE(Name)                                                  \
  public:                                                                       \
    std::unique_ptr<engine::Component> cloneSettings() const override {         \
        static_assert(std::is_final_v<Name>, "a cloneable component is final"); \
        return std::unique_ptr<engine::Component>(new Name(*this));             \
    }                                                                           \
    std::size_t cloneSize() const override {                                    \
        return sizeof(Name);                                                    \
    }                                                                           \
                                                                                \
  private:

/// Whether `T`'s components are found by their key alone: a final class that declares itself
/// with ENGINE_COMPONENT has no subclasses, so a component is a `T` exactly when its key is T's.
template <class T>
constexpr bool kKeyedFinalComponent = [] {
    if constexpr (requires { typename T::ComponentClass; })
        return std::is_final_v<T> && std::is_same_v<typename T::ComponentClass, T>;
    else
        return false;
}();

}  // namespace engine
