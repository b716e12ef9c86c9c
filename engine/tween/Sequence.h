#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

/// Tweens and callbacks laid out on one time line and played as one tween (with its own delay,
/// loops and completion; its own ease is not used).
class Sequence final : public Tween {
  public:
    double cycleDuration() const override { return duration_; }

  protected:
    void render(double cycleTime, int loop) override;

  private:
    friend class SequenceHandle;
    friend class TweenSystem;
    struct Entry {
        double at = 0;
        std::unique_ptr<Tween> tween;    // or
        std::function<void()> callback;  // a callback at `at`
    };

    void add(double at, std::unique_ptr<Tween> tween);
    void addCallback(double at, std::function<void()> callback);
    void extendTo(double end) { duration_ = std::max(duration_, end); }
    template <class Match>
    int killChildren(Match& match, bool complete) {
        int killed = 0;
        for (auto& e : entries_) {
            if (!e.tween || e.tween->killed_) continue;
            if (match(*e.tween)) {
                TweenHandle(*e.tween).kill(complete);
                ++killed;
            } else if (auto* inner = dynamic_cast<Sequence*>(e.tween.get())) {
                killed += inner->killChildren(match, complete);
            }
        }
        return killed;
    }

    std::vector<Entry> entries_;  // kept sorted by `at`, insertion order among equals
    double duration_ = 0;
    double lastAppendAt_ = 0;  // where `join` places the next tween
    double lastTime_ = 0;
    int lastLoop_ = -1;
};

/// A TweenHandle to a sequence, with the calls that build it. Tweens handed to a sequence stop
/// running on their own and play at their place on its time line; set their delay and loops
/// before handing them over, as their length is taken then. Endless loops play once inside.
class SequenceHandle : public TweenHandle {
  public:
    SequenceHandle() = default;
    explicit SequenceHandle(Sequence& sequence) : TweenHandle(sequence) {}

    /// After everything so far.
    SequenceHandle append(TweenHandle tween);
    /// At the same time as the last appended, joined or inserted tween.
    SequenceHandle join(TweenHandle tween);
    SequenceHandle insert(float at, TweenHandle tween);
    SequenceHandle appendInterval(float seconds);
    SequenceHandle appendCallback(std::function<void()> callback);
    SequenceHandle insertCallback(float at, std::function<void()> callback);
    double duration() const;

  private:
    Sequence* sequence() const;
    std::unique_ptr<Tween> adopt(const TweenHandle& tween) const;
};

}  // namespace engine
