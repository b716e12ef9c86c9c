/*
 * Shows one task as a row and handles its claim and "go" buttons. setTask fills the row from the
 * task table and the current progress, and may be called again with another id because the panel
 * reuses its rows. A claim is checked at the tap, then paid at once or after a short delay during
 * which its id is held in a shared set. "Go" sends the player to the place the task's goWay names,
 * hiding or closing the task panel for some of them.
 */
#include "ui/task/Pre_TaskItem.h"

#include <cmath>
#include <cstdio>
#include <set>

#include "config/Config.h"
#include "data/Data.h"
#include "data/DataEnums.h"
#include "data/TaskDataExt.h"
#include "engine/core/SceneReader.h"
#include "engine/tween/NodeTweens.h"
#include "framework/MainLoop.h"
#include "ui/Panels.h"
#include "ui/Tips.h"
#include "ui/UiView.h"
#include "ui/level/PropView.h"
#include "ui/task/Pre_Task.h"
#include "ui/task/TaskPanelRules.h"
#include "world/FocusView.h"
#include "world/Pre_Island.h"
#include "world/WorldHooks.h"
#include "world/WorldRegistry.h"

namespace {

constexpr float kMainClaimDelay = 0.3f;

/// Claims waiting for their delay: a second tap in between pays nothing.
std::set<int>& pendingClaims() {
    // One set for all rows, keyed by task id, because a row may be given another task while a
    // claim is waiting.
    static std::set<int> pending;
    return pending;
}

std::string shortest(float value) {
    // Whole values below the limit lose their decimals, so 3.0 gives "3", and 2.5 falls through to
    // "2.5". The limit also keeps the cast in range.
    if (std::floor(value) == value && std::abs(value) < 1e9f)
        return std::to_string(static_cast<long long>(value));
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(value));
    return buf;
}

void grantAndShow(int taskId) {
    const Config::Task* task = Config::Task::get(taskId);
    // claimTask has the last word: if it refuses, no reward is shown. This matters for delayed
    // claims, whose state may have changed since the tap.
    if (!task || !task_panel::claimTask(taskId)) return;
    Tips::showPropIconNum(task->rewards, true);
}

/// The island a "go" button opens the island panel on, by what the task measures.
Pre_Island* goIsland(const Config::Task& task) {
    // Takes the first island, in list order, whose matching property can rise by one level.
    // Failing that, it falls back to the first island in the list, or null when there is none.
    auto islands = WorldRegistry::islandList();
    for (auto& ref : islands) {
        Pre_Island* island = ref.get();
        const IslandData* data = island ? island->islandData() : nullptr;
        if (!data) continue;
        if (task.needType == enumName(TaskNeedType::stallLv) &&
            Data::isIslandPropertyCanLevelUp(data->id, IslandProperty::stall, data->stallLv + 1))
            return island;
        if (task.needType == enumName(TaskNeedType::treeNum) &&
            Data::isIslandPropertyCanLevelUp(data->id, IslandProperty::treeNum, data->treeNumLv + 1))
            return island;
        // Worker and employee tasks share one island property.
        if ((task.needType == enumName(TaskNeedType::workerNum) ||
             task.needType == enumName(TaskNeedType::employeeNum)) &&
            Data::isIslandPropertyCanLevelUp(data->id, IslandProperty::workerNum, data->workerNumLv + 1))
            return island;
    }
    return islands.empty() ? nullptr : islands.front().get();
}

void hideTaskPanel() {
    if (Pre_Task* panel = Pre_Task::instance.get()) panel->SetActive(false);
}

}  // namespace

void Pre_TaskItem::read(const engine::SceneReader& r) {
    r.nodeRef("txtDesc", txtDesc);
    r.nodeRef("txtPro", txtPro);
    r.nodeRef("prop1", prop1);
    r.nodeRef("prop2", prop2);
    r.nodeRef("btnGet", btnGet);
    r.nodeRef("btnGo", btnGo);
    r.nodeRef("getAward", getAward);
    r.nodeRef("unreceived", unreceived);
}

void Pre_TaskItem::start() {
    auto self = handleAs(this);
    ui::onClick(btnGet, [self] {
        if (auto* row = self.get()) row->onClickGet();
    });
    ui::onClick(btnGo, [self] {
        if (auto* row = self.get()) row->onClickGo();
    });
}

