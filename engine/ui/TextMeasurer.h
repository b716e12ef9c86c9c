#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

/// Measures laid-out text in design pixels. The window build installs one backed by the real
/// font; headless runs use the estimate below so layout still works without fonts.
class TextMeasurer {
  public:
    virtual ~TextMeasurer() = default;
    /// Width of the widest line and height of all lines of UTF-8 `text`.
    virtual Vec2 measure(std::string_view text, float fontSize) const = 0;

    /// The measurer in use: the installed one, else the headless estimate.
    static const TextMeasurer& active();
    /// Replaces the measurer (nullptr restores the estimate); returns the previous one.
    static std::shared_ptr<TextMeasurer> install(std::shared_ptr<TextMeasurer> measurer);
};

/// 0.55 × font size per Latin character, 1.0 × for CJK and other full-width ones; lines are
/// 1.2 × font size high.
class EstimatedTextMeasurer final : public TextMeasurer {
  public:
    static constexpr float kNarrowAdvance = 0.55f;
    static constexpr float kWideAdvance = 1.0f;
    static constexpr float kLineHeight = 1.2f;
    Vec2 measure(std::string_view text, float fontSize) const override;
    static bool isWide(char32_t codepoint);
};

}  // namespace engine
