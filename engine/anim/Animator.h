#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/WeakRef.h"

namespace engine {

class AnimatedGraphic;
class AnimatorSystem;
struct GraphicAccess;

/// Plays the states of an animator controller on its node's children. Advanced by the scene's
/// AnimatorSystem after the tweens; a disabled animator (or one on an inactive node) is frozen
/// and fires nothing. Named events of a clip fire once each time the play head passes them and
/// go to every AnimationEventReceiver component on this node and to the listeners added here.
///
/// Scene settings: "controller": "anim/worker", "state": "Idle" (else the file's default),
/// "speed": 1, "unscaledTime": false.
class Animator final : public Component {
    ENGINE_COMPONENT(Animator)
    ENGINE_CLONEABLE(Animator)
  public:
    using EventListener = std::function<void(std::string_view)>;

    void read(const SceneReader& reader) override;
    void describe(nlohmann::json& out) const override;

    /// Loads through the scene's controller library (AnimatorSystem); logs and returns false on errors.
    bool setController(std::string_view resourcePath);
    void setController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    /// Starts `state` at `normalizedTime` (0..1 of its clip) and shows its pose at once; playing
    /// the current state again restarts it. A negative `normalizedTime` leaves the current state
    /// running where it is (a walk cycle that should not jump at every waypoint) and starts any
    /// other state at 0. An event exactly at the start time fires on the next advance. False for
    /// an unknown state.
    bool play(std::string_view state, float normalizedTime = 0);
    static constexpr float kContinue = -1;
    /// Takes the transition of the current state (or of any state) for this trigger at once;
    /// with none, the trigger waits and is tried again each frame until used or reset.
    void setTrigger(std::string_view trigger);
    void resetTrigger(std::string_view trigger);
    /// "" when nothing plays.
    std::string_view currentState() const;
    /// Seconds into the current clip, and that as 0..1.
    float stateTime() const { return static_cast<float>(time_); }
    float normalizedTime() const;
    /// A non-looping clip has reached its end and stays on its last frame.
    bool stateEnded() const { return ended_; }
    /// Clip duration of a state in seconds; 0 for an unknown one.
    float stateLength(std::string_view state) const;
    float speed() const { return speed_; }
    void setSpeed(float speed) { speed_ = speed < 0 ? 0 : speed; }
    bool unscaledTime() const { return unscaledTime_; }
    void setUnscaledTime(bool unscaled) { unscaledTime_ = unscaled; }

    int addEventListener(EventListener listener);
    void removeEventListener(int id);

    /// Moves the clip on by `dt` seconds of game time (times the speed), firing events on the way.
    void advance(float dt);

  protected:
    void awake() override;
    void onDestroy() override;
    bool wantsUpdate() const override { return false; }

  private:
    struct Binding {
        WeakRef<Node> node;
        int lastKey = -1;  // step tracks apply only when the key changes
        bool missingReported = false;
        // The node's own AnimatedGraphic, looked up at the first sprite or colour key.
        bool graphicLooked = false;
        WeakRef<Component> graphicOwner;
        AnimatedGraphic* graphic = nullptr;
    };

    void enterState(const AnimState& state, double time);
    void bindTracks();
    void applyPose();
    void applyTrack(const AnimTrack& track, Binding& binding, const GraphicAccess& access);
    static AnimatedGraphic* graphicOf(Node& target, Binding& binding);
    /// Fires the events in the window; false when a handler changed what plays (or killed us).
    bool fireEvents(double from, double to, bool includeFrom);
    /// Whether `fireEvents` would fire anything over the window.
    bool hasEventBetween(double from, double to, bool includeFrom) const;
    bool deliver(const std::string& name);
    bool tryTriggers();

    /// The scene's animator system, found once: every pose needs its graphic access.
    AnimatorSystem& system();

    AnimatorSystem* system_ = nullptr;  // owned by the scene, which outlives its components
    std::shared_ptr<const AnimatorController> controller_;
    std::string initialState_;
    const AnimState* state_ = nullptr;  // points into controller_, which we keep alive
    std::vector<Binding> bindings_;
    double time_ = 0;
    // The pose last applied stays right while the play head is before this time (the next key of
    // a step track); minus infinity when the next advance must apply it.
    double poseHeldUntil_ = -std::numeric_limits<double>::infinity();
    bool includeStart_ = false;
    bool ended_ = false;
    float speed_ = 1;
    bool unscaledTime_ = false;
    std::uint64_t playSerial_ = 0;  // changes whenever another state starts
    std::set<std::string, std::less<>> pendingTriggers_;
    std::vector<std::pair<int, EventListener>> listeners_;
    int nextListenerId_ = 1;
};

}  // namespace engine
