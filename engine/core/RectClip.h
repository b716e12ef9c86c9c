#pragma once

#include "engine/core/Component.h"

namespace engine {

/// Marks a node whose rect clips its children: they are drawn and hit only inside it
/// (the viewport of a scroll view).
class RectClip final : public Component {
    ENGINE_COMPONENT(RectClip)
  protected:
    bool wantsUpdate() const override { return false; }
};

}  // namespace engine
