#pragma once

#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "framework/Event.h"
#include "ui/BasePanel.h"
#include "ui/island/IslandRowViews.h"
#include "ui/island/IslandUpgradeRules.h"

class Pre_Island;

/// One compact property of an expanded overview row: label, value and the one button that fits.
class Pre_IslandReviewAdditionItem : public engine::Component {
    ENGINE_COMPONENT(Pre_IslandReviewAdditionItem)
  public:
    engine::WeakRef<engine::Node> bgOpen, txtLabel, txtValue, btnUnlock, btnLevelUp, btnReset, btnBreach,
        maxMark;

    /// Hides every button and the max mark, then shows the view's button with `action` as its
    /// click (none when the view says the button is dead).
    void show(const IslandRowView& view, bool stallOpen, std::function<void()> action);
    void read(const engine::SceneReader& reader) override;

  protected:
    bool wantsUpdate() const override { return false; }
};

/// One island of the overview: name, picture, hero, the go or unlock part, and once expanded the
/// island's four properties.
class Pre_IslandReviewItem : public engine::Component {
    ENGINE_COMPONENT(Pre_IslandReviewItem)
  public:
    static constexpr float kCollapsedHeight = 250;
    static constexpr float kExpandedHeight = 600;

    engine::WeakRef<Pre_Island> island;
    bool minModel = true;
    engine::WeakRef<engine::Node> bgSmall, bgLarge, bgLocked, icon, txtName, txtDesc, heroPart, heroEmpty,
        heroFull, btnGo, btnUnlock, txtLimitLv, btnExpand, btnCollapse, redDot, props, stall, fruitPrice,
        workerNum, treeNum;

    void setIsland(Pre_Island& target);
    int islandId() const;
    float height() const { return minModel ? kCollapsedHeight : kExpandedHeight; }
    void read(const engine::SceneReader& reader) override;

  protected:
    void awake() override;
    bool wantsUpdate() const override { return false; }

  private:
    void showOpen(int id);
    void showLocked(int id, const Config::Island& row);
    void showProperties(int id);
    void tapUnlockIsland();
    void tapUpgrade(IslandUpgrade what);
    void tapStallReset();
    void tapFruitPriceReset();
};

/// The island overview: one row per island of the world; locked islands can be unlocked, open
/// ones expanded to their four properties.
class Pre_IslandReview : public BasePanel {
    ENGINE_COMPONENT(Pre_IslandReview)
  public:
    static inline engine::WeakRef<Pre_IslandReview> instance;

    std::string itemTemplate;
    engine::WeakRef<engine::Node> txtTitle, btnClose, scroll, content;

    void open() override;
    void close() override;
    void updateShow() override;
    void addEvent() override;
    void removeEvent() override;
    /// Closes the overview and opens the island panel on that island.
    void goIsland(Pre_Island& target);
    /// Expands that island's row and collapses every other.
    void showMax(int islandId);
    /// Expands the row of every open island (locked rows stay as they are).
    void expandAll();
    void collapse(int islandId);
    /// Places the rows top-down after a size change.
    void layoutRows();

    void read(const engine::SceneReader& reader) override;

  protected:
    void awake() override;
    void onDestroy() override;

  private:
    std::vector<engine::WeakRef<Pre_IslandReviewItem>> rows_;
    std::vector<ScopedConnection> subs_;
};
