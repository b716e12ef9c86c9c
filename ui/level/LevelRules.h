#pragma once

#include <string>
#include <vector>

#include "config/ConfigTypes.h"

/// What the level-up and shortfall panels decide, apart from their looks.
namespace level_rules {

/// One line of the level-up display: an icon tip with "+amount", or a hero shown in the
/// congratulation panel; `burst` marks the first coin and the first diamond entry of the list.
struct ShownReward {
    int propId = 0;
    double amount = 0;
    bool hero = false;
    bool burst = false;
};

/// The next level's rewards (`levelUpReward` of the `UserLevel` row level + 1); empty at the last level.
std::vector<Config::IdNum_Double> nextLevelRewards();
/// Whether a level-up can be claimed now: a next level exists and the experience bar is full.
bool canLevelUp();
/// Raises the level by one and grants the rewards `factor` times (no coin scaling); returns what to
/// show, in order. Nothing happens (and nothing is returned) when there is no next level.
std::vector<ShownReward> claimLevelUp(double factor);

/// Diamonds asked for missing coin at the player's level: ceil(missing / exchangeCoin), at least 1.
int diamondsForMissingCoin(double missingCoin);
/// The price label of a diamond amount: the short form, or two spaces and the plain number below 100.
std::string diamondPriceLabel(int diamonds);
/// Whether the costs hold diamonds (then the diamond shortfall panel is the one to open).
bool costsHoldDiamonds(const std::vector<Config::IdNum_Double>& costs);

}  // namespace level_rules
