/*
 * Scrolls content by measuring where it sits against the viewport and moving its node; the
 * position is not stored but measured afresh each time. Drag, wheel, coasting and direct
 * positioning all work out a wanted offset, pass it to setOffset and then call reportIfChanged,
 * which tells listeners. While a drag is on, onDrag moves the content and update merely tracks its
 * speed; after release, update uses that speed to coast or spring back. Offset 0 shows the top and
 * offset equal to the range shows the bottom.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Node.h"
#include "engine/core/SceneReader.h"

namespace engine {

namespace {

// Pull past an end shrinks the further it goes, never reaching the viewport's height.
float rubberBand(float overStretch, float viewHeight) {
    if (viewHeight <= 0) return 0;
    float sign = overStretch < 0 ? -1.0f : 1.0f;
    // With a viewport 400 high, a pull of 400 past the end gives (1 - 1 / 1.55) * 400, about 142.
    return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewHeight + 1)) * viewHeight * sign;
}

// Critically damped spring towards `target`; never overshoots.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // The floor keeps the division below finite when the elasticity is set to 0.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x) and stays between 0 and 1 for positive x, so a long frame cannot make
    // the spring blow up.
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    // True when the step has crossed the target: land on it and drop the velocity.
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}

}  // namespace

Node* ScrollRect::viewport() const {
    if (Node* v = viewport_.get()) return v;
    return &node();
}

bool ScrollRect::measure(Extent& out) const {
    Node* c = content_.get();
    Node* v = viewport();
    if (!c || !v) return false;
    // Both nodes are compared in the viewport's own space, so scale or rotation of their parents
    // does not upset the result. With rotation any corner may be the highest, hence the loop over
    // four.
    Affine2 toViewport = v->localToWorld().inverse() * c->localToWorld();
    Rect r = c->localRect();
    float top = -INFINITY, bottom = INFINITY;
    for (Vec2 corner : {Vec2{r.x, r.y}, Vec2{r.x + r.width, r.y}, Vec2{r.x, r.y + r.height},
                        Vec2{r.x + r.width, r.y + r.height}}) {
        float y = toViewport.apply(corner).y;
        top = std::max(top, y);
        bottom = std::min(bottom, y);
    }
    Rect view = v->localRect();
    out.viewHeight = view.height;
    out.offset = top - (view.y + view.height);
    // Content 1000 high in a viewport of 400 gives a range of 600; content shorter than the
    // viewport gives 0.
    out.range = std::max(0.0f, (top - bottom) - view.height);
    return true;
}

float ScrollRect::scrollRange() const {
    Extent e;
    return measure(e) ? e.range : 0;
}

float ScrollRect::normalizedPosition() const {
    Extent e;
    if (!measure(e) || e.range <= 0) return 1;
    // Not clamped: with a range of 600, offset 150 gives 0.75, and an elastic pull to -60 gives
    // 1.1.
    return 1 - e.offset / e.range;
}

void ScrollRect::setNormalizedPosition(float position) {
    Extent e;
    if (!measure(e)) return;
    velocity_ = 0;
    setOffset((1 - std::clamp(position, 0.0f, 1.0f)) * e.range);
    reportIfChanged();
}

void ScrollRect::setOffset(float offset) {
    Node* c = content_.get();
    Extent e;
    if (!c || !measure(e)) return;
    Affine2 toWorld = viewport()->localToWorld();
    // Subtracting the transformed origin cancels the translation, leaving the viewport-space move
    // as a world-space direction and length.
    Vec2 step = toWorld.apply({0, offset - e.offset}) - toWorld.apply({0, 0});
    c->setWorldPosition(c->worldPosition() + step);
}

float ScrollRect::pointerY(Vec2 rootPosition) const {
    return viewport()->worldToLocal(rootPosition).y;
}

void ScrollRect::reportIfChanged() {
    float now = normalizedPosition();
    if (std::fabs(now - reported_) < 1e-6f) return;
    // Stored before the call, so a listener that moves the content again is compared with the
    // value it was just given.
    reported_ = now;
    onValueChanged_.invoke(now);
}

void ScrollRect::onDragCandidate(const PointerEventData&) {
    velocity_ = 0;
}

void ScrollRect::onBeginDrag(const PointerEventData& e) {
    Extent ext;
    // Without content the drag never starts, and onDrag then ignores the moves that follow.
    if (!measure(ext)) return;
    dragging_ = true;
    velocity_ = 0;
    dragStartPointer_ = pointerY(e.position);
    dragStartOffset_ = ext.offset;
    previousOffset_ = ext.offset;
}

void ScrollRect::onDrag(const PointerEventData& e) {
    Extent ext;
    if (!dragging_ || !measure(ext)) return;
    // Worked out from the start of the drag, not from the last move, so rounding and rubber-band
    // shrinkage do not build up.
    float wanted = dragStartOffset_ + (pointerY(e.position) - dragStartPointer_);
    if (movement_ == Movement::Clamped)
        wanted = std::clamp(wanted, 0.0f, ext.range);
    else if (wanted < 0)
        wanted = rubberBand(wanted, ext.viewHeight);
    else if (wanted > ext.range)
        wanted = ext.range + rubberBand(wanted - ext.range, ext.viewHeight);
    setOffset(wanted);
    reportIfChanged();
}

void ScrollRect::onEndDrag(const PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::onScroll(const PointerEventData& e) {
    Extent ext;
    if (!measure(ext)) return;
    velocity_ = 0;
    // A positive delta moves towards the top: from offset 150, one notch of 60 leads to 90. The
    // wheel stops at the ends even in elastic mode.
    setOffset(std::clamp(ext.offset - e.scrollDelta * wheelStep_, 0.0f, ext.range));
    reportIfChanged();
}

void ScrollRect::onDisable() {
    dragging_ = false;
    velocity_ = 0;
}

void ScrollRect::awake() {
    // A negative initial position, the default, leaves the content where the scene placed it.
    if (initialPosition_ >= 0) setNormalizedPosition(initialPosition_);
    reported_ = normalizedPosition();
}

void ScrollRect::update(float dt) {
    Extent ext;
    if (dt <= 0 || !measure(ext)) return;
    if (dragging_) {
        // Velocity follows the drag smoothly, so one jittery frame does not fling the list.
        float instant = (ext.offset - previousOffset_) / dt;
        // At dt 0.016 the velocity moves 16% of the way to the instant speed. Holding the pointer
        // still before release therefore lets it fade, and the list does not fling.
        velocity_ = lerp(velocity_, instant, std::min(1.0f, dt * 10));
        previousOffset_ = ext.offset;
        return;
    }
    float clamped = std::clamp(ext.offset, 0.0f, ext.range);
    bool outside = clamped != ext.offset;
    if (!outside && velocity_ == 0) return;  // at rest: nothing to do this frame
    float next = ext.offset;
    if (outside && movement_ == Movement::Elastic) {
        // The velocity left from the drag or coasting feeds the spring, so motion past an end
        // turns back smoothly.
        next = smoothDamp(ext.offset, clamped, velocity_, elasticity_, dt);
        if (std::fabs(next - clamped) < 0.01f) {
            next = clamped;
            velocity_ = 0;
        }
    } else if (outside) {
        next = clamped;
        velocity_ = 0;
    } else if (inertia_) {
        // Raising the rate to dt makes the slowdown independent of frame rate: two half-second
        // frames at 0.135 leave the same 13.5% as one full second.
        velocity_ *= std::pow(decelerationRate_, dt);
        // Decay alone would only creep towards zero; the cut-off lets the at-rest test above
        // succeed.
        if (std::fabs(velocity_) < 1) velocity_ = 0;
        next = ext.offset + velocity_ * dt;
        // Elastic movement may coast past the end here, and the spring takes over on the next
        // frame.
        if (movement_ == Movement::Clamped && (next < 0 || next > ext.range)) {
            next = std::clamp(next, 0.0f, ext.range);
            velocity_ = 0;
        }
    } else {
        velocity_ = 0;
    }
    setOffset(next);
    reportIfChanged();
}

void ScrollRect::read(const SceneReader& reader) {
    reader.nodeRef("content", content_);
    reader.nodeRef("viewport", viewport_);
    if (reader.has("movement")) {
        std::string m = reader.getString("movement", "elastic");
        if (m == "elastic")
            movement_ = Movement::Elastic;
        else if (m == "clamped")
            movement_ = Movement::Clamped;
        else
            reader.error("ScrollRect.movement must be one of elastic, clamped");
    }
    inertia_ = reader.getBool("inertia", inertia_);
    decelerationRate_ = reader.getFloat("decelerationRate", decelerationRate_);
    elasticity_ = reader.getFloat("elasticity", elasticity_);
    wheelStep_ = reader.getFloat("wheelStep", wheelStep_);
    // Only stored here; awake applies it.
    initialPosition_ = reader.getFloat("normalizedPosition", initialPosition_);
}

void ScrollRect::describe(nlohmann::json& out) const {
    out["normalizedPosition"] = normalizedPosition();
}

}  // namespace engine
