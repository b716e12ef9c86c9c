/*
 * Carries notifications from the code that makes a change to the code that reacts to it. Every
 * kind of change has a private Event owning the handler list, a public Sink that can only connect
 * to it, a trig_ function that runs the handlers, and a line in clearAll. The payload goes
 * straight from the trig_ call to the handlers and is not stored, so a late subscriber learns
 * nothing of earlier fires. All of it is static and takes no locks, so connecting, firing and
 * clearing belong on one thread.
 */
#pragma once

#include <string>

#include "framework/Event.h"

/// The game's event bus: one typed event per kind of change, fired synchronously.
///
/// Listeners are handed each event's sink and keep the connection as a member; it ends the
/// subscription when the listener goes (or on `disconnect`). Only the `trig_` operations fire,
/// and they are called by whoever owns the change (the controllers, the simulation, the panels).
///
///   ScopedConnection coinChanged_;                                              // a member
///   coinChanged_ = Events::Changed_coin.connect(this, &Pre_Home::onCoinChange);  // subscribe
///   coinChanged_.disconnect();                                // early end (else: when destroyed)
///   Events::trig_Changed_coin(-120.0);                                           // fire
///
/// Handlers bound to a component are skipped once the component is destroyed, so a behaviour
/// cannot be called after it is gone even if its connection outlived it.
struct Events {
  private:
    // These stay private so that outside code cannot reach trig or clear on an Event directly.
    // They must also stand above the sinks, because a static member's initializer can only name
    // members already declared. A new event needs its sink, its trig_ function and its clear line
    // as well; without the last, its subscribers would survive clearAll.
    static inline Event<> evt_Changed_islandList;
    static inline Event<> evt_Changed_boatNum;
    // Fired from inside a Changed_boatNum handler, Listener_Changed_boatNum, once the missing
    // boats have been made. Code that needs the new boats to exist subscribes here rather than to
    // Changed_boatNum.
    static inline Event<> evt_Changed_boatNum_later;
    static inline Event<> evt_Changed_boatState;
    static inline Event<> evt_Changed_skinList;
    static inline Event<> evt_Changed_currentSkin;
    static inline Event<> evt_Update_Skin;
    static inline Event<> evt_Changed_boatmannum;
    static inline Event<> evt_Changed_boatSpeed;
    static inline Event<> evt_Changed_boatmanSpeed;
    // The template arguments fix the handler's signature: a member function bound to this event
    // must return void and take exactly one int, or connect does not compile.
    static inline Event<int> evt_Changed_diamond;
    static inline Event<double> evt_Changed_coin;
    static inline Event<> evt_Changed_heroFragment;
    static inline Event<> evt_Changed_level;
    static inline Event<> evt_Changed_exp;
    static inline Event<> evt_Changed_dayAdNum;
    static inline Event<> evt_Changed_dayLevelUpCount;
    static inline Event<> evt_Changed_treeNumLv;
    static inline Event<> evt_Changed_workerNumLv;
    static inline Event<> evt_Changed_fruitPriceLv;
    static inline Event<> evt_Changed_stallLv;
    static inline Event<> evt_Changed_stallStar;
    static inline Event<> evt_Changed_heroNum;
    static inline Event<> evt_Changed_heroLevel;
    static inline Event<> evt_Changed_heroIsland;
    static inline Event<> evt_Changed_task;
    static inline Event<> evt_Changed_dayActive;
    static inline Event<> evt_Changed_language;
    static inline Event<> evt_AdAddPowCompleted;
    static inline Event<> evt_CongratulationGetPanelClose;
    static inline Event<> evt_AdBoxDispose;
    static inline Event<> evt_HeroSendPanel_Open;
    static inline Event<> evt_HeroSendPanel_Close;
    static inline Event<> evt_WorkerPutComplete;
    static inline Event<> evt_BoatArriveIsland;
    static inline Event<> evt_BoatmanPutBox;
    static inline Event<> evt_PanelAllClosed;
    // The text travels by reference through trig and Callback without being copied, so a handler
    // that needs it after returning must make its own copy.
    static inline Event<const std::string&> evt_TipLeftTop;
    static inline Event<int, int, double> evt_HeroBuffPropLeftTop;

