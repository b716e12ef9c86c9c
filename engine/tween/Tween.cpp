#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

namespace {
// Frame times summed in double still miss an exact end by a rounding error; a tween that is
// this close to its end has ended, so it completes on the frame it should.
constexpr double kTimeEpsilon = 1e-5;
// A huge step through a short endless loop closes at most this many cycles one by one.
constexpr int kMaxLoopsPerStep = 64;
}  // namespace

double Tween::totalDuration() const {
    if (loops_ < 0) return std::numeric_limits<double>::infinity();
    return delay_ + cycleDuration() * std::max(loops_, 1);
}

bool Tween::linkAlive() const {
    if (linkedToNode_) {
        Node* node = nodeLink_.get();
        if (!node || node->isDestroying()) return false;
    }
    if (linkedToComponent_) {
        Component* c = componentLink_.get();
        if (!c || c->node().isDestroying()) return false;
    }
    return true;
}

void Tween::startIfNeeded() {
    if (started_) return;
    started_ = true;
    onStart();
}

void Tween::step(double dt) {
    if (!started_) {
        delayLeft_ -= dt;
        if (delayLeft_ > kTimeEpsilon) return;
        dt = std::max(0.0, -delayLeft_);
        delayLeft_ = 0;
        startIfNeeded();
        if (killed_) return;
    }
    seek(elapsed_ + dt);
}

void Tween::goTo(double t) {
    if (t < delay_) {
        if (started_) seek(0);  // a sequence rewinding past a child's delay shows its start
        return;
    }
    startIfNeeded();
    if (killed_) return;
    seek(t - delay_);
}

void Tween::renderCycle(double cycleTime, int loop) {
    bool backwards = loopType_ == LoopType::Yoyo && loop % 2 == 1;
    render(backwards ? cycleDuration() - cycleTime : cycleTime, loop);
}

void Tween::seek(double t) {
    const double cycle = cycleDuration();
    if (loops_ == 1 && cycle > kTimeEpsilon && t < cycle - kTimeEpsilon) {
        // Inside the one cycle of a plain tween (the usual case): no cycle closes, nothing ends.
        t = std::max(0.0, t);
        loop_ = 0;
        elapsed_ = t;
        render(t, 0);
        if (killed_) return;
        if (onUpdate_) onUpdate_();
        if (killed_) return;
        completed_ = false;
        return;
    }
    const bool forever = loops_ < 0;
    const int loops = std::max(loops_, 1);
    if (cycle <= kTimeEpsilon) {
        // Nothing to animate over time (a zero-length tween, an empty sequence): land on the end.
        elapsed_ = 0;
        renderCycle(cycle, 0);
        if (killed_ || completed_) return;
        completed_ = true;
        ++loopsDone_;
        if (onStepComplete_) onStepComplete_();
        if (onComplete_ && !killed_) onComplete_();
        return;
    }
    const double total = forever ? std::numeric_limits<double>::infinity() : cycle * loops;
    const bool ends = !forever && t >= total - kTimeEpsilon;
    t = ends ? total : std::max(0.0, t);
    int target = ends ? loops - 1 : static_cast<int>(std::min(std::floor(t / cycle), 2.0e9));
    if (!forever) target = std::min(target, loops - 1);

    if (target > loop_) {
        // Close every cycle passed on the way, so sequences fire their callbacks and the step
        // callback runs once per cycle even on a long frame.
        int first = std::max(loop_, target - kMaxLoopsPerStep);
        for (int l = first; l < target; ++l) {
            renderCycle(cycle, l);
            if (killed_) return;
            ++loopsDone_;
            if (onStepComplete_) onStepComplete_();
            if (killed_) return;
        }
    }
    loop_ = target;
    elapsed_ = t;
    renderCycle(t - static_cast<double>(target) * cycle, target);
    if (killed_) return;
    if (onUpdate_) onUpdate_();
    if (killed_) return;
    if (!ends) {
        completed_ = false;  // a sequence moved us back; we may complete again
        return;
    }
    if (completed_) return;
    completed_ = true;
    ++loopsDone_;
    if (onStepComplete_) onStepComplete_();
    if (killed_) return;
    if (onComplete_) onComplete_();
}

void Tween::completeNow() {
    if (killed_ || completed_) return;
    startIfNeeded();
    if (killed_) return;
    if (loops_ >= 0) {
        seek(cycleDuration() * std::max(loops_, 1));
        return;
    }
    // An endless tween has no last cycle: finish the one it is in.
    renderCycle(cycleDuration(), loop_);
    if (killed_) return;
    completed_ = true;
    if (onComplete_) onComplete_();
}

// TweenHandle ------------------------------------------------------------------------------

bool TweenHandle::isActive() const {
    Tween* t = ref_.get();
    return t && !t->killed_ && !t->completed_;
}

void TweenHandle::kill(bool complete) {
    Tween* t = ref_.get();
    if (!t || t->killed_) return;
    if (complete && !t->completed_ && t->linkAlive()) t->completeNow();
    t->killed_ = true;
}

void TweenHandle::pause() {
    if (isActive()) ref_->paused_ = true;
}

void TweenHandle::play() {
    if (isActive()) ref_->paused_ = false;
}

TweenHandle TweenHandle::setEase(Ease ease) {
    if (Tween* t = ref_.get()) t->ease_ = ease;
    return *this;
}

TweenHandle TweenHandle::setLoops(int loops, LoopType type) {
    if (Tween* t = ref_.get()) {
        t->loops_ = loops < 0 ? -1 : std::max(loops, 1);
        t->loopType_ = type;
    }
    return *this;
}

TweenHandle TweenHandle::setDelay(float seconds) {
    if (Tween* t = ref_.get(); t && !t->started_) {
        t->delay_ = std::max(0.f, seconds);
        t->delayLeft_ = t->delay_;
    }
    return *this;
}

TweenHandle TweenHandle::setUnscaled(bool unscaled) {
    if (Tween* t = ref_.get()) t->unscaled_ = unscaled;
    return *this;
}

TweenHandle TweenHandle::linkTo(Node& node) {
    if (Tween* t = ref_.get()) {
        t->nodeLink_ = node.handle();
        t->linkedToNode_ = true;
    }
    return *this;
}

TweenHandle TweenHandle::linkTo(const WeakRef<Component>& component) {
    if (Tween* t = ref_.get()) {
        t->componentLink_ = component;
        t->linkedToComponent_ = true;
    }
    return *this;
}

TweenHandle TweenHandle::onComplete(std::function<void()> callback) {
    if (Tween* t = ref_.get()) t->onComplete_ = std::move(callback);
    return *this;
}

TweenHandle TweenHandle::onUpdate(std::function<void()> callback) {
    if (Tween* t = ref_.get()) t->onUpdate_ = std::move(callback);
    return *this;
}

TweenHandle TweenHandle::onStepComplete(std::function<void()> callback) {
    if (Tween* t = ref_.get()) t->onStepComplete_ = std::move(callback);
    return *this;
}

double TweenHandle::elapsed() const {
    Tween* t = ref_.get();
    return t ? t->elapsed_ : 0;
}

int TweenHandle::completedLoops() const {
    Tween* t = ref_.get();
    return t ? t->loopsDone_ : 0;
}

}  // namespace engine
