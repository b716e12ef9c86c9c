#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Node.h"

/// The four props of a run, each once: one more seat, move three tray cards out, undo the last
/// pick, shuffle the board's pictures. An unlock button (`adBtns` of the game: add seat, move
/// out, undo, shuffle) watches an advert; add-seat then acts at once, the others show their prop
/// button (`propBtns`: move out, undo, shuffle), which hides once it acted. A new run shows the
/// unlock buttons again. Sits beside `Pre_YangGame` on the screen's root.
class Com_BottomButton : public engine::Component {
    ENGINE_COMPONENT(Com_BottomButton)
  public:
    /// The advert placements of the unlock buttons, in `adBtns` order; the usage counters know
    /// them by these names.
    static constexpr const char* kAdTypes[4] = {"sheepAddSeat", "sheepMoveOut", "sheepBack", "sheepReset"};
    static constexpr int kSeatsWithProp = 8;

    void onClickButtonAddSeat(engine::Node& btn);
    void onClickButtonMoveOut_ad(engine::Node& btn);
    void onClickButtonBack_ad(engine::Node& btn);
    void onClickButtonReset_ad(engine::Node& btn);
    void onClickButtonMoveOut_prop(engine::Node& btn);
    void onClickButtonBack_prop(engine::Node& btn);
    void onClickButtonReset_prop(engine::Node& btn);

    /// The unlock buttons shown and the prop buttons hidden: the state of a new run.
    void showUnlockButtons();

  protected:
    void start() override;
    bool wantsUpdate() const override { return false; }

  private:
    void hook();
    /// Grants `grant` through the advert of that unlock button; false (with the no-advert tip)
    /// when none is loaded.
    bool watchAdvert(int adIndex, engine::Node& btn, void (*grant)(engine::Node& btn));
    bool hooked_ = false;
};
