#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

/// Moves one value (float, Vec2, Vec3 or Color) from a start to an end through a setter. Without
/// an explicit start it reads the value through the getter when its delay is over, so a tween
/// made now starts from wherever the value is then.
template <class T>
class ValueTween final : public Tween {
  public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(const T&)>;

    ValueTween(Getter getter, Setter setter, T end, float duration)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(end), duration_(duration) {}
    ValueTween(Setter setter, T start, T end, float duration)
        : setter_(std::move(setter)), start_(start), end_(end), duration_(duration), hasStart_(true) {}

    double cycleDuration() const override { return duration_ > 0 ? duration_ : 0; }

  protected:
    void onStart() override {
        if (!hasStart_ && getter_) start_ = getter_();
    }
    void render(double cycleTime, int loop) override {
        float progress = duration_ > 0 ? static_cast<float>(cycleTime / duration_) : 1.f;
        float eased = evaluateEase(ease_, progress);
        if (loopType_ == LoopType::Incremental) eased += static_cast<float>(loop);
        if (setter_) setter_(lerp(start_, end_, eased));
    }

  private:
    Getter getter_;
    Setter setter_;
    T start_{};
    T end_;
    float duration_;
    bool hasStart_ = false;
};

/// Waits, then completes: the body of a delayed call.
class WaitTween final : public Tween {
  public:
    explicit WaitTween(float seconds) : seconds_(seconds > 0 ? seconds : 0) {}
    double cycleDuration() const override { return seconds_; }

  protected:
    void render(double, int) override {}

  private:
    double seconds_;
};

}  // namespace engine
