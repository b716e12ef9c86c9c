#pragma once

#include <string>

#include "framework/Event.h"

/// The game's event bus: one typed event per kind of change, fired synchronously.
///
///   Events::Changed_coin.add(this, &Pre_Home::onCoinChange);     // subscribe
///   Events::Changed_coin.remove(this, &Pre_Home::onCoinChange);  // unsubscribe
///   Events::trig_Changed_coin(-120.0);                            // fire (or Changed_coin.trig)
///
/// Handlers bound to a component are skipped once the component is destroyed, so a behaviour that
/// forgets to unsubscribe cannot be called after it is gone.
struct Events {
    static inline Event<> Changed_islandList;
    static inline Event<> Changed_boatNum;
    static inline Event<> Changed_boatNum_later;
    static inline Event<> Changed_boatState;
    static inline Event<> Changed_skinList;
    static inline Event<> Changed_currentSkin;
    static inline Event<> Update_Skin;
    static inline Event<> Changed_boatmannum;
    static inline Event<> Changed_boatSpeed;
    static inline Event<> Changed_boatmanSpeed;
    static inline Event<int> Changed_diamond;
    static inline Event<double> Changed_coin;
    static inline Event<> Changed_heroFragment;
    static inline Event<> Changed_level;
    static inline Event<> Changed_exp;
    static inline Event<> Changed_dayAdNum;
    static inline Event<> Changed_dayLevelUpCount;
    static inline Event<> Changed_treeNumLv;
    static inline Event<> Changed_workerNumLv;
    static inline Event<> Changed_fruitPriceLv;
    static inline Event<> Changed_stallLv;
    static inline Event<> Changed_stallStar;
    static inline Event<> Changed_heroNum;
    static inline Event<> Changed_heroLevel;
    static inline Event<> Changed_heroIsland;
    static inline Event<> Changed_task;
    static inline Event<> Changed_dayActive;
    static inline Event<> Changed_language;
    static inline Event<> AdAddPowCompleted;
    static inline Event<> CongratulationGetPanelClose;
    static inline Event<> AdBoxDispose;
    static inline Event<> HeroSendPanel_Open;
    static inline Event<> HeroSendPanel_Close;
    static inline Event<> WorkerPutComplete;
    static inline Event<> BoatArriveIsland;
    static inline Event<> BoatmanPutBox;
    static inline Event<> PanelAllClosed;
    static inline Event<const std::string&> TipLeftTop;
    static inline Event<int, int, double> HeroBuffPropLeftTop;
    static void trig_Changed_islandList() { Changed_islandList.trig(); }
    static void trig_Changed_boatNum() { Changed_boatNum.trig(); }
    static void trig_Changed_boatNum_later() { Changed_boatNum_later.trig(); }
    static void trig_Changed_boatState() { Changed_boatState.trig(); }
    static void trig_Changed_skinList() { Changed_skinList.trig(); }
    static void trig_Changed_currentSkin() { Changed_currentSkin.trig(); }
    static void trig_Update_Skin() { Update_Skin.trig(); }
    static void trig_Changed_boatmannum() { Changed_boatmannum.trig(); }
    static void trig_Changed_boatSpeed() { Changed_boatSpeed.trig(); }
    static void trig_Changed_boatmanSpeed() { Changed_boatmanSpeed.trig(); }
    static void trig_Changed_diamond(int num) { Changed_diamond.trig(num); }
    static void trig_Changed_coin(double num) { Changed_coin.trig(num); }
    static void trig_Changed_heroFragment() { Changed_heroFragment.trig(); }
    static void trig_Changed_level() { Changed_level.trig(); }
    static void trig_Changed_exp() { Changed_exp.trig(); }
    static void trig_Changed_dayAdNum() { Changed_dayAdNum.trig(); }
    static void trig_Changed_dayLevelUpCount() { Changed_dayLevelUpCount.trig(); }
    static void trig_Changed_treeNumLv() { Changed_treeNumLv.trig(); }
    static void trig_Changed_workerNumLv() { Changed_workerNumLv.trig(); }
    static void trig_Changed_fruitPriceLv() { Changed_fruitPriceLv.trig(); }
    static void trig_Changed_stallLv() { Changed_stallLv.trig(); }
    static void trig_Changed_stallStar() { Changed_stallStar.trig(); }
    static void trig_Changed_heroNum() { Changed_heroNum.trig(); }
    static void trig_Changed_heroLevel() { Changed_heroLevel.trig(); }
    static void trig_Changed_heroIsland() { Changed_heroIsland.trig(); }
    static void trig_Changed_task() { Changed_task.trig(); }
    static void trig_Changed_dayActive() { Changed_dayActive.trig(); }
    static void trig_Changed_language() { Changed_language.trig(); }
    static void trig_AdAddPowCompleted() { AdAddPowCompleted.trig(); }
    static void trig_CongratulationGetPanelClose() { CongratulationGetPanelClose.trig(); }
    static void trig_AdBoxDispose() { AdBoxDispose.trig(); }
    static void trig_HeroSendPanel_Open() { HeroSendPanel_Open.trig(); }
    static void trig_HeroSendPanel_Close() { HeroSendPanel_Close.trig(); }
    static void trig_WorkerPutComplete() { WorkerPutComplete.trig(); }
    static void trig_BoatArriveIsland() { BoatArriveIsland.trig(); }
    static void trig_BoatmanPutBox() { BoatmanPutBox.trig(); }
    static void trig_PanelAllClosed() { PanelAllClosed.trig(); }
    static void trig_TipLeftTop(const std::string& content) { TipLeftTop.trig(content); }
    static void trig_HeroBuffPropLeftTop(int heroId, int propId, double propNum) {
        HeroBuffPropLeftTop.trig(heroId, propId, propNum);
    }

    /// Drops every handler of every event: a fresh start of the game within one process (tests).
    static void clearAll() {
        Changed_islandList.clear();
        Changed_boatNum.clear();
        Changed_boatNum_later.clear();
        Changed_boatState.clear();
        Changed_skinList.clear();
        Changed_currentSkin.clear();
        Update_Skin.clear();
        Changed_boatmannum.clear();
        Changed_boatSpeed.clear();
        Changed_boatmanSpeed.clear();
        Changed_diamond.clear();
        Changed_coin.clear();
        Changed_heroFragment.clear();
        Changed_level.clear();
        Changed_exp.clear();
        Changed_dayAdNum.clear();
        Changed_dayLevelUpCount.clear();
        Changed_treeNumLv.clear();
        Changed_workerNumLv.clear();
        Changed_fruitPriceLv.clear();
        Changed_stallLv.clear();
        Changed_stallStar.clear();
        Changed_heroNum.clear();
        Changed_heroLevel.clear();
        Changed_heroIsland.clear();
        Changed_task.clear();
        Changed_dayActive.clear();
        Changed_language.clear();
        AdAddPowCompleted.clear();
        CongratulationGetPanelClose.clear();
        AdBoxDispose.clear();
        HeroSendPanel_Open.clear();
        HeroSendPanel_Close.clear();
        WorkerPutComplete.clear();
        BoatArriveIsland.clear();
        BoatmanPutBox.clear();
        PanelAllClosed.clear();
        TipLeftTop.clear();
        HeroBuffPropLeftTop.clear();
    }
};
