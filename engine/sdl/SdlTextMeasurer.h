#pragma once

#include "engine/ui/TextMeasurer.h"

namespace engine::sdl {

class TextRasterizer;

/// Measures text with the real font, so layout (fit-to-content labels) matches what is drawn.
/// Measured at the design font size: one design pixel per font pixel.
class SdlTextMeasurer final : public TextMeasurer {
  public:
    explicit SdlTextMeasurer(TextRasterizer& text) : text_(text) {}
    Vec2 measure(std::string_view text, float fontSize) const override;

  private:
    TextRasterizer& text_;
};

}  // namespace engine::sdl
