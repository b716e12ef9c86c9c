/*
 * Runs the task panel with its day and main pages. updateShow is the full redraw: it closes the
 * tips, fits the number of rows and boxes to the current task ids, hands each child its id and
 * refreshes the red dots and the clock. It runs when a task changes, when a hidden panel is shown
 * again, and when a gift box is claimed. selectDay only switches which page is visible. Rows and
 * boxes find the panel through the static instance, which is set in open and cleared in close or
 * onDestroy.
 */
#include "ui/task/Pre_Task.h"

#include <string>

#include "config/Config.h"
#include "data/Data.h"
#include "data/TaskDataExt.h"
#include "engine/core/SceneReader.h"
#include "framework/Events.h"
#include "framework/GameServices.h"
#include "framework/TimeHelper.h"
#include "ui/UiView.h"
#include "ui/task/Pre_GiftBox.h"
#include "ui/task/Pre_TaskItem.h"
#include "ui/task/TaskPanelRules.h"

namespace {

constexpr float kRowHeight = 160;
constexpr const char* kRowTemplate = "templates/ui/Pre_TaskItem";
constexpr const char* kBoxTemplate = "templates/ui/Pre_GiftBox";

/// The children that are not on their way out.
std::vector<engine::Node*> liveChildren(engine::Node& parent) {
    std::vector<engine::Node*> out;
    // A destroyed child can still be listed under its parent; counting it would leave the list one
    // row short.
    for (std::size_t i = 0; i < parent.childCount(); ++i)
        if (!parent.child(i)->isDestroying()) out.push_back(parent.child(i));
    return out;
}

/// Grows or trims `parent`'s children (made from `templatePath`) to `count`, trimming from the end.
std::vector<engine::Node*> sized(engine::Node& parent, std::size_t count, const char* templatePath) {
    std::vector<engine::Node*> children = liveChildren(parent);
    // Stops early when nothing can be made, so the result may be shorter than count and callers
    // loop over its own size.
    while (children.size() < count && GameServices::installed()) {
        engine::Node* made = GameServices::get().instantiate(templatePath, parent);
        if (!made) break;
        children.push_back(made);
    }
    while (children.size() > count) {
        // Also dropped from the result, so the caller does not fill a row that is going away.
        children.back()->destroy();
        children.pop_back();
    }
    return children;
}

// The selected tab shows its "on" node and hides its "btn" node, so it offers no button to tap
// again.
void showTab(const engine::WeakRef<engine::Node>& tab, bool selected) {
    engine::Node* n = tab.get();
    if (!n) return;
    if (engine::Node* on = n->find("on")) on->setActive(selected);
    if (engine::Node* button = n->find("btn")) button->setActive(!selected);
}

}  // namespace

void Pre_Task::read(const engine::SceneReader& r) {
    BasePanel::read(r);
    r.nodeRef("btnClose", btnClose);
    r.nodeRef("tabDay", tabDay);
    r.nodeRef("tabMain", tabMain);
    r.nodeRef("dayPage", dayPage);
    r.nodeRef("mainPage", mainPage);
    r.nodeRef("dayList", dayList);
    r.nodeRef("mainList", mainList);
    r.nodeRef("txtActivity", txtActivity);
    r.nodeRef("bar", bar);
    r.nodeRef("boxRow", boxRow);
    r.nodeRef("btnTime", btnTime);
    r.nodeRef("timeTip", timeTip);
    r.nodeRef("txtTime", txtTime);
    r.nodeRef("closeArea", closeArea);
    r.nodeRef("dayRed", dayRed);
    r.nodeRef("mainRed", mainRed);
}

void Pre_Task::start() {
    BasePanel::start();
    auto self = handleAs(this);
    ui::onClick(btnClose, [self] {
        if (auto* p = self.get()) p->close();
    });
    for (auto [tab, day] : {std::pair{tabDay, true}, std::pair{tabMain, false}}) {
        engine::Node* n = tab.get();
        engine::Node* button = n ? n->find("btn") : nullptr;
        if (!button) continue;
        // day is copied by an explicit initializer because a structured binding cannot be captured
        // by name in every C++ standard, and the handler outlives the loop.
        ui::onClick(button->handle(), [self, day = day] {
            ui::sound("playButton");
            if (auto* p = self.get()) p->selectDay(day);
        });
    }
    ui::onClick(btnTime, [self] {
        ui::sound("playButton");
        auto* p = self.get();
        if (!p) return;
        // The button toggles the tip, and the close area follows it so that a tap elsewhere can
        // dismiss it.
        const bool shown = !ui::shown(p->timeTip);
        ui::show(p->timeTip, shown);
        p->showCloseArea(shown);
    });
    ui::onClick(closeArea, [self] {
        ui::sound("playButton");
        auto* p = self.get();
        if (!p) return;
        // Also hides the close area itself, so only the time tip is left to hide here.
        p->hideBoxTips();
        ui::show(p->timeTip, false);
    });
}

void Pre_Task::open() {
    instance = handleAs(this);
    BasePanel::open();
    selectDay(true);
}

