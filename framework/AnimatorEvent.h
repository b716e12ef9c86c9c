#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/WeakRef.h"
#include "framework/Callback.h"

/// Named moments of animations ("PickEnd", "TakeComplete", "complete", "aniEnd") delivered to
/// game code, per animator. An animator is identified by the node that carries it.
///
/// Two roles: the static listener registry (`on`, `off`, `trigger`), and a component on the
/// animated node that turns the animator's named clip events (and, as a marker, state enters
/// and exits) into triggers. `on` adds that component to its target when it has none, so a
/// template need not carry it.
class AnimatorEvent : public engine::Component, public engine::AnimationEventReceiver {
    ENGINE_COMPONENT(AnimatorEvent)
  public:
    enum class TriggerTiming { OnStateEnter = 0, OnStateExit = 1 };

    struct EventData {
        engine::WeakRef<engine::Node> animator;
        std::string stateInfo;  // the state's name
        int layerIndex = 0;
        int intData = 0;
    };
    using Action = Callback<const EventData&>;

    struct EventListenerItem {
        engine::WeakRef<engine::Node> target;
        std::string eventName;
        Action action;
    };

    /// Appends a listener for the animator on `target`.
    static void on(engine::Node& target, std::string_view eventName, Action action);
    /// Removes the listeners of `target` with that name and an equal action.
    static void off(engine::Node& target, std::string_view eventName, const Action& action);
    /// Calls, in list order, every listener of `target` named `eventName`.
    static void trigger(engine::Node& target, std::string_view eventName, const EventData& eventData);
    static void trigger(engine::Node& target, std::string_view eventName);

    static std::size_t listenerCount(const engine::Node& target);
    /// Drops every listener list (tests).
    static void clearAll();

    // Marker settings, read from the scene or template file.
    TriggerTiming TriggerWhen = TriggerTiming::OnStateExit;
    std::string AnimatorEventName;
    int intData = 0;

    void read(const engine::SceneReader& reader) override;
    /// A named event of the node's animator: triggered for the node's listeners.
    void onAnimationEvent(std::string_view name) override;
    /// Called by the animation system when its node's animator enters or leaves `state`.
    void onStateEnter(std::string_view state, int layerIndex = 0);
    void onStateExit(std::string_view state, int layerIndex = 0);

  protected:
    bool wantsUpdate() const override { return false; }

  private:
    void fire(std::string_view state, int layerIndex);
};
