#pragma once

#include "ui/BasePanel.h"

/// The offer to refill the boat power at once through a rewarded advert. Its grants count
/// towards the daily limit of the coin-double boost (row 1 of the AD table), which it obeys.
class Panel_Ad_SpeedUpAddPow : public BasePanel {
    ENGINE_COMPONENT(Panel_Ad_SpeedUpAddPow)
  public:
    static constexpr int kAdId = 1;
    engine::WeakRef<engine::Node> btnGet, btnClose, txtTitle, txtTip;

    void updateShow() override;
    void onClickGet();
    bool granted() const { return granted_; }

    void read(const engine::SceneReader& reader) override;

  protected:
    void start() override;

  private:
    bool granted_ = false;
};
