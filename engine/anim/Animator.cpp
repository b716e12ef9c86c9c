/*
 * Plays one controller state at a time by moving a play head along its clip, firing the named
 * events it passes and writing track values to the bound nodes. Starting a state goes through
 * enterState, which resets the play head and binds tracks, and then applyPose, which writes the
 * values. An advance tries waiting triggers, walks through loops and follow-up states, and
 * normally applies one pose at the end. Handlers may restart, replace or destroy the animator
 * midway, so playSerial_ and a weak self reference tell the walk when to stop.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/anim/AnimatedGraphic.h"
#include "engine/anim/AnimationEventReceiver.h"
#include "engine/anim/AnimatorControllerLibrary.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneReader.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {
// Guards against a handler or a chain of zero-length clips keeping one advance busy forever.
constexpr int kMaxStatesPerAdvance = 32;
constexpr int kMaxLoopsPerAdvance = 64;

// Keys must be sorted by time. With keys at 0, 0.5 and 1, a time of 0.5 gives index 1, since
// upper_bound finds the key at 1 and the result is the one before it. Of several keys at the same
// time the last one wins.
std::size_t keyIndexAt(const AnimTrack& track, double time) {
    // The last key at or before `time` (the first key before it starts).
    auto it = std::upper_bound(track.keys.begin(), track.keys.end(), time,
                               [](double t, const AnimKeyframe& k) { return t < k.time; });
    return it == track.keys.begin() ? 0 : static_cast<std::size_t>(it - track.keys.begin() - 1);
}
}  // namespace

void Animator::read(const SceneReader& reader) {
    std::string path = reader.getString("controller");
    if (!path.empty()) {
        if (AnimatorControllerLibrary* library = AnimatorSystem::of(scene()).controllerLibrary()) {
            auto result = library->load(path);
            for (const std::string& e : result.errors) reader.error("Animator.controller: " + e);
            controller_ = result.controller;
        } else {
            reader.error("Animator.controller: the scene has no animator controller library to load \"" +
                         path + "\" from");
        }
    }
    initialState_ = reader.getString("state");
    setSpeed(reader.getFloat("speed", 1.f));
    unscaledTime_ = reader.getBool("unscaledTime", false);
    if (controller_ && !initialState_.empty() && !controller_->find(initialState_))
        reader.error("Animator.state: \"" + initialState_ + "\" is not a state of " + controller_->name);
}

void Animator::describe(nlohmann::json& out) const {
    out["state"] = std::string(currentState());
    out["time"] = time_;
}

AnimatorSystem& Animator::system() {
    if (!system_) system_ = &AnimatorSystem::of(scene());
    return *system_;
}

void Animator::awake() {
    system().add(*this);
    if (controller_ && !state_) {
        const std::string& first = initialState_.empty() ? controller_->defaultState : initialState_;
        if (!first.empty()) play(first);
    }
}

void Animator::onDestroy() {
    if (system_) system_->remove(*this);
}

bool Animator::setController(std::string_view resourcePath) {
    AnimatorControllerLibrary* library = AnimatorSystem::of(scene()).controllerLibrary();
    if (!library) {
        Log::error("Animator: the scene has no animator controller library to load \"" +
                   std::string(resourcePath) + "\" from");
        return false;
    }
    auto result = library->load(resourcePath);
    for (const std::string& e : result.errors) Log::error(e);
    if (!result.controller) return false;
    setController(result.controller);
    return true;
}

void Animator::setController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    // state_ points into the old controller, which may be freed by now, and bindings_ runs
    // parallel to its tracks, so both are dropped. The serial moves even if nothing new starts, so
    // an event walk in progress stops instead of reading on in the old state's list.
    state_ = nullptr;
    bindings_.clear();
    ++playSerial_;
    if (controller_ && !controller_->defaultState.empty()) play(controller_->defaultState);
}

bool Animator::play(std::string_view stateName, float normalizedTime) {
    const AnimState* state = controller_ ? controller_->find(stateName) : nullptr;
    if (!state) {
        Log::warning("Animator on " + (node().path().empty() ? node().name() : node().path()) +
                     ": no state \"" + std::string(stateName) + "\"");
        return false;
    }
    // Continuing applies only while the clip is still running. One that has ended starts over,
    // because the clamp below turns the negative time into 0. A start of 0.25 in a two-second clip
    // puts the play head at 0.5 seconds.
    if (normalizedTime < 0 && state == state_ && !ended_) return true;
    enterState(*state, std::clamp(normalizedTime, 0.f, 1.f) * state->duration);
    applyPose();
    return true;
}

// Sets up playback without applying a pose, so advance can pass through several states and show
// just the one it ends in. Restarting the same state keeps its bindings, which saves the node
// lookups and keeps a missing node from being reported again.
void Animator::enterState(const AnimState& state, double time) {
    bool sameClip = state_ == &state;
    state_ = &state;
    time_ = time;
    includeStart_ = true;
    ended_ = false;
    ++playSerial_;
    if (!sameClip) bindTracks();
    for (Binding& b : bindings_) b.lastKey = -1;
    poseHeldUntil_ = -std::numeric_limits<double>::infinity();
}

// Binding i belongs to track i of state_, so state_ must be set first. An empty path means the
// animator's own node; a path that finds nothing leaves the handle empty.
void Animator::bindTracks() {
    bindings_.assign(state_->tracks.size(), Binding{});
    for (std::size_t i = 0; i < state_->tracks.size(); ++i) {
        const std::string& path = state_->tracks[i].path;
        Node* target = path.empty() ? &node() : node().find(path);
        if (target) bindings_[i].node = target->handle();
    }
}

std::string_view Animator::currentState() const {
    return state_ ? std::string_view(state_->name) : "";
}

float Animator::normalizedTime() const {
    if (!state_ || state_->duration <= 0) return state_ && ended_ ? 1.f : 0.f;
    return static_cast<float>(time_ / state_->duration);
}

float Animator::stateLength(std::string_view state) const {
    const AnimState* s = controller_ ? controller_->find(state) : nullptr;
    return s ? s->duration : 0.f;
}

void Animator::setTrigger(std::string_view trigger) {
    pendingTriggers_.emplace(trigger);
    tryTriggers();
}

void Animator::resetTrigger(std::string_view trigger) {
    if (auto it = pendingTriggers_.find(trigger); it != pendingTriggers_.end()) pendingTriggers_.erase(it);
}

// Takes at most one transition per call. The current state's list goes before the any-state list,
// and within a list its order decides, not the order the triggers were set in. With hit and run
// both waiting and run listed first, run is taken and hit waits for a later call.
bool Animator::tryTriggers() {
    if (!state_ || pendingTriggers_.empty()) return false;
    auto take = [&](const std::vector<AnimTransition>& list) {
        for (const AnimTransition& t : list) {
            auto it = pendingTriggers_.find(t.trigger);
            if (it == pendingTriggers_.end()) continue;
            pendingTriggers_.erase(it);
            play(t.to);
            return true;
        }
        return false;
    };
    return take(state_->transitions) || take(controller_->anyState);
}

int Animator::addEventListener(EventListener listener) {
    int id = nextListenerId_++;
    listeners_.emplace_back(id, std::move(listener));
    return id;
}

void Animator::removeEventListener(int id) {
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void Animator::advance(float dt) {
    if (!state_) return;
    // Triggers go first, so a state entered here already receives this frame's time.
    if (!pendingTriggers_.empty()) tryTriggers();
    double delta = static_cast<double>(dt) * speed_;
    {
        // Within one cycle, before the next key of any track and with no event to fire, a frame
        // only moves the play head: the pose it would apply is the one already shown. A clip
        // that has ended stays where it is and fires nothing.
        const double to = ended_ ? time_ : time_ + delta;
        if (to < poseHeldUntil_ &&
            (ended_ || (to < state_->duration && !hasEventBetween(time_, to, includeStart_)))) {
            includeStart_ = false;
            time_ = to;
            return;
        }
    }
    int statesEntered = 0;
    int loops = 0;
    for (;;) {
        const AnimState& s = *state_;
        const double end = s.duration;
        const double to = time_ + delta;
        const bool includeFrom = includeStart_;
        includeStart_ = false;
        if (ended_) break;
        if (to < end) {
            // The play head moves after the events, so a handler sees the time from before this
            // window. A false result may mean this object is gone, hence the return without
            // touching members.
            if (!fireEvents(time_, to, includeFrom)) return;
            time_ = to;
            break;
        }
        // In a one-second loop at 0.9 with a delta of 0.3, this fires events after 0.9 up to and
        // including 1.0. The remaining 0.2 then runs from time 0, with includeStart_ set so that
        // an event at 0 fires in the new cycle.
        if (!fireEvents(time_, end, includeFrom)) return;
        delta = to - end;
        if (s.loop) {
            time_ = 0;
            includeStart_ = true;
            if (++loops >= kMaxLoopsPerAdvance) delta = std::fmod(delta, end);  // skip whole cycles
            continue;
        }
        time_ = end;
        if (s.next.empty() || ++statesEntered > kMaxStatesPerAdvance) {
            ended_ = true;
            break;
        }
        // The result of find is used unchecked, which works because parse rejects a controller
        // whose next names no state.
        enterState(*controller_->find(s.next), 0);  // the leftover time plays on in the next state
    }
    applyPose();
}

// Must keep the same window rule as fireEvents. Both stop at the first event past the window, so
// the list has to be sorted by time.
bool Animator::hasEventBetween(double from, double to, bool includeFrom) const {
    for (const AnimEvent& e : state_->events) {
        if (e.time > to) return false;
        if (e.time > from || (e.time == from && includeFrom)) return true;
    }
    return false;
}

bool Animator::fireEvents(double from, double to, bool includeFrom) {
    const std::uint64_t serial = playSerial_;
    const AnimState* state = state_;
    for (const AnimEvent& e : state->events) {
        if (e.time > to) break;
        if (e.time < from || (e.time == from && !includeFrom)) continue;
        // deliver is checked before the serial, since after a false result this object may no
        // longer exist and playSerial_ could not be read.
        if (!deliver(e.name)) return false;
        if (playSerial_ != serial) return false;  // a handler started another state
    }
    return true;
}

bool Animator::deliver(const std::string& name) {
    WeakRef<Animator> self = handleAs(this);
    // Collect first: a handler may add or remove components while we deliver.
    std::vector<WeakRef<Component>> receivers;
    for (auto& c : node().components())
        if (dynamic_cast<AnimationEventReceiver*>(c.get())) receivers.push_back(c->handle());
    // A receiver destroyed by an earlier one resolves to null and is skipped. self is tested
    // first, so isActiveAndEnabled does not run on a destroyed animator.
    for (auto& r : receivers) {
        if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(r.get())) receiver->onAnimationEvent(name);
        if (!self || !isActiveAndEnabled()) return false;
    }
    for (std::size_t i = 0; i < listeners_.size(); ++i) {
        EventListener listener = listeners_[i].second;  // copy: the handler may remove itself
        listener(name);
        if (!self || !isActiveAndEnabled()) return false;
    }
    return true;
}

void Animator::applyPose() {
    if (!state_) return;
    const GraphicAccess& access = system().graphicAccess();
    // Step tracks hold their key until the next one; tweened tracks change every frame.
    double heldUntil = std::numeric_limits<double>::infinity();
    // Two step tracks whose next keys are at 0.4 and 0.7 hold the pose until 0.4. One tweened
    // track forces minus infinity, which a later min can't raise. With no next key left the value
    // stays infinite, until the clip loops or a state is entered.
    for (std::size_t i = 0; i < state_->tracks.size() && i < bindings_.size(); ++i) {
        const AnimTrack& track = state_->tracks[i];
        Binding& binding = bindings_[i];
        applyTrack(track, binding, access);
        if (!track.step) {
            heldUntil = -std::numeric_limits<double>::infinity();
        } else if (binding.lastKey >= 0) {
            const auto next = static_cast<std::size_t>(binding.lastKey) + 1;
            if (next < track.keys.size())
                heldUntil = std::min(heldUntil, static_cast<double>(track.keys[next].time));
        }
    }
    poseHeldUntil_ = heldUntil;
}

AnimatedGraphic* Animator::graphicOf(Node& target, Binding& binding) {
    // A lookup that found nothing is remembered, so a graphic component added later is not noticed
    // by this binding. A found one is reused while its owner lives; after that the search runs
    // again.
    if (binding.graphicLooked && (!binding.graphic || binding.graphicOwner)) return binding.graphic;
    binding.graphicLooked = true;
    binding.graphic = nullptr;
    binding.graphicOwner.reset();
    for (auto& c : target.components())
        if (auto* graphic = dynamic_cast<AnimatedGraphic*>(c.get())) {
            binding.graphic = graphic;
            binding.graphicOwner = c->handle();
            break;
        }
    return binding.graphic;
}

void Animator::applyTrack(const AnimTrack& track, Binding& binding, const GraphicAccess& access) {
    Node* target = binding.node.get();
    if (!target) {
        if (!binding.missingReported) {
            binding.missingReported = true;
            Log::warning("Animator on " + node().name() + ": state \"" + state_->name + "\" animates \"" +
                         track.path + "\", which is not a child");
        }
        return;
    }
    std::size_t k = keyIndexAt(track, time_);
    const AnimKeyframe& key = track.keys[k];
    if (track.step) {
        if (binding.lastKey == static_cast<int>(k)) return;
        binding.lastKey = static_cast<int>(k);
    }
    std::array<float, 4> v = key.value;
    // Before the first key and after the last one the key's own value holds. Going from 0 at one
    // second to 10 at three seconds, a time of 1.5 gives f = 0.25 and a value of 2.5.
    if (!track.step && k + 1 < track.keys.size() && time_ > key.time) {
        const AnimKeyframe& next = track.keys[k + 1];
        float span = next.time - key.time;
        float f = span > 0 ? static_cast<float>((time_ - key.time) / span) : 1.f;
        f = std::clamp(f, 0.f, 1.f);
        for (std::size_t i = 0; i < 4; ++i) v[i] = key.value[i] + (next.value[i] - key.value[i]) * f;
    }
    RectTransform& rect = target->rect();
    switch (track.property) {
        case AnimProperty::Position:
            rect.localPosition.x = v[0];
            rect.localPosition.y = v[1];
            if (track.components >= 3) rect.localPosition.z = v[2];
            break;
        case AnimProperty::Rotation:
            rect.eulerAngles.z = v[0];
            break;
        case AnimProperty::Scale:
            rect.localScale.x = v[0];
            rect.localScale.y = v[1];
            if (track.components >= 3) rect.localScale.z = v[2];
            break;
        case AnimProperty::Active:
            target->setActive(v[0] > 0.5f);
            break;
        case AnimProperty::Sprite:
        case AnimProperty::Color:
        case AnimProperty::Alpha: {
            AnimatedGraphic* graphic = graphicOf(*target, binding);
            if (track.property == AnimProperty::Sprite) {
                if (graphic)
                    graphic->setAnimatedSprite(key.sprite);
                else if (access.setSprite)
                    access.setSprite(*target, key.sprite);
                break;
            }
            Color c{v[0], v[1], v[2], v[3]};
            // Alpha changes one channel, so the current colour is read first and the rest of it
            // kept. If it can't be read, the track has no effect. A colour track earlier in the
            // list has already been written at this point, so this alpha replaces the one it set.
            if (track.property == AnimProperty::Alpha) {
                std::optional<Color> now = graphic        ? std::optional<Color>(graphic->animatedColor())
                                           : access.color ? access.color(*target)
                                                          : std::nullopt;
                if (!now) break;
                c = *now;
                c.a = v[0];
            }
            if (graphic)
                graphic->setAnimatedColor(c);
            else if (access.setColor)
                access.setColor(*target, c);
            break;
        }
    }
}

}  // namespace engine
