#pragma once

#include <functional>
#include <string>

#include "data/DataEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/WeakRef.h"

/// A button that takes the player where more of something is found: the task panel, the shop
/// (or a part of it), the island, boat, hero or skin panel. Template settings: `label` (optional
/// text node), `way` (a GetWay name, "None" by default).
class BtnGetWay : public engine::Component {
    ENGINE_COMPONENT(BtnGetWay)
  public:
    static constexpr float kShopMid = 0.15f;
    static constexpr float kShopBottom = 0.99f;

    engine::WeakRef<engine::Node> label;

    void setGetWay(GetWay way);
    GetWay getWay() const { return way_; }
    /// Runs before the way's own action on every click (replaces an earlier one).
    void onCLickCallBack(std::function<void()> action) { callBack_ = std::move(action); }
    void onClick();

    /// Scrolls an open shop to a fraction of its list (the shop installs it); absent: nothing.
    static inline std::function<void(float fraction)> scrollShop;

    void read(const engine::SceneReader& reader) override;

  protected:
    void start() override;
    bool wantsUpdate() const override { return false; }

  private:
    GetWay way_ = GetWay::None;
    std::function<void()> callBack_;
};
