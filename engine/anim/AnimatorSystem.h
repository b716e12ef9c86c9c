#pragma once

#include <vector>

#include "engine/anim/AnimatedGraphic.h"
#include "engine/anim/Animator.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/WeakRef.h"

namespace engine {

class AnimatorControllerLibrary;
class Scene;

/// Advances every enabled animator of a scene once per frame, after the tweens.
class AnimatorSystem final : public FrameSystem {
  public:
    /// The scene's animator system, added on first use.
    static AnimatorSystem& of(Scene& scene);

    void advance(const FrameTime& t) override;

    /// Called by an animator when it awakes, and when it is destroyed.
    void add(Animator& animator);
    void remove(const Animator& animator);
    std::size_t animatorCount() const;

    /// How sprite and colour keyframes reach pictures that do not implement AnimatedGraphic.
    void setGraphicAccess(GraphicAccess access) { graphics_ = std::move(access); }
    const GraphicAccess& graphicAccess() const { return graphics_; }

    /// Where animators of this scene load their controller files; the owner of the scene keeps
    /// it alive for as long as the scene. Without one, naming a controller is an error.
    void setControllerLibrary(AnimatorControllerLibrary* library) { library_ = library; }
    AnimatorControllerLibrary* controllerLibrary() const { return library_; }

  private:
    // In the order they awoke; a destroyed animator's slot is emptied and dropped after the walk.
    // Plain pointers: every awoken animator is taken out in its onDestroy.
    std::vector<Animator*> animators_;
    bool walking_ = false;
    bool holes_ = false;
    GraphicAccess graphics_;
    AnimatorControllerLibrary* library_ = nullptr;
};

}  // namespace engine
