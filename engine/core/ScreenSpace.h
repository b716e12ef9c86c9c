#pragma once

#include "engine/core/Math.h"

namespace engine {

/// Maps window pixels (origin top-left, y down) to root space (origin at the canvas centre,
/// y up, design pixels) and back. The design canvas is fitted uniformly into the window and
/// centred; the bars left over on two sides are the letterbox.
class ScreenSpace {
  public:
    static constexpr Vec2 kDesignSize{1080, 1920};

    ScreenSpace(Vec2 screenPixels, Vec2 designSize = kDesignSize);

    Vec2 screenToRoot(Vec2 pixel) const;
    Vec2 rootToScreen(Vec2 root) const;
    /// Window pixels per design pixel.
    float scale() const { return scale_; }
    /// Pixels of letterbox on the left and on the top.
    Vec2 offset() const { return offset_; }
    Vec2 screenSize() const { return screen_; }
    Vec2 designSize() const { return design_; }
    /// The canvas in window pixels: x, y of its top-left corner, width and height.
    Rect canvasPixels() const { return {offset_.x, offset_.y, design_.x * scale_, design_.y * scale_}; }

  private:
    Vec2 screen_;
    Vec2 design_;
    float scale_ = 1;
    Vec2 offset_;
};

}  // namespace engine
