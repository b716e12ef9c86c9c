#pragma once

#include <vector>

#include "data/DataEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "world/FigureAnimator.h"
#include "world/WorldTypes.h"

class Pre_Island;
class Pre_Tree;

/// One worker of an island: walks a hit position's route, knocks fruit down into its basket,
/// picks it up, puts the basket's coin into the island's box and walks back to rest.
class Pre_Worker final : public engine::Component {
    ENGINE_COMPONENT(Pre_Worker)
    ENGINE_CLONEABLE(Pre_Worker)
  public:
    engine::WeakRef<Pre_Island> island;
    engine::WeakRef<Pre_Tree> tree;
    int treePosIdx = -1;
    /// The hit position's own route (shared, owned by the tree) or the two-point birth route.
    const std::vector<RoadPos>* path = nullptr;
    int moveIdx = 0;
    float moveSpeed = 0;
    float hitNeedTm = 3;
    float hitLessTm = 0;
    WorkerState state = WorkerState::moving;
    int fruitNum = 0;
    double fruitCoin = 0;
    float preFootPrintCd = 0;

    engine::WeakRef<engine::Node> body, fullBasket1, fullBasket2, hitPro, barHit, txtHit, workerlight, phiz,
        pop_fruit, pop_box, pop_bed;
    /// Pick and put length when the template carries no animator.
    float pickSeconds = 0.6f;

    void StartWork(Pre_Tree& tree, int posIdx);
    void born();
    /// The end of a pick or put animation.
    void onPickEnd();
    const FigureAnimator& animator() const { return anim_; }

    void read(const engine::SceneReader& reader) override;

  protected:
    void awake() override;
    void update(float dt) override;

  private:
    void walk(float dt);
    void hitStep(float dt);
    void arriveNextPosition();
    void startHit();
    void startPick();
    void startPut();
    void putComplete();
    void onEndPosition();
    void showPhiz();
    void playAni(WorkerMoveFace face);
    void attachTo(const RoadPos& p);
    void showHitText(bool full);
    bool islandInView() const;

    std::vector<RoadPos> birthPath_;
    FigureAnimator anim_;
};