void Pre_TaskItem::setTask(int id) {
    taskId = id;
    const Config::Task* task = Config::Task::get(id);
    if (!task) return;
    std::string what = std::to_string(task->needNum);
    // For a skin task needNum is a prop id, so the skin's name replaces the number in the
    // description.
    if (task->needType == enumName(TaskNeedType::getSkin))
        if (const Config::Prop* skin = Config::Prop::get(task->needNum)) what = ui::text(skin->propName);
    ui::setText(txtDesc, ui::format(ui::text(task->desc), {what}));
    const float need = TaskDataExt::getTaskNeedValue(id);
    const float current = TaskDataExt::getTaskCurrentValue(id);
    const auto& dayDone = Data::taskData.dayDoneTaskList;
    const bool done = std::find(dayDone.begin(), dayDone.end(), id) != dayDone.end();
    ui::show(getAward, done);
    ui::show(unreceived, !done);
    prop_view::show(prop1, task->rewards.empty() ? nullptr : &task->rewards[0], true);
    prop_view::show(prop2, task->rewards.size() >= 2 ? &task->rewards[1] : nullptr, true);
    // A finished task shows the needed value on both sides, whatever the current value now reads.
    if (done) {
        ui::setText(txtPro, ui::format(ui::text("TaskProTxt_Full"), {shortest(need), shortest(need)}));
        return;
    }
    const bool reached = current >= need;
    ui::show(btnGo, !reached);
    ui::show(btnGet, reached);
    // Progress is capped for display: 12 of 10 reads as 10.
    ui::setText(txtPro, ui::format(ui::text(reached ? "TaskProTxt_Full" : "TaskProTxt_Less"),
                                   {shortest(std::min(current, need)), shortest(need)}));
}

void Pre_TaskItem::onClickGet() {
    ui::sound("playButton");
    // Copied because the row may hold another task by the time a delayed claim runs.
    const int id = taskId;
    if (!TaskDataExt::isTaskCanDone(id) || TaskDataExt::isTaskFinished(id) || pendingClaims().count(id))
        return;
    engine::Node& row = node();
    // A tap during an earlier tween would otherwise start shrinking from a partial scale.
    row.rect().localScale = {1, 1, 1};
    auto handle = row.handle();
    engine::tweenScale(row, 0.1f, 0.3f).onComplete([handle] {
        if (engine::Node* n = handle.get()) engine::tweenScale(*n, 1.f, 0.05f);
    });
    if (!task_panel::claimWaits(id)) {
        grantAndShow(id);
        return;
    }
    // Marked before the delay starts, so a second tap stops at the check above. The delayed action
    // captures only the id and pays even if the row is gone.
    pendingClaims().insert(id);
    MainLoop::addDelayAction(MainLoop::Action::fromCallable([id] {
                                 // Released before paying, so a refused claim can be tried again.
                                 pendingClaims().erase(id);
                                 grantAndShow(id);
                             }),
                             kMainClaimDelay);
}

void Pre_TaskItem::onClickGo() {
    const Config::Task* task = Config::Task::get(taskId);
    if (!task) return;
    auto& hooks = WorldHooks::instance();
    const std::string& way = task->goWay;
    if (way == "Shop") {
        Panels::open("Pre_Shop");
    } else if (way == "IslandLevelUp") {
        Pre_Island* island = goIsland(*task);
        // The panel is hidden only once there is an island and a hook to open the next panel;
        // otherwise the player would be left with neither. It is hidden, not closed, so that
        // instance can bring it back.
        if (island && hooks.openIslandLevelUp) {
            hideTaskPanel();
            hooks.openIslandLevelUp(*island);
        }
    } else if (way == "BoatLevelUp") {
        if (hooks.openBoatPanel) {
            hideTaskPanel();
            hooks.openBoatPanel();
        }
    } else if (way == "HeroSend") {
        if (hooks.openHeroSend) hooks.openHeroSend(-1);
    } else if (way == "Skin") {
        Panels::open("Pre_BoatSkin");
    } else if (way == "None") {
        // Closed rather than hidden here, as no other panel opens that could bring it back. For
        // the two island types the view then scrolls, with needNum naming the island.
        if (Pre_Task* panel = Pre_Task::instance.get()) panel->close();
        if ((task->needType == enumName(TaskNeedType::islandOpen) ||
             task->needType == enumName(TaskNeedType::islandNum)) &&
            FocusView::instance())
            FocusView::instance()->scrollToIsland(task->needNum);
    }
    ui::sound("playButton");
}
