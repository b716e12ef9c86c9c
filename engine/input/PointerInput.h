#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"
#include "engine/input/PointerHandlers.h"

namespace engine {

class Node;
class Scene;
class ScreenSpace;

/// Turns queued pointer events into handler calls, in the Input phase of the frame. Events are
/// hit-tested against raycast targets in reverse draw order: later siblings and children are on
/// top; inactive nodes and what a RectClip cuts away are skipped. The hit test runs only when an
/// event needs it, so a frame without input costs nothing.
class PointerInput final : public FrameSystem {
  public:
    enum class Kind { Down, Move, Up, Wheel };
    struct Event {
        Kind kind = Kind::Down;
        Vec2 position;  // root space
        float wheel = 0;
        int pointerId = 0;
    };

    explicit PointerInput(Scene& scene);
    /// Makes one and adds it to the scene's input phase.
    static PointerInput& install(Scene& scene);

    void queue(const Event& e) { queue_.push_back(e); }
    void down(Vec2 rootPosition, int pointerId = 0) { queue({Kind::Down, rootPosition, 0, pointerId}); }
    void move(Vec2 rootPosition, int pointerId = 0) { queue({Kind::Move, rootPosition, 0, pointerId}); }
    void up(Vec2 rootPosition, int pointerId = 0) { queue({Kind::Up, rootPosition, 0, pointerId}); }
    void wheel(Vec2 rootPosition, float notches) { queue({Kind::Wheel, rootPosition, notches, 0}); }
    /// The same for an event whose position is in window pixels.
    void queueScreen(Event e, const ScreenSpace& screen);

    /// Down and up at the centre of the node's rect, handled on the next frame.
    void tap(const Node& node);
    void press(const Node& node, int pointerId = 0);
    void release(const Node& node, int pointerId = 0);
    static Vec2 centreOf(const Node& node);

    /// The top-most raycast target under a root-space point, or nullptr.
    Node* raycast(Vec2 rootPosition) const;

    /// Movement in design pixels after which a press becomes a drag.
    float dragThreshold() const { return dragThreshold_; }
    void setDragThreshold(float pixels) { dragThreshold_ = pixels; }
    bool isPressed(int pointerId = 0) const;
    /// Presses handled so far (any pointer) and where the latest one went down, in root space:
    /// screen effects that follow every touch compare the count between frames.
    std::uint64_t pressCount() const { return pressCount_; }
    Vec2 lastPressPosition() const { return lastPressPosition_; }
    bool hasQueuedEvents() const { return !queue_.empty(); }

    void advance(const FrameTime& t) override;

  private:
    struct Pointer {
        int id = 0;
        bool pressed = false;
        bool dragging = false;
        Vec2 pressPosition;
        Vec2 lastPosition;
        WeakRef<Node> hit;
        WeakRef<Component> downHandler;
        WeakRef<Component> clickHandler;
        WeakRef<Component> dragHandler;
    };

    void handle(const Event& e);
    void handleDown(Pointer& p, const Event& e);
    void handleMove(Pointer& p, const Event& e);
    void handleUp(Pointer& p, const Event& e);
    void handleWheel(const Event& e);
    /// Ends a press without a click (its release never came).
    void cancel(Pointer& p);
    Pointer& pointer(int id);
    PointerEventData eventData(const Pointer& p, Vec2 position) const;

    Scene& scene_;
    std::vector<Event> queue_;
    std::vector<Pointer> pointers_;
    float dragThreshold_ = 10;
    std::uint64_t pressCount_ = 0;
    Vec2 lastPressPosition_;
};

}  // namespace engine
