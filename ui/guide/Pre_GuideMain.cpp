/*
 * Leads through the first island's opening, worker, boat and panel. A step moves on in one of
 * three ways: by the base class's countdown and taps, by the hand action in onHandAction, or by a
 * world event when a worker or boatman is done. The skip button and the last row both end in
 * finish, which restores what was hidden, makes sure the first island is open, saves, and hands
 * over to the hero guide.
 */
#include "ui/guide/Pre_GuideMain.h"

#include "config/Config.h"
#include "data/Data.h"
#include "data/GameDataCtrl.h"
#include "data/GuideStep.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "framework/Events.h"
#include "framework/GameServices.h"
#include "ui/BasePanel.h"
#include "ui/Panels.h"
#include "ui/guide/Com_GuideItem.h"
#include "ui/guide/GuideFind.h"
#include "ui/guide/Pre_GuideHero.h"
#include "world/FocusView.h"
#include "world/Pre_Island.h"
#include "world/Pre_Tree.h"
#include "world/Pre_Worker.h"
#include "world/WorldAccess.h"
#include "world/WorldEffects.h"
#include "world/WorldHooks.h"
#include "world/WorldRegistry.h"

namespace {

constexpr const char* kTemplate = "templates/ui/Pre_GuideMain";
constexpr float kActionPause = 0.5f;

engine::WeakRef<Pre_GuideMain>& currentGuide() {
    static engine::WeakRef<Pre_GuideMain> guide;
    return guide;
}

Pre_Island* firstIsland() {
    return WorldRegistry::island(0);
}

/// A mark of the second island's lock view ("levelLimit", "unlockRoot").
void showSecondIslandMark(const char* mark, bool visible) {
    Pre_Island* second = WorldRegistry::island(1);
    // Either the island or its lock view may be absent, and the mark is then left alone.
    if (!second || !second->Pre_Lock) return;
    if (engine::Node* n = second->Pre_Lock.get()->find(mark)) n->setActive(visible);
}

FocusView* focus() {
    return FocusView::instance();
}

}  // namespace

Pre_GuideMain* Pre_GuideMain::create() {
    engine::Node* layer = guide_find::guideLayer();
    if (!layer || !Config::data || Config::data->Guide.empty()) return nullptr;
    auto made = wv::instantiate(kTemplate, *layer);
    auto* guide = made ? made->getComponent<Pre_GuideMain>() : nullptr;
    if (!guide) {
        if (made) made->destroy();
        return nullptr;
    }
    // Recorded before open, so current() already finds the guide while its first step starts.
    currentGuide() = guide->handleAs(guide);
    guide->open();
    return guide;
}

Pre_GuideMain* Pre_GuideMain::current() {
    return currentGuide().get();
}

void Pre_GuideMain::open() {
    // Starts from the first row whatever step the record holds. front() needs a filled table,
    // which create has checked.
    begin(Config::data->Guide.front());
    showStep();
}

void Pre_GuideMain::start() {
    // The base class connects the background and hand taps; without this call only the skip button
    // would respond.
    Pre_GuideBase::start();
    auto self = handleAs(this);
    world_ui::onClick(btnSkip, [self] {
        if (auto* g = self.get()) g->finish();
    });
    workerPut_ = Events::WorkerPutComplete.connect(this, &Pre_GuideMain::onWorkerPutComplete);
    boatArrive_ = Events::BoatArriveIsland.connect(this, &Pre_GuideMain::onBoatArriveIsland);
    boatmanPut_ = Events::BoatmanPutBox.connect(this, &Pre_GuideMain::onBoatmanPutBox);
    showHomeExtras(false);
    later(0, [] { showSecondIslandMark("levelLimit", false); });
}

void Pre_GuideMain::onDestroy() {
    if (currentGuide().get() == this) currentGuide() = {};
}

void Pre_GuideMain::showHomeExtras(bool visible) {
    engine::Node& root = scene().root();
    // Names that aren't found in the scene are passed over.
    for (const char* name : {guide_find::kHomeBottom, guide_find::kHomeSign, guide_find::kHomeMiniGame})
        if (engine::Node* n = guide_find::named(root, name)) n->setActive(visible);
}

bool Pre_GuideMain::isLastRow() const {
    if (step >= GuideStep::kMainLast) return true;
    const Config::Guide* next = Config::Guide::get(stepId + 1);
    // The guides share one table, so a missing next row or one past the main range marks the end.
    return !next || next->step > GuideStep::kMainRunningMax;
}

bool Pre_GuideMain::showsRowOnEnter(int enteredStep) const {
    // Nothing is shown on entering the boat step; the boat events carry it on.
    return enteredStep != GuideStep::kFirstBoat;
}

void Pre_GuideMain::onStepStart(int newStep) {
    if (newStep != GuideStep::kFirstWorker) return;
    Pre_Island* island = firstIsland();
    if (!island) return;
    if (!island->treeList.empty())
        if (Pre_Tree* tree = island->treeList.front().get()) tree->cd = 0;
    wv::show(island->btn_dispatchWorker, true);
}

