#pragma once

#include "engine/core/Component.h"

/// Deals the formation of the mini-game screen and keeps its cards' cover colour and drawing
/// order. Sits beside `Pre_YangGame` on the screen's root.
class Com_YangCardShow : public engine::Component {
    ENGINE_COMPONENT(Com_YangCardShow)
  public:
    /// Clears the board, the tray and the out-seats and lays out the game's formation with
    /// pictures dealt by their quotas.
    void initShow();
    /// Darkens each board card that a later card of a higher layer overlaps; the others full colour.
    void updateCoverColor(bool init);
    /// Sorts the board by layer, then by row, and draws it in that order.
    void updateLayer();

  protected:
    bool wantsUpdate() const override { return false; }

  private:
    int nextId_ = 0;
};
