/*
 * Callers queue events at any time, and advance() drains the queue once per frame, passing each
 * event on by its kind. A down event hit-tests the scene from its root and stores weak handles to
 * the nearest down, click and drag handlers in that pointer's record. Later moves and the release
 * use those stored handles instead of searching again, so a gesture stays with the components it
 * started on. Because any callback may destroy or disable a component, handles are resolved again
 * just before each call.
 */
#include "engine/input/PointerInput.h"

#include <cmath>

#include "engine/core/Node.h"
#include "engine/core/RectClip.h"
#include "engine/core/Scene.h"
#include "engine/core/ScreenSpace.h"

namespace engine {

namespace {

// Takes the point into the node's own space, so a rotated or scaled node is still tested against a
// plain rectangle.
bool containsPoint(const Node& node, Vec2 rootPosition) {
    Affine2 m = node.localToWorld();
    // A node scaled to nothing (a closed pop-up) covers no area.
    if (std::fabs(m.a * m.d - m.b * m.c) < 1e-12f) return false;
    return node.localRect().contains(m.inverse().apply(rootPosition));
}

bool isClip(const Node& node) {
    auto* clip = node.getComponent<RectClip>();
    return clip && clip->isActiveAndEnabled();
}

bool isTarget(const Node& node) {
    for (const auto& c : node.components())
        if (auto* target = dynamic_cast<const RaycastTarget*>(c.get()))
            if (target->isRaycastTarget() && c->isActiveAndEnabled()) return true;
    return false;
}

// Children are drawn after their parent and later siblings after earlier ones, so the walk
// visits the last-drawn first and stops at the first hit.
Node* hitTest(Node& node, Vec2 p) {
    // Returning here drops the whole subtree, not just this node.
    if (!node.activeInHierarchy() || node.isDestroying()) return nullptr;
    // A clip limits its descendants too: a child that sticks out of the clip's rect cannot be hit
    // there.
    if (isClip(node) && !containsPoint(node, p)) return nullptr;
    // The index is tested before it is decremented, so the unsigned count ends cleanly at zero and
    // a node without children skips the loop.
    for (std::size_t i = node.childCount(); i-- > 0;)
        if (Node* hit = hitTest(*node.child(i), p)) return hit;
    return isTarget(node) && containsPoint(node, p) ? &node : nullptr;
}

template <class Handler>
WeakRef<Component> findHandler(Node* from) {
    // A null start gives an empty reference, so callers can pass a missed hit test straight in. On
    // one node the first matching component wins.
    for (Node* n = from; n; n = n->parent())
        for (const auto& c : n->components())
            if (dynamic_cast<Handler*>(c.get()) && c->isActiveAndEnabled()) return c->handle();
    return {};
}

// Resolves a stored handle at the moment of use; gives null when the component is gone, inactive,
// disabled or does not implement Handler.
template <class Handler>
Handler* live(const WeakRef<Component>& ref) {
    Component* c = ref.get();
    return c && c->isActiveAndEnabled() ? dynamic_cast<Handler*>(c) : nullptr;
}

}  // namespace

PointerInput::PointerInput(Scene& scene) : scene_(scene) {}

PointerInput& PointerInput::install(Scene& scene) {
    return scene.addSystem(FramePhase::Input, std::make_unique<PointerInput>(scene));
}

void PointerInput::queueScreen(Event e, const ScreenSpace& screen) {
    // Converted when queued, so the event keeps the window layout of that moment even though it is
    // handled later.
    e.position = screen.screenToRoot(e.position);
    queue(e);
}

Vec2 PointerInput::centreOf(const Node& node) {
    return node.localToWorld().apply(node.localRect().center());
}

void PointerInput::tap(const Node& node) {
    // Both events land in the queue together with no move between them, so a tap cannot turn into
    // a drag.
    press(node);
    release(node);
}

void PointerInput::press(const Node& node, int pointerId) {
    down(centreOf(node), pointerId);
}

void PointerInput::release(const Node& node, int pointerId) {
    up(centreOf(node), pointerId);
}

Node* PointerInput::raycast(Vec2 rootPosition) const {
    return hitTest(scene_.root(), rootPosition);
}

bool PointerInput::isPressed(int pointerId) const {
    for (const auto& p : pointers_)
        if (p.id == pointerId) return p.pressed;
    return false;
}

void PointerInput::advance(const FrameTime&) {
    if (queue_.empty()) return;
    // Handlers may queue more events (an automation step); those wait for the next frame.
    std::vector<Event> batch;
    batch.swap(queue_);
    for (const Event& e : batch) handle(e);
}

PointerInput::Pointer& PointerInput::pointer(int id) {
    for (auto& p : pointers_)
        if (p.id == id) return p;
    // Growing the vector may move its elements, so a Pointer& obtained earlier must not be used
    // after this.
    pointers_.push_back(Pointer{});
    pointers_.back().id = id;
    return pointers_.back();
}

PointerEventData PointerInput::eventData(const Pointer& p, Vec2 position) const {
    PointerEventData data;
    data.pointerId = p.id;
    data.position = position;
    // Measured from the previous event, so callers must build the data before they overwrite
    // lastPosition.
    data.delta = position - p.lastPosition;
    data.pressPosition = p.pressPosition;
    data.hit = p.hit;
    return data;
}

void PointerInput::handle(const Event& e) {
    switch (e.kind) {
        case Kind::Down:
            return handleDown(pointer(e.pointerId), e);
        case Kind::Move:
            return handleMove(pointer(e.pointerId), e);
        case Kind::Up:
            return handleUp(pointer(e.pointerId), e);
        case Kind::Wheel:
            return handleWheel(e);
    }
}

void PointerInput::handleDown(Pointer& p, const Event& e) {
    if (p.pressed) cancel(p);  // the release of the last press got lost
    // Counted before the hit test, so a press on empty space counts too.
    ++pressCount_;
    lastPressPosition_ = e.position;
    Node* hit = raycast(e.position);
    // Replaces everything left from the last press. Both positions start at the event, which makes
    // the delta of a down zero.
    p = Pointer{p.id, true, false, e.position, e.position, hit ? hit->handle() : WeakRef<Node>{}, {}, {}, {}};
    // All three handlers are looked up before any callback runs, because a callback may change the
    // tree and leave the raw `hit` pointer dangling.
    p.downHandler = findHandler<PointerDownHandler>(hit);
    p.clickHandler = findHandler<PointerClickHandler>(hit);
    p.dragHandler = findHandler<DragHandler>(hit);
    PointerEventData data = eventData(p, e.position);
    if (auto* h = live<DragHandler>(p.dragHandler)) h->onDragCandidate(data);
    if (auto* h = live<PointerDownHandler>(p.downHandler)) h->onPointerDown(data);
}

void PointerInput::cancel(Pointer& p) {
    PointerEventData data = eventData(p, p.lastPosition);
    // The callbacks work from this copy, while the live record is already cleared, so isPressed()
    // reads false inside them.
    Pointer ended = p;
    p.pressed = false;
    p.dragging = false;
    if (auto* h = live<PointerUpHandler>(ended.downHandler)) h->onPointerUp(data);
    if (ended.dragging)
        if (auto* h = dynamic_cast<EndDragHandler*>(ended.dragHandler.get())) h->onEndDrag(data);
}

void PointerInput::handleMove(Pointer& p, const Event& e) {
    if (!p.pressed) {
        p.lastPosition = e.position;
        return;
    }
    PointerEventData data = eventData(p, e.position);
    p.lastPosition = e.position;
    if (!p.dragging) {
        // The distance is the straight line from the press point, not the path length. With the
        // default threshold of 10, a move to exactly 10 is still a press and 10.5 starts a drag.
        // Without a drag handler the press can still click, however far it moves.
        if ((e.position - p.pressPosition).length() <= dragThreshold_ || !p.dragHandler) return;
        p.dragging = true;
        p.clickHandler.reset();
        if (auto* h = live<BeginDragHandler>(p.dragHandler)) h->onBeginDrag(data);
    }
    // The move that starts a drag sends onBeginDrag and then onDrag with the same data. Its delta
    // is only the last step: moves to 6 and then 12 pixels start the drag with a delta of 6.
    if (auto* h = live<DragHandler>(p.dragHandler)) h->onDrag(data);
}

void PointerInput::handleUp(Pointer& p, const Event& e) {
    if (!p.pressed) return;
    PointerEventData data = eventData(p, e.position);
    Pointer ended = p;
    p.pressed = false;
    p.dragging = false;
    p.lastPosition = e.position;
    if (auto* h = live<PointerUpHandler>(ended.downHandler)) h->onPointerUp(data);
    if (ended.dragging) {
        // No enabled check here, unlike the other calls: a component disabled during the drag
        // still hears that it ended, as long as it exists.
        if (auto* h = dynamic_cast<EndDragHandler*>(ended.dragHandler.get())) h->onEndDrag(data);
        return;
    }
    if (!ended.clickHandler) return;
    // Hit-tested after onPointerUp, so changes made by that callback count. Handlers are compared
    // rather than hit nodes: pressing a button's label and releasing on its icon is still a click.
    WeakRef<Component> releasedOver = findHandler<PointerClickHandler>(raycast(e.position));
    if (releasedOver.get() != ended.clickHandler.get()) return;
    if (auto* h = live<PointerClickHandler>(ended.clickHandler)) h->onPointerClick(data);
}

void PointerInput::handleWheel(const Event& e) {
    Node* hit = raycast(e.position);
    WeakRef<Component> handler = findHandler<ScrollHandler>(hit);
    if (auto* h = live<ScrollHandler>(handler)) {
        // A wheel event uses no pointer record, so its delta stays zero and its pointer id stays
        // 0.
        PointerEventData data;
        data.position = e.position;
        data.pressPosition = e.position;
        data.scrollDelta = e.wheel;
        data.hit = hit ? hit->handle() : WeakRef<Node>{};
        h->onScroll(data);
    }
}

}  // namespace engine
