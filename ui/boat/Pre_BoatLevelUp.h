#pragma once

#include <vector>

#include "data/DataEnums.h"
#include "engine/core/Node.h"
#include "framework/Event.h"
#include "ui/BasePanel.h"

/// One boat slot of the fleet panel: an owned boat with its state and rest countdown, the next boat
/// to buy, or a locked slot.
class Pre_boatStateItem : public engine::Component {
    ENGINE_COMPONENT(Pre_boatStateItem)
  public:
    int boatIdx = 0;
    engine::WeakRef<engine::Node> icon, restMask, markMoving, markWaiting, markResting, btnBuy, coinMark,
        lock;

    void hideMarks();
    void read(const engine::SceneReader& reader) override;

  protected:
    bool wantsUpdate() const override { return false; }
};

/// One fleet property row: value, bar, max mark and level-up button.
class Pre_boatLvItem : public engine::Component {
    ENGINE_COMPONENT(Pre_boatLvItem)
  public:
    engine::WeakRef<engine::Node> txtValue, bar, maxMark, btnLevelUp;
    void read(const engine::SceneReader& reader) override;

  protected:
    bool wantsUpdate() const override { return false; }
};

/// The fleet panel: boat slots, the three fleet properties, the wharf's hero and the way to the
/// skins; left and right lead to the last open island and the first island.
class Pre_BoatLevelUp : public BasePanel {
    ENGINE_COMPONENT(Pre_BoatLevelUp)
  public:
    static inline engine::WeakRef<Pre_BoatLevelUp> instance;
    static constexpr float kCountdownInterval = 1.0f;

    engine::WeakRef<engine::Node> txtTitle, btnClose, btnLeft, btnRight, slots, boatSpeed, boatmanNum,
        boatmanSpeed, heroPart, btnSkin;

    void open() override;
    void close() override;
    void updateShow() override;
    void addEvent() override;
    void removeEvent() override;

    void updateSlots();
    void updateRow(BoatProperty property);
    void updateHero();
    void updateBoatPictures();
    /// Every second: the resting boats' masks shrink with their remaining rest.
    void updateCountdown();

    void read(const engine::SceneReader& reader) override;

  protected:
    void awake() override;
    void onDestroy() override;

  private:
    std::vector<Pre_boatStateItem*> slotItems() const;
    Pre_boatLvItem* row(BoatProperty property) const;
    void tapBuy(int slot);
    void tapUpgrade(BoatProperty property);
    void openHero();
    void openSkins();
    void toIsland(int index);

    std::vector<ScopedConnection> subs_;
    bool countdownOn_ = false;
};
