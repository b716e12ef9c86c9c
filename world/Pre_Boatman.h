#pragma once

#include <vector>

#include "data/DataEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "world/FigureAnimator.h"
#include "world/WorldTypes.h"

class Pre_Boat;
class Pre_Island;

/// One boatman trip: walks in file from the boat to the island's box, takes the oldest entry,
/// carries it aboard and sells it there; turns back or hurries when the stop runs out.
class Pre_Boatman final : public engine::Component {
    ENGINE_COMPONENT(Pre_Boatman)
    ENGINE_CLONEABLE(Pre_Boatman)
  public:
    engine::WeakRef<Pre_Boat> boat;
    engine::WeakRef<Pre_Island> island;
    std::vector<BoatmanActionItem> actionList;
    int actionIdx = 0;
    bool moveing = false;
    float moveSpeed = 0;
    double coin = 0;
    bool isWaitTakeBox = false;
    BoatmanAction takeBoxFace = BoatmanAction::TakeBack;
    bool takedBox = false;
    bool isBacking = false;
    float phizShowTimer = 0.3f, phizHideTimer = 2;
    float preFootPrintCd = 0;

    engine::WeakRef<engine::Node> body, phiz, boxImg1, boxImg2, boatManbtnAuto;
    float takeSeconds = 0.5f;

    void startWork(Pre_Boat& boat, Pre_Island& island);
    void timeLess(float tm);
    void playAni(BoatmanAction action);
    /// The animator state `playAni` plays for an action, and whether the figure is mirrored.
    static const char* clipFor(BoatmanAction action, bool backing, bool carrying);
    static bool clipMirrored(BoatmanAction action);
    void onTakeComplete();
    const FigureAnimator& animator() const { return anim_; }

    void read(const engine::SceneReader& reader) override;

  protected:
    void awake() override;
    void update(float dt) override;

  private:
    void walk(float dt);
    void arriveNextPosition();
    void tryTakeBox();
    void sell(const BoatmanActionItem& p);
    void onEndPosition();
    void attachTo(const BoatmanActionItem& p);
    float remainingRouteLength() const;

    FigureAnimator anim_;
    bool takeListening_ = false;
    bool waitingForBerth_ = false;  // showing the idle clip until the place ahead is free
};
