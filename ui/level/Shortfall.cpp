/*
 * Picks the shortfall panel for a price the player cannot pay and offers the same two openers to
 * the world through `WorldHooks`.
 */
#include "ui/level/Shortfall.h"

#include "data/Data.h"
#include "ui/Panels.h"
#include "ui/level/LevelRules.h"
#include "ui/level/Pre_CoinLess.h"
#include "world/WorldHooks.h"

void Shortfall::open(const std::vector<Config::IdNum_Double>& costs, double scale,
                     std::function<void()> completeWithoutCoin) {
    // Diamonds decide first: a price holding both kinds goes to the diamond panel, and
    // `completeWithoutCoin` is dropped unused.
    if (level_rules::costsHoldDiamonds(costs)) {
        openDiamondLess();
        return;
    }
    openCoinLess(Data::isCostsEnoughNum(costs, scale), std::move(completeWithoutCoin));
}

void Shortfall::openCoinLess(double missingCoin, std::function<void()> completeWithoutCoin) {
    // The later call is ignored with its callback, so the open offer keeps its first price and
    // action.
    if (Panels::find("Pre_CoinLess")) return;  // a double tap opens one offer
    auto* panel = Panels::openAs<Pre_CoinLess>("Pre_CoinLess");
    if (!panel) return;
    panel->lessCoinNum(missingCoin);
    panel->callBack = std::move(completeWithoutCoin);
}

void Shortfall::openDiamondLess() {
    Panels::open("Pre_DiamondLess");
}

void Shortfall::installWorldHooks() {
    auto& hooks = WorldHooks::instance();
    hooks.openCoinLess = [](double missing, std::function<void()> onPaid) {
        openCoinLess(missing, std::move(onPaid));
    };
    hooks.openDiamondLess = [] { openDiamondLess(); };
}
