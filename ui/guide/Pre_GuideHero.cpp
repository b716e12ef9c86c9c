/*
 * Runs the hero guide as a hidden wait with short appearances. startWait picks the row for the
 * recorded step and listens for the moment all panels are closed; that event or a world hook leads
 * to showGuideStep, which checks the conditions again before the row appears. Owning a hero ends
 * the guide at whichever of these points it is noticed. A static weak reference holds the running
 * guide, and the world hooks reach it through instance().
 */
#include "ui/guide/Pre_GuideHero.h"

#include "config/Config.h"
#include "data/Data.h"
#include "data/GuideStep.h"
#include "framework/Events.h"
#include "ui/guide/Com_GuideItem.h"
#include "ui/guide/OpenPanels.h"
#include "world/FocusView.h"
#include "world/Pre_Island.h"
#include "world/WorldAccess.h"
#include "world/WorldHooks.h"
#include "world/WorldRegistry.h"

namespace {

constexpr const char* kTemplate = "templates/ui/Pre_GuideHero";

engine::WeakRef<Pre_GuideHero>& heroGuide() {
    static engine::WeakRef<Pre_GuideHero> guide;
    return guide;
}

bool ownsHero() {
    return !Data::gameData.heroList.empty();
}

const Config::Guide* firstRowOfStep(int step) {
    if (!Config::data) return nullptr;
    for (const Config::Guide& row : Config::data->Guide)
        if (row.step == step) return &row;
    return nullptr;
}

Pre_Island* firstIsland() {
    return WorldRegistry::island(0);
}

}  // namespace

Pre_GuideHero* Pre_GuideHero::create(engine::Node& layer) {
    if (Data::userData.guide > GuideStep::kHeroRunningMax) return nullptr;
    auto made = wv::instantiate(kTemplate, layer);
    auto* guide = made ? made->getComponent<Pre_GuideHero>() : nullptr;
    if (!guide) {
        if (made) made->destroy();
        return nullptr;
    }
    guide->startWait();
    // startWait completes at once if a hero is owned, and the node is then already being
    // destroyed, so the caller gets null.
    return guide->completed_ ? nullptr : guide;
}

Pre_GuideHero* Pre_GuideHero::instance() {
    return heroGuide().get();
}

void Pre_GuideHero::startWait() {
    if (ownsHero()) {
        completeGuide();
        return;
    }
    // Only the value left by the main guide is moved on; a later one, such as the lent hero's step
    // after a restart, is kept and resumed.
    if (Data::userData.guide == GuideStep::kMainFinished) Data::userData.guide = GuideStep::kHeroWaitPop;
    if (const Config::Guide* first = firstRowOfStep(Data::userData.guide)) {
        stepId = first->id;
        step = first->step;
    }
    stepIdx = 0;
    heroGuide() = handleAs(this);
    setShown(false);
    panelsClosed_ = Events::PanelAllClosed.connect(this, &Pre_GuideHero::onPanelAllClosed);
}

void Pre_GuideHero::setShown(bool shown) {
    // The guide's node stays active so that it keeps its update (countdown, final touch).
    wv::show(bg, shown);
    if (!shown) hideDialogAndHand();
}

void Pre_GuideHero::onPanelAllClosed() {
    if (step == GuideStep::kHeroWaitPop) {
        Pre_Island* island = firstIsland();
        // Until the button has popped up often enough, closing panels has no effect and the wait
        // goes on.
        if (island && island->btn_dispatchWorker_showCount >=
                          static_cast<float>(Config::Const::data().guideHeroNeedPopCount))
            showGuideStep();
    } else if (step == GuideStep::kHeroTempHero) {
        Pre_Island* island = firstIsland();
        if (island && island->tempHeroLessTm <= 0) {
            panelsClosed_.disconnect();
            showGuideStep();
        }
    }
}

void Pre_GuideHero::showGuideStep() {
    if (completed_) return;
    // A hero may have been gained since the wait began.
    if (ownsHero()) {
        completeGuide();
        return;
    }
    // Only the first row of a step is held back by open panels; later rows follow on directly.
    if ((step == GuideStep::kHeroWaitPop || step == GuideStep::kHeroTempHero) && stepIdx == 0 &&
        ui_panels::openCount() >= 1)
        return;  // the next PanelAllClosed tries again
    if (step == GuideStep::kHeroWaitPop && stepIdx == 0)
        if (Pre_Island* island = firstIsland(); island && FocusView::instance())
            FocusView::instance()->focusIsland(island->id);
    node().setAsLastSibling();
    setShown(true);
    showStep();
}

bool Pre_GuideHero::isLastRow() const {
    // Every row of this step counts as last, so moving on from the first one shown completes the
    // guide.
    return step == GuideStep::kHeroTempHero;
}

bool Pre_GuideHero::showsRowOnEnter(int enteredStep) const {
    // The guide enters this step silently; its row comes up only after the lent hero's time has
    // run out.
    return enteredStep != GuideStep::kHeroTempHero;
}

void Pre_GuideHero::onStepStart(int newStep) {
    if (newStep != GuideStep::kHeroTempHero) return;
    setShown(false);
    if (Pre_Island* island = firstIsland()) {
        island->updateHero(true);
        island->showHeroIcon();
    }
    if (FocusView::instance()) FocusView::instance()->cancelFoucs();
}

void Pre_GuideHero::completeGuide() {
    if (completed_) return;
    // Set before the cleanup, so a second call from a hook or the last row returns at once and
    // nothing is saved twice.
    completed_ = true;
    panelsClosed_.disconnect();
    Data::userData.guide = GuideStep::kAllFinished;
    stopTweens();
    Data::saveUserData(false);
    Data::saveGameData(false);
    // Cleared before the node is destroyed, so instance() gives null right away. The comparison
    // keeps a guide from wiping a reference to another one.
    if (heroGuide().get() == this) heroGuide() = {};
    node().destroy();
}

void Pre_GuideHero::onDestroy() {
    // Covers a node that is destroyed without the guide being completed.
    if (heroGuide().get() == this) heroGuide() = {};
}

void installGuideWorldHooks() {
    auto& hooks = WorldHooks::instance();
    // Each hook looks the guide up when called, so the hooks can be installed before any guide
    // exists and outlast it.
    hooks.guideHeroRunning = [] { return Pre_GuideHero::instance() != nullptr; };
    hooks.guideHeroShowStep = [] {
        if (auto* guide = Pre_GuideHero::instance()) guide->showGuideStep();
    };
    hooks.guideHeroCompleteGuide = [] {
        if (auto* guide = Pre_GuideHero::instance()) guide->completeGuide();
    };
}
