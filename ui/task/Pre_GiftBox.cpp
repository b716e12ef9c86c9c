/*
 * Draws one reward box of the activity bar and answers its tap, both by the state
 * task_panel::boxState reports. The task panel hands it a task id on each redraw, and a tap asks
 * for the state afresh before it bounces, claims or toggles the tip. The box reaches back to the
 * panel through Pre_Task::instance and does without it when that is empty.
 */
#include "ui/task/Pre_GiftBox.h"

#include "config/Config.h"
#include "engine/core/SceneReader.h"
#include "engine/tween/NodeTweens.h"
#include "framework/GameServices.h"
#include "ui/RewardShowAni.h"
#include "ui/Tips.h"
#include "ui/UiView.h"
#include "ui/level/PropView.h"
#include "ui/task/Pre_Task.h"
#include "ui/task/TaskPanelRules.h"

void Pre_GiftBox::read(const engine::SceneReader& r) {
    r.nodeRef("styleEmpty", styleEmpty);
    r.nodeRef("styleFull", styleFull);
    r.nodeRef("styleClosed", styleClosed);
    r.nodeRef("light", light);
    r.nodeRef("txtNum", txtNum);
    r.nodeRef("tip", tip);
    r.nodeRef("items", items);
    r.nodeRef("btn", btn);
}

void Pre_GiftBox::start() {
    auto self = handleAs(this);
    ui::onClick(btn, [self] {
        if (auto* box = self.get()) box->onClick();
    });
}

void Pre_GiftBox::setTask(int id) {
    taskId = id;
    const Config::Task* task = Config::Task::get(id);
    if (!task) return;
    const task_panel::BoxState state = task_panel::boxState(id);
    ui::show(styleEmpty, state == task_panel::BoxState::Finished);
    ui::show(styleFull, state == task_panel::BoxState::Ready);
    ui::show(styleClosed, state == task_panel::BoxState::Closed);
    ui::show(light, state == task_panel::BoxState::Ready);
    ui::setText(txtNum, std::to_string(task->needNum));
    showTip(false);
    // One reward item per reward: the first is in the template, the others are made from it.
    engine::Node* list = items.get();
    if (!list || list->childCount() == 0) return;
    // Items are only ever added; surplus ones are hidden below and reused later. A failed
    // instantiate must break out, or the count would never be reached.
    while (list->childCount() < task->rewards.size() && GameServices::installed()) {
        engine::Node* made = GameServices::get().instantiate("templates/ui/Pre_TaskRewardItem", *list);
        if (!made) break;
    }
    for (std::size_t i = 0; i < list->childCount(); ++i) {
        engine::Node* item = list->child(i);
        const bool used = i < task->rewards.size();
        item->setActive(used);
        if (!used) continue;
        // Centres the used items around 0 at a spacing of 110: two rewards sit at -55 and 55,
        // three at -110, 0 and 110.
        item->setAnchoredPosition(
            {(static_cast<float>(i) - (static_cast<float>(task->rewards.size()) - 1) / 2) * 110.f, 0});
        prop_view::show(item->handle(), &task->rewards[i], true);
    }
}

void Pre_GiftBox::showTip(bool shown) {
    ui::show(tip, shown);
}

void Pre_GiftBox::onClick() {
    ui::sound("playButton");
    Pre_Task* panel = Pre_Task::instance.get();
    switch (task_panel::boxState(taskId)) {
        case task_panel::BoxState::Finished: {
            // Taps during the bounce are dropped until the second tween ends, so two bounces never
            // fight over the scale and the message is not repeated.
            if (responding_) return;
            responding_ = true;
            auto self = handleAs(this);
            engine::tweenScale(node(), 0.8f, 0.05f).onComplete([self] {
                auto* box = self.get();
                if (!box) return;
                engine::tweenScale(box->node(), 1.f, 0.05f).onComplete([self] {
                    if (auto* b = self.get()) b->responding_ = false;
                });
            });
            Tips::show(ui::text("TaskTipRewardGeted"), 2);
            break;
        }
        case task_panel::BoxState::Ready: {
            const auto granted = task_panel::claimBox(taskId);
            // An empty grant plays no animation, but the panel is still redrawn to match the
            // current state.
            if (!granted.empty()) RewardShowAni::showAni(granted, false, true);
            if (panel) panel->updateShow();
            break;
        }
        case task_panel::BoxState::Closed: {
            // Read before hideBoxTips, which closes this box's tip too; read afterwards, it would
            // make a second tap reopen the tip. The close area comes last for the same reason,
            // since hideBoxTips hides it.
            const bool shown = !ui::shown(tip);
            if (panel) panel->hideBoxTips();
            showTip(shown);
            if (panel) panel->showCloseArea(shown);
            break;
        }
    }
}
