/*
 * Keeps a high-water mark of the clock in the settings store and measures absences from it.
 */
#include "data/SeenTime.h"

#include <algorithm>

#include "data/SavedTime.h"
#include "framework/GameServices.h"

std::int64_t SeenTime::highest() {
    GameServices& services = GameServices::get();
    const std::int64_t stored = services.settings().getInt(kKey, 0);
    // A stamp two centuries ahead reads as 0, so `observe` can replace it instead of being
    // blocked.
    return SavedTime::sane(stored, services.clock().nowMs()) ? stored : 0;
}

void SeenTime::observe(std::int64_t now) {
    if (now > highest()) GameServices::get().settings().setInt(kKey, now);
}

std::int64_t SeenTime::awaySeconds(std::int64_t activeTm, std::int64_t now) {
    return SavedTime::elapsedMs(std::max(activeTm, highest()), now) / 1000;
}
