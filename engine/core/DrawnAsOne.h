#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

/// Asks the renderer to draw this node and everything under it as one picture while the node
/// moves or scales as a whole (a pop-up growing open): the subtree is rendered once, as it looks
/// with the node at `restScale`, and that picture is then copied with the node's current transform
/// each frame, instead of drawing (and making pictures of) every piece at every passing size.
/// Changes inside the subtree do not show while it is enabled, until `retake()`.
class DrawnAsOne final : public Component {
    ENGINE_COMPONENT(DrawnAsOne)
  public:
    DrawnAsOne() : take_(nextTake()) {}

    Vec2 restScale{1, 1};

    /// The picture to draw: a new number asks the renderer for a new picture.
    std::uint64_t take() const { return take_; }
    /// Makes the next frame render the subtree anew (its look changed, or a new animation starts).
    void retake() { take_ = nextTake(); }

  protected:
    bool wantsUpdate() const override { return false; }

  private:
    // Unique across components, so a picture is never mistaken for another's.
    static std::uint64_t nextTake() {
        static std::uint64_t last = 0;
        return ++last;
    }
    std::uint64_t take_;
};

}  // namespace engine
