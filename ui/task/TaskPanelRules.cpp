/*
 * Turns the stored task lists and the task table into the panel's rows and gift boxes, and grants
 * what a claim earns. Nothing is cached: each call works from the current data, so rows fetched
 * before a claim have to be fetched again after it. Both claims repeat the finished and
 * completable checks themselves, whatever row or box state the caller last saw.
 */
#include "ui/task/TaskPanelRules.h"

#include <algorithm>
#include <cmath>

#include "config/Config.h"
#include "config/PropId.h"
#include "data/Data.h"
#include "data/GameDataCtrl.h"
#include "data/TaskDataCtrl.h"
#include "data/TaskDataExt.h"

namespace task_panel {

namespace {

// An id without a table row counts as no activity, so completableFirst keeps it instead of
// filtering it out.
bool isActivity(int id) {
    const Config::Task* task = Config::Task::get(id);
    return task && TaskDataExt::isActivityTask(*task);
}

/// Completable ones first, each group in list order.
std::vector<int> completableFirst(const std::vector<std::int32_t>& list) {
    std::vector<int> out;
    // Two passes keep the list order inside each group: 4, 7, 9 with 7 completable gives 7, 4, 9.
    for (int id : list)
        if (!isActivity(id) && TaskDataExt::isTaskCanDone(id)) out.push_back(id);
    for (int id : list)
        if (!isActivity(id) && !TaskDataExt::isTaskCanDone(id)) out.push_back(id);
    return out;
}

}  // namespace

std::vector<int> dayRows() {
    std::vector<int> rows = completableFirst(Data::taskData.dayTaskList);
    // Finished tasks come last in the order of the done list; one with a later task in its line is
    // dropped.
    for (int id : Data::taskData.dayDoneTaskList)
        if (!isActivity(id) && TaskDataExt::isLineLastTask(id)) rows.push_back(id);
    return rows;
}

std::vector<int> mainRows() {
    std::sort(Data::taskData.mainTaskList.begin(), Data::taskData.mainTaskList.end());
    return completableFirst(Data::taskData.mainTaskList);
}

std::vector<int> activityTasks() {
    std::vector<int> ids;
    if (!Config::data) return ids;
    for (const Config::Task& task : Config::data->Task)
        if (TaskDataExt::isActivityTask(task)) ids.push_back(task.id);
    std::sort(ids.begin(), ids.end());
    return ids;
}

int activityMax() {
    int best = 0;
    for (int id : activityTasks()) best = std::max(best, Config::Task::get(id)->needNum);
    return best;
}

int currentActivityTask() {
    int current = 0;
    // The last match in list order wins, not the highest id: 901, 903, 902 gives 902.
    for (int id : Data::taskData.dayTaskList)
        if (isActivity(id)) current = id;
    return current;
}

BoxState boxState(int taskId) {
    // Finished is tested first, so a finished box whose condition still holds does not show as
    // Ready.
    if (TaskDataExt::isTaskFinished(taskId)) return BoxState::Finished;
    return TaskDataExt::isTaskCanDone(taskId) ? BoxState::Ready : BoxState::Closed;
}

bool claimWaits(int taskId) {
    const Config::Task* task = Config::Task::get(taskId);
    return task && TaskDataExt::isMainTask(*task) && TaskDataExt::hasFollowUp(taskId);
}

bool claimTask(int taskId) {
    const Config::Task* task = Config::Task::get(taskId);
    if (!task || TaskDataExt::isTaskFinished(taskId) || !TaskDataExt::isTaskCanDone(taskId)) return false;
    const std::vector<Config::IdNum_Double> rewards = task->rewards;
    // Here the rewards are added before the task completes; claimBox does it the other way round.
    GameDataCtrl::addReward(rewards, 1, true);
    TaskDataCtrl::completeTask(taskId);
    return true;
}

std::vector<Config::IdNum_Double> claimBox(int taskId) {
    const Config::Task* task = Config::Task::get(taskId);
    if (!task || TaskDataExt::isTaskFinished(taskId) || !TaskDataExt::isTaskCanDone(taskId)) return {};
    std::vector<Config::IdNum_Double> rewards = task->rewards;  // a copy: the table is never changed
    TaskDataCtrl::completeTask(taskId);
    // Read after completeTask, so a level changed by the completion counts. Without a row for the
    // level, coin entries become 0.
    const Config::UserLevel* level = Config::UserLevel::get(Data::gameData.level);
    const double coinOffline = level ? level->coinOffline : 0;
    // With an offline coin of 125, an amount of 0.5 gives 62.5, which the default rounding mode
    // takes to the even 62.
    for (Config::IdNum_Double& reward : rewards)
        if (reward.id == PropId::kCoin) reward.num = std::nearbyint(coinOffline * reward.num);
    GameDataCtrl::addReward(rewards, 1, true);
    return rewards;
}

}  // namespace task_panel
