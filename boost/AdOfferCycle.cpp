/*
 * Keeps one float per row that is both clock and state: above 0 it counts down, at 0 the row may
 * be offered, and a negative mark stops it. tick skips marked rows, so after an offer only resetCd
 * starts the row's clock again.
 */
#include "boost/AdOfferCycle.h"

#include <algorithm>

#include "config/ConfigTypes.h"

AdOfferCycle::AdOfferCycle() {
    for (int id = kFirstId; id <= kLastId; ++id) {
        ids_.push_back(id);
        cd_[id] = 0;
    }
}

std::vector<int> AdOfferCycle::tick(float tickTm, const Gate& gate, const DayCount& dayCount) {
    std::vector<int> shown;
    for (int id : ids_) {
        float& c = cd_[id];
        if (c < 0) continue;
        const Config::AD* row = Config::AD::get(id);
        if (!row) continue;
        if (gate.level < row->limit_level) continue;
        if (gate.playTm < gate.guideEndTm + static_cast<float>(row->limit_online)) continue;
        // Floored, so a fraction left over never turns a cooldown into an "offered" mark.
        if (c > 0) c = std::max(0.f, c - tickTm);
        if (c > 0) continue;
        // Without a dayCount function there is no daily limit.
        if (dayCount && dayCount(id) >= row->limit_dayCount) continue;
        c = kOffered;
        shown.push_back(id);
    }
    return shown;
}

void AdOfferCycle::resetCd(int adId) {
    const Config::AD* row = Config::AD::get(adId);
    if (!row || !cd_.contains(adId)) return;
    // Floored at 0, because a negative entry would read as a mark and stop the row.
    cd_[adId] = static_cast<float>(std::max(0, row->cd));
}

float AdOfferCycle::entry(int adId) const {
    auto it = cd_.find(adId);
    return it == cd_.end() ? 0.f : it->second;
}

void AdOfferCycle::set(int adId, float value) {
    if (auto it = cd_.find(adId); it != cd_.end()) it->second = value;
}
