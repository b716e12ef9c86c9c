#pragma once

#include <cstdint>
#include <string>
#include <vector>

/// Task progress; saved under "CacheKeys_TaskData".
struct TaskData {
    std::vector<std::int32_t> mainTaskList;
    std::vector<std::int32_t> mainDoneTaskList;
    std::vector<std::int32_t> dayTaskList;
    std::vector<std::int32_t> dayDoneTaskList;
    std::string dayStr = " ";  // never a real day, so the first start rolls over
    std::int32_t dayActive = 0;
    std::int32_t v = 0;

    bool operator==(const TaskData&) const = default;
};
