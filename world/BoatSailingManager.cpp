/*
 * Keeps the fleet at its wanted size and sends boats off in turn. createMissingBoats fills the
 * run-time list, and OnTick walks that list to run cooldowns, find out whether the wharf is
 * occupied, start the boat whose turn it is and pass the turn on. The turn is held as a weak
 * reference between ticks, so a destroyed boat cannot be reached through it.
 */
#include "world/BoatSailingManager.h"

#include "data/Data.h"
#include "engine/platform/Log.h"
#include "framework/Events.h"
#include "framework/MainLoop.h"
#include "world/Pre_Boat.h"
#include "world/WorldAccess.h"
#include "world/WorldRegistry.h"

void BoatSailingManager::init() {
    MainLoop::addLoopAction(&BoatSailingManager::OnTick, tickCd, 1.f);
}

void BoatSailingManager::reset() {
    MainLoop::removeLoopAction(&BoatSailingManager::OnTick);
    currentWaitBoat_.reset();
}

Pre_Boat* BoatSailingManager::currentWaitBoat() {
    return currentWaitBoat_.get();
}

std::vector<Pre_Boat*> BoatSailingManager::boats() {
    std::vector<Pre_Boat*> out;
    // An entry whose component is gone yields null, fails the cast and is skipped.
    for (auto& c : Data::runTimeData.boatList)
        if (auto* b = dynamic_cast<Pre_Boat*>(c.get())) out.push_back(b);
    return out;
}

void BoatSailingManager::createMissingBoats() {
    engine::Node* layer = WorldRegistry::boatLayer();
    if (!layer) {
        engine::Log::error("BoatSailingManager: the scene has no boat layer");
        return;
    }
    auto& list = Data::runTimeData.boatList;
    while (static_cast<int>(list.size()) < Data::gameData.boatNum) {
        auto made = wv::instantiate(WorldRegistry::templatePath("Pre_Boat"), *layer);
        auto* boat = made ? made->getComponent<Pre_Boat>() : nullptr;
        if (!boat) {
            // An instance without the boat component is destroyed, so it does not stay behind in
            // the layer.
            if (made) made->destroy();
            return;  // logged by the loader; trying again would fail the same way
        }
        // OnTick starts boats in the Waiting state, so a new boat can take its turn without a
        // cooldown.
        boat->state = BoatState::Waiting;
        boat->hide();
        list.push_back(boat->handle());
    }
}

void BoatSailingManager::OnTick() {
    auto list = boats();
    if (list.empty()) return;
    if (!currentWaitBoat_) currentWaitBoat_ = list[0]->handleAs(list[0]);
    const bool noCd = WorldData::adBuff().boatNoCdLessTm > 0;
    bool wharfBusy = false;
    for (Pre_Boat* b : list) {
        if (b->state == BoatState::Cd) {
            // Reaching zero and becoming Waiting happen on separate ticks: with no added scale, a
            // cd of 1 goes to 0.45, then -0.1, and the third tick changes the state.
            if (b->cd > 0) {
                b->cd -= tickCd * (b->boatCdAddScale + 1);
                if (noCd) b->cd = 0;
            } else {
                b->state = BoatState::Waiting;
                Events::trig_Changed_boatState();
            }
        }
        // A moving boat with a negative stop index holds the wharf; one such boat blocks any start
        // this tick.
        if (b->state == BoatState::Moving && b->currentStopIslandIdx < 0) wharfBusy = true;
    }
    Pre_Boat* wait = currentWaitBoat_.get();
    if (!wait) return;
    if (!wharfBusy && wait->state == BoatState::Waiting) wait->startSailing();
    // The turn moves on once the boat is really under way. The modulo wraps the list: after index
    // 2 of three boats comes index 0.
    if (wait->state == BoatState::Moving) {
        std::size_t i = 0;
        while (i < list.size() && list[i] != wait) ++i;
        Pre_Boat* next = list[(i + 1) % list.size()];
        currentWaitBoat_ = next->handleAs(next);
    }
    wait = currentWaitBoat_.get();
    if (wait && wait->state == BoatState::Cd) {
        // A cooling boat would hold up the others, so the first waiting one in list order takes
        // the turn and can start on the next tick. If none waits, the turn stays put.
        for (Pre_Boat* b : list)
            if (b->state == BoatState::Waiting) {
                currentWaitBoat_ = b->handleAs(b);
                break;
            }
    }
}
