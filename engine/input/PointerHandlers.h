#pragma once

#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"

namespace engine {

class Node;

/// One pointer event as handlers see it. Positions are in root space (design pixels, y up).
struct PointerEventData {
    int pointerId = 0;
    Vec2 position;
    Vec2 delta;          // movement since this pointer's previous event
    Vec2 pressPosition;  // where the current press began
    /// Wheel notches; positive turns away from the user, which scrolls towards the top.
    float scrollDelta = 0;
    WeakRef<Node> hit;  // the top-most raycast target under the pointer when the event began
};

// Handler interfaces that components implement. An event goes to the nearest node, from the hit
// target up through its ancestors, with an active and enabled component implementing the handler.

class PointerDownHandler {
  public:
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(const PointerEventData& e) = 0;
};

/// Sent to the component that got the down, wherever the pointer is released.
class PointerUpHandler {
  public:
    virtual ~PointerUpHandler() = default;
    virtual void onPointerUp(const PointerEventData& e) = 0;
};

/// Released over the same click handler that was pressed, and no drag began in between.
class PointerClickHandler {
  public:
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick(const PointerEventData& e) = 0;
};

/// The nearest drag handler above the pressed target takes the drag once the pointer has moved
/// beyond the drag threshold; the pending click is then cancelled.
class DragHandler {
  public:
    virtual ~DragHandler() = default;
    /// The pointer went down somewhere this handler may come to drag (a list stops coasting).
    virtual void onDragCandidate(const PointerEventData& /*e*/) {}
    virtual void onDrag(const PointerEventData& e) = 0;
};

class BeginDragHandler {
  public:
    virtual ~BeginDragHandler() = default;
    virtual void onBeginDrag(const PointerEventData& e) = 0;
};

class EndDragHandler {
  public:
    virtual ~EndDragHandler() = default;
    virtual void onEndDrag(const PointerEventData& e) = 0;
};

class ScrollHandler {
  public:
    virtual ~ScrollHandler() = default;
    virtual void onScroll(const PointerEventData& e) = 0;
};

/// A component that can be hit by the pointer (pictures and texts with raycastTarget set).
/// Its node's rect is the hit area.
class RaycastTarget {
  public:
    virtual ~RaycastTarget() = default;
    virtual bool isRaycastTarget() const = 0;
};

}  // namespace engine
