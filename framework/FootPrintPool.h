#pragma once

#include <optional>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/WeakRef.h"

/// Footprints left by walking workers and boatmen (one every 0.1 s per walker), reused.
/// The pool does not exist until the first footprint is asked for.
class FootPrintPool {
  public:
    /// An active footprint under `parent`, made from the `Pre_Footprint` template when none waits.
    static engine::Node* getfootPrint(engine::Node& parent);
    /// Takes the footprint back: colour reset to opaque white, deactivated. Without a pool (no
    /// footprint was ever asked for) it is logged and destroyed.
    static void backfootPrint(engine::Node& item);

    static bool exists() { return pool_.has_value(); }
    static std::size_t waitingCount();
    /// Forgets the pool (tests).
    static void reset() { pool_.reset(); }

  private:
    static engine::Node* makeNew(engine::Node& parent);
    static inline std::optional<std::vector<engine::WeakRef<engine::Node>>> pool_;
};
