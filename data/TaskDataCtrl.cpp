/*
 * Moves tasks between the offer and done lists. completeTask ends in refreshTask, so tasks
 * unlocked by the completion are offered in the same call.
 */
#include "data/TaskDataCtrl.h"

#include <algorithm>

#include "config/Config.h"
#include "data/Data.h"
#include "data/TaskDataExt.h"
#include "framework/Events.h"
#include "framework/GameServices.h"

void TaskDataCtrl::refreshTask() {
    // The rollover comes first: done ids of the day before would otherwise keep daily tasks from
    // being offered again.
    Data::rollOverTaskDay(GameServices::get().clock().todayText());
    if (Config::data) {
        for (const Config::Task& task : Config::data->Task) {
            // This reads the lists the loop is filling, so an id just offered is not offered
            // twice.
            if (!TaskDataExt::isTaskCanAddToDo(task.id)) continue;
            auto& offered =
                TaskDataExt::isDayTask(task) ? Data::taskData.dayTaskList : Data::taskData.mainTaskList;
            offered.push_back(task.id);
        }
    }
    Events::trig_Changed_task();
    Data::saveTaskData(true);
}

void TaskDataCtrl::completeTask(int taskId) {
    const Config::Task* task = Config::Task::get(taskId);
    if (task && (TaskDataExt::isMainTask(*task) || TaskDataExt::isDayTask(*task))) {
        const bool day = TaskDataExt::isDayTask(*task);
        auto& offered = day ? Data::taskData.dayTaskList : Data::taskData.mainTaskList;
        auto& done = day ? Data::taskData.dayDoneTaskList : Data::taskData.mainDoneTaskList;
        // A repeated completion leaves both lists alone but still refreshes, as does an unknown
        // id.
        if (std::find(done.begin(), done.end(), taskId) == done.end()) {
            std::erase(offered, taskId);
            done.push_back(taskId);
        }
    }
    refreshTask();
}

void TaskDataCtrl::addDayActive(int num) {
    Data::addTaskDayActive(num);
}
