#pragma once

/// Every change of the task record. Each change fires its event and saves.
class TaskDataCtrl {
  public:
    /// Starts a new task day when the calendar day changed (day lists, activity and the user's daily
    /// counters emptied), offers every task that can now be offered in table order, fires
    /// `Changed_task` and saves the task record with upload.
    static void refreshTask();
    /// Moves the task from its kind's offer list to its done list (once), then refreshes.
    static void completeTask(int taskId);
    /// Daily activity points: fires `Changed_dayActive` and saves the task record locally.
    static void addDayActive(int num);
};
