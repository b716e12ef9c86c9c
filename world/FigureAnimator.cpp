#include "world/FigureAnimator.h"

#include "engine/anim/Animator.h"

void FigureAnimator::bind(engine::Node& owner, std::vector<TimedState> timedStates, EventHandler onEvent) {
    owner_ = owner.handle();
    timed_ = std::move(timedStates);
    onEvent_ = std::move(onEvent);
    auto* animator = owner.getComponent<engine::Animator>();
    engineDriven_ = animator != nullptr && animator->controller() != nullptr;
    if (engineDriven_) {
        // The clips time the events: the figure moves on when its animation says so.
        auto handler = onEvent_;
        animator->addEventListener([handler](std::string_view name) {
            if (handler) handler(name);
        });
    }
}

engine::Animator* FigureAnimator::engineAnimator() const {
    auto* owner = owner_.get();
    return engineDriven_ && owner ? owner->getComponent<engine::Animator>() : nullptr;
}

const FigureAnimator::TimedState* FigureAnimator::timedFor(std::string_view state) const {
    for (auto& t : timed_)
        if (state.substr(0, t.statePrefix.size()) == t.statePrefix) return &t;
    return nullptr;
}

void FigureAnimator::play(std::string_view state) {
    current_ = std::string(state);
    pendingLeft_ = -1;
    if (auto* animator = engineAnimator()) {
        // Walking on from waypoint to waypoint keeps the walk cycle running.
        animator->play(state, std::string_view(state).find("Move") == 0 ? engine::Animator::kContinue : 0.f);
        return;
    }
    if (const TimedState* t = timedFor(state)) {
        pendingEvent_ = t->eventName;
        pendingLeft_ = t->seconds;
    }
}

void FigureAnimator::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (auto* animator = engineAnimator()) animator->setEnabled(enabled);
}

void FigureAnimator::update(float dt) {
    // Event states always run out, on screen or not: their events move the figure on.
    if (pendingLeft_ < 0) return;
    pendingLeft_ -= dt;
    if (pendingLeft_ > 0) return;
    pendingLeft_ = -1;
    std::string ev = pendingEvent_;
    if (onEvent_) onEvent_(ev);
}
