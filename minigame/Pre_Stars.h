#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Node.h"
#include "engine/core/WeakRef.h"

/// The star burst where three cards vanished. Finished bursts hide and wait in a pool for the
/// next triple instead of being made again.
class Pre_Stars : public engine::Component {
    ENGINE_COMPONENT(Pre_Stars)
  public:
    static constexpr float kLife = 2.5f;
    static constexpr float kBurst = 0.45f;

    /// A finished burst from the pool, or a new one from the screen's star template under
    /// `parent`; null when neither can be had.
    static engine::Node* creatStarts(engine::Node& parent);
    /// Plays a burst at `position` in `parent`'s frame.
    static void showAt(engine::Node& parent, engine::Vec3 position);
    static std::size_t pooled();
    static void clearPool() { pool_.clear(); }

    /// Starts (or restarts) the burst; it hides itself and joins the pool after `kLife`.
    void play();

  protected:
    bool wantsUpdate() const override { return false; }

  private:
    static inline std::vector<engine::WeakRef<engine::Node>> pool_;
};
