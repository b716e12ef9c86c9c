/*
 * Tests the level-up and shortfall rules on data alone, without panels. A helper publishes an
 * economy config with a chosen reward list; claimLevelUp then reads it, changes the global game
 * data and returns the rewards to show. The other tests probe when a level-up is offered, how
 * missing coin turns into diamonds, and which prices count as holding diamonds.
 */
#include <gtest/gtest.h>

#include "data/DataTestFixture.h"
#include "data/GameDataCtrl.h"
#include "ui/level/LevelRules.h"

namespace {

using IdNum_Double = Config::IdNum_Double;

/// The economy fixture with level 2's reward list replaced per case.
class LevelRules : public DataTest {
  protected:
    // Loads a fresh copy per call, so one case's list cannot leak into the next. The edit has to
    // come before publish, which takes over the root. Index 1 is level 2, as the rows start at
    // level 1.
    void publishLevel2Rewards(std::vector<IdNum_Double> rewards) {
        auto loaded = Config::loadFile(ORCHARD_TEST_DATA_DIR "/data/economy.json",
                                       Config::Completeness::PlaceholderTexts);
        ASSERT_TRUE(loaded.ok());
        loaded.root->UserLevel[1].levelUpReward = std::move(rewards);
        Config::publish(std::move(loaded.root));
    }
};

// The factor scales coin and diamonds but not heroes: at factor 2, {11, 1} stays one hero while 10
// coin become 20. Entries with the same id stay separate in the returned list, 30 and 20 for a
// total of 50 coin, and the burst goes to the first of them.
TEST_F(LevelRules, ALevelUpGrantsTheNextLevelsRewardsPlainOrDoubled) {
    struct Case {
        const char* name;
        std::vector<IdNum_Double> rewards;
        double factor;
        double coin;
        int diamonds, heroes;
        std::vector<level_rules::ShownReward> shown;
    };
    const Case cases[] = {
        {"plain coin and diamonds",
         {{1, 100}, {2, 5}},
         1,
         100,
         5,
         0,
         {{1, 100, false, true}, {2, 5, false, true}}},
        {"doubled", {{1, 100}, {2, 5}}, 2, 200, 10, 0, {{1, 200, false, true}, {2, 10, false, true}}},
        {"two coin entries burst once",
         {{1, 30}, {1, 20}},
         1,
         50,
         0,
         0,
         {{1, 30, false, true}, {1, 20, false, false}}},
        {"a doubled hero is still one hero",
         {{11, 1}, {1, 10}},
         2,
         20,
         0,
         1,
         {{11, 1, true, false}, {1, 20, false, true}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        publishLevel2Rewards(c.rewards);
        // Drops the coin, diamonds and heroes of the case before, since the expected values are
        // totals.
        Data::gameData = {};
        Data::gameData.level = 1;
        Data::gameData.exp = 10;
        ASSERT_TRUE(level_rules::canLevelUp());
        const auto shown = level_rules::claimLevelUp(c.factor);
        EXPECT_EQ(Data::gameData.level, 2);
        EXPECT_EQ(Data::gameData.exp, 0);
        EXPECT_EQ(Data::gameData.coin, c.coin);
        EXPECT_EQ(Data::gameData.diamond, c.diamonds);
        EXPECT_EQ(static_cast<int>(Data::gameData.heroList.size()), c.heroes);
        // Fatal, because the loop below indexes both lists by the same position.
        ASSERT_EQ(shown.size(), c.shown.size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].propId, c.shown[i].propId);
            EXPECT_EQ(shown[i].amount, c.shown[i].amount);
            EXPECT_EQ(shown[i].hero, c.shown[i].hero);
            EXPECT_EQ(shown[i].burst, c.shown[i].burst);
        }
    }
}

TEST_F(LevelRules, TheLevelUpIsOfferedOnlyWithAFullBarAndANextLevel) {
    struct Case {
        int level, exp;
        bool offered;
    };
    // Level 1 is full at 10 exp and not at 9. Level 3 is the last, so even 999 exp offers nothing.
    for (const Case c : {Case{1, 9, false}, Case{1, 10, true}, Case{2, 25, true}, Case{3, 999, false}}) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " exp " << c.exp);
        Data::gameData.level = c.level;
        Data::gameData.exp = c.exp;
        EXPECT_EQ(level_rules::canLevelUp(), c.offered);
    }
    Data::gameData.level = 3;
    EXPECT_TRUE(level_rules::claimLevelUp(1).empty()) << "the last level grants nothing";
    EXPECT_EQ(Data::gameData.level, 3);
}

TEST_F(LevelRules, MissingCoinCostsDiamondsAtTheLevelsExchangeRate) {
    struct Case {
        int level;
        double missing;
        int diamonds;
        const char* label;
    };
    // Level 1 trades 10 coin for a diamond and rounds up: 25 gives 3 and 1191 gives 120. Level 2
    // has a better rate, so 50 takes 3 and not 5. Even 0 missing costs 1.
    const Case cases[] = {
        {1, 3, 1, "  1"}, {1, 10, 1, "  1"},    {1, 25, 3, "  3"},  {2, 50, 3, "  3"},
        {1, 0, 1, "  1"}, {1, 990, 99, "  99"}, {1, 1191, 120, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " missing " << c.missing);
        Data::gameData.level = c.level;
        EXPECT_EQ(level_rules::diamondsForMissingCoin(c.missing), c.diamonds);
        if (*c.label) {
            EXPECT_EQ(level_rules::diamondPriceLabel(c.diamonds), c.label);
        }
    }
    EXPECT_EQ(level_rules::diamondPriceLabel(7), "  7");
    // rfind from position 0 can match only at the very start, so this checks that the label lacks
    // the two leading spaces that 7 and 99 get.
    EXPECT_NE(level_rules::diamondPriceLabel(120).rfind("  ", 0), 0u) << "120 takes the short form";
}

// One diamond entry is enough, also beside coin; an empty price holds none.
TEST_F(LevelRules, APriceWithDiamondsGoesToTheDiamondShortfall) {
    EXPECT_TRUE(level_rules::costsHoldDiamonds({{2, 5}}));
    EXPECT_TRUE(level_rules::costsHoldDiamonds({{1, 100}, {2, 1}}));
    EXPECT_FALSE(level_rules::costsHoldDiamonds({{1, 100}}));
    EXPECT_FALSE(level_rules::costsHoldDiamonds({}));
}

}  // namespace
