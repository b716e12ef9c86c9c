/*
 * Computes one uniform scale and a centring offset at construction; both conversions then apply
 * that pair in opposite directions.
 */
#include "engine/core/ScreenSpace.h"

#include <algorithm>

namespace engine {

ScreenSpace::ScreenSpace(Vec2 screenPixels, Vec2 designSize) : screen_(screenPixels), design_(designSize) {
    // With a zero or negative size the scale stays 1, so screenToRoot does not divide by zero.
    if (design_.x > 0 && design_.y > 0 && screen_.x > 0 && screen_.y > 0)
        scale_ = std::min(screen_.x / design_.x, screen_.y / design_.y);
    // A 1080x1920 canvas in a 1080x2400 window gets scale 1 and offset (0, 240).
    offset_ = {(screen_.x - design_.x * scale_) * 0.5f, (screen_.y - design_.y * scale_) * 0.5f};
}

Vec2 ScreenSpace::screenToRoot(Vec2 pixel) const {
    return {(pixel.x - offset_.x) / scale_ - design_.x * 0.5f,
            design_.y * 0.5f - (pixel.y - offset_.y) / scale_};
}

Vec2 ScreenSpace::rootToScreen(Vec2 root) const {
    return {(root.x + design_.x * 0.5f) * scale_ + offset_.x,
            (design_.y * 0.5f - root.y) * scale_ + offset_.y};
}

}  // namespace engine
