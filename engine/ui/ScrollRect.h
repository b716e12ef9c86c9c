#pragma once

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/WeakRef.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/CallbackList.h"

namespace engine {

/// A vertical scroll view: the content node moves up and down inside the viewport node (its own
/// node unless set). The normalized position is 1 with the content's top at the viewport's top
/// and 0 with its bottom at the viewport's bottom; content shorter than the viewport stays at
/// the top (1). Dragging moves the content with the pointer, past the ends with a rubber-band
/// pull (elastic movement) that springs back on release; a release while moving coasts on and
/// slows down (inertia); the mouse wheel steps it.
class ScrollRect final : public Component,
                         public DragHandler,
                         public BeginDragHandler,
                         public EndDragHandler,
                         public ScrollHandler {
    ENGINE_COMPONENT(ScrollRect)
  public:
    enum class Movement { Elastic, Clamped };

    Node* content() const { return content_.get(); }
    void setContent(Node& content) { content_ = content.handle(); }
    Node* viewport() const;
    void setViewport(Node& viewport) { viewport_ = viewport.handle(); }

    float normalizedPosition() const;
    /// Clamped to 0..1; stops any coasting.
    void setNormalizedPosition(float position);
    /// How far the content can move: content height minus viewport height, at least 0.
    float scrollRange() const;
    /// Content units per second, positive while the content moves up.
    float velocity() const { return velocity_; }
    bool isDragging() const { return dragging_; }
    /// Called with the new normalized position whenever it changes.
    CallbackList<float>& onValueChanged() { return onValueChanged_; }

    Movement movement() const { return movement_; }
    void setMovement(Movement m) { movement_ = m; }
    bool inertia() const { return inertia_; }
    void setInertia(bool inertia) { inertia_ = inertia; }
    /// Fraction of the velocity left after one second of coasting.
    void setDecelerationRate(float rate) { decelerationRate_ = rate; }
    /// Seconds the spring-back takes, roughly.
    void setElasticity(float seconds) { elasticity_ = seconds; }
    /// Design pixels per wheel notch.
    void setWheelStep(float pixels) { wheelStep_ = pixels; }

    void onDragCandidate(const PointerEventData& e) override;
    void onBeginDrag(const PointerEventData& e) override;
    void onDrag(const PointerEventData& e) override;
    void onEndDrag(const PointerEventData& e) override;
    void onScroll(const PointerEventData& e) override;

    void read(const SceneReader& reader) override;
    void describe(nlohmann::json& out) const override;

  protected:
    void awake() override;
    void update(float dt) override;
    void onDisable() override;

  private:
    struct Extent {
        float offset = 0;  // how far the content's top is above the viewport's top
        float range = 0;
        float viewHeight = 0;
    };
    bool measure(Extent& out) const;
    void setOffset(float offset);
    float pointerY(Vec2 rootPosition) const;
    void reportIfChanged();

    WeakRef<Node> content_;
    WeakRef<Node> viewport_;
    CallbackList<float> onValueChanged_;
    Movement movement_ = Movement::Elastic;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float elasticity_ = 0.1f;
    float wheelStep_ = 60;
    float initialPosition_ = -1;

    bool dragging_ = false;
    float velocity_ = 0;
    float dragStartPointer_ = 0;
    float dragStartOffset_ = 0;
    float previousOffset_ = 0;
    float reported_ = -1;
};

}  // namespace engine
