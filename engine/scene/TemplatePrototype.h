#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/RectTransform.h"

namespace engine {

class Component;
class ComponentRegistry;
class Node;
struct LoadResult;

/// A template file as the loader built it the first time, kept so that later copies are made
/// without walking its JSON again: the node tree with each node's rect and active flag, every
/// component's type and settings (instance overrides merged in) and every node reference as the
/// index of the node it named. Immutable once recorded; copies only read it.
///
/// A copy replays the first build in the same order: the node, its active flag and rect, its
/// components, then its children. A component whose type can clone itself (ENGINE_CLONEABLE) is
/// copied from the one the first build read, its node references bound to the copy's nodes;
/// any other reads its settings again, so it keeps whatever its `read` sets up. Settings were
/// checked on the first build and are not checked again.
class TemplatePrototype {
  public:
    struct Reference {
        std::string key;
        bool many = false;       // from nodeRefs
        std::size_t index = 0;   // place in the array (nodeRefs)
        std::size_t count = 0;   // size of the array (nodeRefs)
        std::size_t target = 0;  // index into nodes
        /// Where the reference member (a WeakRef, or the vector of nodeRefs) lies in the
        /// component object, for binding it in clones.
        std::size_t offset = 0;
    };
    struct ComponentEntry {
        std::string type;
        nlohmann::json settings;
        std::vector<Reference> references;
        /// The component as the first build read it, before anything woke; copies clone it.
        /// Empty for types that read their settings on every copy.
        std::shared_ptr<const Component> pristine;
    };
    /// Where the loader put the node: a local position, an anchored one (which depends on the
    /// parent's rect, so it is applied to each copy), or neither.
    enum class Position { None, Local, Anchored };
    struct NodeEntry {
        std::string name;
        std::optional<bool> active;          // before its components, from its own entry
        std::optional<bool> instanceActive;  // after its subtree, from the entry that placed it
        RectTransform rect;                  // every member but the position
        Position position = Position::None;
        Vec3 localPosition;
        Vec2 anchoredPosition;
        std::vector<ComponentEntry> components;
        std::vector<std::size_t> children;  // indices into nodes, in order
    };

    /// Node 0 is the root; nodes are in the order the first build made them.
    std::vector<NodeEntry> nodes;
    /// The label errors name ("templates/Pre_Worker.json").
    std::string fileLabel;

    /// Places a copy as the last child of `parent`. Fails (building nothing) only when a
    /// component's `read` reports an error or throws, which a clean first build rules out
    /// unless the component reads something outside its settings.
    LoadResult instantiate(const ComponentRegistry& registry, Node& parent) const;

    /// Components of copies that read their settings (instead of being cloned), since the start
    /// of the process: steady play that reads none never touches template JSON.
    static std::uint64_t settingsReadsByCopies();
};

}  // namespace engine
