#pragma once

#include <cstddef>
#include <functional>

#include "engine/core/Component.h"
#include "framework/Callback.h"

namespace engine {
class Scene;
}

/// The game's per-frame scheduler. Each frame it runs, in this order: the oldest queued todo
/// action (at most one per frame), then every loop action whose countdown has run out, then
/// every delay action whose countdown has run out.
///
/// Loop and delay actions are main-thread only. `addTodo` may be called from any thread: it is
/// how results of background work reach the game state.
///
/// The lists are static so that anything may register before the scene hosts the scheduler;
/// nothing runs until a `MainLoop` component is in a scene (`MainLoop::init(scene)`).
class MainLoop : public engine::Component {
    ENGINE_COMPONENT(MainLoop)
  public:
    using Action = Callback<>;

    struct LoopAction {
        float time = 0;  // repeat interval in seconds; 0 for a delay action
        float cd = 0;    // seconds left before the next run
        Action action;
    };

    /// Makes sure one scheduler is hosted in `scene` (on a new node "MainLoop" under the root).
    static void init(engine::Scene& scene);
    static engine::WeakRef<MainLoop> instance();

    /// Runs `action` once `cd` has run down, then every `time` seconds (plus about a frame).
    static void addLoopAction(Action action, float time, float cd);
    /// Removes the first loop action with an equal callback; nothing when there is none.
    static void removeLoopAction(const Action& action);
    /// Runs `action` once, after `time` seconds.
    static void addDelayAction(Action action, float time);
    /// Removes the first delay action with an equal callback; removing and re-adding restarts it.
    static void removeDelayAction(const Action& action);
    /// Queues `action` to run on the main thread; one queued action runs per frame. Any thread.
    static void addTodo(std::function<void()> action);

    /// One frame of scheduling; the hosted instance calls it from its update.
    static void tick(float dt);
    /// The elapsed seconds of the frame being scheduled (0 outside a tick).
    static float frameDt();

    static std::size_t loopActionCount();
    static std::size_t delayActionCount();
    static std::size_t todoCount();
    /// Drops every action and the todo queue (tests; a restart of the game in one process).
    static void reset();

  protected:
    void awake() override;
    void update(float dt) override;
    void onDestroy() override;
};
