/*
 * Answers questions about tasks by joining three sources: the Config::Task row, the player's
 * records in Data, and the seen lists held in this class. Progress runs from the row's needType
 * text through parseEnum to currentValue, and isTaskCanDone compares the result with
 * getTaskNeedValue. The offer and done lists are picked by the task's kind and are only read here.
 * addTask copies completable offers into the seen lists, which hasDoingTaskCanDone then leaves
 * out.
 */
#include "data/TaskDataExt.h"

#include <algorithm>
#include <cmath>

#include "config/Config.h"
#include "config/ConfigExt.h"
#include "data/Data.h"
#include "data/DataEnums.h"

namespace {

bool contains(const std::vector<std::int32_t>& list, int id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

// Converting NaN or infinity to int is undefined, so those become 0. A finite value loses its
// fraction: 3.9 gives 3.
int truncated(double value) {
    return std::isfinite(value) ? static_cast<int>(value) : 0;
}

// Sums the tree counts configured for each opened island's own level. Islands at 4 and 6 trees
// give 10; one without a row for its level adds nothing.
int openIslandTreeCount() {
    int sum = 0;
    for (const IslandData& island : Data::gameData.islandList)
        if (const auto* row = ConfigExt::getIslandTreeNum(island.id, island.treeNumLv))
            sum += truncated(row->propertyValue);
    return sum;
}

// Works like openIslandTreeCount, with the worker level choosing the row.
int openIslandWorkerCount() {
    int sum = 0;
    for (const IslandData& island : Data::gameData.islandList)
        if (const auto* row = ConfigExt::getIslandWorkerNum(island.id, island.workerNumLv))
            sum += truncated(row->propertyValue);
    return sum;
}

int boatmanCount() {
    const auto* row = ConfigExt::getBoatmanNumLv(Data::gameData.boatmanNumLv);
    return row ? truncated(row->propertyValue) : 0;
}

// needNum matters only to islandOpen and getSkin, where it is the id to look for and the answer is
// 1 or 0. The other types return a count or level for the caller to compare.
float currentValue(TaskNeedType type, int needNum) {
    const GameData& game = Data::gameData;
    const UserData& user = Data::userData;
    switch (type) {
        case TaskNeedType::UserLv:
            return static_cast<float>(game.level);
        case TaskNeedType::islandNum:
            return static_cast<float>(game.islandList.size());
        case TaskNeedType::islandOpen:
            return Data::getIslandData(needNum) ? 1.0f : 0.0f;
        case TaskNeedType::stallLv: {
            // The best single island counts, not the sum: stalls at 2, 5 and 3 give 5, and no
            // islands give 0.
            int best = 0;
            for (const IslandData& island : game.islandList) best = std::max(best, island.stallLv);
            return static_cast<float>(best);
        }
        case TaskNeedType::treeNum:
            return static_cast<float>(openIslandTreeCount());
        case TaskNeedType::workerNum:
            return static_cast<float>(openIslandWorkerCount());
        case TaskNeedType::boatNum:
            return static_cast<float>(game.boatNum);
        case TaskNeedType::skinNum:
            return static_cast<float>(game.skinList.size());
        case TaskNeedType::getSkin:
            return contains(game.skinList, needNum) ? 1.0f : 0.0f;
        case TaskNeedType::boatmanNum:
            return static_cast<float>(boatmanCount());
        case TaskNeedType::heroNum:
            return static_cast<float>(game.heroList.size());
        case TaskNeedType::heroLv: {
            int best = 0;
            for (const HeroData& hero : game.heroList) best = std::max(best, hero.level);
            return static_cast<float>(best);
        }
        case TaskNeedType::employeeNum:
            // Employees are boatmen plus the workers of all opened islands, so 3 and 8 give 11.
            return static_cast<float>(boatmanCount() + openIslandWorkerCount());
        case TaskNeedType::dayUseDiamond:
            return static_cast<float>(user.dayUseDiamond);
        case TaskNeedType::dayAdNum:
            return static_cast<float>(user.dayAdNum);
        case TaskNeedType::dayLevelUpNum:
            return static_cast<float>(user.dayLevelUpCount);
        case TaskNeedType::dayActiveValue:
            return static_cast<float>(Data::taskData.dayActive);
    }
    return 0;
}

// Any row that is not a day task falls to the main lists, here and in offerList. Both return
// references into Data::taskData, so they show later changes.
const std::vector<std::int32_t>& doneList(const Config::Task& task) {
    return TaskDataExt::isDayTask(task) ? Data::taskData.dayDoneTaskList : Data::taskData.mainDoneTaskList;
}
const std::vector<std::int32_t>& offerList(const Config::Task& task) {
    return TaskDataExt::isDayTask(task) ? Data::taskData.dayTaskList : Data::taskData.mainTaskList;
}

bool anyCompletableUnseen(const std::vector<std::int32_t>& offered, const std::vector<std::int32_t>& seen) {
    return std::any_of(offered.begin(), offered.end(),
                       [&](int id) { return TaskDataExt::isTaskCanDone(id) && !contains(seen, id); });
}

bool anyCompletable(const std::vector<std::int32_t>& offered) {
    return std::any_of(offered.begin(), offered.end(), [](int id) { return TaskDataExt::isTaskCanDone(id); });
}

// A later call may append an id that is already there; contains gives the same answer with
// duplicates.
void appendCompletable(const std::vector<std::int32_t>& offered, std::vector<std::int32_t>& seen) {
    for (int id : offered)
        if (TaskDataExt::isTaskCanDone(id)) seen.push_back(id);
}

}  // namespace

bool TaskDataExt::isDayTask(const Config::Task& task) {
    return task.taskType == enumName(TaskType::Day);
}
bool TaskDataExt::isMainTask(const Config::Task& task) {
    return task.taskType == enumName(TaskType::Main);
}
bool TaskDataExt::isActivityTask(const Config::Task& task) {
    return task.needType == enumName(TaskNeedType::dayActiveValue);
}

float TaskDataExt::getTaskCurrentValue(int taskId) {
    const Config::Task* task = Config::Task::get(taskId);
    if (!task) return 0;
    // The type comes from configuration text, so a name the enum lacks has to be handled: it
    // yields 0.
    const auto type = parseEnum<TaskNeedType>(task->needType);
    return type ? currentValue(*type, task->needNum) : 0.0f;
}

float TaskDataExt::getTaskNeedValue(int taskId) {
    const Config::Task* task = Config::Task::get(taskId);
    if (!task) return 0;
    // For these two needNum is an id, not an amount. With needNum 7 the need is 1, and
    // currentValue gives 1 once the player has island or skin 7.
    if (task->needType == enumName(TaskNeedType::islandOpen) ||
        task->needType == enumName(TaskNeedType::getSkin))
        return 1;
    return static_cast<float>(task->needNum);
}

bool TaskDataExt::isTaskCanDone(int taskId) {
    // Without this test a missing task would pass, because its need and its current value are both
    // 0.
    if (!Config::Task::get(taskId)) return false;
    return getTaskNeedValue(taskId) <= getTaskCurrentValue(taskId);
}

bool TaskDataExt::isTaskFinished(int taskId) {
    const Config::Task* task = Config::Task::get(taskId);
    return task && contains(doneList(*task), taskId);
}

bool TaskDataExt::isTaskCanAddToDo(int taskId) {
    const Config::Task* task = Config::Task::get(taskId);
    if (!task) return false;
    if (Data::gameData.level < task->limit_userLevel) return false;
    // Zero or less means no predecessor. The search uses this task's own done list, so a day task
    // waiting on a main task's id would not find it there.
    if (task->limit_preTask > 0 && !contains(doneList(*task), task->limit_preTask)) return false;
    return !contains(doneList(*task), taskId) && !contains(offerList(*task), taskId);
}

// Followers with another need type do not extend the line: if the only task after 5 asks for
// something else, 5 is still its last. A missing task or table also counts as last.
bool TaskDataExt::isLineLastTask(int taskId) {
    const Config::Task* task = Config::Task::get(taskId);
    if (!task || !Config::data) return true;
    return std::none_of(Config::data->Task.begin(), Config::data->Task.end(), [&](const Config::Task& other) {
        return other.limit_preTask == taskId && other.needType == task->needType;
    });
}

bool TaskDataExt::hasFollowUp(int taskId) {
    if (!Config::data) return false;
    return std::any_of(Config::data->Task.begin(), Config::data->Task.end(),
                       [&](const Config::Task& other) { return other.limit_preTask == taskId; });
}

bool TaskDataExt::hasDoingTaskCanDone() {
    // An id already seen no longer counts, though it stays completable. With 3 and 4 completable
    // and 3 seen, 4 alone makes this true.
    return anyCompletableUnseen(Data::taskData.dayTaskList, dayTaskRefresh) ||
           anyCompletableUnseen(Data::taskData.mainTaskList, mainTaskRefresh);
}

void TaskDataExt::addTask() {
    appendCompletable(Data::taskData.mainTaskList, mainTaskRefresh);
    appendCompletable(Data::taskData.dayTaskList, dayTaskRefresh);
}

bool TaskDataExt::hasDayTaskPanpleCanDone() {
    // Unlike hasDoingTaskCanDone, this ignores the seen lists, so it stays true while a
    // completable day task is on offer.
    return anyCompletable(Data::taskData.dayTaskList);
}
bool TaskDataExt::hasMainTaskPanpleCanDone() {
    return anyCompletable(Data::taskData.mainTaskList);
}

// Completable tasks still on offer count as new again after this.
void TaskDataExt::clearSeen() {
    mainTaskRefresh.clear();
    dayTaskRefresh.clear();
}
