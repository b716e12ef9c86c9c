#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/WeakRef.h"
#include "framework/Event.h"
#include "ui/BoatPower.h"

/// The overlay that stays over the world for the whole game: coin and diamond counters, the
/// player level with its experience bar and level-up button, the main buttons with their red
/// dots, the tap effect and the boat-power button (hold to speed boats and boatmen up).
class Pre_Home : public engine::Component {
    ENGINE_COMPONENT(Pre_Home)
  public:
    static Pre_Home* instance() { return instance_.get(); }

    engine::WeakRef<engine::Node> txtCoin, txtDiamond, iconCoin, iconDiamond, btnCoin, btnDiamond;
    engine::WeakRef<engine::Node> barExp, txtLevel, btnLevelUp;
    engine::WeakRef<engine::Node> btnSetting, btnShop, btnReview, btnTask, btnSign, btnYang, txtYang, btnDev;
    engine::WeakRef<engine::Node> redTask, redIsland, redSign, redShop;
    engine::WeakRef<engine::Node> btnBoatPow, barPow, iconBoatSpeedUp, effectJiasu, imgAd;
    engine::WeakRef<engine::Node> tapEffect;

    static constexpr float kTickCd = 0.3f;

    void updateShow();
    /// The experience bar, the level text and the level-up button.
    void updateLevelShow();
    void updateTaskRed();
    void updateIslandReview();
    void updateSignRed();
    void updateShopRed();

    void onBoatBtnDown();
    void onBoatBtnUp();
    /// One 0.3 s tick (the scheduler runs it; tests may call it).
    void tick();

    // The main buttons' actions.
    void onClickSetting();
    void onClickShop();
    void onClickReview();
    void onClickTask();
    void onClickLevelUp();
    void onClickSign();
    void onClickYang();

    const BoatPower& boatPower() const { return *power_; }
    float tickCount() const { return tickCount_; }

    void read(const engine::SceneReader& reader) override;
    void describe(nlohmann::json& out) const override;

  protected:
    void awake() override;
    void start() override;
    void update(float dt) override;
    void onDestroy() override;

  private:
    void hookButtons();
    void onCoinChange(double amount);
    void onDiamondChange(int amount);
    void pulse(const engine::WeakRef<engine::Node>& icon);
    void onPowerCompleted();
    void showPowerFill();
    void stopSpeeding(float scaleTime);
    void playTapEffect();

    static inline engine::WeakRef<Pre_Home> instance_;
    std::unique_ptr<BoatPower> power_;
    std::vector<ScopedConnection> connections_;
    int preColorStep_ = -1;
    float tickCount_ = 0;
    double realTime_ = 0;
    double preUpdateShopRedTm_ = -999;
    float updateShopRedCdTm_ = -1;
    std::uint64_t seenPresses_ = 0;
    bool ticking_ = false;
};
