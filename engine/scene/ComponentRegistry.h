#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {

/// Factories of components keyed by the type name that scene files use.
class ComponentRegistry {
  public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    void add(std::string typeName, Factory factory) { factories_[std::move(typeName)] = std::move(factory); }
    template <class T>
    void add() {
        add(std::string(T::kTypeName), [] { return std::make_unique<T>(); });
    }
    bool has(std::string_view typeName) const { return factories_.find(typeName) != factories_.end(); }
    /// A new component of that type, or nullptr when the name is unknown.
    std::unique_ptr<Component> create(std::string_view typeName) const {
        auto it = factories_.find(typeName);
        return it == factories_.end() ? nullptr : it->second();
    }

  private:
    std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace engine
