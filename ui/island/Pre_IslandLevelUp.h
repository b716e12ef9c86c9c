#pragma once

#include <vector>

#include "engine/core/Node.h"
#include "framework/Event.h"
#include "ui/BasePanel.h"
#include "ui/island/IslandUpgradeRules.h"

class Pre_Island;
class Pre_IslandLvItem;

/// The island panel: slides up for one open island with its stall, fruit price, worker and tree
/// rows and its hero, and steps left and right through the open islands.
class Pre_IslandLevelUp : public BasePanel {
    ENGINE_COMPONENT(Pre_IslandLevelUp)
  public:
    static inline engine::WeakRef<Pre_IslandLevelUp> instance;

    engine::WeakRef<Pre_Island> island;
    engine::WeakRef<engine::Node> txtTitle, btnClose, btnLeft, btnRight, stallIcon, stars, txtStallLabel,
        txtStallValue, stallBar, btnStallUnlock, btnStallLevelUp, btnStallReset, stallMax, fruitPrice,
        workerNum, treeNum, heroPart;

    void setIsland(Pre_Island& target);
    int islandId() const;

    void open() override;
    void close() override;
    void closeFromOut() { close(); }
    void updateShow() override;
    void addEvent() override;
    void removeEvent() override;

    void updateStall();
    void updateHero();
    void setStars(int count);
    void onClickLeft();
    void onClickRight();

    /// The congratulation image offset of the stall, per island.
    static engine::Vec2 stallCongratulationOffset(int islandId);

    void read(const engine::SceneReader& reader) override;

  protected:
    void awake() override;
    void onDestroy() override;

  private:
    void tapUpgrade(IslandUpgrade what);
    void tapStallReset();
    void tapFruitPriceReset();
    void succeeded(IslandUpgrade what, bool withSound);
    void stallCongratulation(int pictureIndex);
    void openHero();
    void destroyAndOpenBoatPanel();
    void focus();
    Pre_IslandLvItem* row(const engine::WeakRef<engine::Node>& node) const;

    std::vector<ScopedConnection> subs_;
};
