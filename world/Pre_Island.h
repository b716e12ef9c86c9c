#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "config/ConfigTypes.h"
#include "data/GameData.h"
#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "framework/Event.h"
#include "world/BoxEntries.h"

class Pre_Tree;
class Pre_Worker;

/// One island of the world map: its trees and workers, the numbers its levels and hero give,
/// the dispatch of idle workers to ripe trees, and its box of coin entries waiting for boatmen.
/// Also the locked look with the unlock buttons, the stall, and the hero, awards and tips.
class Pre_Island final : public engine::Component {
    ENGINE_COMPONENT(Pre_Island)
  public:
    int id = 1;
    std::vector<engine::WeakRef<Pre_Tree>> treeList;
    int treeNum = 0;
    int workerNum = 0;
    int workingManCount = 0;
    std::vector<engine::WeakRef<Pre_Worker>> freeWorkerList, workingWorkerList;
    std::vector<engine::WeakRef<Pre_Tree>> tobePickTree;
    bool dispatching = false;
    float dispatchCd = 0;
    BoxEntries boxList;
    double fruitPrice = 0;
    float stallAddValue = 0;
    int workerFruitMax = 0;
    float fruitGrowUpAddSpeed = 0;
    float workerMoveSpeedAdd = 0;
    std::array<float, 2> boxSellRateAdd{0, 0};
    float btn_dispatchWorker_showCount = 0;
    int boardWorkerFreeNum = 0;
    bool inView = true;
    float panelResolution = 1;
    /// `preStallStar` before anything was shown, and with no stall built.
    static constexpr int kStallNotShown = -999;
    static constexpr int kNoStall = -1;
    int preStallStar = kStallNotShown;

    // Hero, awards and tips
    std::optional<HeroData> hero;
    float intervalAwardTm = -1;
    float tempHeroLessTm = 0;
    int heroId_openSend = -1;
    bool showToolTip = false, showAlreadyTip = false;
    bool needLeftTopTip_fruitGrown = true;
    bool openTipAble = true, closeTipAble = false;

    // Scene elements
    engine::WeakRef<engine::Node> Pre_Lock, Home, Box, Stall, noStall, stallList, Pre_Dianyuan, HeroSendAni;
    engine::WeakRef<engine::Node> btn_dispatchWorker, btn_dispatchWorkerInner, btnAuto, btnBoard, txtBoard,
        redDot, tip, btnPanel, bg, heroContent, RoadPre, RoadLast, trees, roads, workerLayer;

    /// The saved record while open (looked up by id so the list may grow safely); none while locked.
    IslandData* islandData() const;
    bool isOpen() const { return opened_; }
    /// Index of this island in the scene's island list (-1 when it is not listed).
    int sceneIndex() const;

    void showOpen(const IslandData& data, bool ani);
    void showLock();
    void putFruit(double coin);
    double takeAwayBox();
    void fruitGrowUp(Pre_Tree& tree);
    void fruitClear(Pre_Tree& tree);
    void workerJobsDone(Pre_Worker& worker);
    void dispatchWorkerToTree();
    void updateInView();
    void updateUnlockBtn();
    void onClickUnlockIsland();
    void onClicUnlockIslandAd();

    // Hero, awards and tips
    void updateHero(bool showTemp);
    void showHeroIcon();
    void intervalAward();
    void tipLeftTop();
    void onClickBoard();
    /// A touch began somewhere (closes the board tip when it may).
    void onTouchBegan();

    void updateAllValue();
    void updateAllHero();
    void updateWorkerNum();
    double boxSum() const;
    /// Idle workers made so far plus the ones out: the island's worker count as created.
    int createdWorkerCount() const {
        return static_cast<int>(freeWorkerList.size() + workingWorkerList.size());
    }

    void read(const engine::SceneReader& reader) override;

  protected:
    void awake() override;
    void update(float dt) override;

  private:
    void dispatchOnce();
    int workerCountAtLevel() const;
    void showDispatchButtonIfNeeded();
    void heroCallOut();
    void updateStallShow();
    /// The built stall with only the list child of `star` shown.
    void showStallStar(int star);
    void buildAni();
    void updateBoxState();
    void setBoardText();
    void onIslandListChagne();
    void onCoinChanged(double num);
    void onDiamondChanged(int num);
    void onHeroSendOpen();
    void onHeroSendClose();
    void subscribeOpenEvents();
    void openWithoutCharge(float scale);
    /// What an unlock does once it may go ahead; `charge` says whether the price is still to pay
    /// (false after the coin shortfall panel took diamonds for it).
    using UnlockAction = std::function<void(const engine::WeakRef<Pre_Island>& self, bool charge)>;
    /// Both unlock buttons: the order and level checks, then `unlock` at once when the price at
    /// `scale` is affordable, else the shortfall panels (their completion runs `unlock` uncharged).
    void tryUnlock(float scale, const UnlockAction& unlock);
    Pre_Worker* makeWorker();
    void fruitGrownTip();
    void tempHeroCountdown(float dt);
    bool isFirstSceneIsland() const;
    std::string localizedName() const;
    void wireButtons();
    void showCost(engine::Node& button, const Config::Island& row, float scale);

    bool opened_ = false;
    bool lockShown_ = false;
    bool touchWasDown_ = true;
    std::vector<ScopedConnection> whileAlive_, whileOpen_;
    ScopedConnection islandListChanged_;  // while locked
    ScopedConnection stallChangePending_;
};