void Pre_GuideMain::onHandAction(int currentStep) {
    Pre_Island* island = firstIsland();
    switch (currentStep) {
        case GuideStep::kUnlockIsland: {
            // A guide begun again after a restart may find the island already open; the cost must
            // not be paid twice.
            if (island && !island->isOpen()) {
                if (const auto* row = Config::Island::get(island->id))
                    GameDataCtrl::payCost(row->unlockCosts, 1);
                IslandData data;
                data.id = island->id;
                GameDataCtrl::openIsland(data);
                world_hooks::sound("playIslandOpen");
            }
            hideDialogAndHand();
            showSecondIslandMark("unlockRoot", false);
            if (island && focus()) focus()->focusIsland(island->id);
            // The background takes no taps during the pause and is switched on again just before
            // the next row shows.
            setBackgroundEnabled(false);
            later(kActionPause, [this] {
                setBackgroundEnabled(true);
                nextStep();
            });
            break;
        }
        case GuideStep::kFirstWorker:
            // There is no nextStep here: the step lasts until onWorkerPutComplete reports that the
            // worker is done.
            if (island) island->dispatchWorkerToTree();
            hideDialogAndHand();
            break;
        case GuideStep::kIslandPanel: {
            hideDialogAndHand();
            if (island) {
                // The hook may be unset, in which case no panel is opened from here.
                if (auto& openPanel = WorldHooks::instance().openIslandLevelUp) openPanel(*island);
                if (BasePanel* panel = Panels::find(guide_find::kIslandPanel))
                    islandPanel = panel->node().handle();
            }
            // guideLayer can fall back to the panel layer, so the guide goes to the end of its
            // siblings again once the panel is open.
            node().setAsLastSibling();
            later(kActionPause, [this] { nextStep(); });
            break;
        }
        case GuideStep::kBuyFruitPrice:
            // If the panel is gone, the press is left out and the guide still moves on.
            if (engine::Node* panel = islandPanel.get())
                guide_find::click(*panel, guide_find::kFruitPriceLevelUp);
            hideDialogAndHand();
            setBackgroundEnabled(false);
            later(kActionPause, [this] {
                setBackgroundEnabled(true);
                nextStep();
            });
            break;
        case GuideStep::kClosePanel:
            if (engine::Node* panel = islandPanel.get()) guide_find::click(*panel, guide_find::kPanelClose);
            nextStep();
            break;
        default:
            nextStep();
            break;
    }
}

void Pre_GuideMain::onWorkerPutComplete() {
    // The step is checked before disconnecting, so an event that comes too early doesn't use up
    // the connection. After that one event, workers in normal play no longer move the guide.
    if (step != GuideStep::kFirstWorker) return;
    workerPut_.disconnect();
    nextStep();
}

void Pre_GuideMain::onBoatArriveIsland() {
    if (step != GuideStep::kFirstBoat) return;
    boatArrive_.disconnect();
    // Arrival only turns the view to the island; the step goes on until the boatman has put down
    // the box.
    if (Pre_Island* island = firstIsland(); island && focus()) focus()->focusIsland(island->id);
}

void Pre_GuideMain::onBoatmanPutBox() {
    if (step != GuideStep::kFirstBoat) return;
    boatmanPut_.disconnect();
    // Releases the focus taken when the boat arrived.
    if (focus()) focus()->cancelFoucs();
    showSecondIslandMark("levelLimit", false);
    nextStep();
}

void Pre_GuideMain::finish() {
    // The skip button, the last row and the final touch all lead here, and the cost and the hero
    // guide must come only once.
    if (finished_) return;
    finished_ = true;
    Data::userData.guide = GuideStep::kMainFinished;
    stopTweens();
    showHomeExtras(true);
    showSecondIslandMark("levelLimit", true);
    showSecondIslandMark("unlockRoot", true);
    Pre_Island* island = firstIsland();
    // Skipping before the unlock step leaves no island open, so the cost is paid and the island
    // opened here as the hand tap would have done.
    if (Data::gameData.islandList.empty() && island) {
        if (const auto* row = Config::Island::get(island->id)) GameDataCtrl::payCost(row->unlockCosts, 1);
        IslandData data;
        data.id = island->id;
        GameDataCtrl::openIsland(data);
    }
    // Saved after the island is opened, so a record that says the guide is finished also comes
    // with its island.
    Data::saveUserData(false);
    Data::saveGameData(false);
    if (focus()) focus()->cancelFoucs();
    // Must follow the change of the guide value above, because the hero guide turns exactly that
    // value into its own first step.
    if (engine::Node* layer = guide_find::guideLayer()) Pre_GuideHero::create(*layer);
    // Fruit that ripened during the guide waits for a worker: from now on the player sends them.
    if (island && island->isOpen()) {
        // With 1 of 2 workers busy and a tree waiting, the button shows; with both busy it is left
        // as it is.
        if (island->workingManCount < island->workerNum && !island->tobePickTree.empty())
            wv::show(island->btn_dispatchWorker, true);
        if (!island->workingWorkerList.empty())
            if (Pre_Worker* worker = island->workingWorkerList.front().get())
                for (auto* bubble : {&worker->pop_fruit, &worker->pop_box, &worker->pop_bed})
                    wv::show(*bubble, false);
    }
    node().destroy();
}
