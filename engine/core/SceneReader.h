#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"

namespace engine {

class Node;

/// What a component sees of its entry in a scene or template file while it is loaded.
/// Getters take a default for a missing member; a member of the wrong type is reported
/// through `error` (naming the file and node path) and the default is used. The reader keeps
/// track of the keys asked for, so a component lists its settings only by reading them.
class SceneReader {
  public:
    virtual ~SceneReader() = default;

    /// The component's JSON object (its "type" member included). Members read straight from it
    /// count as unread; read them through `value` or the getters.
    virtual const nlohmann::json& settings() const = 0;
    /// Reports a problem with this component's settings; loading goes on and fails at the end.
    virtual void error(const std::string& message) const = 0;
    /// Binds `out` to the node at `settings()[key]`, a path relative to the file's root node,
    /// once the whole tree of the file exists. A missing member leaves `out` empty; a path that
    /// names no node is an error.
    virtual void nodeRef(std::string_view key, WeakRef<Node>& out) const = 0;
    /// The same for an array of paths.
    virtual void nodeRefs(std::string_view key, std::vector<WeakRef<Node>>& out) const = 0;

    /// The member `key`, or nullptr when it is missing or null. Like every getter below, this
    /// marks the key as read: the loader reports the keys of a component that nothing read.
    const nlohmann::json* value(std::string_view key) const;
    bool has(std::string_view key) const;
    float getFloat(std::string_view key, float fallback) const;
    double getDouble(std::string_view key, double fallback) const;
    int getInt(std::string_view key, int fallback) const;
    bool getBool(std::string_view key, bool fallback) const;
    std::string getString(std::string_view key, std::string fallback = {}) const;
    Vec2 getVec2(std::string_view key, Vec2 fallback) const;          // [x, y]
    Vec3 getVec3(std::string_view key, Vec3 fallback) const;          // [x, y, z] or [x, y]
    Color getColor(std::string_view key, Color fallback) const;       // [r, g, b, a?] 0..1 or "#rrggbb(aa)"
    std::vector<std::string> getStrings(std::string_view key) const;  // array of texts
    std::vector<float> getFloats(std::string_view key) const;         // array of numbers

  protected:
    /// Told of every key a component looked at, present or not; node references included.
    virtual void noteRead(std::string_view /*key*/) const {}
};

}  // namespace engine
