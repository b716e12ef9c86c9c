#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/PointerHandlers.h"

namespace engine {

/// A text laid out in its node's rect. Data only: the renderer draws it.
class Text final : public Component, public RaycastTarget {
    ENGINE_COMPONENT(Text)
    ENGINE_CLONEABLE(Text)
  public:
    enum class HAlign { Left, Center, Right };
    enum class VAlign { Top, Middle, Bottom };

    const std::string& text() const { return text_; }
    void setText(std::string text);
    float fontSize() const { return fontSize_; }
    void setFontSize(float size);
    Color color() const { return color_; }
    void setColor(Color c);
    HAlign align() const { return align_; }
    VAlign valign() const { return valign_; }
    void setAlignment(HAlign h, VAlign v);
    const std::optional<Color>& outline() const { return outline_; }
    void setOutline(std::optional<Color> c);
    /// When set, the node's width follows the text's measured width (height is left alone).
    bool fitToContent() const { return fitToContent_; }
    void setFitToContent(bool fit);
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool target) { raycastTarget_ = target; }
    bool isRaycastTarget() const override { return raycastTarget_; }

    /// The measured size of the text at its font size.
    Vec2 preferredSize() const;

    /// The player's text size: every text is drawn up to `scale` times its font size, but never
    /// larger than its node's rect allows (a text that already fills its button stays as it is),
    /// so a larger size never spills a label out of its button. 1 is the normal size.
    static void setSizeScale(float scale);
    static float sizeScale() { return sizeScale_; }
    /// The size the text is drawn at: the font size grown by `sizeScale` within the node's rect.
    float shownFontSize() const;
    std::uint32_t revision() const { return revision_; }

    void read(const SceneReader& reader) override;
    void describe(nlohmann::json& out) const override;

  protected:
    bool wantsUpdate() const override { return false; }

  private:
    void changed();

    std::string text_;
    float fontSize_ = 36;
    Color color_ = Color::white();
    HAlign align_ = HAlign::Center;
    VAlign valign_ = VAlign::Middle;
    std::optional<Color> outline_;
    bool fitToContent_ = false;
    bool raycastTarget_ = false;
    std::uint32_t revision_ = 0;

    static inline float sizeScale_ = 1;
    static inline std::uint32_t sizeScaleGeneration_ = 0;
    // The last shown size, remembered with what it was worked out from (measuring costs).
    struct ShownSize {
        std::uint32_t revision = ~0u;
        std::uint32_t scaleGeneration = ~0u;
        Vec2 rect;
        float size = 0;
    };
    mutable ShownSize shown_;
};

}  // namespace engine
