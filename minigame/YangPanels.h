#pragma once

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/WeakRef.h"

// The mini-game's small panels, made from templates on its panel layer. They are plain screen
// elements: each destroys itself (or the whole screen) when it is done.

/// The revive offer when the tray is full: an advert moves three cards out and play goes on.
/// Template settings: `btnGet`, `btnNo`.
class Panel_Revive : public engine::Component {
    ENGINE_COMPONENT(Panel_Revive)
  public:
    static constexpr const char* kAdType = "sheepReceive";
    engine::WeakRef<engine::Node> btnGet, btnNo;
    void OnClickGet();
    void OnClickNo();
    void read(const engine::SceneReader& reader) override;

  protected:
    void start() override;
    bool wantsUpdate() const override { return false; }

  private:
    bool done_ = false;
};

/// The run is lost: try again from level 1, or leave. Template settings: `txtTips`,
/// `btnAgain`, `btnBack`.
class Panel_Fail : public engine::Component {
    ENGINE_COMPONENT(Panel_Fail)
  public:
    engine::WeakRef<engine::Node> txtTips, btnAgain, btnBack;
    void onClickReStart();
    void onClickBack();
    void read(const engine::SceneReader& reader) override;

  protected:
    void start() override;
    bool wantsUpdate() const override { return false; }
};

/// The pass: time taken and the rewards of the player's level, paid as it opens; today is
/// marked as passed. Template settings: `txtTime`, `giftArea`, `btnBack`.
class Panel_CongratulationGet : public engine::Component {
    ENGINE_COMPONENT(Panel_CongratulationGet)
  public:
    engine::WeakRef<engine::Node> txtTime, giftArea, btnBack;
    void onClickBack();
    void read(const engine::SceneReader& reader) override;
    /// "Sheep_PassTime" with whole minutes and the whole seconds left over.
    static std::string timeText(double seconds);

  protected:
    void start() override;
    bool wantsUpdate() const override { return false; }

  private:
    bool paid_ = false;
};

/// "Leave now?": yes leaves the mini-game, no (or the mask) closes the question. Template
/// settings: `content`, `btnYes`, `btnNo`, `mask`.
class Pre_YangExit : public engine::Component {
    ENGINE_COMPONENT(Pre_YangExit)
  public:
    static constexpr float kFromScale = 0.8f;
    static constexpr float kToScale = 1.2f;
    static constexpr float kScaleTime = 0.3f;
    engine::WeakRef<engine::Node> content, btnYes, btnNo, mask;
    void onClickYes();
    void close();
    void read(const engine::SceneReader& reader) override;

  protected:
    void onEnable() override;
    void start() override;
    bool wantsUpdate() const override { return false; }
};
