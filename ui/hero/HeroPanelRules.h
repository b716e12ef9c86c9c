#pragma once

#include <string>
#include <vector>

#include "config/ConfigTypes.h"
#include "data/GameData.h"
#include "ui/PanelOutcome.h"

namespace engine {
class Random;
}

/// What the hero level panel shows for its current hero.
struct HeroLevelView {
    enum class Button { Max, LevelUp, LevelUpShort, Activate, ActivateShort };

    bool owned = false;
    bool max = false;
    Button button = Button::ActivateShort;
    std::string levelText;
    std::vector<std::string> buffTexts;  // one per buff of the hero, at most two
    std::string costText;                // fragments owned / needed for the next level
    int fragmentIcon = 0;                // the prop id of the fragment icon
};

/// What the hero screens' buttons check, pay and change: hire, activate, level up, sell, place.
class HeroPanelRules {
  public:
    /// Every configured hero: activatable ones not owned, owned and free, owned and placed, the
    /// rest; within a group higher quality first, then lower id.
    static std::vector<int> heroOrder();
    /// "HeroNameQuality_<quality>" with the hero's name text put in.
    static std::string displayName(int heroId);
    static int maxLevel(int heroId);

    /// Spends `GetRandomHeroNeedDiamond` diamonds and gains a hero drawn by weight (one already
    /// owned turns into its fragments); `heroId` of the outcome names it. Short: the diamond panel.
    static PanelOutcome hire(engine::Random& random);
    /// Pays the level-1 costs of a hero not owned and gains it. Short: `FragmentsLess`.
    static PanelOutcome activate(int heroId);
    /// Pays the next level's costs and adds one level. Short: the costs-less tip; at the top: refused.
    static PanelOutcome levelUp(int heroId);

    /// The `sellReward` of the hero's current level; empty when not owned.
    static std::vector<Config::IdNum> sellReward(int heroId);
    /// Removes the hero and grants its reward at `scale`; false (nothing granted) when the hero is
    /// not owned any more, so a second tap or a late advert never pays twice.
    static bool sell(int heroId, double scale);

    /// Places an owned hero at `placeId` (0 the wharf), taking it from wherever it stood.
    static bool place(int heroId, int placeId);
    /// The hero placed at `placeId` goes back to nowhere.
    static void recall(int placeId);

    /// The fragment text of a hero row not owned: "owned/needed" for its activation.
    static std::string fragmentProgress(int heroId);
    /// The level-up hint of an owned hero's row.
    static bool showsLevelUpHint(const HeroData& hero, const std::vector<int>& hintFollowed);

    static HeroLevelView levelView(int heroId);
};
