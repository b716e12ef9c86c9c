/*
 * Compares what the island panel and the overview show for the same island, with no UI built. A
 * case puts one island and the player's money into the shared `Data::gameData`, then asks
 * `IslandRowViews` for both views of island 1. The two agree on much but differ on purpose in
 * button, greying, clickability and text form, which is why the tables hold separate expectations
 * for each. Further tests cover the costs, the language, the overview's red dot and the rounding
 * of percentages.
 */
#include <gtest/gtest.h>

#include <string>

#include "PanelRulesFixture.h"
#include "ui/island/IslandRowViews.h"

namespace {

using IslandRows = PanelRulesTest;
using Button = IslandRowView::Button;

// One island with the coin at hand and what both views make of it. Fields starting with `panel`
// belong to the island panel, those starting with `review` to the overview.
struct StallCase {
    const char* name;
    IslandData island;
    double coin;
    Button panelButton;
    bool panelMax, panelGrey;
    std::string panelValue;
    float panelBar;
    // Star of the stall picture, or -1 while the stall is locked.
    int pictureStar;
    Button reviewButton;
    bool reviewClickable;
    std::string reviewValue;
};

// A star doubles the bonus: level 2 gives 2000% without stars, 4000% at star 1 and 8000% at star
// 2. So a reset from level 2 to level 1 of the next star keeps the value, which the overview shows
// as "+2000% → +2000%". The bar is the level's share of the two levels: 0.5, then 1.
TEST_F(IslandRows, StallShowsUnlockLevelUpResetOrMax) {
    //   id tree worker fruit fStar stall star
    const StallCase cases[] = {
        {"locked, short",
         {1},
         0,
         Button::Unlock,
         false,
         true,
         "Fruit price +1000%",
         0,
         -1,
         Button::Unlock,
         true,
         "1000%"},
        {"locked, affordable",
         {1},
         100,
         Button::Unlock,
         false,
         false,
         "Fruit price +1000%",
         0,
         -1,
         Button::Unlock,
         true,
         "1000%"},
        {"level 1, limits met",
         {1, 1, 1, 2, 0, 1},
         100,
         Button::LevelUp,
         false,
         false,
         "+1000% → +2000%",
         0.5f,
         0,
         Button::LevelUp,
         true,
         "+1000% → +2000%"},
        {"level 1, limits short: grey, and not clickable in the overview",
         {1, 1, 1, 1, 0, 1},
         100,
         Button::LevelUp,
         false,
         true,
         "+1000% → +2000%",
         0.5f,
         0,
         Button::LevelUp,
         false,
         "+1000% → +2000%"},
        {"last level with stars left",
         {1, 1, 1, 2, 0, 2, 0},
         0,
         Button::Reset,
         false,
         false,
         "Star up: stall bonus x200%",
         1,
         0,
         Button::Reset,
         true,
         "+2000% → +2000%"},
        {"star 1 level 1 doubles the value",
         {1, 1, 1, 2, 0, 1, 1},
         150,
         Button::LevelUp,
         false,
         false,
         "+2000% → +4000%",
         0.5f,
         1,
         Button::LevelUp,
         true,
         "+2000% → +4000%"},
        {"last level of the last star",
         {1, 1, 1, 2, 0, 2, 2},
         0,
         Button::None,
         true,
         false,
         "Fruit price +8000%",
         1,
         2,
         Button::None,
         true,
         "8000%"},
    };
    // Set once, as no case varies the player's level; island, coin and the expectations are what
    // change.
    Data::gameData.level = 2;
    for (const StallCase& c : cases) {
        SCOPED_TRACE(c.name);
        Data::gameData.islandList = {c.island};
        Data::gameData.coin = c.coin;
        const IslandRowView panel = IslandRowViews::panelStall(1);
        EXPECT_EQ(panel.button, c.panelButton);
        EXPECT_EQ(panel.max, c.panelMax);
        EXPECT_EQ(panel.grey, c.panelGrey);
        EXPECT_EQ(panel.value, c.panelValue);
        EXPECT_FLOAT_EQ(panel.bar, c.panelBar);
        EXPECT_EQ(panel.label, "Fruit stall");
        // Asked separately, because the picture's star is not part of the row view.
        EXPECT_EQ(IslandRowViews::panelStallPictureStar(1), c.pictureStar);
        const IslandRowView review = IslandRowViews::reviewStall(1);
        EXPECT_EQ(review.button, c.reviewButton);
        // Clickability is not the opposite of grey: a locked stall the player can't afford stays
        // clickable in the overview, while a level-up held back by its limits does not.
        EXPECT_EQ(review.clickable, c.reviewClickable);
        EXPECT_EQ(review.value, c.reviewValue);
    }
}

TEST_F(IslandRows, StallCostsShownAreTheStarredPricesPaid) {
    // The same island as the star 1 case above, where 150 coin kept the button from greying; the
    // cost listed must be that same 150.
    Data::gameData.islandList = {{1, 1, 1, 2, 0, 1, 1}};
    const IslandRowView view = IslandRowViews::panelStall(1);
    ASSERT_EQ(view.costs.size(), 1u);
    EXPECT_EQ(view.costs[0].id, 1);
    EXPECT_DOUBLE_EQ(view.costs[0].num, 150);
}

// Like `StallCase`, but with diamonds, which passing a reset point also needs, and with a single
// `value`, as both views must show the same price text.
struct FruitCase {
    const char* name;
    IslandData island;
    double coin;
    int diamond;
    Button panelButton;
    bool panelGrey;
    std::string value;
    float panelBar;
    Button reviewButton;
    bool reviewGrey, reviewClickable;
};

// At a reset point the panel offers a reset and the overview a breach. With 25 coin and 1 diamond
// the breach is open; without the diamond it turns grey and dead, while the panel's reset is
// unaffected. Because of the short form, "2 → 2" can stand for a rise from 1.5. A level held back
// by the trees greys the panel's button but not the overview's.
TEST_F(IslandRows, FruitPriceBetweenResetsAtAResetPointAndAtTheTop) {
    // Prices show in the short form of buttons: 1.5 reads "2".
    const FruitCase cases[] = {
        {"level 1 held back by the tree level",
         {1},
         100,
         0,
         Button::LevelUp,
         true,
         "1 → 2",
         0,
         Button::LevelUp,
         false,
         true},
        {"level 1 short of coin",
         {1, 2},
         0,
         0,
         Button::LevelUp,
         true,
         "1 → 2",
         0,
         Button::LevelUp,
         true,
         true},
        {"reset point, next level affordable",
         {1, 3, 2, 2},
         25,
         1,
         Button::Reset,
         false,
         "2 → 2",
         1,
         Button::Breach,
         false,
         true},
        {"reset point, next level not affordable: breach greyed and dead",
         {1, 3, 2, 2},
         25,
         0,
         Button::Reset,
         false,
         "2 → 2",
         1,
         Button::Breach,
         true,
         false},
        {"top level", {1, 3, 2, 5}, 0, 0, Button::None, false, "3", 1, Button::None, false, true},
    };
    for (const FruitCase& c : cases) {
        SCOPED_TRACE(c.name);
        Data::gameData.islandList = {c.island};
        Data::gameData.coin = c.coin;
        Data::gameData.diamond = c.diamond;
        const IslandRowView panel = IslandRowViews::panelFruitPrice(1);
        EXPECT_EQ(panel.button, c.panelButton);
        EXPECT_EQ(panel.grey, c.panelGrey);
        EXPECT_EQ(panel.value, c.value);
        EXPECT_FLOAT_EQ(panel.bar, c.panelBar);
        // Being at the top and having no button go together in the panel.
        EXPECT_EQ(panel.max, c.panelButton == Button::None);
        const IslandRowView review = IslandRowViews::reviewFruitPrice(1);
        EXPECT_EQ(review.button, c.reviewButton);
        EXPECT_EQ(review.grey, c.reviewGrey);
        EXPECT_EQ(review.clickable, c.reviewClickable);
        EXPECT_EQ(review.value, c.value);
    }
}

TEST_F(IslandRows, TreeAndWorkerRowsShowCountsAndTheirTop) {
    // Tree level 2 and worker level 2. The texts show counts, not levels: tree level 2 means 3
    // trees and the next level 4, while worker level 2 is already the top with 2 workers.
    Data::gameData.islandList = {{1, 2, 2}};
    Data::gameData.coin = 30;
    const IslandRowView tree = IslandRowViews::panelTreeNum(1);
    EXPECT_EQ(tree.button, Button::LevelUp);
    EXPECT_FALSE(tree.grey);
    EXPECT_EQ(tree.value, "3 → 4");
    EXPECT_FLOAT_EQ(tree.bar, 1.0f / 3.0f);
    EXPECT_EQ(tree.label, "Trees");
    const IslandRowView worker = IslandRowViews::panelWorkerNum(1);
    EXPECT_TRUE(worker.max);
    EXPECT_EQ(worker.button, Button::None);
    EXPECT_EQ(worker.value, "2");
    EXPECT_FLOAT_EQ(worker.bar, 1);
    // One coin below the price of 30 that was enough above.
    Data::gameData.coin = 29;
    EXPECT_TRUE(IslandRowViews::reviewTreeNum(1).grey);
    EXPECT_TRUE(IslandRowViews::reviewTreeNum(1).clickable) << "a greyed tree button still shows why";
}

TEST_F(IslandRows, TextsFollowTheLanguage) {
    Data::gameData.islandList = {{1}};
    Config::Language::use("zh");
    EXPECT_EQ(IslandRowViews::panelStall(1).value, "水果售价+1000%");
    EXPECT_EQ(IslandRowViews::panelTreeNum(1).label, "果树");
    // The language is not part of the game data set above, so it has to be put back by hand for
    // texts compared later.
    Config::Language::use("en");
}

TEST_F(IslandRows, RedDotOfTheOverviewRow) {
    struct Case {
        const char* name;
        bool island1Open;
        IslandData island;
        int level;
        double coin;
        int islandId;
        bool dot;
    };
    // 20 coin pay for a tree level, yet that alone lights no dot: the third and fourth cases have
    // the coin too, but their stall is at its top and the fruit price is at a reset point or at
    // its own top. The last three ask about island 2, which is not in the list and needs level 2
    // and 1000 coin; they meet both, miss the level and miss by one coin.
    const Case cases[] = {
        {"nothing affordable", true, {1}, 1, 0, 1, false},
        {"a tree level affordable, stall below its top", true, {1}, 1, 20, 1, true},
        {"stall at its top and fruit price at a reset point", true, {1, 1, 1, 2, 0, 2, 2}, 1, 20, 1, false},
        {"fruit price at its top, stall at its top", true, {1, 1, 1, 5, 0, 2, 2}, 1, 20, 1, false},
        {"locked island at its level and affordable", true, {1}, 2, 1000, 2, true},
        {"locked island below its level", true, {1}, 1, 1000, 2, false},
        {"locked island not affordable", true, {1}, 2, 999, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Data::gameData.islandList = {c.island};
        Data::gameData.level = c.level;
        Data::gameData.coin = c.coin;
        EXPECT_EQ(IslandRowViews::reviewRedDot(c.islandId), c.dot);
    }
}

TEST_F(IslandRows, StallPercentForms) {
    // These fractions are exact in binary, so the halves are real ties, and the two forms treat
    // them differently. As a whole number 12.5 goes up to 13; with two decimals 3.125 becomes 3.12
    // and 9.375 becomes 9.38, both to the even digit. Trailing zeros are dropped, so 12.50 reads
    // "12.5%", and the whole form carries no percent sign.
    const std::tuple<double, std::string, std::string> cases[] = {
        {0.5, "50", "50%"},      {0.125, "13", "12.5%"},
        {0.03125, "3", "3.12%"},  // 3.125: the half goes to the even neighbour
        {0.09375, "9", "9.38%"}, {10, "1000", "1000%"},
    };
    for (const auto& [value, whole, twoDecimals] : cases) {
        EXPECT_EQ(IslandRowViews::stallPercentWhole(value), whole) << value;
        EXPECT_EQ(IslandRowViews::stallPercentTwoDecimals(value), twoDecimals) << value;
    }
}

}  // namespace