void Pre_Task::close() {
    if (isLeaving()) return;
    ui::sound("playButton");
    // Cleared at once rather than on destruction, so that boxes and rows no longer reach a panel
    // that is leaving.
    if (instance.get() == this) instance = {};
    BasePanel::close();
}

void Pre_Task::onDestroy() {
    // A newer panel may have taken over the reference; only this panel's own is cleared.
    if (instance.get() == this) instance = {};
    BasePanel::onDestroy();
}

void Pre_Task::SetActive(bool active) {
    // Hiding keeps instance set, which is how the panel can be found and shown again. Showing
    // redraws it, since tasks may have moved on meanwhile.
    node().setActive(active);
    if (active) updateShow();
}

void Pre_Task::addEvent() {
    taskChanged_ = Events::Changed_task.connect(this, &Pre_Task::updateShow);
}

void Pre_Task::removeEvent() {
    taskChanged_.disconnect();
}

void Pre_Task::selectDay(bool day) {
    // An open time tip and its close area belong to the page being left, so both go before the
    // switch.
    ui::show(timeTip, false);
    showCloseArea(false);
    ui::show(dayPage, day);
    ui::show(mainPage, !day);
    showTab(tabDay, day);
    showTab(tabMain, !day);
}

void Pre_Task::showCloseArea(bool shown) {
    ui::show(closeArea, shown);
}

void Pre_Task::hideBoxTips() {
    if (engine::Node* row = boxRow.get())
        for (engine::Node* box : liveChildren(*row))
            if (auto* gift = box->getComponent<Pre_GiftBox>()) gift->showTip(false);
    showCloseArea(false);
}

void Pre_Task::updateShow() {
    // Box tips need no call here, because setTask closes each one during the day page's update.
    ui::show(timeTip, false);
    showCloseArea(false);
    updateDayPage();
    updateMainPage();
    updateTimeText();
}

void Pre_Task::fillRows(engine::Node& list, const std::vector<int>& ids) {
    std::vector<engine::Node*> rows = sized(list, ids.size(), kRowTemplate);
    // The extra 20 is a margin of 10 above and below the rows. Three rows give a height of 500,
    // with centres at -90, -250 and -410.
    list.setSize({list.size().x, kRowHeight * static_cast<float>(rows.size()) + 20});
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Rows hang from the top of the list, centred in their slot.
        rows[i]->setAnchoredPosition({0, -kRowHeight * (static_cast<float>(i) + 0.5f) - 10});
        // ids[i] is in range because sized never returns more children than it was asked for.
        if (auto* item = rows[i]->getComponent<Pre_TaskItem>()) item->setTask(ids[i]);
    }
}

void Pre_Task::updateDayPage() {
    if (engine::Node* list = dayList.get()) fillRows(*list, task_panel::dayRows());
    const int max = task_panel::activityMax();
    // Without a current activity task, or with a maximum of 0, the text and bar keep what they
    // show; the check also guards the division.
    if (const int current = task_panel::currentActivityTask(); current && max > 0) {
        ui::setText(txtActivity, ui::format(ui::text(Config::Task::get(current)->desc),
                                            {std::to_string(Data::taskData.dayActive), std::to_string(max)}));
        // Activity can pass the maximum, so the fill is capped: 120 of 100 gives 1.
        ui::setFill(bar,
                    std::min(1.f, static_cast<float>(Data::taskData.dayActive) / static_cast<float>(max)));
    }
    if (engine::Node* row = boxRow.get()) {
        const std::vector<int> tasks = task_panel::activityTasks();
        std::vector<engine::Node*> boxes = sized(*row, tasks.size(), kBoxTemplate);
        const float width = row->size().x;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            const Config::Task* task = Config::Task::get(tasks[i]);
            // Places a box at its threshold's share of the row, measured from the row's centre.
            // With a width of 600 and a maximum of 100, a threshold of 40 gives 240 - 300 = -60.
            // The height set in the template is kept.
            const float x = max > 0 ? width * static_cast<float>(task->needNum) / static_cast<float>(max) : 0;
            boxes[i]->setAnchoredPosition({x - width / 2, boxes[i]->anchoredPosition().y});
            if (auto* gift = boxes[i]->getComponent<Pre_GiftBox>()) gift->setTask(tasks[i]);
        }
    }
    ui::show(dayRed, TaskDataExt::hasDayTaskPanpleCanDone());
}

void Pre_Task::updateMainPage() {
    if (engine::Node* list = mainList.get()) fillRows(*list, task_panel::mainRows());
    ui::show(mainRed, TaskDataExt::hasMainTaskPanpleCanDone());
}

void Pre_Task::update(float dt) {
    timeTick_ += dt;
    if (timeTick_ < 1) return;
    // The remainder can be dropped because the text is read from TimeHelper each time and not
    // counted down here.
    timeTick_ = 0;
    updateTimeText();
}

void Pre_Task::updateTimeText() {
    ui::setText(txtTime, TimeHelper::getTodayLeftTimeHHmmss());
}
