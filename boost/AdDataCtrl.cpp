#include "boost/AdDataCtrl.h"

#include <algorithm>
#include <map>
#include <string>

#include "config/ConfigTypes.h"
#include "data/Data.h"
#include "framework/TimeHelper.h"

namespace {
/// Seconds of play (this launch) at each row's last grant: the clock of the device may be moved,
/// play time may not.
std::map<int, double>& grantPlayTimes() {
    static std::map<int, double> times;
    return times;
}
double playTime() {
    return static_cast<double>(Data::runTimeData.gameTm);
}
}  // namespace

void AdDataCtrl::refreshAd() {
    const std::string today = TimeHelper::getTodayStr();
    // Day texts compare in calendar order. A clock set back to an earlier day keeps the counts
    // of the later one, so going back and forth never clears them twice.
    if (!Data::adData.dayStr.empty() && today < Data::adData.dayStr) return;
    if (Data::rollOverAdDay(today)) grantPlayTimes().clear();
}

void AdDataCtrl::forgetPlayTimes() {
    grantPlayTimes().clear();
}

void AdDataCtrl::addAdCount(int adId) {
    refreshAd();
    const std::int64_t now = TimeHelper::getCurrentMilliseSecond();
    auto& list = Data::adData.adCountList;
    auto it = std::find_if(list.begin(), list.end(), [adId](const CountItem& c) { return c.id == adId; });
    if (it == list.end()) {
        list.push_back({adId, 1, now});
    } else {
        ++it->count;
        it->tm = now;
    }
    grantPlayTimes()[adId] = playTime();
    Data::saveAdData(true);
}

int AdDataCtrl::getDayAdCount(int adId) {
    refreshAd();
    for (const CountItem& c : Data::adData.adCountList)
        if (c.id == adId) return c.count;
    return 0;
}

std::int64_t AdDataCtrl::getDayAdPreTm(int adId) {
    refreshAd();
    for (const CountItem& c : Data::adData.adCountList)
        if (c.id == adId) return c.tm;
    return 0;
}

double AdDataCtrl::cooldownLeft(int adId) {
    const Config::AD* row = Config::AD::get(adId);
    const std::int64_t last = getDayAdPreTm(adId);
    if (!row || last == 0 || row->cd <= 0) return 0;
    const double cd = row->cd;
    // Granted in this launch: the seconds played count, so neither a clock set forward nor one
    // set back changes the wait.
    const auto& played = grantPlayTimes();
    if (auto it = played.find(adId); it != played.end())
        return std::clamp(cd - (playTime() - it->second), 0.0, cd);
    // Granted before: only the wall clock spans the restart. Kept within 0..cd, so a clock set
    // back never makes the wait longer than one cooldown.
    const double wallPassed = static_cast<double>(TimeHelper::getCurrentMilliseSecond() - last) / 1000.0;
    return std::clamp(cd - wallPassed, 0.0, cd);
}

bool AdDataCtrl::isAvailable(int adId) {
    const Config::AD* row = Config::AD::get(adId);
    if (!row) return false;
    return getDayAdCount(adId) < row->limit_dayCount && cooldownLeft(adId) <= 0;
}
