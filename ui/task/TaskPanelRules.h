#pragma once

#include <cstdint>
#include <vector>

#include "config/ConfigTypes.h"

/// What the task panel shows and what its claims grant, apart from its looks.
namespace task_panel {

enum class BoxState { Finished, Ready, Closed };

/// The day page's rows: completable offered tasks, then the other offered ones, then the finished
/// ones that end their line; activity thresholds are never rows.
std::vector<int> dayRows();
/// The main page's rows: the offered main tasks (the stored list sorted by id), completable first.
std::vector<int> mainRows();
/// The activity thresholds (gift boxes), by ascending id.
std::vector<int> activityTasks();
/// The largest threshold (the bar's maximum); 0 when there is none.
int activityMax();
/// The last activity threshold on offer, or 0.
int currentActivityTask();
BoxState boxState(int taskId);

/// Grants a row's rewards with coin scaling and completes the task; false (nothing changes) when it
/// is not completable.
bool claimTask(int taskId);
/// Whether a row's claim waits 0.3 s (a main task with a follow-up).
bool claimWaits(int taskId);
/// Completes an activity threshold and grants its rewards with each coin entry worth the level's
/// offline coin times its amount; returns what was granted (empty when not completable).
std::vector<Config::IdNum_Double> claimBox(int taskId);

}  // namespace task_panel
