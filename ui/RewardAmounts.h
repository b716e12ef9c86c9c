#pragma once

#include <vector>

#include "config/ConfigTypes.h"

/// Amounts as the reward displays show them: coin may be scaled by a factor of the player's
/// current level, rounded half to even; every other prop shows as it is.
struct RewardAmounts {
    enum class Rate { OfflineRate, Offline };
    static constexpr int kCoin = 1;
    static constexpr int kDiamond = 2;

    /// The level's factor (`coinOfflineRate` or `coinOffline`); 1 without a level row.
    static double levelFactor(Rate rate);
    /// The amount shown for `prop`: a positive coin amount scaled and rounded, others unchanged.
    static double coinScaled(const Config::IdNum_Double& prop, Rate rate);
};
