#pragma once

#include <string_view>

namespace engine {

/// Implemented by components that want the named events of the animator on their node
/// ("PickEnd", "TakeComplete", "complete"). Every such component of the node hears every event,
/// enabled or not, in component order.
class AnimationEventReceiver {
  public:
    virtual ~AnimationEventReceiver() = default;
    virtual void onAnimationEvent(std::string_view name) = 0;
};

}  // namespace engine
