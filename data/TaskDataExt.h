#pragma once

#include <cstdint>
#include <vector>

#include "config/ConfigTypes.h"

/// Questions about tasks: how far the player is with one, whether it can be offered, done or claimed,
/// and whether the home screen's task dot should show.
///
/// The seen lists are kept in memory only: they start empty at every start of the program and hold
/// the tasks that were completable when the player last opened the task panel from the home screen.
class TaskDataExt {
  public:
    static inline std::vector<std::int32_t> mainTaskRefresh;
    static inline std::vector<std::int32_t> dayTaskRefresh;

    /// The player's current value for the task's need type (0 for a missing task or unknown type).
    static float getTaskCurrentValue(int taskId);
    /// 1 for "islandOpen" and "getSkin", the row's `needNum` otherwise (0 for a missing task).
    static float getTaskNeedValue(int taskId);
    /// Need value <= current value; says nothing about whether the task is on offer or done.
    static bool isTaskCanDone(int taskId);
    /// The id is in the done list of its kind.
    static bool isTaskFinished(int taskId);
    /// Level reached, predecessor done (in this task's own kind), and neither done nor on offer yet.
    static bool isTaskCanAddToDo(int taskId);
    /// No configured task names this one as its predecessor with the same need type.
    static bool isLineLastTask(int taskId);
    /// Some task on offer became completable since the player last looked (drives the task dot).
    static bool hasDoingTaskCanDone();
    /// Marks every completable task on offer as seen.
    static void addTask();
    static bool hasDayTaskPanpleCanDone();
    static bool hasMainTaskPanpleCanDone();

    static bool isDayTask(const Config::Task& task);
    static bool isMainTask(const Config::Task& task);
    /// Whether the row is one of the daily activity thresholds (never a row of the list, a gift box).
    static bool isActivityTask(const Config::Task& task);
    /// Another configured task has this one as its predecessor.
    static bool hasFollowUp(int taskId);
    /// Forgets what the player has seen (a fresh start of the program, tests).
    static void clearSeen();
};
