#pragma once

#include <functional>
#include <string>
#include <vector>

/// A simple player for balance runs, acting through the game's own rules and controllers: claim a
/// level-up when the experience bar is full, unlock the next island when it can, else buy the
/// cheapest upgrade it can afford. Boost-only steps (the fruit price and stall resets) are taken
/// as if the advert was watched, since they cost nothing but time.
class GreedyPlayer {
  public:
    struct Purchase {
        std::string what;  // "island 2", "island 1 fruitPrice 7", "boatSpeed 3", "boat 2", "level 5"
        double coin = 0;   // coin paid (0 for free steps)
    };
    using PurchaseListener = std::function<void(const Purchase&)>;

    explicit GreedyPlayer(PurchaseListener onPurchase = {}) : onPurchase_(std::move(onPurchase)) {}

    /// Takes at most a handful of steps now; returns how many it took.
    int act();

  private:
    struct Offer {
        std::string what;
        double coin = 0;
        std::function<void()> take;
    };

    bool claimLevelUp();
    bool unlockNextIsland();
    void collectIslandOffers(std::vector<Offer>& out) const;
    void collectBoatOffers(std::vector<Offer>& out) const;
    void take(const Offer& offer);

    PurchaseListener onPurchase_;
};
