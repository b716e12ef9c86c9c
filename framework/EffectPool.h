#pragma once

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/WeakRef.h"

/// The free list of one pooled effect: inactive objects of one template waiting to be shown.
class EffectPool {
  public:
    /// The first waiting object, reactivated and moved under `parent`; else a new one made from
    /// `templatePath` (nullptr when it cannot be made).
    engine::Node* take(const std::string& templatePath, engine::Node& parent);
    /// Deactivates `node` and puts it at the end of the list (once, however often it is given).
    void give(engine::Node& node);

    std::size_t waitingCount() const;
    void reset() { waiting_.clear(); }

  private:
    std::vector<engine::WeakRef<engine::Node>> waiting_;
};
