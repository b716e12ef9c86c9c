#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/WeakRef.h"
#include "engine/tween/Ease.h"

namespace engine {

class TweenSystem;
class Sequence;

/// How a looping tween starts its next cycle: from the start again, back the way it came, or on
/// from where it ended (each cycle adds the change once more).
enum class LoopType { Restart, Yoyo, Incremental };

/// One running animation owned by a TweenSystem: a value tween, a delayed call or a sequence.
/// Game code never holds one; it holds a TweenHandle, which reads as inactive once it is gone.
class Tween {
  public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    /// Length of one cycle in seconds, without the delay.
    virtual double cycleDuration() const = 0;
    /// Delay plus every cycle; infinity for endless loops.
    double totalDuration() const;

  protected:
    Tween() = default;
    /// Called once, when the delay is over: value tweens read their start value here.
    virtual void onStart() {}
    /// Shows the tween at `cycleTime` (0..cycleDuration, already turned round for a yoyo cycle).
    virtual void render(double cycleTime, int loop) = 0;

    Ease ease_ = Ease::OutQuad;  // the usual tween libraries' default; delayed calls use Linear
    LoopType loopType_ = LoopType::Restart;

  private:
    friend class TweenSystem;
    friend class TweenHandle;
    friend class Sequence;
    friend class SequenceHandle;

    bool isDone() const { return killed_ || (completed_ && !inSequence_); }
    bool linkAlive() const;
    bool isLinkedTo(const Node& node) const { return linkedToNode_ && nodeLink_.get() == &node; }
    bool isLinkedTo(const Component& c) const { return linkedToComponent_ && componentLink_.get() == &c; }
    /// Advances by `dt` seconds, the delay first.
    void step(double dt);
    /// Positions the tween `t` seconds after its start, delay included (used by sequences, which
    /// may also move their children backwards).
    void goTo(double t);
    /// Positions the tween `t` seconds after its delay, firing loop and completion events on the way.
    void seek(double t);
    void renderCycle(double cycleTime, int loop);
    void completeNow();
    void startIfNeeded();

    TweenSystem* system_ = nullptr;  // the owner; outlives every tween it owns
    float delay_ = 0;
    int loops_ = 1;  // -1: forever
    bool paused_ = false;
    bool unscaled_ = false;
    WeakRef<Node> nodeLink_;
    WeakRef<Component> componentLink_;
    bool linkedToNode_ = false;
    bool linkedToComponent_ = false;
    std::function<void()> onComplete_;
    std::function<void()> onUpdate_;
    std::function<void()> onStepComplete_;

    double delayLeft_ = 0;
    double elapsed_ = 0;  // seconds since the delay ended; double so long loops do not drift
    int loop_ = 0;
    int loopsDone_ = 0;
    bool started_ = false;
    bool completed_ = false;
    bool killed_ = false;
    bool inSequence_ = false;
    AliveToken alive_;
};

/// A weak handle to a tween. Every call is safe after the tween finished or was killed: it then
/// does nothing and the queries answer inactive. Setters return the handle for chaining and are
/// meant for the moment the tween is made (before it starts). Value tweens ease OutQuad and run
/// one cycle unless told otherwise.
class TweenHandle {
  public:
    TweenHandle() = default;
    explicit TweenHandle(Tween& tween) : ref_(&tween, tween.alive_.watch()) {}

    /// Not finished and not killed.
    bool isActive() const;
    bool isPlaying() const { return isActive() && !ref_->paused_; }
    /// Stops the tween. With `complete` it first jumps to its end and fires its completion.
    void kill(bool complete = false);
    void pause();
    void play();

    TweenHandle setEase(Ease ease);
    /// `loops` cycles in all (-1 forever).
    TweenHandle setLoops(int loops, LoopType type = LoopType::Restart);
    TweenHandle setDelay(float seconds);
    /// Advance by real time, ignoring the scene's time scale.
    TweenHandle setUnscaled(bool unscaled = true);
    /// The tween dies silently with this node (or component): no more updates, no completion.
    TweenHandle linkTo(Node& node);
    TweenHandle linkTo(const WeakRef<Component>& component);
    TweenHandle onComplete(std::function<void()> callback);
    TweenHandle onUpdate(std::function<void()> callback);
    /// After every cycle, the last included.
    TweenHandle onStepComplete(std::function<void()> callback);

    /// Seconds since the delay ended (0 for a dead handle).
    double elapsed() const;
    int completedLoops() const;
    Tween* get() const { return ref_.get(); }

  protected:
    WeakRef<Tween> ref_;
};

}  // namespace engine
