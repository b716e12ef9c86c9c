#pragma once

#include <functional>

#include "ui/shop/FreeBoxRules.h"

/// The decisions of the home screen's red dots, apart from how they are drawn.
struct HomeRules {
    /// The shop's two free boxes (rows of the AD table).
    static constexpr int kAdHeroBoxId = FreeBoxRules::kAdHeroBoxId;
    static constexpr int kAdDiamondBoxId = FreeBoxRules::kAdDiamondBoxId;

    /// Some open island has an upgrade that can be bought now, or the next island can be unlocked
    /// and paid for now.
    static bool islandDot();
    /// Some day of the sign-in record lacks its claim or its boosted claim.
    static bool signDot();
    /// One of the shop's free boxes can be taken: the shop's own rule (FreeBoxRules), so the dot
    /// shows exactly when the shop offers a box.
    static bool shopDot();
    /// Seconds between shop-dot evaluations: the smaller cooldown of the two boxes (at least 1).
    static float shopDotInterval();
    /// A task became completable since the task panel was last opened from the home screen. The
    /// task code installs the query; until then there is never a task dot.
    static inline std::function<bool()> hasDoingTaskCanDone;
    /// Run when the task panel is opened from the home screen (the task code's `addTask`).
    static inline std::function<void()> onTaskPanelOpened;

    /// Makes the mini-game in its layer (the mini-game installs it); nothing until then.
    static inline std::function<void()> openMiniGame;

    static bool taskDot() { return hasDoingTaskCanDone && hasDoingTaskCanDone(); }
    static void reset() {
        hasDoingTaskCanDone = {};
        onTaskPanelOpened = {};
        openMiniGame = {};
    }
};
