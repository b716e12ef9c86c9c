#pragma once

#include <vector>

#include "engine/anim/AnimatedGraphic.h"
#include "engine/anim/Animator.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/WeakRef.h"

namespace engine {

class Scene;

/// Advances every enabled animator of a scene once per frame, after the tweens.
class AnimatorSystem final : public FrameSystem {
  public:
    /// The scene's animator system, added on first use.
    static AnimatorSystem& of(Scene& scene);

    void advance(const FrameTime& t) override;

    /// Called by an animator when it awakes.
    void add(Animator& animator);
    std::size_t animatorCount() const;

    /// How sprite and colour keyframes reach pictures that do not implement AnimatedGraphic.
    void setGraphicAccess(GraphicAccess access) { graphics_ = std::move(access); }
    const GraphicAccess& graphicAccess() const { return graphics_; }

  private:
    std::vector<WeakRef<Animator>> animators_;
    GraphicAccess graphics_;
};

}  // namespace engine
