#pragma once

#include <map>
#include <vector>

#include "data/DataEnums.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "framework/Event.h"
#include "world/WorldTypes.h"

class Pre_Boatman;
class Pre_Island;

/// One boat: sails the shared route from the wharf past every island, stops at open islands
/// while its boatmen carry box entries aboard (each paid on delivery), then cools down.
class Pre_Boat final : public engine::Component {
    ENGINE_COMPONENT(Pre_Boat)
  public:
    using BoatmanActionItem = ::BoatmanActionItem;

    BoatState state = BoatState::Waiting;
    float cd = 0;
    int currentRoadIndex = 0;
    int currentStopIslandIdx = 0;
    engine::WeakRef<Pre_Island> currentIsland;
    int currentIslandBoxNum = 0;
    float stopLessTm = 0;
    float boatmanGoLessTm = 0;
    float boatSpeedAddScale = 0, boatmanSpeedAddScale = 0, boxPriceAddScale = 0, boatCdAddScale = 0;
    int boatmanAddNum = 0;
    std::vector<engine::WeakRef<Pre_Boatman>> workingBoatmanList;
    std::map<int, bool> boatmanPosFreeDic;
    std::map<int, std::vector<BoatmanActionItem>> islandBoatmanPosDic;
    float positionY = 0;
    bool timeLessSounded = false;
    engine::WeakRef<engine::Node> boatLevelUpAni;

    engine::WeakRef<engine::Node> bar, imgBar, txtTm, imgalarm, naozhong, aniMove, aniRun, skinList,
        islandBoxList, boatManLayer, boatManUpLayer, boatAniPos, boadRoot;

    void startSailing();
    void arriveStopPoint();
    void startFromIsland();
    void onEndPosition();
    void boatmanGo();
    void boatmanFinishWork(Pre_Boatman& man);
    void onBoatManPutBox();
    bool isBoatmanPosFree(int idx) const;
    void setBoatmanPosBusy(int idx);
    void setBoatmanPosFree(int idx);
    const std::vector<BoatmanActionItem>& getIslandBoatmanActionList(int islandIdx);
    void hide();
    void setBoadFace(float angle);
    void readSkinBonuses();
    void showCurrentSkin();
    /// Boatmen this boat may have out at once (level plus skins).
    int boatmanLimit() const;
    /// This boat's place in the run-time boat list (creation order); -1 when not listed.
    int boatIndex() const;

    void read(const engine::SceneReader& reader) override;

  protected:
    void awake() override;
    void update(float dt) override;

  private:
    void sail(float dt);
    void atStop(float dt);
    void setBarColor(engine::Color c);
    void onLevelUpEvent();

    std::vector<ScopedConnection> whileAlive_;
};