  public:
    // A sink is just a pointer to its event, fixed at compile time, so copying one still leads to
    // the same handler list. The connection returned by connect has to be stored: a discarded one
    // is destroyed at the end of the statement and takes the subscription with it. Assigning a new
    // connection over a live one connects first and then ends the old one, which moves that
    // handler to the end of the firing order.
    static constexpr Sink<> Changed_islandList{evt_Changed_islandList};
    static constexpr Sink<> Changed_boatNum{evt_Changed_boatNum};
    static constexpr Sink<> Changed_boatNum_later{evt_Changed_boatNum_later};
    static constexpr Sink<> Changed_boatState{evt_Changed_boatState};
    static constexpr Sink<> Changed_skinList{evt_Changed_skinList};
    static constexpr Sink<> Changed_currentSkin{evt_Changed_currentSkin};
    static constexpr Sink<> Update_Skin{evt_Update_Skin};
    static constexpr Sink<> Changed_boatmannum{evt_Changed_boatmannum};
    static constexpr Sink<> Changed_boatSpeed{evt_Changed_boatSpeed};
    static constexpr Sink<> Changed_boatmanSpeed{evt_Changed_boatmanSpeed};
    static constexpr Sink<int> Changed_diamond{evt_Changed_diamond};
    // A lambda is held to a looser rule than a member function, since it only has to be callable
    // with a double. One that takes an int compiles and loses the fraction: -120.5 arrives as
    // -120.
    static constexpr Sink<double> Changed_coin{evt_Changed_coin};
    static constexpr Sink<> Changed_heroFragment{evt_Changed_heroFragment};
    static constexpr Sink<> Changed_level{evt_Changed_level};
    static constexpr Sink<> Changed_exp{evt_Changed_exp};
    static constexpr Sink<> Changed_dayAdNum{evt_Changed_dayAdNum};
    static constexpr Sink<> Changed_dayLevelUpCount{evt_Changed_dayLevelUpCount};
    static constexpr Sink<> Changed_treeNumLv{evt_Changed_treeNumLv};
    static constexpr Sink<> Changed_workerNumLv{evt_Changed_workerNumLv};
    static constexpr Sink<> Changed_fruitPriceLv{evt_Changed_fruitPriceLv};
    static constexpr Sink<> Changed_stallLv{evt_Changed_stallLv};
    static constexpr Sink<> Changed_stallStar{evt_Changed_stallStar};
    static constexpr Sink<> Changed_heroNum{evt_Changed_heroNum};
    static constexpr Sink<> Changed_heroLevel{evt_Changed_heroLevel};
    static constexpr Sink<> Changed_heroIsland{evt_Changed_heroIsland};
    static constexpr Sink<> Changed_task{evt_Changed_task};
    static constexpr Sink<> Changed_dayActive{evt_Changed_dayActive};
    static constexpr Sink<> Changed_language{evt_Changed_language};
    static constexpr Sink<> AdAddPowCompleted{evt_AdAddPowCompleted};
    static constexpr Sink<> CongratulationGetPanelClose{evt_CongratulationGetPanelClose};
    static constexpr Sink<> AdBoxDispose{evt_AdBoxDispose};
    static constexpr Sink<> HeroSendPanel_Open{evt_HeroSendPanel_Open};
    static constexpr Sink<> HeroSendPanel_Close{evt_HeroSendPanel_Close};
    static constexpr Sink<> WorkerPutComplete{evt_WorkerPutComplete};
    static constexpr Sink<> BoatArriveIsland{evt_BoatArriveIsland};
    static constexpr Sink<> BoatmanPutBox{evt_BoatmanPutBox};
    static constexpr Sink<> PanelAllClosed{evt_PanelAllClosed};
    static constexpr Sink<const std::string&> TipLeftTop{evt_TipLeftTop};
    static constexpr Sink<int, int, double> HeroBuffPropLeftTop{evt_HeroBuffPropLeftTop};

