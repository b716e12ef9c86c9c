#pragma once

#include <optional>
#include <vector>

#include "data/GameData.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "framework/Event.h"

/// One state card of the wharf: moving, resting with a cooldown bar, waiting, or locked with
/// the price of the next boat.
class ComWharfBoatStateItem final : public engine::Component {
    ENGINE_COMPONENT(ComWharfBoatStateItem)
  public:
    int boatIdx = 0;
    engine::WeakRef<engine::Node> icon, styleMoving, styleResting, styleWattting, styleLock,
        styleLock_ComPropNum, imgCdBar, Pre_matousg;

    void hideAllStyles();
    void read(const engine::SceneReader& reader) override;

  protected:
    bool wantsUpdate() const override { return false; }
};

/// The wharf at the start of the boat route: a card per boat slot, the count of boats ready to
/// leave, the boats' skin icon and the wharf's own hero with its interval award.
class Pre_Wharf final : public engine::Component {
    ENGINE_COMPONENT(Pre_Wharf)
  public:
    static constexpr float updateBoatCdInterval = 0.359f;

    std::vector<engine::WeakRef<ComWharfBoatStateItem>> boatStateList;
    std::optional<HeroData> hero;
    float intervalAwardTm = -1;
    int heroId_openSend = -1;

    engine::WeakRef<engine::Node> heroContent, Image_src, txtFreeNum, cardGroup, heroSendAni, btnPanel;

    void init();
    void updateBoatState();
    void updateBoatCd();
    void loadBoatIcon();
    void updateSkin();
    void updateBoatLightAni();
    void updateSkinLightAni();
    void updateHero();
    void showHeroIcon();
    void intervalAward();
    /// Boats ready to leave: waiting, or released and still in the wharf section.
    int freeBoatCount() const;

    void read(const engine::SceneReader& reader) override;

  protected:
    void awake() override;
    void update(float dt) override;
    void onDestroy() override;

  private:
    void onHeroSendOpen();
    void onHeroSendClose();
    void collectCards();
    void flashCard(ComWharfBoatStateItem& card);
    bool cardsCollected_ = false;
    bool initialised_ = false;
    std::vector<ScopedConnection> whileAlive_;
};
