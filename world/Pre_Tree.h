#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "world/WorldTypes.h"

class Pre_Island;

/// One fruit tree: grows its fruit on a countdown, reports ripeness to its island and owns the
/// hit positions (with complete worker routes) that workers are sent to.
class Pre_Tree final : public engine::Component {
    ENGINE_COMPONENT(Pre_Tree)
  public:
    using RoadPos = ::RoadPos;
    using HitPos = ::HitPos;
    static constexpr int frameUpdateRate = 5;

    engine::WeakRef<Pre_Island> isLand;
    bool isOpen = false;
    float cd = 0;
    float cdMax = 0;
    bool isFruitGrowUp = false;
    int fruitNum = 0;
    int fruitMaxNum = 0;
    int workerNum = 0;
    std::vector<HitPos> hitPosList;
    int updateCount = 0;

    // Display elements
    engine::WeakRef<engine::Node> fruit, Imgfruit, ImgfruitGrown, label, imgprogress, treelight, road;

    void showOpen();
    void showLock();
    void takeAwayFruit();
    int getEmptyHitPos() const;
    void setHitPosNotEmpty(int idx);
    void setHitPosEmpty(int idx);
    void hideFruit();
    /// Fruit a ripening would yield now (configuration, hero and fruit boost).
    int fruitCount() const;

    void read(const engine::SceneReader& reader) override;

  protected:
    void awake() override;
    void update(float dt) override;

  private:
    void startGrowUp();
    void growStep(float dt);
    void buildHitPositions();
    void recountWorkers();
    void showFruitLabel();
    float growSpeedFactor() const;
    float growTime() const;
};
