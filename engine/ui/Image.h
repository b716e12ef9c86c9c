#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/input/PointerHandlers.h"

namespace engine {

/// A picture filling its node's rect. Data only: the renderer draws it.
class Image final : public Component, public RaycastTarget {
    ENGINE_COMPONENT(Image)
    ENGINE_CLONEABLE(Image)
  public:
    enum class FillMethod { None, Horizontal, Vertical, Radial360 };
    /// Where a fill starts. Horizontal: Left, Right. Vertical: Bottom, Top. Radial360: Bottom,
    /// Right, Top, Left (the direction from the centre at which the sweep begins).
    enum FillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 1 };
    enum RadialOrigin { RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3 };

    const std::string& sprite() const { return sprite_; }
    void setSprite(std::string path);
    Color color() const { return color_; }
    void setColor(Color c);
    float fillAmount() const { return fillAmount_; }
    /// Clamped to 0..1.
    void setFillAmount(float amount);
    FillMethod fillMethod() const { return fillMethod_; }
    void setFillMethod(FillMethod m);
    int fillOrigin() const { return fillOrigin_; }
    void setFillOrigin(int origin);
    bool fillClockwise() const { return clockwise_; }
    void setFillClockwise(bool clockwise);
    /// Drawn desaturated (a locked or unavailable look).
    bool grey() const { return grey_; }
    void setGrey(bool grey);
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool keep);
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool target) { raycastTarget_ = target; }
    bool isRaycastTarget() const override { return raycastTarget_; }

    /// Bumped on every visible change so the renderer can keep what it built until then.
    std::uint32_t revision() const { return revision_; }

    void read(const SceneReader& reader) override;
    void describe(nlohmann::json& out) const override;

  protected:
    bool wantsUpdate() const override { return false; }

  private:
    void touch() { ++revision_; }

    std::string sprite_;
    Color color_ = Color::white();
    float fillAmount_ = 1;
    FillMethod fillMethod_ = FillMethod::None;
    int fillOrigin_ = 0;
    bool clockwise_ = true;
    bool grey_ = false;
    bool preserveAspect_ = false;
    bool raycastTarget_ = true;
    std::uint32_t revision_ = 0;
};

}  // namespace engine
