#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/FrameSystem.h"
#include "engine/core/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/ValueTween.h"

namespace engine {

class Scene;

/// Runs every tween of a scene once per frame, after the behaviours' updates. Tweens made or
/// killed from inside a callback during the walk are safe: new ones start moving next frame,
/// killed ones stop at once.
class TweenSystem final : public FrameSystem {
  public:
    /// The scene's tween system, added on first use.
    static TweenSystem& of(Scene& scene);

    void advance(const FrameTime& t) override;

    /// Tweens a value from wherever it is when the tween starts to `end`.
    template <class T>
    TweenHandle to(std::function<T()> getter, std::function<void(const T&)> setter, T end, float duration) {
        return add(std::make_unique<ValueTween<T>>(std::move(getter), std::move(setter), end, duration));
    }
    /// Tweens a value between given start and end.
    template <class T>
    TweenHandle fromTo(std::function<void(const T&)> setter, T start, T end, float duration) {
        return add(std::make_unique<ValueTween<T>>(std::move(setter), start, end, duration));
    }
    /// Fades the alpha of a colour property, leaving its red, green and blue alone.
    TweenHandle fade(std::function<Color()> getter, std::function<void(const Color&)> setter, float alpha,
                     float duration);
    /// Calls `callback` after `seconds` (a tween: it can be killed, paused, linked to a node).
    TweenHandle delayedCall(float seconds, std::function<void()> callback);
    SequenceHandle sequence();

    /// Kills every tween linked to the node (or component); returns how many.
    int killTweensOf(const Node& node, bool complete = false);
    int killTweensOf(const Component& component, bool complete = false);
    void killAll(bool complete = false);
    /// Running tweens, sequences counting as one.
    std::size_t activeCount() const;

  private:
    friend class SequenceHandle;
    TweenHandle add(std::unique_ptr<Tween> tween);
    /// Hands a tween over to a sequence; its slot is emptied and dropped after the walk.
    std::unique_ptr<Tween> release(Tween& tween);
    template <class Match>
    int killMatching(Match match, bool complete);
    void compact();

    std::vector<std::unique_ptr<Tween>> tweens_;
    int walking_ = 0;  // nested walks over `tweens_`; slots are only dropped when none runs
};

}  // namespace engine