    // Each trig_ call returns only after its handlers have run, so the change itself must be
    // complete before the call. With no subscribers it does nothing. Nothing guards against
    // re-entry: a handler that fires its own event starts a nested round at once, and needs a
    // condition that ends the recursion.
    static void trig_Changed_islandList() { evt_Changed_islandList.trig(); }
    // Handlers run in the order connected, and the fixed listener fires Changed_boatNum_later from
    // within its turn. If A connects, then the fixed listener, then B, one call runs A, the boat
    // maker, all Changed_boatNum_later handlers, and only then B.
    static void trig_Changed_boatNum() { evt_Changed_boatNum.trig(); }
    static void trig_Changed_boatNum_later() { evt_Changed_boatNum_later.trig(); }
    static void trig_Changed_boatState() { evt_Changed_boatState.trig(); }
    static void trig_Changed_skinList() { evt_Changed_skinList.trig(); }
    static void trig_Changed_currentSkin() { evt_Changed_currentSkin.trig(); }
    static void trig_Update_Skin() { evt_Update_Skin.trig(); }
    static void trig_Changed_boatmannum() { evt_Changed_boatmannum.trig(); }
    static void trig_Changed_boatSpeed() { evt_Changed_boatSpeed.trig(); }
    static void trig_Changed_boatmanSpeed() { evt_Changed_boatmanSpeed.trig(); }
    // Every handler gets its own copy of the number, so changing the parameter in one does not
    // affect the next.
    static void trig_Changed_diamond(int num) { evt_Changed_diamond.trig(num); }
    static void trig_Changed_coin(double num) { evt_Changed_coin.trig(num); }
    static void trig_Changed_heroFragment() { evt_Changed_heroFragment.trig(); }
    static void trig_Changed_level() { evt_Changed_level.trig(); }
    static void trig_Changed_exp() { evt_Changed_exp.trig(); }
    static void trig_Changed_dayAdNum() { evt_Changed_dayAdNum.trig(); }
    static void trig_Changed_dayLevelUpCount() { evt_Changed_dayLevelUpCount.trig(); }
    static void trig_Changed_treeNumLv() { evt_Changed_treeNumLv.trig(); }
    static void trig_Changed_workerNumLv() { evt_Changed_workerNumLv.trig(); }
    static void trig_Changed_fruitPriceLv() { evt_Changed_fruitPriceLv.trig(); }
    static void trig_Changed_stallLv() { evt_Changed_stallLv.trig(); }
    static void trig_Changed_stallStar() { evt_Changed_stallStar.trig(); }
    static void trig_Changed_heroNum() { evt_Changed_heroNum.trig(); }
    static void trig_Changed_heroLevel() { evt_Changed_heroLevel.trig(); }
    static void trig_Changed_heroIsland() { evt_Changed_heroIsland.trig(); }
    static void trig_Changed_task() { evt_Changed_task.trig(); }
    static void trig_Changed_dayActive() { evt_Changed_dayActive.trig(); }
    static void trig_Changed_language() { evt_Changed_language.trig(); }
    static void trig_AdAddPowCompleted() { evt_AdAddPowCompleted.trig(); }
    static void trig_CongratulationGetPanelClose() { evt_CongratulationGetPanelClose.trig(); }
    static void trig_AdBoxDispose() { evt_AdBoxDispose.trig(); }
    static void trig_HeroSendPanel_Open() { evt_HeroSendPanel_Open.trig(); }
    static void trig_HeroSendPanel_Close() { evt_HeroSendPanel_Close.trig(); }
    static void trig_WorkerPutComplete() { evt_WorkerPutComplete.trig(); }
    static void trig_BoatArriveIsland() { evt_BoatArriveIsland.trig(); }
    static void trig_BoatmanPutBox() { evt_BoatmanPutBox.trig(); }
    static void trig_PanelAllClosed() { evt_PanelAllClosed.trig(); }
    // A temporary string is fine as the argument, because it lives until this call, and with it
    // every handler, has finished.
    static void trig_TipLeftTop(const std::string& content) { evt_TipLeftTop.trig(content); }
    // Handlers receive the values by position. The first two are both int, so swapping them would
    // still compile; keep this order in every handler.
    static void trig_HeroBuffPropLeftTop(int heroId, int propId, double propNum) {
        evt_HeroBuffPropLeftTop.trig(heroId, propId, propNum);
    }

    /// Ends every subscription of every event: a fresh session within one process.
    static void clearAll() {
        // Clearing runs no handlers, so the order of these lines does not matter. Each clear marks
        // its slots dead before replacing the list, which also stops a fire in progress: if the
        // second of three handlers calls clearAll, the third is skipped. Connections still held by
        // listeners then read as disconnected, and ending them later does nothing.
        evt_Changed_islandList.clear();
        // This ends the fixed listener's subscription too. Until EventListener::init runs again,
        // firing Changed_boatNum makes no boats and no longer leads to Changed_boatNum_later.
        evt_Changed_boatNum.clear();
        evt_Changed_boatNum_later.clear();
        evt_Changed_boatState.clear();
        evt_Changed_skinList.clear();
        evt_Changed_currentSkin.clear();
        evt_Update_Skin.clear();
        evt_Changed_boatmannum.clear();
        evt_Changed_boatSpeed.clear();
        evt_Changed_boatmanSpeed.clear();
        evt_Changed_diamond.clear();
        evt_Changed_coin.clear();
        evt_Changed_heroFragment.clear();
        evt_Changed_level.clear();
        evt_Changed_exp.clear();
        evt_Changed_dayAdNum.clear();
        evt_Changed_dayLevelUpCount.clear();
        evt_Changed_treeNumLv.clear();
        evt_Changed_workerNumLv.clear();
        evt_Changed_fruitPriceLv.clear();
        evt_Changed_stallLv.clear();
        evt_Changed_stallStar.clear();
        evt_Changed_heroNum.clear();
        evt_Changed_heroLevel.clear();
        evt_Changed_heroIsland.clear();
        evt_Changed_task.clear();
        evt_Changed_dayActive.clear();
        evt_Changed_language.clear();
        evt_AdAddPowCompleted.clear();
        evt_CongratulationGetPanelClose.clear();
        evt_AdBoxDispose.clear();
        evt_HeroSendPanel_Open.clear();
        evt_HeroSendPanel_Close.clear();
        evt_WorkerPutComplete.clear();
        evt_BoatArriveIsland.clear();
        evt_BoatmanPutBox.clear();
        evt_PanelAllClosed.clear();
        evt_TipLeftTop.clear();
        evt_HeroBuffPropLeftTop.clear();
    }
};
