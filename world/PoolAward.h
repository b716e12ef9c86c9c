#pragma once

#include <string>
#include <vector>

#include "config/ConfigTypes.h"
#include "engine/core/Node.h"

/// One prize drawn from an award pool (the hero's interval award, the skins' sell-rate award).
struct PoolAward {
    Config::IdNum_Double item;
    /// What the player got, which is what every notice of it shows. Pool coin is counted in seconds
    /// of the level's offline income (`coinOffline` × amount, then the level's `coinOfflineRate`
    /// as for every coin-scaled grant, halves to even); anything else as drawn.
    double shown = 0;
};

/// Draws one row of `pool` by weight with the world's random source and grants it at once (coin
/// at the player's level). The pool must not be empty.
PoolAward grantPoolAward(const std::vector<Config::IdNumValue_Double>& pool);

/// How an award's amount reads in its floating text (`StrHelper::num2str_5` or `num2str_7`).
using AwardAmountText = std::string (*)(double);

/// Shows a granted award over a hero slot: the "BuffRandomBoxDesc" bubble and the prop's floating
/// text, under `owner` at the slot's position. Nothing without a slot.
void showPoolAward(engine::Node& owner, const engine::Node* heroContent, const PoolAward& award,
                   AwardAmountText amountText);

/// The timed award of the hero standing at `placeId` (an island id, 0 for the wharf). Without
/// such a hero, or when its buffs give no award, nothing happens and the timer stays as it is;
/// otherwise the timer restarts from the hero's interval and, when the pool has rows, a prize is
/// granted, announced with `HeroBuffPropLeftTop` and shown over `heroContent`.
void runIntervalAward(int placeId, float& intervalAwardTm, engine::Node& owner,
                      const engine::Node* heroContent, AwardAmountText amountText);
