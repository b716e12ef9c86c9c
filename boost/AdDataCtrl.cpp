#include "boost/AdDataCtrl.h"

#include <algorithm>

#include "config/ConfigTypes.h"
#include "data/Data.h"
#include "framework/TimeHelper.h"

void AdDataCtrl::refreshAd() {
    Data::rollOverAdDay(TimeHelper::getTodayStr());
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
    if (!row || last == 0) return 0;
    const double passed = static_cast<double>(TimeHelper::getCurrentMilliseSecond() - last) / 1000.0;
    return std::max(0.0, row->cd - passed);
}

bool AdDataCtrl::isAvailable(int adId) {
    const Config::AD* row = Config::AD::get(adId);
    if (!row) return false;
    return getDayAdCount(adId) < row->limit_dayCount && cooldownLeft(adId) <= 0;
}
