/*
 * Changes the lifetime figures in memory and leaves writing to save, which load also calls once it
 * has counted the day. Islands and heroes are counted from the lists in Data::gameData when asked.
 */
#include "data/StatsDataCtrl.h"

#include <cmath>
#include <string>

#include "data/Data.h"

namespace {
StatsData& stats() {
    return Data::statsData;
}
}  // namespace

void StatsDataCtrl::load(std::string_view today) {
    StatsData loaded;
    // A failed load may leave a partly filled record, so a fresh one is taken instead.
    stats() = Data::loadRecord(CacheKeys::CacheKeys_StatsData, loaded) ? loaded : StatsData{};
    noteDay(today);
    save();
}

void StatsDataCtrl::noteDay(std::string_view today) {
    if (today.empty() || stats().dayStr == today) return;
    stats().dayStr = std::string(today);
    ++stats().dayNum;
}

void StatsDataCtrl::addPlayTime(double seconds) {
    // A single NaN or infinity would stay in the running total for good, since no later addition
    // can bring it back to a number.
    if (std::isfinite(seconds) && seconds > 0) stats().playTm += seconds;
}

void StatsDataCtrl::addCoinEarned(double num) {
    if (std::isfinite(num) && num > 0) stats().coinEarned += num;
}

void StatsDataCtrl::addBox() {
    ++stats().boxNum;
}

void StatsDataCtrl::save() {
    Data::saveStatsData();
}

double StatsDataCtrl::playSeconds() {
    return stats().playTm;
}
double StatsDataCtrl::coinEarned() {
    return stats().coinEarned;
}
std::int64_t StatsDataCtrl::boxesDelivered() {
    return stats().boxNum;
}
int StatsDataCtrl::islandsOpened() {
    return static_cast<int>(Data::gameData.islandList.size());
}
int StatsDataCtrl::heroesOwned() {
    return static_cast<int>(Data::gameData.heroList.size());
}
int StatsDataCtrl::daysSignedIn() {
    return stats().dayNum;
}
