#pragma once

#include <functional>
#include <string>

namespace engine {
class Node;
}

class Pre_Island;

/// What the world asks of the layers above it (panels, adverts, sound, tutorial).
/// Each hook does nothing until the layer that owns it installs it at boot, so the world runs
/// complete — coin included — on its own.
struct WorldHooks {
    // Panels
    std::function<void(Pre_Island&)> openIslandLevelUp;
    std::function<void(int islandId)> openHeroSend;  // 0 = the wharf
    std::function<void()> openBoatPanel;
    std::function<void(const std::string& text, float seconds)> showTips;
    std::function<void()> openDiamondLess;
    /// The coin shortfall offer; `onPaid` runs when the player covered the missing coin.
    std::function<void(double missingCoin, std::function<void()> onPaid)> openCoinLess;
    /// Shows granted rewards (prop id, amount) as the reward animation.
    std::function<void(int propId, double amount)> showRewardAni;
    /// Fills the unlock button's price display (coin or diamond amounts at a scale).
    std::function<void(engine::Node& button, int islandId, float scale)> showIslandCost;

    // Adverts: `onComplete` runs when a rewarded advert was watched to the end.
    std::function<void(const std::string& placement, std::function<void()> onComplete)> showRewardedAd;

    // Sound (names as the sound table calls them: "playIslandOpen", "playButton", ...)
    std::function<void(const std::string& name)> playSound;
    std::function<void(bool on)> playChuanzhidaojishi;

    // Tutorial
    std::function<bool()> guideHeroRunning;
    std::function<void()> guideHeroShowStep;
    std::function<void()> guideHeroCompleteGuide;

    static WorldHooks& instance();
    /// Drops every installed hook (tests, and a fresh start of the game in one process).
    static void reset();
};

namespace world_hooks {
void sound(const std::string& name);
}  // namespace world_hooks
