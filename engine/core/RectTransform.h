#pragma once

#include "engine/core/Math.h"

namespace engine {

/// The UI-rect model with y pointing up. `localPosition` is relative to the parent's pivot;
/// `anchoredPosition` is the same point measured from the anchor reference point inside the
/// parent's rect. The rect's size is the parent's size times (anchorMax - anchorMin) plus
/// `sizeDelta`, so with equal anchors `sizeDelta` is the size itself.
struct RectTransform {
    Vec3 localPosition;
    Vec3 eulerAngles;  // degrees; 2D drawing uses z
    Vec3 localScale{1, 1, 1};
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};
};

}  // namespace engine
