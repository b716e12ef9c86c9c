#pragma once

#include <functional>
#include <vector>

#include "config/ConfigTypes.h"

/// What every screen calls when the player cannot pay a price.
class Shortfall {
  public:
    /// Call when `Data::isCostsEnough(costs, scale)` is false. A price holding diamonds opens the
    /// diamond shortfall panel; otherwise the coin one for `Data::isCostsEnoughNum(costs, scale)`,
    /// whose `completeWithoutCoin` runs once, after the player paid the missing coin in diamonds and
    /// the panel closed: it carries out the action without paying its coin price.
    static void open(const std::vector<Config::IdNum_Double>& costs, double scale,
                     std::function<void()> completeWithoutCoin);
    static void openCoinLess(double missingCoin, std::function<void()> completeWithoutCoin);
    static void openDiamondLess();
    /// The world's unlock buttons and the panels reach these through `WorldHooks`.
    static void installWorldHooks();
};
