#pragma once

#include <cstdint>

namespace engine {

struct FrameTime {
    float dt = 0;          // scaled seconds of this frame
    float unscaledDt = 0;  // real seconds of this frame
};

/// When in the frame a system runs; see Scene::step.
enum class FramePhase { Input, Tweens, Animation };

/// An engine service advanced once per frame by the scene (input dispatch, tweens, animators).
class FrameSystem {
  public:
    virtual ~FrameSystem() = default;
    virtual void advance(const FrameTime& t) = 0;
};

}  // namespace engine
