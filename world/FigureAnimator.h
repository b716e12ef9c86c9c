#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/WeakRef.h"

namespace engine {
class Animator;
}

/// Plays the named states of a walking figure (worker, boatman) and reports its animation events
/// ("PickEnd", "TakeComplete"). It drives the node's Animator when the template has one; without
/// one it times the event states itself from the durations it was given, so the figure still
/// works through picks, puts and takes.
class FigureAnimator {
  public:
    using EventHandler = std::function<void(std::string_view eventName)>;

    /// `eventStates` maps state name prefixes to (event name, fallback seconds).
    struct TimedState {
        std::string statePrefix;
        std::string eventName;
        float seconds = 0.5f;
    };

    void bind(engine::Node& owner, std::vector<TimedState> timedStates, EventHandler onEvent);
    void play(std::string_view state);
    void setEnabled(bool enabled);
    bool enabled() const { return enabled_; }
    const std::string& current() const { return current_; }
    /// Advances the self-timed events; call once per frame from the owner's update.
    void update(float dt);

  private:
    engine::Animator* engineAnimator() const;
    const TimedState* timedFor(std::string_view state) const;

    engine::WeakRef<engine::Node> owner_;
    std::vector<TimedState> timed_;
    EventHandler onEvent_;
    std::string current_;
    std::string pendingEvent_;
    float pendingLeft_ = -1;
    bool enabled_ = true;
    bool engineDriven_ = false;
};
