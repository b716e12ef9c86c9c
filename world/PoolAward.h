#pragma once

#include <vector>

#include "config/ConfigTypes.h"

/// One prize drawn from an award pool (the hero's interval award, the skins' sell-rate award).
struct PoolAward {
    Config::IdNum_Double item;
    /// What the notice shows: coin as the player's level pays it (`coinOffline` × amount, halves to
    /// even), anything else as drawn.
    double shown = 0;
};

/// Draws one row of `pool` by weight with the world's random source and grants it at once (coin
/// at the player's level). The pool must not be empty.
PoolAward grantPoolAward(const std::vector<Config::IdNumValue_Double>& pool);
