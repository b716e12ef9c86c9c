/*
 * Maps a row id to its seconds-left field in one switch, and reads, starts and counts down boosts
 * through that lookup. An id without a field yields null, which secondsLeft turns into 0 and start
 * into false.
 */
#include "boost/AdBuffs.h"

#include <algorithm>

#include "config/ConfigTypes.h"
#include "data/AdBuffData.h"

namespace AdBuffs {

namespace {
// A template so that one switch serves both const and mutable data: Ptr becomes const float* or
// float* to match the argument, and the null case has the same type as the others.
template <class Buffs>
auto* fieldOf(Buffs& b, int adId) {
    using Ptr = decltype(&b.growUpLessTm);
    switch (adId) {
        case kCoinDouble:
            return &b.coinDoubleLessTm;
        case kGrowUp:
            return &b.growUpLessTm;
        case kFruitNum:
            return &b.fruitNumAddLessTm;
        case kBoatNoCd:
            return &b.boatNoCdLessTm;
        case kWorkerSpeed:
            return &b.workSpeedLessTm;
        default:
            return Ptr{nullptr};
    }
}
}  // namespace

float* field(AdBuffData& b, int adId) {
    return fieldOf(b, adId);
}

float secondsLeft(const AdBuffData& b, int adId) {
    const float* f = fieldOf(b, adId);
    return f ? std::max(0.f, *f) : 0.f;
}

bool running(const AdBuffData& b, int adId) {
    return secondsLeft(b, adId) > 0;
}

bool start(AdBuffData& b, int adId) {
    float* f = field(b, adId);
    const Config::AD* row = Config::AD::get(adId);
    if (!f || !row) return false;
    *f = std::max(0.f, row->value);
    return true;
}

void tickWorldBuffs(AdBuffData& b, float seconds) {
    for (int id : {kGrowUp, kFruitNum, kBoatNoCd, kWorkerSpeed}) {
        float* f = field(b, id);
        // Needs no null check, because each id in the list above has a field.
        if (*f > 0) *f = std::max(0.f, *f - seconds);
    }
}

}  // namespace AdBuffs
