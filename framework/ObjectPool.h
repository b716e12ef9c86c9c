#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/WeakRef.h"

/// Reuses objects made from templates instead of creating and destroying them each time.
/// Objects wait, inactive, under a container node ("ObjectPollBackContainer") of their scene.
class ObjectPool {
  public:
    static ObjectPool& instance();

    /// An active object made from the template at resource path `name`, placed under `parent`:
    /// a returned one when the pool has any, else a new one (nullptr if it cannot be made).
    engine::Node* create(const std::string& name, engine::Node& parent);
    /// Returns `obj` to the pool `name`. Returning to a pool that `create` never made is a
    /// mistake: it is logged and the object is left alone.
    void back(const std::string& name, engine::Node& obj);

    /// Waiting objects of a pool (dead ones not counted); 0 for an unknown pool.
    std::size_t waitingCount(const std::string& name) const;
    bool hasPool(const std::string& name) const { return m_pools.count(name) != 0; }
    /// Forgets every pool (tests; the objects stay where they are).
    void clear();

  private:
    engine::Node& containerFor(engine::Scene& scene);

    std::map<std::string, std::vector<engine::WeakRef<engine::Node>>> m_pools;
    engine::WeakRef<engine::Node> ObjectPollBackContainer;
};
