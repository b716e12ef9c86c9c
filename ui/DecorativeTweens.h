#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

/// Small looping tweens that make a screen feel alive. Each starts when enabled and stops its
/// tween when disabled; the settings are read from the template (defaults as a new component).
class DecorativeTween : public engine::Component {
  protected:
    void onEnable() override { handle_ = play(); }
    void onDisable() override { handle_.kill(); }
    bool wantsUpdate() const override { return false; }
    virtual engine::TweenHandle play() = 0;

  private:
    engine::TweenHandle handle_;
};

/// Moves between `from` and `to` over `tm`, in-out-sine, back and forth for ever.
class AniMoveLoop : public DecorativeTween {
    ENGINE_COMPONENT(AniMoveLoop)
  public:
    engine::Vec3 from{0, 0, 0}, to{0, 100, 0};
    float tm = 1;
    void read(const engine::SceneReader& r) override;

  protected:
    engine::TweenHandle play() override;
};

/// Wiggles (rotation to start, end, start, end over `time` each), then rests 1.5 s; for ever.
class AniRedDot : public DecorativeTween {
    ENGINE_COMPONENT(AniRedDot)
  public:
    engine::Vec3 startPos{0, 0, 5}, endPos{0, 0, -10};
    float time = 0.3f;
    void read(const engine::SceneReader& r) override;

  protected:
    engine::TweenHandle play() override;
};

/// Turns from 0 to `endVale` degrees (z) over `tm`, linearly, restarting for ever (or once).
class AniRotation : public DecorativeTween {
    ENGINE_COMPONENT(AniRotation)
  public:
    engine::Vec3 endVale{0, 0, -360};
    float tm = 1;
    void read(const engine::SceneReader& r) override;

  protected:
    engine::TweenHandle play() override;
    virtual bool once() const { return false; }
};

class AniRotationOne : public AniRotation {
    ENGINE_COMPONENT(AniRotationOne)
  protected:
    bool once() const override { return true; }
};

/// Scales between `fromScale` and `toScale` over `tm`, linearly, back and forth for ever.
class AniScale : public DecorativeTween {
    ENGINE_COMPONENT(AniScale)
  public:
    engine::Vec3 fromScale{1, 1, 1}, toScale{0.8f, 0.8f, 0.8f};
    float tm = 1;
    void read(const engine::SceneReader& r) override;

  protected:
    engine::TweenHandle play() override;
};

/// Sizes between `fromSize` and `toSize` over `tm`, back and forth; `onComplete` after every leg.
class AniSize : public DecorativeTween {
    ENGINE_COMPONENT(AniSize)
  public:
    engine::Vec2 fromSize{1, 1}, toSize{1, 1};
    float tm = 1;
    std::function<void()> onComplete;
    void read(const engine::SceneReader& r) override;

  protected:
    engine::TweenHandle play() override;
};

/// `playOnce()`: shows the parent, fills the image from 0 to 1 over `tm`, then hides the parent;
/// nothing while the parent is already shown.
class AniImgFillAmount : public engine::Component {
    ENGINE_COMPONENT(AniImgFillAmount)
  public:
    float tm = 2;
    void playOnce();
    void read(const engine::SceneReader& r) override;

  protected:
    void onDisable() override { handle_.kill(); }
    bool wantsUpdate() const override { return false; }

  private:
    engine::TweenHandle handle_;
};
