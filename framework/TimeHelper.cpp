/*
 * Keeps no state: the current time, today's text and the seconds left come from the GameServices
 * clock, dayText depends only on its argument, and the countdown is formatted by StrHelper.
 */
#include "framework/TimeHelper.h"

#include "framework/GameServices.h"
#include "framework/StrHelper.h"

std::int64_t TimeHelper::getCurrentMilliseSecond() {
    return GameServices::get().clock().nowMs();
}

std::string TimeHelper::getTodayStr() {
    return GameServices::get().clock().todayText();
}

std::int64_t TimeHelper::getTodayLeftSecond() {
    return GameServices::get().clock().secondsLeftToday();
}

std::string TimeHelper::getTodayLeftTimeHHmmss() {
    return StrHelper::sec2hms(getTodayLeftSecond());
}

std::string TimeHelper::dayText(std::int64_t localMs) {
    return engine::Clock::dayText(localMs);
}
