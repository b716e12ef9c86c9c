/*
 * Connects the tutorial, task and level-up screens to the rest of the program. One function
 * registers their component types for the scene loader, one installs the boot step and fills the
 * hooks that lower layers call, and one resets static state. The hooks let the data and home code
 * reach these screens without including them.
 */
#include "ui/FlowRegistration.h"

#include "data/DataHooks.h"
#include "data/TaskDataExt.h"
#include "engine/scene/ComponentRegistry.h"
#include "framework/SceneGameIndex.h"
#include "ui/HomeRules.h"
#include "ui/Pre_Home.h"
#include "ui/RewardShowAni.h"
#include "ui/guide/CheckGuide.h"
#include "ui/guide/Com_GuideItem.h"
#include "ui/guide/Pre_GuideHero.h"
#include "ui/guide/Pre_GuideMain.h"
#include "ui/level/Pre_CoinLess.h"
#include "ui/level/Pre_CongratulationGet.h"
#include "ui/level/Pre_UserLevelUp.h"
#include "ui/level/Shortfall.h"
#include "ui/task/Pre_GiftBox.h"
#include "ui/task/Pre_Task.h"
#include "ui/task/Pre_TaskItem.h"

void registerFlowComponents(engine::ComponentRegistry& registry) {
    registry.add<Com_GuideItem>();
    registry.add<Pre_GuideMain>();
    registry.add<Pre_GuideHero>();
    registry.add<Pre_UserLevelUp>();
    registry.add<Pre_CoinLess>();
    registry.add<Pre_DiamondLess>();
    registry.add<Pre_CongratulationGet>();
    registry.add<Pre_Task>();
    registry.add<Pre_TaskItem>();
    registry.add<Pre_GiftBox>();
}

void installFlowBootSteps(SceneGameIndex& index) {
    index.installStep<CheckGuide>("CheckGuide");
    installGuideWorldHooks();
    Shortfall::installWorldHooks();
    RewardShowAni::openCongratulation = [](const RewardShowAni::Congratulation& content) {
        // The panel must exist before it can be filled; if none is created, the content is
        // dropped.
        Pre_CongratulationGet* panel = Pre_CongratulationGet::create();
        if (!panel) return;
        panel->setBoxImage(content.boxImage);
        if (content.heroIcon) panel->showHero(content.heroIcon);
        panel->setText(content.text);
    };
    // Until this is set, HomeRules::taskDot() answers false.
    HomeRules::hasDoingTaskCanDone = [] { return TaskDataExt::hasDoingTaskCanDone(); };
    HomeRules::onTaskPanelOpened = [] { TaskDataExt::addTask(); };
    DataHooks::updateTaskRed = [] {
        // The home screen is looked up on each call, so the hook can be installed before that
        // screen exists and does nothing while it is absent.
        if (Pre_Home* home = Pre_Home::instance()) home->updateTaskRed();
    };
}

// Resets only these statics; the hooks installed above stay in place.
void resetFlowState() {
    CheckGuide::skipMainGuide = false;
    TaskDataExt::clearSeen();
}
