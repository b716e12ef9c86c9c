#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/WeakRef.h"
#include "engine/input/PointerHandlers.h"

class Pre_YangGameCard;

/// Turns touches on the board and on the out-seats into picks. Sits on the board's touch area,
/// an invisible rect over the whole grid; out-seats forward theirs (`Com_YangOutSeatTouch`). A
/// release always goes to the element that got the press.
class Com_YangTouch : public engine::Component,
                      public engine::RaycastTarget,
                      public engine::PointerDownHandler,
                      public engine::PointerUpHandler {
    ENGINE_COMPONENT(Com_YangTouch)
  public:
    static constexpr float kHeldScale = 1.1f;
    static constexpr float kScaleTime = 0.1f;

    /// The card being pressed; a card destroyed by a new deal reads as none.
    engine::WeakRef<Pre_YangGameCard> touchDownCard;

    /// Press and release on the board, in root-space points.
    void onTouchGridDown(engine::Vec2 point);
    void onTouchGridUp(engine::Vec2 point);
    /// Press and release on out-seat 1 to 3.
    void onTouchOutSeatDown(int seatIdx);
    void onTouchOutSeatUp(int seatIdx, engine::Vec2 point);

    /// The board cell under a root-space point (cut toward zero, as the grid counts).
    engine::Vec2 cellAt(engine::Vec2 point) const;

    bool isRaycastTarget() const override { return true; }
    void onPointerDown(const engine::PointerEventData& e) override { onTouchGridDown(e.position); }
    void onPointerUp(const engine::PointerEventData& e) override { onTouchGridUp(e.position); }

  protected:
    bool wantsUpdate() const override { return false; }

  private:
    void putBack(Pre_YangGameCard& card);
};

/// The press area of one out-seat: hands its touches to the board's `Com_YangTouch`.
class Com_YangOutSeatTouch : public engine::Component,
                             public engine::RaycastTarget,
                             public engine::PointerDownHandler,
                             public engine::PointerUpHandler {
    ENGINE_COMPONENT(Com_YangOutSeatTouch)
  public:
    int seat = 1;  // 1 to 3

    bool isRaycastTarget() const override { return true; }
    void onPointerDown(const engine::PointerEventData& e) override;
    void onPointerUp(const engine::PointerEventData& e) override;
    void read(const engine::SceneReader& reader) override;

  protected:
    bool wantsUpdate() const override { return false; }
};
