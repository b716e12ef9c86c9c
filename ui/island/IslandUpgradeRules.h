#pragma once

#include <string>
#include <vector>

#include "config/ConfigTypes.h"
#include "ui/PanelOutcome.h"

/// The paying buttons of the island panel and the island overview.
enum class IslandUpgrade { StallUnlock, StallLevelUp, FruitPriceLevelUp, TreeNumLevelUp, WorkerNumLevelUp };

/// Which screen the player bought on: upgrades bought in the island panel count towards the day's
/// upgrade count, those bought in the overview do not (their resets do).
enum class UpgradeScreen { IslandPanel, Overview };

/// What each island button checks, pays and changes. Every attempt reads the island's levels at
/// the moment of the tap; the visuals (congratulation, lights, sounds) are the panel's.
class IslandUpgradeRules {
  public:
    /// Checks in the order of the button (limits first except for the stall unlock, then the
    /// price), pays and raises the level. A shortfall offers `complete`, which applies the same
    /// change without paying as long as the island is still at the level it was tapped at.
    static PanelOutcome tryUpgrade(int islandId, IslandUpgrade what, UpgradeScreen screen);

    /// After the stall reset's boost: one more star (back to stall level 1), one upgrade today.
    /// False when the stall is not at its last level or has no star left to gain.
    static bool applyStallReset(int islandId);
    /// After the fruit price reset's boost: the next fruit price level, one upgrade today. False
    /// when the island is not at a reset point or there is no next level.
    static bool applyFruitPriceReset(int islandId);

    /// The overview's unlock button. `mustBeOpenFirst` is the island before it in the world list
    /// when that one has to be open first (islands third or later), else 0. Below the island's
    /// level the tip names the level; a shortfall's `complete` opens the island without paying.
    static PanelOutcome tryUnlockIsland(int islandId, int mustBeOpenFirst);

    /// The price of the next step of that button (starred for the stall), empty when none.
    static std::vector<Config::IdNum_Double> nextCosts(int islandId, IslandUpgrade what);
    /// Whether the next step's limits are met (true for the stall unlock, which has none).
    static bool nextLimitsMet(int islandId, IslandUpgrade what);
    /// The limit text of the next step, empty when every limit is met.
    static std::string limitText(int islandId, IslandUpgrade what);

    /// A fruit price level at which the next level is taken through a boost: 0, or a multiple of
    /// `Const.fruitResetPreLevelNum`.
    static bool isFruitResetPoint(int fruitPriceLv);
    /// The stall is at its last level with stars left: the next step is a reset.
    static bool isStallAtReset(int islandId);
};
